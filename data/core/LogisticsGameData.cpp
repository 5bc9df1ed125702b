/*
 * Finds the logistics band for a distance and reads that band's costs and speed factor. Create
 * decodes the file into storage, which the look-ups then only read. A caller first turns two cells
 * into a band key with GetLogisticsReferenceBetween, then passes that key to GetScanCost or
 * GetMarchSpeedMod, which both resolve it through Find. An empty key from the first step needs no
 * special case as long as no band has that key: Find misses and the neutral answers follow.
 */
#include "data/core/LogisticsGameData.h"

#include "data/core/BoostableUtil.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const LogisticsGameData> LogisticsGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const LogisticsGameData>(DecodeTableFile<data::LogisticsGameDataStorage>(pBinaryData));
}

std::vector<data::LogisticsData> LogisticsGameData::GetLogisticsReferences() const {
  std::vector<data::LogisticsData> bands;
  for (const auto& entry : storage.logisticsMap) {
    if (entry.second) bands.push_back(*entry.second);
  }
  return bands;
}

float LogisticsGameData::Distance(library::Point2D pStart, library::Point2D pEnd) { return (pEnd - pStart).Magnitude(); }

std::string LogisticsGameData::GetLogisticsReferenceBetween(library::Point2D pStart, library::Point2D pEnd,
                                                            library::IDataCenter& pDataCenter) const {
  const float distance = Distance(pStart, pEnd);
  for (const auto& [reference, band] : storage.logisticsMap) {
    if (!band) continue;
    // Both bounds are evaluated through the data center on every call, so a band key should not be
    // kept across a change of boosts.
    const float from = BoostableUtil::GetValue(std::shared_ptr<const data::BoostableFloat>(band->From), pDataCenter);
    const float to = BoostableUtil::GetValue(std::shared_ptr<const data::BoostableFloat>(band->To), pDataCenter);
    // The lower bound is inclusive and the upper one exclusive, so adjoining bands do not both
    // claim a border: with 0 to 10 and 10 to -1, a distance of 10 fails the first and matches the
    // second, whose negative end leaves it open.
    if (from <= distance && (distance < to || to < 0.0F)) return reference;
  }
  return {};
}

const data::LogisticsData* LogisticsGameData::Find(std::string_view pReference) const {
  auto found = storage.logisticsMap.find(pReference);
  return found == storage.logisticsMap.end() || !found->second ? nullptr : &*found->second;
}

void LogisticsGameData::GetScanCost(std::string_view pReference, std::vector<data::Obtainable>& pCosts) const {
  // Clearing comes first so that a reused list does not keep the costs of an earlier band when
  // this one has none.
  pCosts.clear();
  const auto* band = Find(pReference);
  if (band != nullptr && band->ScanCost) pCosts = *band->ScanCost;
}

float LogisticsGameData::GetMarchSpeedMod(std::string_view pReference, library::IDataCenter& pDataCenter) const {
  const auto* band = Find(pReference);
  if (band == nullptr || !band->MarchSpeedMod) return 1.0F;
  return BoostableUtil::GetValue(std::shared_ptr<const data::BoostableFloat>(band->MarchSpeedMod), pDataCenter);
}

}  // namespace vyk::quillon
