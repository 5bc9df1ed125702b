/*
 * Turns static game data and the player's current holdings into the entry lists the tray displays.
 * In the first provider, Setup stores the sources, builds once and then subscribes; from then on
 * change callbacks re-enter the build methods, which refill one or both caches, and Assign joins
 * the two into the published list. The second provider has no cache and rebuilds its single list
 * in one pass. Services are resolved at the moment of use and may be absent, in which case counts
 * fall to defaults and conditions read as unmet. Purge undoes the subscriptions and also runs from
 * the destructors, because the delegates are bound to the provider itself.
 */
#include "screens/base/editor/BaseBuildingInventoryDataProvider.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "base/IPlayerBaseManager.h"
#include "base/scene/BasePropHandler.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "records/BuildingDataStorage.h"
#include "records/ConditionDataStorage.h"
#include "records/StringUtil.h"

namespace vyk::quillon {

using library::Value;

namespace {

// Yields null both when no container exists and when the type can't be resolved, so callers test
// one pointer for either case.
template <typename T>
std::shared_ptr<T> Service() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

// Reads a text from the display package nested inside an entry. A missing package, a value that is
// no dictionary, a missing key and a value that is no string all give an empty text, so callers
// can't tell these cases apart.
std::string PackageEntry(const library::ValueDictionary& pEntry, const char* pKey) {
  const auto display = pEntry.find(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY));
  if (display == pEntry.end()) return {};
  const auto& contents = display->second.AsDictionary();
  if (!contents) return {};
  const auto found = contents->find(pKey);
  if (found == contents->end()) return {};
  const std::string* text = found->second.GetIf<std::string>();
  return text != nullptr ? *text : std::string();
}

// The placed props of a kind: the base's prop handlers whose obtainable has that sub type.
int64_t PlacedProps(int32_t pSubType) {
  // Without a manager nothing counts as placed, so the callers show the full owned amount as left.
  const auto manager = Service<IPlayerBaseManager>();
  if (!manager) return 0;
  int64_t placed = 0;
  // Walks the whole handler list on each call, and the builders call it once per owned kind. Null
  // handlers and handlers without an obtainable are passed over.
  for (BasePropHandler* handler : manager->GetBasePropInstances()) {
    if (handler == nullptr) continue;
    const auto obtainable = handler->GetAsObtainable();
    if (obtainable && obtainable->SubType == pSubType) ++placed;
  }
  return placed;
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, so a huge count can't turn
// negative in an entry.
int32_t ToInt32(int64_t pValue) { return static_cast<int32_t>(std::clamp<int64_t>(pValue, INT32_MIN, INT32_MAX)); }

// Accepts "true" in any letter case and nothing else: "TRUE" gives true, while "1" or " true"
// gives false. The cast to unsigned char is needed because std::tolower is undefined for negative
// char values other than EOF.
bool ParseBool(const std::string& pText) {
  std::string lower;
  for (char c : pText) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "true";
}

}  // namespace

// --- buildings and props ----------------------------------------------------------------------

BaseBuildingInventoryDataProvider::BaseBuildingInventoryDataProvider()
    : inventoryListener(decltype(inventoryListener)::From(this, &BaseBuildingInventoryDataProvider::OnInventoryChanged)),
      slotsListener(decltype(slotsListener)::From(this, &BaseBuildingInventoryDataProvider::OnSlotsChanged)),
      baseListener(decltype(baseListener)::From(this, &BaseBuildingInventoryDataProvider::OnBaseChanged)),
      propsListener(library::Delegate<void()>::From(this, &BaseBuildingInventoryDataProvider::OnPropsChanged)) {}

BaseBuildingInventoryDataProvider::~BaseBuildingInventoryDataProvider() {
  // The last holder may let the list go after the data centre was disposed (shutdown).
  try {
    // A destructor is noexcept by default, so an exception leaving Purge here would end the
    // process.
    Purge();
  } catch (const std::exception&) {
  }
}

ItemListDataProvider& BaseBuildingInventoryDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                               std::shared_ptr<IGameData> pGameData) {
  // 1.
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // 2.
  filterTagsWithConstructables.clear();
  // 3.
  BuildWholeList();
  // 4.
  if (dataCenter && !subscribed) {
    // The flag keeps a repeated Setup from registering the same listeners twice. The member
    // dataCenter is read because the parameter was already moved from in step 1.
    subscribed = true;
    dataCenter->RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener);
    dataCenter->RegisterOnDataChanged<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, slotsListener);
    dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, baseListener);
  }
  // 5.
  if (!propsSource) {
    // Tracked separately from the data centre subscriptions: if the manager can't be resolved yet,
    // propsSource stays null and the next Setup tries again.
    propsSource = Service<IPlayerBaseManager>();
    if (propsSource) {
      propsSource->PropInstanceRegistered() += propsListener;
      propsSource->PropInstanceUnregistered() += propsListener;
    }
  }
  return *this;
}

