/*
 * Turns a shop's merchandise into the carousel's entries by joining each merchandise with the
 * inventory, the boosts and the unit rows, and hands over each finished list as a whole. Setup
 * subscribes to the inventory and builds the first list, and each later inventory change comes
 * back through OnInventoryChanged to the virtual BuildContextList. The repair list therefore
 * overrides only that build step and shares the subscription, which Purge ends. Both builds read
 * the inventory and the boosts anew, so no counts are carried from one build to the next.
 */
#include "screens/economy/production/ManufacturingListDataProvider.h"

#include <stdexcept>
#include <utility>

#include "app/services/IGameData.h"
#include "records/ManufacturingDataStorage.h"
#include "data/core/BoostSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/UnitGameData.h"
#include "data/core/GameUtil.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr int32_t UNIT_TYPE = 7;

// A missing number counts as 0, so a merchandise without a bulk-order limit ends up locked in the
// list. Without boost data the plain value is used.
int64_t Boosted(const BoostSharedData* pBoosts, const std::shared_ptr<data::BoostableLong>& pNumber) {
  if (!pNumber) return 0;
  return pBoosts != nullptr ? pBoosts->GetBoostedNumber(*pNumber) : pNumber->Value;
}

// The entry every list makes for a merchandise at a shop position, before its list's own keys.
library::ValueDictionaryPtr MerchandiseEntry(const std::shared_ptr<const data::ManufacturingMerchandise>& pMerchandise,
                                             const InventorySharedData* pInventory) {
  auto entry = UIModelContextBase::ToDisplayableType(Value::Record(pMerchandise));
  // A merchandise that names nothing it makes is looked up as a default Obtainable, so the entry
  // still gets an inventory count.
  const data::Obtainable made = pMerchandise->Obtainable.value_or(data::Obtainable{});
  entry->insert_or_assign("InventoryCount",
                          Value(pInventory != nullptr ? pInventory->GetObtainableQuantity(made.Type, made.SubType) : int64_t{0}));
  return entry;
}

// Runs last on an entry. The item's values overwrite equal keys set before, such as the
// merchandise's own members, while the context and the position are written after them and so
// cannot be replaced by an item value.
void MergeItemValues(library::ValueDictionary& pEntry, const std::shared_ptr<const data::ManufacturingMerchandise>& pMerchandise,
                     int32_t pIndex, const IGameData* pGameData) {
  const data::Obtainable made = pMerchandise->Obtainable.value_or(data::Obtainable{});
  const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
  if (const auto item = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(made), packages.get())) {
    for (const auto& [key, value] : *item) pEntry.insert_or_assign(key, value);
  }
  pEntry.insert_or_assign("Context", Value::Record(pMerchandise));
  pEntry.insert_or_assign("MerchandiseIndex", Value(pIndex));
  // The remaining keys are for units only. Anything else, or a unit whose row is not found, keeps
  // the entry as it stands here.
  if (made.Type != UNIT_TYPE || pGameData == nullptr) return;
  const auto units = pGameData->Unit();
  const data::UnitData* unit = units ? units->GetUnitData(made.SubType) : nullptr;
  if (unit == nullptr) return;
  // Pairs each display key with the address of the row's own pointer, so a stat is tested and
  // shared below without first being copied.
  const std::pair<const char*, const std::shared_ptr<data::BoostableInt>*> stats[] = {
      {"DisplayHealth", &unit->Health},         {"DisplayFirepower", &unit->BaseForce},
      {"DisplayPiercing", &unit->AttackForce},  {"DisplayDefense", &unit->DefenseForce},
      {"DisplayInitiative", &unit->Initiative}, {"DisplayPower", &unit->Power},
      {"DisplaySpeed", &unit->Speed},           {"DisplayCarryingCapacity", &unit->Load},
  };
  for (const auto& [key, stat] : stats) {
    // A stat the row does not have sets no key, rather than a zero. The record shares ownership of
    // the number, so it stays valid after this function returns.
    if (*stat) pEntry.insert_or_assign(key, Value::Record(std::shared_ptr<const data::BoostableInt>(*stat)));
  }
}

// The shop's merchandise, each held with the table that owns it.
std::vector<std::shared_ptr<const data::ManufacturingMerchandise>> Merchandise(const IGameData* pGameData,
                                                                                 const std::string& pShopName) {
  std::vector<std::shared_ptr<const data::ManufacturingMerchandise>> list;
  const auto shops = pGameData != nullptr ? pGameData->Manufacturing() : nullptr;
  const data::ManufacturingData* shop = shops ? shops->GetShop(pShopName) : nullptr;
  if (shop == nullptr) return list;
  for (const data::ManufacturingMerchandise* merchandise : shop->GetMerchandise()) {
    // Builds an aliasing shared pointer: it points at the merchandise but owns the whole table.
    // The raw pointers from the shop would otherwise dangle once the table was replaced and
    // released, while entries still hold them as their context.
    if (merchandise != nullptr) list.emplace_back(shops, merchandise);
  }
  return list;
}

}  // namespace

// The listener is bound to this object once and kept as a member, because Purge must hand back the
// same callback that Setup registered.
ManufacturingListDataProvider::ManufacturingListDataProvider(std::string pManufacturingId,
                                                             std::shared_ptr<IConstructionUIControl> pConstructionControls)
    : manufacturingId(std::move(pManufacturingId)),
      inventoryListener(decltype(inventoryListener)::From(this, &ManufacturingListDataProvider::OnInventoryChanged)) {
  constructionControls = std::move(pConstructionControls);
}

