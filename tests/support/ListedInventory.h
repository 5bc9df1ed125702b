#pragma once
// An inventory record for tests of item lists: the player holds every obtainable (one of each),
// and the lists ask for exactly the entries given, filtered as the record's callers filter.

#include <cstdint>
#include <vector>

#include "data/core/PlayerHoldings.h"
#include "records/Obtainable.h"

namespace vyk::quillon::testing {

class ListedInventory final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return true; }
  int64_t GetObtainableQuantity(int32_t, int32_t) const override { return 1; }
  void GetAllObtainables(std::vector<data::Obtainable>& pOut, const TypeFilter& pTypes, const PairFilter& pPairs) const override {
    for (const data::Obtainable& entry : entries) {
      if ((!pTypes || pTypes(entry.Type)) && (!pPairs || pPairs(entry.Type, entry.SubType))) pOut.push_back(entry);
    }
  }
  std::vector<data::Obtainable> entries;
};

}  // namespace vyk::quillon::testing
