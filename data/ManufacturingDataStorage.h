#pragma once
// The manufacturing table ("Manufacturing.bytes"): the shops by name, each
// with its merchandise by index: what one order makes, its time, its bulk
// limit, its normal and premium cost and the condition that unlocks it.
//
// Fresh state: nothing is set. The shop map, a shop's merchandise map and a
// merchandise's two cost lists are absent until a reader meets their first
// entry or element, so a table or row without them reads back absent, not
// empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BoostableNumber.h"
#include "data/Obtainable.h"
#include "data/RecordTypes.h"

namespace vyk::quillon::data {

struct ManufacturingMerchandise {
  std::optional<::vyk::quillon::data::Obtainable> Obtainable;  // what one order makes
  std::shared_ptr<BoostableFloat> CostInSecondsPerOrder;
  std::shared_ptr<BoostableLong> BulkOrderLimit;                // most orders in one go
  std::optional<std::vector<::vyk::quillon::data::Obtainable>> costPerOrder;
  std::optional<std::vector<::vyk::quillon::data::Obtainable>> premiumCostPerOrder;
  // The quantity that `premiumCostPerOrder` pays for: the premium cost of an
  // order is scaled by its quantity divided by this.
  int64_t NumPerPremium = 0;
  Text Condition;  // reference of the unlocking condition
};

struct ManufacturingData {
  Text Reference;
  std::optional<Map<int32_t, std::optional<ManufacturingMerchandise>>> merchandiseByIndex;
};

struct ManufacturingDataStorage {
  std::optional<Map<std::string, std::optional<ManufacturingData>>> manufacturingByName;  // by shop name
};

}  // namespace vyk::quillon::data