void BaseBuildingInventoryDataProvider::Purge() {
  // Must come before the early return below, since the manager's events can be attached even when
  // no data centre was given and subscribed is still false. Releasing propsSource makes a second
  // Purge skip this block and lets a later Setup attach again.
  if (propsSource) {
    propsSource->PropInstanceRegistered() -= propsListener;
    propsSource->PropInstanceUnregistered() -= propsListener;
    propsSource.reset();
  }
  if (!subscribed) return;
  subscribed = false;
  if (!dataCenter) return;
  dataCenter->UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener);
  dataCenter->UnregisterOnDataChanged<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, slotsListener);
  dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, baseListener);
}

// Order matters for the filter tags: those of buildings are recorded before those of props.
void BaseBuildingInventoryDataProvider::BuildWholeList() {
  BuildBuildingEntries();
  BuildPropEntries();
  Assign();
}

// Registering a prop changes how many copies are left but no building entry, so the cached
// building entries are reused and their conditions and costs are not evaluated again.
void BaseBuildingInventoryDataProvider::BuildPropsOnly() {
  BuildPropEntries();
  Assign();
}

// Joins copies of the cached pointers, which leaves both caches intact for the next partial
// rebuild. With 12 buildings and 3 props, indices 0 to 11 are buildings and 12 to 14 props.
void BaseBuildingInventoryDataProvider::Assign() {
  DisplayList list = cachedBuildingContexts;
  list.insert(list.end(), cachedPropContexts.begin(), cachedPropContexts.end());
  SetFormattedDisplayData(std::move(list));
}

// Expects "FilterTag" to be in the entry already, so both builders insert it before calling. Tags
// stay unique and in order of first appearance. A count that later drops to 0 removes nothing; the
// list is emptied in Setup alone.
void BaseBuildingInventoryDataProvider::AddFilterTag(const library::ValueDictionary& pEntry, int64_t pCount) {
  if (pCount <= 0) return;
  const auto found = pEntry.find("FilterTag");
  const std::string* tag = found != pEntry.end() ? found->second.GetIf<std::string>() : nullptr;
  const std::string value = tag != nullptr ? *tag : std::string();
  if (std::find(filterTagsWithConstructables.begin(), filterTagsWithConstructables.end(), value) == filterTagsWithConstructables.end()) {
    filterTagsWithConstructables.push_back(value);
  }
}

bool BaseBuildingInventoryDataProvider::FlattenCondition(const std::string& pReference, library::ValueList& pRows, int32_t pDepth,
                                                         std::vector<std::string>& pPath) const {
  const auto conditions = gameData ? gameData->Conditions() : nullptr;
  const auto row = conditions ? conditions->GetConditionData(pReference) : nullptr;
  // A missing row, a cycle or a chain past the bound is unmet.
  if (!row || pDepth >= MAX_CONDITION_DEPTH || std::find(pPath.begin(), pPath.end(), pReference) != pPath.end()) return false;
  // These pointers refer into the row's own condition list and stay valid because row is held
  // until the method returns.
  std::vector<const data::Condition*> others;
  if (row->conditions) {
    for (const data::Condition& condition : *row->conditions) {
      if (condition.Type.value_or("") == OTHER_CONDITION_IS_TRUE) others.push_back(&condition);
    }
  }
  if (!others.empty()) {
    // The path holds just the chain being followed, not every row seen. A row reached through two
    // separate branches is therefore evaluated twice and is no cycle, while A to B to A is stopped
    // at the second A.
    pPath.push_back(pReference);
    bool all = true;
    // The recursive call stands left of && on purpose: with the operands swapped, the first unmet
    // branch would stop the others from adding their rows. The root call has depth 0, so depths 0
    // to 15 are followed and 16 is refused.
    for (const data::Condition* other : others) all = FlattenCondition(other->SubType.value_or(""), pRows, pDepth + 1, pPath) && all;
    pPath.pop_back();
    return all;
  }
  const auto evaluator = Service<IConditionEvaluator>();
  // Without an evaluator the leaf is unmet, yet its row is still added, so the player's view keeps
  // the requirement.
  const bool met = evaluator && evaluator->EvaluateCondition(row->Reference.value_or(""), nullptr);
  auto conditionRow = std::make_shared<library::ValueDictionary>();
  const data::DisplayPackageData package = row->DisplayPackage.value_or(data::DisplayPackageData{});
  conditionRow->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Value(UIModelContextBase::ToDisplayableType(package)));
  conditionRow->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(row));
  conditionRow->insert_or_assign("RequirementMet", Value(met));
  conditionRow->insert_or_assign("DescriptionText", Value(ConditionGameData::GetLocalizedDescription(*row)));
  conditionRow->insert_or_assign("ShowGoto", Value(ParseBool(package.Get("ShowGoto"))));
  pRows.emplace_back(std::move(conditionRow));
  return met;
}

