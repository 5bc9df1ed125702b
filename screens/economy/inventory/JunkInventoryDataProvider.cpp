/*
 * Turns the player's junk holdings into display entries for an item list. Setup subscribes to the
 * shared inventory data and builds the list at once; each later change runs the same
 * OnInventoryChanged, which joins every holding to its gear table row and passes the finished list
 * to the base class. The sort functions work on copies of that list and read the two numeric sort
 * keys written into the entries. Purge ends the subscription and has to run before the object goes
 * away, because the callback points at it.
 */
#include "screens/economy/inventory/JunkInventoryDataProvider.h"

#include <algorithm>
#include <limits>

#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/GearGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* LOG_FILTER = "Inventory";

// A null entry, an absent key or a value of another type counts as 0, so incomplete entries sink
// to the end of a descending sort of positive values.
int32_t IntOf(const library::ValueDictionaryPtr& pEntry, const char* pKey) {
  if (!pEntry) return 0;
  const auto found = pEntry->find(pKey);
  if (found == pEntry->end()) return 0;
  const int32_t* value = found->second.GetIf<int32_t>();
  return value != nullptr ? *value : 0;
}

}  // namespace

// The class is final, so this call in the destructor reaches the complete clean-up.
JunkInventoryDataProvider::~JunkInventoryDataProvider() { Purge(); }

std::shared_ptr<ItemListDataProvider::SortOptionList> JunkInventoryDataProvider::SortOptions() const {
  return std::make_shared<SortOptionList>(SortOptionList{
      {"Rarity", &JunkInventoryDataProvider::SortByRarity},
      {"Quantity", &JunkInventoryDataProvider::SortByQuantity},
      {"Recent", &JunkInventoryDataProvider::SortByRecent},
  });
}

ItemListDataProvider::DisplayList JunkInventoryDataProvider::SortByRarity(DisplayList pList) {
  // The sort must be stable: entries of equal rarity would otherwise change places between
  // refreshes.
  std::stable_sort(pList.begin(), pList.end(), [](const auto& a, const auto& b) {
    return IntOf(a, SORT_KEY_RARITY) > IntOf(b, SORT_KEY_RARITY);
  });
  return pList;
}

ItemListDataProvider::DisplayList JunkInventoryDataProvider::SortByQuantity(DisplayList pList) {
  std::stable_sort(pList.begin(), pList.end(), [](const auto& a, const auto& b) {
    const int32_t left = IntOf(a, SORT_KEY_QUANTITY);
    const int32_t right = IntOf(b, SORT_KEY_QUANTITY);
    // Rarity decides only between equal amounts: (10, rarity 1), (5, rarity 3), (5, rarity 2) is
    // already in order.
    if (left != right) return left > right;
    return IntOf(a, SORT_KEY_RARITY) > IntOf(b, SORT_KEY_RARITY);
  });
  return pList;
}

ItemListDataProvider& JunkInventoryDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                       std::shared_ptr<IGameData> pGameData) {
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // The test for an existing container keeps a repeated Setup from subscribing a second time.
  if (dataCenter && !inventoryContainer) {
    // The container is kept, so the subscription ends even after the centre is disposed.
    inventoryContainer = dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    inventoryContainer->SubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &JunkInventoryDataProvider::OnInventoryChanged));
  }
  // Fills the list straight away instead of waiting for the first change; with no container the
  // null inventory gives an empty list.
  OnInventoryChanged(inventoryContainer ? inventoryContainer->Data() : nullptr);
  return *this;
}

void JunkInventoryDataProvider::Purge() {
  if (inventoryContainer) {
    // The callback must name the same object and method as in Setup to match that subscription.
    // The reset below makes a second Purge skip this step and lets a later Setup subscribe again.
    inventoryContainer->UnsubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &JunkInventoryDataProvider::OnInventoryChanged));
  }
  inventoryContainer.reset();
  ItemListDataProvider::Purge();
}

void JunkInventoryDataProvider::OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory) {
  DisplayList list;
  const auto gear = gameData ? gameData->Gear() : nullptr;
  std::vector<data::Obtainable> junk;
  if (pInventory) pInventory->GetObtainablesForType(JUNK_TYPE, junk);
  for (const data::Obtainable& owned : junk) {
    // A row can only come from a present gear table, so past the check below gear is not null and
    // is used without another test.
    const auto row = gear ? gear->GetJunkDataById(owned.SubType) : nullptr;
    if (!row) {
      Debug::LogWarning(LOG_FILTER, "No junk row " + std::to_string(owned.SubType) + " in the gear table; it is not listed.");
      continue;
    }
    auto entry = std::make_shared<library::ValueDictionary>();
    if (row->DisplayPackage) {
      if (row->DisplayPackage->HasKey("FilterTag")) entry->insert_or_assign("FilterTag", Value(row->DisplayPackage->Get("FilterTag")));
    }
    auto properties = std::make_shared<library::ValueList>();
    for (int32_t id : row->properties) {
      auto property = std::make_shared<library::ValueDictionary>();
      const data::DisplayPackageData* package = gear->GetPropertyDisplayPackageById(id);
      // A property without a package still gets an empty dictionary, so the property list keeps
      // one element per id.
      property->insert_or_assign("Display", package != nullptr ? Value(UIModelContextBase::ToDisplayableType(*package))
                                                               : Value::NewDictionary());
      properties->push_back(Value(property));
    }
    entry->insert_or_assign("PropertyList", Value(properties));
    entry->insert_or_assign("quantity", Value(GameText::GetAmountStringOf(owned.Amount)));
    entry->insert_or_assign(MODEL_VIEW_KEYS_INVENTORY_COUNT, Value(owned.Amount));
    entry->insert_or_assign("Display", row->DisplayPackage ? Value(UIModelContextBase::ToDisplayableType(*row->DisplayPackage))
                                                           : Value::NewDictionary());
    entry->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(std::make_shared<const data::Obtainable>(owned)));
    entry->insert_or_assign(SORT_KEY_RARITY, Value(row->Rarity));
    // The sort key must be a 32-bit value because IntOf reads only that type. Clamping before the
    // cast keeps 3000000000 from wrapping to a negative number and sorting last.
    const int64_t clamped = std::clamp<int64_t>(owned.Amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    entry->insert_or_assign(SORT_KEY_QUANTITY, Value(static_cast<int32_t>(clamped)));
    list.push_back(std::move(entry));
  }
  SetFormattedDisplayData(std::move(list));
}

}  // namespace vyk::quillon
