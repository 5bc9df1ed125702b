/*
 * Joins the building table, the display packages and the player's base record into one display
 * list and hands it to the base class through SetFormattedDisplayData. Setup subscribes to the
 * base record and builds the first list at once; later changes arrive in OnBaseChanged, which
 * builds it again from nothing. Purge ends the subscription, and the subscribed flag keeps
 * repeated calls from registering or unregistering twice.
 */
#include "screens/base/ResourceBuildingListDataProvider.h"

#include <exception>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "records/BuildingDataStorage.h"
#include "screens/base/ResourceBuildingUIControl.h"

namespace vyk::quillon {

using library::Value;

// The listener is bound to this object and kept as a member, because Purge must unregister the
// same one that Setup registered.
ResourceBuildingListDataProvider::ResourceBuildingListDataProvider(int32_t pSlotType, int32_t pSlotId)
    : targetSlotType(pSlotType),
      baseListener(decltype(baseListener)::From(this, &ResourceBuildingListDataProvider::OnBaseChanged)) {
  constructionControls = std::make_shared<ResourceBuildingUIControl>(pSlotId);
}

ResourceBuildingListDataProvider::~ResourceBuildingListDataProvider() {
  // The last holder may let the list go after the data centre was disposed (shutdown).
  try {
    // An exception that left the destructor would end the program, so it is caught here.
    Purge();
  } catch (const std::exception&) {
  }
}

ItemListDataProvider& ResourceBuildingListDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                              std::shared_ptr<IGameData> pGameData) {
  // Both pointers are moved into the base class, so the code below reads the dataCenter member and
  // not the emptied parameter.
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  if (dataCenter && !subscribed) {
    subscribed = true;
    dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
  }
  BuildContextList();
  return *this;
}

void ResourceBuildingListDataProvider::Purge() {
  if (!subscribed) return;
  subscribed = false;
  if (dataCenter) dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
}

void ResourceBuildingListDataProvider::OnBaseChanged(const std::shared_ptr<PlayerBaseSharedData>&) { BuildContextList(); }

void ResourceBuildingListDataProvider::BuildContextList() {
  DisplayList list;
  const auto buildings = gameData ? gameData->Building() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const auto base = dataCenter ? dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr;
  std::vector<const data::BuildingData*> rows;
  if (buildings) buildings->GetBuildingsForSlot(targetSlotType, rows);
  for (const data::BuildingData* row : rows) {
    if (row == nullptr) continue;
    // The row lives as long as the table that holds it.
    std::shared_ptr<const data::BuildingData> held(buildings, row);
    auto entry = UIModelContextBase::ToDisplayableType(Value::Record(held));
    // An empty dictionary takes the place of a null one, so the type still gets its entry.
    if (!entry) entry = std::make_shared<library::ValueDictionary>();
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> owned;
    if (base) base->GetAllBuildingsOfType(row->Type, owned);
    // Without a base record the vector stays empty and the count is 0.
    entry->insert_or_assign("InventoryCount", Value(static_cast<int32_t>(owned.size())));
    // held shares ownership of the whole table while pointing at one row, so an entry keeps the
    // table alive. Assigned after the row's members, it replaces one of the same name.
    entry->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(held));
    // The row's own package wins, then the one looked up by building type, then an empty default.
    const data::DisplayPackageData package =
        row->DisplayPackage ? *row->DisplayPackage
                            : (packages ? packages->GetFromBuildingId(row->Type) : data::DisplayPackageData{});
    entry->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Value(UIModelContextBase::ToDisplayableType(package)));
    list.push_back(std::move(entry));
  }
  SetFormattedDisplayData(std::move(list));
}

}  // namespace vyk::quillon
