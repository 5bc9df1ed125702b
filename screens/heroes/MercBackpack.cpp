/*
 * Fills a list with mercenary entries, or with the player's squads, from the roster, the inventory
 * and the game's record table. OnStartPopulating subscribes to both data sources; data changes, a
 * new sort and an include-all switch while populating end in OnAnyDataChanged, which rebuilds the
 * whole context list and passes it to SetData. MercSorter supplies the order and is rebuilt when
 * the sort type is set, since it holds its own copy of it. OnEndPopulating undoes the
 * subscriptions, also from the destructor.
 */
#include "screens/heroes/MercBackpack.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelViewUtils.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/MercenariesGameData.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

using library::Value;

namespace {

// Answers -1 when x is larger, so the larger value sorts first: Descending(5, 3) is -1. Comparing
// instead of subtracting cannot overflow.
int32_t Descending(int64_t x, int64_t y) { return x > y ? -1 : (x < y ? 1 : 0); }

}  // namespace

// ---- order ----

int32_t MercSorter::StateOf(const data::MercenaryData& pRecord) const {
  // The tests run from the highest state down and the first hit wins, so a mercenary that is both
  // owned and rescue-ready gets 4. Without a data centre the answer is 1.
  const auto roster = dc ? dc->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  if (roster && roster->IsMercenaryReadyToRescue(pRecord.Id, dc)) return 4;
  if (roster && roster->HasMercenary(pRecord.Id)) return 3;
  const auto inventory = dc ? dc->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  if (inventory && inventory->GetIntelForMerc(pRecord.Id) > 0) return 2;
  return 1;
}

int32_t MercSorter::LevelOf(const data::MercenaryData& pRecord) const {
  const auto roster = dc ? dc->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto mercenary = roster ? roster->GetMercenaryInstance(pRecord.Id) : nullptr;
  return mercenary ? mercenary->Level() : 0;
}

// State decides first. With equal states, take x with rarity 4 and level 10 against y with rarity
// 5 and level 2: by Rarity y comes first, by Level x does. Ids settle the rest, so the result is 0
// only for records sharing an id.
int32_t MercSorter::Compare(const data::MercenaryData& x, const data::MercenaryData& y) const {
  if (const int32_t state = Descending(StateOf(x), StateOf(y)); state != 0) return state;
  const int32_t rarity = Descending(x.Rarity, y.Rarity);
  const int32_t level = Descending(LevelOf(x), LevelOf(y));
  if (backpackGroup == MercBackpackGroups::Level) {
    if (level != 0) return level;
    if (rarity != 0) return rarity;
  } else {
    if (rarity != 0) return rarity;
    if (level != 0) return level;
  }
  return Descending(x.Id, y.Id);
}

// ---- backpack ----

MercBackpack::~MercBackpack() { OnEndPopulating(); }

// Looks up only the services still missing, so it can be called before each fill and picks up one
// that was registered late.
void MercBackpack::Resolve() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = container->TryResolve<IGameData>();
  if (!mercenaryManager) mercenaryManager = container->TryResolve<ISquadRoster>();
}

void MercBackpack::OnStartPopulating() {
  Resolve();
  sortObject.emplace(dataCenter.get(), SortType);
  // The flag keeps a second start from subscribing twice. Without a data centre nothing is
  // subscribed or filled here.
  if (!dataCenter || listening) return;
  listening = true;
  heroContainer = dataCenter->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY);
  heroContainer->SubscribeOnDataChanged(library::DataContainer<MercenarySharedData>::Callback::From(this, &MercBackpack::OnHeroDataChanged));
  InventoryUtil::RegisterForDataChange(MERCENARY_INTEL_TYPE, *dataCenter,
                                       InventoryUtil::Callback::From(this, &MercBackpack::OnInventoryDataChanged));
  OnHeroDataChanged(heroContainer->Data());
  OnInventoryDataChanged(dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY));
}

void MercBackpack::OnEndPopulating() {
  if (!listening) return;
  listening = false;
  if (heroContainer) {
    // The callback is built from the same object and method as on subscribing, so that it names
    // the subscription to remove.
    heroContainer->UnsubscribeOnDataChanged(
        library::DataContainer<MercenarySharedData>::Callback::From(this, &MercBackpack::OnHeroDataChanged));
  }
  heroContainer.reset();
  if (dataCenter) {
    InventoryUtil::UnregisterForDataChange(MERCENARY_INTEL_TYPE, *dataCenter,
                                           InventoryUtil::Callback::From(this, &MercBackpack::OnInventoryDataChanged));
  }
}

