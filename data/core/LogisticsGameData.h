#pragma once
// LogisticsGameData: the logistics bands ("Logistics.bytes", the Logistics table of IGameData):
// ranges of map distance, each with a scan cost and a march speed factor, the bounds and the
// factor raised by the player's boosts.
//
// Guarantees:
//   - GetLogisticsReferenceBetween measures the distance of the two cells as Point2D's
//     Magnitude of their difference (single precision) and answers the key of the first band in map order with From <= d and (d < To or
//     To < 0), boosted; "" when none. An absent bound reads as 0.
//   - GetScanCost replaces the given list by the band's scan cost (empty for an absent band).
//   - GetMarchSpeedMod is the boosted factor; 1 for an absent band or factor.
//   - Create throws GameDataLoadError when the file does not decode.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IDataCenter.h"
#include "core/Point2D.h"
#include "records/LogisticsGameDataStorage.h"

namespace vyk::quillon {

class LogisticsGameData final {
 public:
  explicit LogisticsGameData(data::LogisticsGameDataStorage pStorage) : storage(std::move(pStorage)) {}

  static std::shared_ptr<const LogisticsGameData> Create(const std::string& pBinaryData);

  std::vector<data::LogisticsData> GetLogisticsReferences() const;
  std::string GetLogisticsReferenceBetween(library::Point2D pStart, library::Point2D pEnd,
                                           library::IDataCenter& pDataCenter) const;
  void GetScanCost(std::string_view pReference, std::vector<data::Obtainable>& pCosts) const;
  float GetMarchSpeedMod(std::string_view pReference, library::IDataCenter& pDataCenter) const;

  // The distance the bands are measured in.
  static float Distance(library::Point2D pStart, library::Point2D pEnd);
  size_t RowCount() const { return storage.logisticsMap.size(); }

 private:
  const data::LogisticsData* Find(std::string_view pReference) const;

  data::LogisticsGameDataStorage storage;
};

}  // namespace vyk::quillon
