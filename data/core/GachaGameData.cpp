/*
 * Decodes the gacha table and answers look-ups with pointers into its storage, valid only while
 * the table lives.
 */
#include "data/core/GachaGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const GachaGameData> GachaGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const GachaGameData>(DecodeTableFile<data::GachaDataStorage>(pBinaryData));
}

const data::Gacha* GachaGameData::GetGacha(std::string_view pName) const {
  return FindRow(storage.gachaByName, pName);
}

std::vector<const data::Gacha*> GachaGameData::GetAllGacha() const {
  return PresentRows(storage.gachaByName);
}

std::vector<data::Obtainable> GachaGameData::GetCosts(const data::Gacha& pGacha) {
  std::vector<data::Obtainable> costs;
  costs.reserve(pGacha.costs.size());
  for (const auto& cost : pGacha.costs) {
    // Entries without a value are left out, so the result can be shorter than pGacha.costs.
    if (cost) costs.push_back(*cost);
  }
  return costs;
}

}  // namespace vyk::quillon