void MercBackpack::OnSetCustomDataPopulation() { OnAnyDataChanged(nullptr, nullptr); }

void MercBackpack::SetIncludeAllHeroes(bool isAll) {
  const bool changed = IncludeAllHeroes != isAll;
  IncludeAllHeroes = isAll;
  if (changed && IsListening()) OnAnyDataChanged(nullptr, nullptr);
}

void MercBackpack::SetSort(MercBackpackGroups pSortType) {
  SortType = pSortType;
  Resolve();
  sortObject.emplace(dataCenter.get(), SortType);
  OnAnyDataChanged(nullptr, nullptr);
}

// True means the record passes the filter and stays listed. An unknown id, or a record without a
// display package, is tested with a null package.
bool MercBackpack::IsDisplayFiltered(int32_t id) const {
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  const data::MercenaryData* record = mercenaries ? mercenaries->GetMercenaryFromId(id) : nullptr;
  const data::DisplayPackageData* package = record != nullptr && record->DisplayPackage ? &*record->DisplayPackage : nullptr;
  return BackpackUtil::CheckDisplayFiltered(package, DisplayFilterList);
}

void MercBackpack::OnHeroDataChanged(std::shared_ptr<MercenarySharedData> pData) { OnAnyDataChanged(std::move(pData), nullptr); }

void MercBackpack::OnInventoryDataChanged(std::shared_ptr<InventorySharedData> pData) { OnAnyDataChanged(nullptr, std::move(pData)); }

// A null argument means the caller has no fresh copy, and the current data is read from the data
// centre instead.
void MercBackpack::OnAnyDataChanged(std::shared_ptr<MercenarySharedData> mercData, std::shared_ptr<InventorySharedData> inventoryData) {
  Resolve();
  contextList.clear();
  if (!mercData && dataCenter) mercData = dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  if (!sortObject) sortObject.emplace(dataCenter.get(), SortType);
  // Squads come from the roster service as they are: sorter, display filter and IncludeAllHeroes
  // play no part.
  if (SortType == MercBackpackGroups::Squad) {
    squadsOut.clear();
    if (mercenaryManager) mercenaryManager->GetPlayerSquads(squadsOut);
    if (mercenaryManager && mercData) {
      if (const auto squads = UIModelViewUtils::ToDisplayableType(squadsOut, *mercenaryManager, gameData.get())) {
        for (const Value& squad : *squads) {
          if (const auto entry = squad.GetIf<library::ValueDictionaryPtr>()) contextList.push_back(*entry);
        }
      }
    }
    SetData(contextList);
    return;
  }
  if (!inventoryData && dataCenter) inventoryData = dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  if (mercenaries) {
    std::vector<const data::MercenaryData*> records = mercenaries->GetMercenaries();
    // Null records go here too, which the sort below relies on, as MercSorter dereferences both
    // pointers.
    std::erase_if(records, [&](const data::MercenaryData* pRecord) {
      if (pRecord == nullptr || !IsDisplayFiltered(pRecord->Id)) return true;
      if (IncludeAllHeroes) return false;
      const bool owned = mercData && mercData->HasMercenary(pRecord->Id);
      const bool rescue = mercData && mercData->IsMercenaryReadyToRescue(pRecord->Id, dataCenter.get());
      const bool intel = inventoryData && inventoryData->GetIntelForMerc(pRecord->Id) > 0;
      return !(owned || rescue || intel);
    });
    std::stable_sort(records.begin(), records.end(), *sortObject);
    for (const data::MercenaryData* record : records) {
      const auto mercenary = mercData ? mercData->GetMercenaryInstance(record->Id) : nullptr;
      // The record form shares ownership of the whole table while pointing at one record, so the
      // record lives as long as that pointer is held.
      library::ValueDictionaryPtr item =
          mercenary ? UIModelViewUtils::ToModelViewContent(mercenary, dataCenter.get(), gameData.get(), mercData.get(), -1)
                    : UIModelViewUtils::ToModelViewContent(std::shared_ptr<const data::MercenaryData>(mercenaries, record),
                                                           gameData.get(), dataCenter.get(), mercData.get(), -1);
      if (item) contextList.push_back(std::move(item));
    }
  }
  SetData(contextList);
}

}  // namespace vyk::quillon