void BaseBuildingInventoryDataProvider::BuildBuildingEntries() {
  cachedBuildingContexts.clear();
  const auto buildings = gameData ? gameData->Building() : nullptr;
  if (!buildings) return;
  const auto slots = dataCenter ? dataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY) : nullptr;
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  const auto evaluator = Service<IConditionEvaluator>();
  const int32_t forwardBase = StringUtil::GetStringHash(FORWARD_OPERATING_BASE);
  // The shared pointer made for each row aliases the table: it points at the building but shares
  // ownership of the whole table, so an entry that keeps it keeps the row alive without a copy.
  for (const data::BuildingData& building : buildings->GetBuildings()) {
    // 1.
    auto entry = UIModelViewUtils::ToModelViewContent(std::shared_ptr<const data::BuildingData>(buildings, &building));
    if (!entry) entry = std::make_shared<library::ValueDictionary>();
    const data::BuildingLevelData* level = building.GetLevelData(1);
    // Null covers both a missing level 1 and a level 1 without a requirement; the steps below then
    // see no condition, no costs and a duration of 0.
    const data::BuildingUpgradeRequirement* requirement =
        level != nullptr && level->RequirementToUpgrade ? &*level->RequirementToUpgrade : nullptr;
    // 2.
    const int32_t free = slots ? slots->GetAvailableSlotCountForType(building.SlotType) : 0;
    int64_t count = 0;
    if (level == nullptr) {
      count = free;
    } else {
      const std::string condition = requirement != nullptr ? requirement->Condition.value_or("") : std::string();
      // An empty condition holds.
      if (condition.empty() || (evaluator && evaluator->EvaluateCondition(condition, nullptr))) count = free;
    }
    // 3. and 4.
    if (building.Moveable) {
      // Replaces the slot count: with 3 free slots and a supply of 5, the count is 5. The level 1
      // condition no longer affects the count here, but still reaches "Available" through step 8.
      count = gameData && dataCenter ? ToInt32(PlayerVariableUtil::GetValue(BASE_SUPPLY_VARIABLE, *gameData, *dataCenter)) : 0;
      entry->insert_or_assign("InventoryLabel", Value(GameText::Get(SUPPLY_TEXT)));
    } else {
      // Leaves before the tag and cache steps, so an unlisted type adds no filter tag. Without
      // slot data, the forward base test alone can drop a type.
      if (building.SlotType == forwardBase || (slots && !slots->GetSlotsOfType(building.SlotType).empty())) continue;
      entry->insert_or_assign("InventoryLabel", Value(std::to_string(count)));
    }
    // 5.
    entry->insert_or_assign("InventoryCount", Value(ToInt32(count)));
    entry->insert_or_assign("Level", Value(int32_t{1}));
    entry->insert_or_assign("FilterTag", Value(PackageEntry(*entry, "FilterTag")));
    const std::string name = building.DebugName.value_or("");
    entry->insert_or_assign(AVAILABLE_SCRIPTING_TAG_KEY, Value(std::string(AVAILABLE_SCRIPTING_TAG_PREFIX) + name));
    entry->insert_or_assign(UNAVAILABLE_SCRIPTING_TAG_KEY, Value(std::string(UNAVAILABLE_SCRIPTING_TAG_PREFIX) + name));
    // 6.
    AddFilterTag(*entry, count);
    // 7.
    const int32_t duration = requirement != nullptr ? requirement->Duration : 0;
    entry->insert_or_assign("BuildTime", Value(duration < 1 ? GameText::Get(INSTANT_TEXT) : GameText::GetTimeAmountStringFrom(duration)));
    // 8.
    bool allConditions = true;
    auto conditionRows = std::make_shared<library::ValueList>();
    const std::string reference = requirement != nullptr ? requirement->Condition.value_or("") : std::string();
    // Needs no null check on gameData: the building table came from it, and the method returned
    // early without one.
    const auto conditions = gameData->Conditions();
    if (!reference.empty() && conditions && conditions->GetConditionData(reference)) {
      std::vector<std::string> path;
      allConditions = FlattenCondition(reference, *conditionRows, 0, path);
    }
    entry->insert_or_assign("MeetsAllConditions", Value(allConditions));
    entry->insert_or_assign("Conditions", Value(conditionRows));
    bool allCosts = true;
    auto costRows = std::make_shared<library::ValueList>();
    const auto packages = gameData->DisplayPackages();
    if (requirement != nullptr) {
      for (const data::Obtainable& cost : requirement->GetCosts()) {
        auto row = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(cost), packages.get());
        if (!row) row = std::make_shared<library::ValueDictionary>();
        // Without an inventory the player owns 0 and holds nothing, so a building with any cost is
        // unavailable, while one without costs keeps allCosts true.
        const int64_t owned = inventory ? inventory->GetObtainableQuantity(cost.Type, cost.SubType) : 0;
        // The verdict comes from the inventory's own check, not from comparing the two displayed
        // amounts; colour, "RequirementMet" and allCosts all follow it.
        const bool held = inventory && inventory->DoesPlayerHaveAtleast(cost);
        row->insert_or_assign("AmountOwned", Value(owned));
        row->insert_or_assign("AmountNeeded", Value(cost.Amount));
        row->insert_or_assign("AmountOwnedAndNeeded",
                              Value(GameText::GetAmountStringOf(owned) + " / " + GameText::GetAmountStringOf(cost.Amount)));
        row->insert_or_assign("HasEnoughColorID", Value(std::string(held ? "PositiveColor" : "NegativeColor")));
        row->insert_or_assign("RequirementMet", Value(held));
        allCosts = allCosts && held;
        costRows->emplace_back(std::move(row));
      }
    }
    entry->insert_or_assign("Costs", Value(costRows));
    entry->insert_or_assign("Available", Value(count > 0 && allConditions && allCosts));
    // 9.
    cachedBuildingContexts.push_back(std::move(entry));
  }
}

