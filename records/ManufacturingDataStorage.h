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

#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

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

  // The cost of one unit (empty when the row has none); the table's own list.
  const std::vector<::vyk::quillon::data::Obtainable>& GetCostPerOrder() const;
  // The premium cost of pQuantity units: each premium cost scaled by pQuantity / NumPerPremium
  // (single precision, rounded up), Damaged units set to pQuantity itself; a new list. A row
  // with premium costs and NumPerPremium of 0 or below throws GameDataRowError.
  std::vector<::vyk::quillon::data::Obtainable> GetPremiumCostForAmount(int64_t pQuantity) const;
};

struct ManufacturingData {
  Text Reference;
  std::optional<Map<int32_t, std::optional<ManufacturingMerchandise>>> merchandiseByIndex;

  // Every merchandise, in index order (a new list each call).
  std::vector<const ManufacturingMerchandise*> GetMerchandise() const;
  // Appends the merchandise that makes this kind of obtainable; pOutput is not cleared.
  void GetMerchandises(int32_t pType, int32_t pSubtype, std::vector<const ManufacturingMerchandise*>& pOutput) const;
  bool CheckIfManufactureObtainable(int32_t pType, int32_t pSubtype) const;
  // The merchandise under the index; an index the shop lacks throws GameDataKeyNotFoundError.
  const ManufacturingMerchandise& GetMerchandiseAtIndex(int32_t pIndex) const;
  void GetMerchandiseIndexes(std::vector<int32_t>& pIndexesOutput) const;
};

struct ManufacturingDataStorage {
  std::optional<Map<std::string, std::optional<ManufacturingData>>> manufacturingByName;  // by shop name
};

}  // namespace vyk::quillon::data
