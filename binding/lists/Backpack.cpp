/*
 * Fills a list with the player's obtainables that pass a collection filter and a display filter.
 * Populating registers for inventory changes, and OnInventoryChanged then rebuilds the whole list
 * from the inventory it is given. OnSetCustomDataPopulation runs the same rebuild on the current
 * inventory. The type filter draws on the cached list from MajorTypes, which is dropped at each
 * rebuild.
 */
#include "binding/lists/Backpack.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelViewUtils.h"
#include "core/IDataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ItemGameData.h"

namespace vyk::quillon {
namespace {

std::shared_ptr<IGameData> GameData() {
  return library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<IGameData>() : nullptr;
}

}  // namespace

// A null package or a missing key counts as no match, so an Include entry rejects it and an
// Exclude entry accepts it. With the values "a" and "b" listed, a package holding "a" passes
// Include and fails Exclude.
bool BackpackUtil::CheckSingleDisplayFiltered(const data::DisplayPackageData* pPackage, const DisplayEntry& pEntry) {
  bool matches = false;
  if (pPackage != nullptr && pPackage->HasKey(pEntry.DisplayKey)) {
    const std::string value = pPackage->Get(pEntry.DisplayKey);
    matches = std::find(pEntry.DisplayValues.begin(), pEntry.DisplayValues.end(), value) != pEntry.DisplayValues.end();
  }
  return pEntry.DisplayFilterType == BackpackFilterType::Include ? matches : !matches;
}

// The entries are joined by "and", and an empty list accepts everything.
bool BackpackUtil::CheckDisplayFiltered(const data::DisplayPackageData* pPackage, const std::vector<DisplayEntry>& pEntries) {
  return std::all_of(pEntries.begin(), pEntries.end(),
                     [pPackage](const DisplayEntry& pEntry) { return CheckSingleDisplayFiltered(pPackage, pEntry); });
}

Backpack::Backpack(const Backpack& pOther)
    : Cloneable(pOther),
      CollectionReferenceFilterType(pOther.CollectionReferenceFilterType),
      CollectionReference(pOther.CollectionReference),
      DisplayFilterList(pOther.DisplayFilterList) {}

// Registering and unregistering both build their callback here, so they name the same object and
// method.
library::DataContainer<InventorySharedData>::Callback Backpack::InventoryCallback() {
  return library::DataContainer<InventorySharedData>::Callback::From(this, &Backpack::OnInventoryChanged);
}

void Backpack::OnStartPopulating() {
  if (const std::shared_ptr<IGameData> gameData = GameData()) {
    if (const auto packages = gameData->DisplayPackages()) {
      SetDataToRoot(BACKPACK_DISPLAY_KEY, UIModelContextBase::RawContents(packages->GetFromName(CollectionReference)));
    }
  }
  GameUtil::RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, InventoryCallback(), true);
}

void Backpack::OnEndPopulating() {
  GameUtil::UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, InventoryCallback());
}

void Backpack::OnSetCustomDataPopulation() {
  std::shared_ptr<library::IDataCenter> center =
      library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<library::IDataCenter>() : nullptr;
  // Without a data centre the handler gets null and the list is emptied.
  OnInventoryChanged(center ? center->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr);
}

// Filled on first use and kept until the next rebuild, so the filter, which asks once per type
// tested, does not repeat the table lookup. The empty list is stored before the tables are read:
// if they are unavailable, Include then accepts no type and Exclude accepts all.
const std::vector<int32_t>& Backpack::MajorTypes() {
  if (!majorObtainableTypeFilterList) {
    majorObtainableTypeFilterList.emplace();
    if (const std::shared_ptr<IGameData> gameData = GameData()) {
      if (const auto items = gameData->Items()) items->GetCollectionMajorTypesList(CollectionReference, *majorObtainableTypeFilterList, *gameData);
    }
  }
  return *majorObtainableTypeFilterList;
}

void Backpack::OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory) {
  backpackInventory.clear();
  // Reset here so that a changed CollectionReference or newly available game data takes effect at
  // this rebuild.
  majorObtainableTypeFilterList.reset();
  const std::shared_ptr<IGameData> gameData = GameData();
  const std::shared_ptr<const DisplayPackageGameData> packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (pInventory) {
    InventorySharedData::TypeFilter typeFilter;
    if (!CollectionReference.empty()) {
      typeFilter = [this](int32_t pType) {
        const std::vector<int32_t>& types = MajorTypes();
        const bool listed = std::find(types.begin(), types.end(), pType) != types.end();
        return CollectionReferenceFilterType == BackpackFilterType::Include ? listed : !listed;
      };
    }
    InventorySharedData::PairFilter displayFilter;
    if (!DisplayFilterList.empty()) {
      // Capturing the shared pointer by value keeps the package table alive as long as the filter
      // exists. Without a table, the entries are judged against a null package.
      displayFilter = [this, packages](int32_t pType, int32_t pSubType) {
        const data::DisplayPackageData* package = packages ? &packages->GetFromObtainable(pType, pSubType) : nullptr;
        return BackpackUtil::CheckDisplayFiltered(package, DisplayFilterList);
      };
    }
    pInventory->GetAllObtainables(backpackInventory, typeFilter, displayFilter);
  }
  std::vector<library::ValueDictionaryPtr> items;
  items.reserve(backpackInventory.size());
  for (const data::Obtainable& obtainable : backpackInventory) {
    // The converter gets its own copy of the obtainable, since backpackInventory is cleared at the
    // next change.
    library::ValueDictionaryPtr item =
        UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(obtainable), packages.get());
    // Skipped entries make the displayed list shorter than backpackInventory, so positions in the
    // two need not agree.
    if (!item) continue;
    // Runs before the item is handed over, so the added data is there when SetData receives the
    // list.
    if (customDataPopulationPerItem) customDataPopulationPerItem(item);
    items.push_back(std::move(item));
  }
  // Also reached with a null inventory, where the empty list replaces the items shown before.
  SetData(std::move(items));
}

}  // namespace vyk::quillon