void BaseBuildingInventoryDataProvider::BuildPropEntries() {
  // Cleared before the inventory check, so a missing inventory leaves no stale props in the list.
  cachedPropContexts.clear();
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  if (!inventory) return;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  std::vector<data::Obtainable> props;
  inventory->GetObtainablesForType(BUILDING_PROP_TYPE, props);
  for (const data::Obtainable& prop : props) {
    // One copy serves both the display content and the context record, so the entry does not
    // depend on the local props vector.
    auto held = std::make_shared<data::Obtainable>(prop);
    auto entry = UIModelViewUtils::ToModelViewContent(held, packages.get());
    if (!entry) entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(held));
    // Owning 5 with 3 placed leaves 2. With all 5 placed the entry remains listed at 0, but is
    // unavailable and adds no filter tag.
    const int64_t left = prop.Amount - PlacedProps(prop.SubType);
    entry->insert_or_assign("InventoryCount", Value(ToInt32(left)));
    // The label is a number here, whereas building entries store a text under the same key; code
    // reading it must cope with both types.
    entry->insert_or_assign("InventoryLabel", Value(ToInt32(left)));
    entry->insert_or_assign("Level", Value(int32_t{1}));
    entry->insert_or_assign("Available", Value(left > 0));
    entry->insert_or_assign("FilterTag", Value(PackageEntry(*entry, "FilterTag")));
    AddFilterTag(*entry, left);
    cachedPropContexts.push_back(std::move(entry));
  }
}

// --- props only -------------------------------------------------------------------------------

BasePropsInventoryDataProvider::BasePropsInventoryDataProvider()
    : inventoryListener(decltype(inventoryListener)::From(this, &BasePropsInventoryDataProvider::OnInventoryChanged)) {}

BasePropsInventoryDataProvider::~BasePropsInventoryDataProvider() {
  try {
    Purge();
  } catch (const std::exception&) {
  }
}

ItemListDataProvider& BasePropsInventoryDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                            std::shared_ptr<IGameData> pGameData) {
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  BuildList();
  if (dataCenter && !subscribed) {
    subscribed = true;
    dataCenter->RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener);
  }
  return *this;
}

void BasePropsInventoryDataProvider::Purge() {
  // Also covers a provider that was never set up or was given no data centre, as neither case sets
  // the flag.
  if (!subscribed) return;
  subscribed = false;
  if (dataCenter) dataCenter->UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventoryListener);
}

void BasePropsInventoryDataProvider::BuildList() {
  DisplayList list;
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (inventory) {
    std::vector<data::Obtainable> props;
    inventory->GetObtainablesForType(BaseBuildingInventoryDataProvider::BUILDING_PROP_TYPE, props);
    for (const data::Obtainable& prop : props) {
      auto entry = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(prop), packages.get());
      if (!entry) entry = std::make_shared<library::ValueDictionary>();
      entry->insert_or_assign("InventoryCount", Value(inventory->GetObtainableQuantity(prop.Type, prop.SubType) - PlacedProps(prop.SubType)));
      entry->insert_or_assign("Level", Value(int32_t{1}));
      list.push_back(std::move(entry));
    }
  }
  // Published even without an inventory, so an empty list replaces whatever was shown before.
  SetFormattedDisplayData(std::move(list));
}

}  // namespace vyk::quillon