ManufacturingListDataProvider::~ManufacturingListDataProvider() {
  // The last holder may let the list go after the data centre was disposed (shutdown).
  try {
    // During destruction this call reaches this class's Purge, whatever the derived type. It does
    // nothing if the list was purged before. An exception must not leave a destructor, as that
    // would end the program.
    Purge();
  } catch (const std::exception&) {
  }
}

ItemListDataProvider& ManufacturingListDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                           std::shared_ptr<IGameData> pGameData) {
  // The base goes first: the code below reads the dataCenter and gameData members, and the
  // arguments are moved from here.
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // The flag keeps a repeated Setup from registering the listener twice; the list is still rebuilt
  // each time.
  if (dataCenter && !subscribed) {
    subscribed = true;
    dataCenter->RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener);
  }
  BuildContextList();
  return *this;
}

void ManufacturingListDataProvider::Purge() {
  if (!subscribed) return;
  // Cleared before unregistering, so that if the call below throws, the destructor's Purge does
  // not try again.
  subscribed = false;
  if (dataCenter) dataCenter->UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener);
}

void ManufacturingListDataProvider::OnInventoryChanged(const std::shared_ptr<InventorySharedData>& /*pData*/) {
  BuildContextList();
}

// Without a data centre the counts are 0 and the limits unboosted; without game data an empty list
// is still handed over, replacing the one before.
void ManufacturingListDataProvider::BuildContextList() {
  DisplayList list;
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  const auto boosts = dataCenter ? dataCenter->GetData<BoostSharedData>(BoostSharedData::KEY) : nullptr;
  const auto merchandise = Merchandise(gameData.get(), manufacturingId);
  for (size_t i = 0; i < merchandise.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    auto entry = MerchandiseEntry(merchandise[i], inventory.get());
    // The same number drives both keys: a boosted limit of 5 gives a maximum of 5 and the enabled
    // state, while 0 gives 0 and the disabled state.
    const int64_t most = Boosted(boosts.get(), merchandise[i]->BulkOrderLimit);
    entry->insert_or_assign("MaxQuantity", Value(most));
    entry->insert_or_assign(LOCKED_STATE_KEY, Value(std::string(most > 0 ? ENABLED_STATE : DISABLED_STATE)));
    MergeItemValues(*entry, merchandise[i], index, gameData.get());
    list.push_back(std::move(entry));
  }
  SetFormattedDisplayData(std::move(list));
}

ManufacturingRepairListDataProvider::ManufacturingRepairListDataProvider(
    std::string pManufacturingId, std::shared_ptr<IConstructionUIControl> pConstructionControls,
    bool pIncludeOnlyOwnedDamagedVehicles)
    : ManufacturingListDataProvider(std::move(pManufacturingId), std::move(pConstructionControls)),
      includeOnlyOwnedDamagedVehicles(pIncludeOnlyOwnedDamagedVehicles) {}

// Works in two passes, since the occupancy is known only after the last merchandise. With damaged
// forms owned 3 and 2 times for a first unit and none for a second, the maximums are 5 and 0 and
// both entries get occupancy 5. If only owned damaged vehicles are included, the second gets no
// entry.
void ManufacturingRepairListDataProvider::BuildContextList() {
  DisplayList list;
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  const auto boosts = dataCenter ? dataCenter->GetData<BoostSharedData>(BoostSharedData::KEY) : nullptr;
  // Stays 0 when the game data, its variables or the variable's number is missing.
  int64_t capacity = 0;
  if (gameData) {
    if (const auto variables = gameData->GameVariables()) {
      capacity = Boosted(boosts.get(), variables->GetPlayerVariable("ArmyHealingCapacity").BoostableLong);
    }
  }
  const auto units = gameData ? gameData->Unit() : nullptr;
  const auto merchandise = Merchandise(gameData.get(), manufacturingId);
  // Sums of owned quantities saturate instead of wrapping.
  const auto add = [](int64_t a, int64_t b) {
    int64_t sum = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of b tells which
    // end was passed: INT64_MAX plus 1 stays INT64_MAX.
    return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? INT64_MAX : INT64_MIN) : sum;
  };
  int64_t totalDamagedUnits = 0;
  for (size_t i = 0; i < merchandise.size(); ++i) {
    const data::Obtainable made = merchandise[i]->Obtainable.value_or(data::Obtainable{});
    int64_t damagedUnits = 0;
    const data::UnitData* unit = units ? units->GetUnitDataById(made.SubType) : nullptr;
    if (unit != nullptr && inventory) {
      for (const data::Obtainable& damaged : unit->damagedResults) {
        damagedUnits = add(damagedUnits, inventory->GetObtainableQuantity(damaged.Type, damaged.SubType));
      }
    }
    if (damagedUnits <= 0 && includeOnlyOwnedDamagedVehicles) continue;
    totalDamagedUnits = add(totalDamagedUnits, damagedUnits);
    // Taken from the loop and not from the list's size: if position 0 was skipped, the first entry
    // still carries index 1.
    const auto index = static_cast<int32_t>(i);
    auto entry = MerchandiseEntry(merchandise[i], inventory.get());
    entry->insert_or_assign("MaxQuantity", Value(damagedUnits));
    entry->insert_or_assign("Capacity", Value(capacity));
    entry->insert_or_assign(LOCKED_STATE_KEY, Value(std::string(REPAIR_STATE)));
    MergeItemValues(*entry, merchandise[i], index, gameData.get());
    list.push_back(std::move(entry));
  }
  // The list holds pointers to the entries, so this writes into the dictionaries themselves. It
  // must come before the list is moved away.
  for (const auto& entry : list) entry->insert_or_assign("Occupancy", Value(totalDamagedUnits));
  SetFormattedDisplayData(std::move(list));
}

}  // namespace vyk::quillon
