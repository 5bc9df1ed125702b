/*
 * Turns the owned mercenaries of the shared roster into display entries and hands the finished
 * list to the base provider. Setup stores the services through the base class, subscribes to the
 * roster container and then runs the change handler by hand; later changes arrive through the same
 * handler, which rebuilds the whole list each time. The destructor runs Purge, so the callback
 * bound to this object is removed before the object goes.
 */
#include "screens/heroes/MercenaryInventoryDataProvider.h"

#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/MercenariesGameData.h"
#include "log/Debug.h"

namespace vyk::quillon {

using library::Value;

MercenaryInventoryDataProvider::~MercenaryInventoryDataProvider() { Purge(); }

ItemListDataProvider& MercenaryInventoryDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                            std::shared_ptr<IGameData> pGameData) {
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // A second Setup finds heroContainer filled and does not subscribe twice; Purge resets it, so a
  // Setup after Purge subscribes anew.
  if (dataCenter && !heroContainer) {
    heroContainer = dataCenter->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY);
    heroContainer->SubscribeOnDataChanged(
        library::DataContainer<MercenarySharedData>::Callback::From(this, &MercenaryInventoryDataProvider::OnMercenaryDataChanged));
  }
  OnMercenaryDataChanged(heroContainer ? heroContainer->Data() : nullptr);
  return *this;
}

void MercenaryInventoryDataProvider::Purge() {
  if (heroContainer) {
    heroContainer->UnsubscribeOnDataChanged(
        library::DataContainer<MercenarySharedData>::Callback::From(this, &MercenaryInventoryDataProvider::OnMercenaryDataChanged));
  }
  heroContainer.reset();
  ItemListDataProvider::Purge();
}

void MercenaryInventoryDataProvider::OnMercenaryDataChanged(std::shared_ptr<MercenarySharedData> pData) {
  DisplayList list;
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  if (pData && mercenaries) {
    std::vector<std::shared_ptr<const IPlayerMercenary>> owned;
    pData->GetOwnedMercenaries(owned);
    // The sorter's result replaces the list, and null entries are skipped only afterwards, in the
    // loop.
    if (Sort) owned = Sort(std::move(owned));
    for (const auto& mercenary : owned) {
      if (!mercenary) continue;
      const data::MercenaryData* record = mercenaries->GetMercenaryFromId(mercenary->MercenaryId());
      if (record == nullptr) {
        ::vyk::Debug::LogError("Heroes", "Mercenary " + std::to_string(mercenary->MercenaryId()) + " has no row in the mercenary table.");
        continue;
      }
      if (SelectionFilter && !SelectionFilter(*mercenary, *record)) continue;
      auto item = std::make_shared<library::ValueDictionary>();
      if (record->DisplayPackage) {
        // These entries go in first, so the fixed keys below replace a display entry of the same
        // name.
        for (const auto& [key, value] : record->DisplayPackage->contents) item->insert_or_assign(key, value ? Value(*value) : Value());
      }
      // This shared pointer points at the record but shares ownership of the whole table, which
      // therefore lives as long as the entry.
      item->insert_or_assign("Context", Value::Record(std::shared_ptr<const data::MercenaryData>(mercenaries, record)));
      item->insert_or_assign("ContextInstance", Value::Record(mercenary));
      item->insert_or_assign("Display", record->DisplayPackage ? UIModelContextBase::RawContents(*record->DisplayPackage)
                                                               : Value(std::make_shared<library::ValueDictionary>()));
      item->insert_or_assign("InventoryCount", Value(int32_t{1}));
      list.push_back(std::move(item));
    }
  }
  SetFormattedDisplayData(std::move(list));
}

}  // namespace vyk::quillon
