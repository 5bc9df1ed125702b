#pragma once
// The generic store table ("StoreGeneric.bytes"): the generic stores by id,
// each with its fixed offers, its drawn offers and the cost of refreshing its
// dynamic inventory, and the named dynamic inventories, each a list of
// offers.
//
// Fresh state: the storage holds two empty maps; a store and its fixed and
// dynamic offers hold empty lists; everything else is absent or 0. Map
// entries keep their file order; an entry read without a value keeps its key
// with no value (no list for a dynamic inventory).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct StoreStaticInventory {
  std::vector<Obtainable> obtainables;
  std::vector<Obtainable> costs;
  Text Condition;
  Text SalesCalendar;
  float SalesDiscount = 0.0F;
  Text DisplayPackageRef;
};

struct StoreRandomInventory {
  Text Calendar;
  Text ProbabilityTree;  // the probability tree the offer is drawn from
};

struct StoreDynamicInventory {
  Text Reference;
  std::vector<Obtainable> obtainables;
  std::vector<Obtainable> costs;
  Text SalesCalendar;
  float SalesDiscount = 0.0F;
  std::shared_ptr<::vyk::quillon::data::BoostableLong> BoostableLong;
  Text DisplayPackageRef;
};

struct StoreGenericData {
  Text Reference;
  int32_t Id = 0;
  Text Calendar;
  Text Condition;
  std::vector<StoreStaticInventory> staticInventory;
  std::vector<StoreRandomInventory> randomInventory;
  std::vector<Obtainable> costToRefreshDynamicInventory;

  const std::vector<StoreStaticInventory>& GetStaticInventory() const { return staticInventory; }
  const std::vector<StoreRandomInventory>& GetRandomInventory() const { return randomInventory; }
};

struct StoreGenericStorage {
  Map<int32_t, std::optional<StoreGenericData>> storeGenericById;
  Map<std::string, std::optional<std::vector<StoreDynamicInventory>>> dynamicInventoryByName;
};

}  // namespace vyk::quillon::data
