/*
 * Builds the gear item list by joining each owned piece with its gear table row and, if worn, its
 * holder, then sorts the result and hands it to the base class. Setup subscribes Build to the gear
 * record and runs it once, so later changes take the same path. Purge ends the subscription, after
 * which Setup may subscribe again. The selection filter is read during a build only, so a new one
 * shows at the next build.
 */
#include "screens/heroes/GearInventoryDataProvider.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "data/core/GearGameData.h"
#include "screens/heroes/GearItems.h"

namespace vyk::quillon {

using library::Value;

namespace {

// Reads 0 for a null entry, an absent key or a value not held as int32_t, so the sort below needs
// no checks of its own.
int32_t IntOf(const library::ValueDictionaryPtr& pEntry, const char* pKey) {
  if (!pEntry) return 0;
  const auto found = pEntry->find(pKey);
  if (found == pEntry->end()) return 0;
  const int32_t* value = found->second.GetIf<int32_t>();
  return value != nullptr ? *value : 0;
}

ItemListDataProvider::DisplayList AsItIs(ItemListDataProvider::DisplayList pList) { return pList; }

}  // namespace

GearInventoryDataProvider::~GearInventoryDataProvider() { Purge(); }

std::shared_ptr<ItemListDataProvider::SortOptionList> GearInventoryDataProvider::SortOptions() const {
  return std::make_shared<SortOptionList>(SortOptionList{{"Rarity", &AsItIs}, {"Level", &AsItIs}, {"Equipped", &AsItIs}});
}

ItemListDataProvider& GearInventoryDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                       std::shared_ptr<IGameData> pGameData) {
  // The base call comes first: the arguments are moved into it, and the lines below read the
  // members.
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // A repeated Setup keeps the first subscription and only builds again.
  if (dataCenter && !gearContainer) {
    gearContainer = dataCenter->GetDataContainer<GearSharedData>(GearSharedData::KEY);
    gearContainer->SubscribeOnDataChanged(
        library::DataContainer<GearSharedData>::Callback::From(this, &GearInventoryDataProvider::Build));
  }
  Build(gearContainer ? gearContainer->Data() : nullptr);
  return *this;
}

void GearInventoryDataProvider::Purge() {
  if (gearContainer) {
    gearContainer->UnsubscribeOnDataChanged(
        library::DataContainer<GearSharedData>::Callback::From(this, &GearInventoryDataProvider::Build));
  }
  gearContainer.reset();
  ItemListDataProvider::Purge();
}

void GearInventoryDataProvider::Build(std::shared_ptr<GearSharedData> pData) {
  DisplayList list;
  const auto table = gameData ? gameData->Gear() : nullptr;
  if (pData && table) {
    const auto holders = GearItems::HolderMapping(dataCenter.get());
    const auto roster = dataCenter ? dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
    std::vector<std::shared_ptr<const IGearData>> pieces;
    pData->GetGears(pieces);
    for (const auto& piece : pieces) {
      const auto row = piece ? table->GetGearFromId(piece->GearId()) : nullptr;
      // The filter takes references, so it runs after both null checks.
      if (!row || (selectionFilter && !selectionFilter(*piece, *row))) continue;
      const data::MercenaryData* holder = GearItems::HolderRow(holders, piece->UniqueId(), gameData.get());
      auto item = GearItems::BaseItem(piece, holder, gameData.get(), dataCenter.get());
      if (!item) continue;
      item->insert_or_assign(SORT_KEY_RARITY, Value(row->Rarity));
      item->insert_or_assign(SORT_KEY_LEVEL, Value(piece->Level()));
      item->insert_or_assign(SORT_KEY_RECENT, Value(int32_t{0}));
      item->insert_or_assign(SORT_KEY_EQUIPPED, Value(int32_t{holder != nullptr ? 1 : 0}));
      // A holder missing from the roster gets level 0; a piece without a holder gets neither of
      // the two keys.
      if (holder != nullptr) {
        const auto hero = roster ? roster->GetMercenaryInstance(holder->Id) : nullptr;
        item->insert_or_assign(SORT_KEY_EQUIPPED_LEVEL, Value(hero ? hero->Level() : 0));
        item->insert_or_assign(SORT_KEY_EQUIPPED_RARITY, Value(holder->Rarity));
      }
      list.push_back(std::move(item));
    }
  }
  // The comparison is strict, as stable_sort requires. Rarity and level pairs (3, 10), (4, 1), (3,
  // 20) come out as (4, 1), (3, 20), (3, 10).
  std::stable_sort(list.begin(), list.end(), [](const auto& pA, const auto& pB) {
    const int32_t rarityA = IntOf(pA, SORT_KEY_RARITY);
    const int32_t rarityB = IntOf(pB, SORT_KEY_RARITY);
    if (rarityA != rarityB) return rarityA > rarityB;
    return IntOf(pA, SORT_KEY_LEVEL) > IntOf(pB, SORT_KEY_LEVEL);
  });
  SetFormattedDisplayData(std::move(list));
}

}  // namespace vyk::quillon
