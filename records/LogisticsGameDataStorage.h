#pragma once
// The logistics table ("Logistics.bytes"): distance bands by reference, each
// with the cost of a scan and a march speed factor. A march or scan takes the
// row whose `From` (after boosts) is at most its distance and whose `To`
// (after boosts) is above it or negative (no upper end).
//
// Fresh state: the storage holds an empty `logisticsMap`, into which a reader
// adds the file's rows; a row holds nothing (numbers and the scan cost
// absent), so a row without a scan cost reads back with `ScanCost` absent.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct LogisticsData {
  Text Reference;
  std::shared_ptr<BoostableFloat> From;           // lower end of the distance band
  std::shared_ptr<BoostableFloat> To;             // upper end; negative: no upper end
  std::optional<std::vector<Obtainable>> ScanCost;
  std::shared_ptr<BoostableFloat> MarchSpeedMod;  // the game uses 1 for a reference without a row
};

struct LogisticsGameDataStorage {
  Map<std::string, std::optional<LogisticsData>> logisticsMap;  // by the row's reference
};

}  // namespace vyk::quillon::data
