// The item, store, bundle, draw, gift bar, manufacturing, cost, privilege, battle, difficulty and
// leaderboard tables, each built from a small table file: their look-ups, misses, duplicate
// refusals and the rules of their rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "records/CSVToJSONUtil.h"
#include "records/TableLookup.h"
#include "data/core/BattleGameData.h"
#include "data/core/BundleGameData.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/DifficultyGameData.h"
#include "data/core/GachaGameData.h"
#include "data/core/GameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/LeaderboardGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "data/core/StoreGameData.h"
#include "data/core/StoreGenericGameData.h"

namespace vyk::quillon {
namespace {

using data::Obtainable;

// Writes small tables with the codec, loads them through each table's Create and checks the
// look-ups on the result. FromFile is that round trip, so a row rule is tested on decoded data
// rather than on the structures a test filled in. Each section has a fixture function or local
// storage that a test may alter before loading, which is how duplicate and missing rows are made.
// Broken tables must fail at load, broken rows when they are used, and a plain miss mostly gives
// null or an empty value.
template <class Table, class Root>
std::shared_ptr<const Table> FromFile(const Root& pRoot) {
  return Table::Create(codec::EncodeTable(pRoot));
}

TEST(ObtainableTest, MultiplyingRoundsUpInSinglePrecision) {
  // The values are type, id and amount. Scaling touches the amount alone.
  const Obtainable gold{1, 5, 5};
  EXPECT_EQ((gold * 0.5F).Amount, 3) << "2.5 rounds up";
  EXPECT_EQ((gold * 1.0F).Amount, 5);
  EXPECT_EQ((gold * 0.0F).Amount, 0);
  EXPECT_EQ(gold.Amount, 5) << "the operand is not changed";
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float can't hold, so even a factor of 1
  // gives 16777216.
  EXPECT_EQ((Obtainable{1, 5, 16777217} * 1.0F).Amount, 16777216) << "the amount is taken as a 32-bit float";
  EXPECT_EQ((gold * std::numeric_limits<float>::quiet_NaN()).Amount, 0) << "NaN saturates to 0, no undefined cast";
  // Converting NaN or an infinity to an integer is undefined in C++, so the result has to be
  // settled before the conversion.
  EXPECT_EQ((gold * std::numeric_limits<float>::infinity()).Amount, std::numeric_limits<int64_t>::max());
  std::vector<Obtainable> list{{1, 5, 3}, {9, 2, 7}};
  // Changes the list in place. 3 * 2.5 = 7.5 becomes 8 and 7 * 2.5 = 17.5 becomes 18.
  data::ObtainableExtensions::Multiply(list, 2.5F);
  EXPECT_EQ(list, (std::vector<Obtainable>{{1, 5, 8}, {9, 2, 18}}));
}

// --- manufacturing ------------------------------------------------------------------------------

data::ManufacturingDataStorage Workshop(int64_t pNumPerPremium) {
  // A shop with a tank at index 0 and 2 and a jeep at index 1, plus a shop without merchandise.
  // The jeep has no costs of either kind. The parameter is how many tanks one premium price pays
  // for, so that a test can pass values that make no sense.
  data::ManufacturingMerchandise tank;
  tank.Obtainable = Obtainable{7, 100, 1};
  tank.costPerOrder = std::vector<Obtainable>{{1, 5, 2}};
  tank.premiumCostPerOrder = std::vector<Obtainable>{{1, 5, 5}, {9, 100, 10}};
  tank.NumPerPremium = pNumPerPremium;
  data::ManufacturingMerchandise jeep;
  jeep.Obtainable = Obtainable{7, 200, 1};
  data::ManufacturingData shop;
  shop.Reference = "Factory";
  // The map is optional and starts out absent, so it has to be created before the arrow operator
  // may be used on it.
  shop.merchandiseByIndex.emplace();
  shop.merchandiseByIndex->emplace(0, tank);
  shop.merchandiseByIndex->emplace(1, jeep);
  // The same tank under a second index, so that a search by type and id has two matches to return.
  shop.merchandiseByIndex->emplace(2, tank);
  data::ManufacturingData empty;
  empty.Reference = "Empty";
  data::ManufacturingDataStorage storage;
  storage.manufacturingByName.emplace();
  storage.manufacturingByName->emplace("Factory", shop);
  storage.manufacturingByName->emplace("Empty", empty);
  return storage;
}

TEST(ManufacturingGameDataTest, PremiumCostScalesAndDamagedUnitsCountOneForOne) {
  // Ten units per premium price: for 5 units the cost of 5 is halved to 2.5 and rounds up to 3,
  // and for 30 units it is tripled to 15.
  const auto table = FromFile<ManufacturingGameData>(Workshop(10));
  const auto& tank = table->GetShop("Factory")->GetMerchandiseAtIndex(0);
  struct Case {
    int64_t quantity;
    std::vector<Obtainable> expected;
  };
  const Case cases[] = {
      {10, {{1, 5, 5}, {9, 100, 10}}},
      {5, {{1, 5, 3}, {9, 100, 5}}},
      {1, {{1, 5, 1}, {9, 100, 1}}},
      {30, {{1, 5, 15}, {9, 100, 30}}},
  };
  for (const auto& c : cases) EXPECT_EQ(tank.GetPremiumCostForAmount(c.quantity), c.expected) << c.quantity;
  EXPECT_EQ(*tank.premiumCostPerOrder, (std::vector<Obtainable>{{1, 5, 5}, {9, 100, 10}})) << "the table is unchanged";
  // With the tank, scaling 10 per 10 units and counting one for one give the same numbers. Here
  // they differ: half of 4 would be 2, but 5 damaged units are expected, while the ordinary cost
  // beside it does become 2.
  data::ManufacturingMerchandise repair;
  repair.premiumCostPerOrder = std::vector<Obtainable>{{9, 100, 4}, {1, 5, 4}};
  repair.NumPerPremium = 10;
  EXPECT_EQ(repair.GetPremiumCostForAmount(5), (std::vector<Obtainable>{{9, 100, 5}, {1, 5, 2}}))
      << "damaged units are the quantity itself, whatever the scaled amount";
}

TEST(ManufacturingGameDataTest, NoUnitsPerPremiumIsADataErrorNotADivision) {
  for (int64_t perPremium : {int64_t{0}, int64_t{-4}}) {
    const auto table = FromFile<ManufacturingGameData>(Workshop(perPremium));
    const auto& shop = *table->GetShop("Factory");
    // The table still loads with such a row. The error comes when a price is asked for, because
    // that is where the quantity would be divided by this number.
    EXPECT_THROW(shop.GetMerchandiseAtIndex(0).GetPremiumCostForAmount(5), GameDataRowError) << perPremium;
    // The jeep has no premium costs, so there is nothing to scale and the result is an empty list.
    EXPECT_TRUE(shop.GetMerchandiseAtIndex(1).GetPremiumCostForAmount(5).empty()) << "no premium costs: no error";
  }
}

TEST(ManufacturingGameDataTest, ShopsAndTheirMerchandise) {
  const auto table = FromFile<ManufacturingGameData>(Workshop(10));
  EXPECT_EQ(table->GetShop(""), nullptr);
  EXPECT_EQ(table->GetShop("Nowhere"), nullptr);
  const auto* shop = table->GetShop("Factory");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetMerchandise().size(), 3u);
  // Starts with a null entry to show that the search appends and does not clear. With the two
  // tanks the size becomes 3.
  std::vector<const data::ManufacturingMerchandise*> found{nullptr};
  shop->GetMerchandises(7, 100, found);
  EXPECT_EQ(found.size(), 3u) << "appended after what the list held";
  EXPECT_EQ(found[0], nullptr);
  EXPECT_TRUE(shop->CheckIfManufactureObtainable(7, 200));
  EXPECT_FALSE(shop->CheckIfManufactureObtainable(7, 300));
  // The 9 is a value that was there before and must stay in front of the shop's indexes.
  std::vector<int32_t> indexes{9};
  shop->GetMerchandiseIndexes(indexes);
  EXPECT_EQ(indexes, (std::vector<int32_t>{9, 0, 1, 2}));
  EXPECT_THROW(shop->GetMerchandiseAtIndex(3), GameDataKeyNotFoundError);
  // A shop whose merchandise map is absent fails in the same way as an index that is out of range.
  EXPECT_THROW(table->GetShop("Empty")->GetMerchandiseAtIndex(0), GameDataKeyNotFoundError);
  // Compares pointers: the result refers to the table's own shops, so it must not be used after
  // the table is gone.
  EXPECT_EQ(table->GetShopsThatCanMakeThing(7, 200), (std::vector<const data::ManufacturingData*>{shop}));
  EXPECT_TRUE(table->GetShopsThatCanMakeThing(1, 1).empty());
  EXPECT_TRUE(shop->GetMerchandiseAtIndex(1).GetCostPerOrder().empty());
}

// --- items --------------------------------------------------------------------------------------

template <class Item>
std::shared_ptr<data::PlayerItemData> MakeItem(int32_t pId, data::ItemUseCase pUse, data::ItemValueType pType) {
  // The class and the value type are given separately, so a test can build an item whose value
  // type does not fit its class.
  auto item = std::make_shared<Item>();
  item->ItemId = pId;
  item->useCaseType = static_cast<int32_t>(pUse);
  item->DataValueType = pType;
  return item;
}

std::shared_ptr<data::PlayerItemData> ResourceItem(int32_t pId, int32_t pResourceType) {
  auto item = MakeItem<data::PlayerResourceItemData>(pId, data::ItemUseCase::AddResource, data::ItemValueType::Resource);
  // The cast holds because the line above has just created the item with this class.
  static_cast<data::PlayerResourceItemData&>(*item).Resource = data::ResourceAmount{100, pResourceType};
  return item;
}

// Five items in id order: two resource items with types 3 and 4, two speed-ups of different
// classes and a teleport. The use case filters below depend on this mix.
data::ItemGameDataStorage Items() {
  data::ItemGameDataStorage storage;
  storage.items.emplace();
  storage.items->push_back(ResourceItem(1, 3));
  storage.items->push_back(MakeItem<data::PlayerAmountItemData>(2, data::ItemUseCase::SpeedUp, data::ItemValueType::Amount));
  storage.items->push_back(ResourceItem(3, 4));
  storage.items->push_back(
      MakeItem<data::PlayerConsumableItemData>(4, data::ItemUseCase::Teleport, data::ItemValueType::Consumable));
  storage.items->push_back(MakeItem<data::PlayerPercentItemData>(5, data::ItemUseCase::SpeedUp, data::ItemValueType::Percent));
  return storage;
}

std::vector<int32_t> IdsOf(const std::vector<ItemGameData::Item>& pItems) {
  std::vector<int32_t> ids;
  for (const auto& item : pItems) ids.push_back(item->ItemId);
  return ids;
}

TEST(ItemGameDataTest, LookUpsAndUseCases) {
  const auto table = FromFile<ItemGameData>(Items());
  EXPECT_EQ(table->GetItem(4)->ItemId, 4);
  EXPECT_EQ(table->GetItem(40), nullptr);
  EXPECT_FALSE(table->ItemExists(40));
  EXPECT_EQ(table->GetItemIds(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  const data::ItemUseCase uses[] = {data::ItemUseCase::AddResource, data::ItemUseCase::SpeedUp};
  EXPECT_EQ(IdsOf(table->GetItemsForUses(uses)), (std::vector<int32_t>{1, 2, 3, 5}));
  // The resource filter applies to resource items alone: item 3 is dropped for its resource type
  // 4, while the speed-ups 2 and 5 stay although they have no resource. Item 4 has another use.
  EXPECT_EQ(IdsOf(table->GetItemsForUses(3, uses)), (std::vector<int32_t>{1, 2, 5})) << "only the food resource items";
  EXPECT_TRUE(table->GetItemsForUses(std::span<const data::ItemUseCase>{}).empty());
  EXPECT_EQ(table->GetItemsForUsesOf<data::PlayerConsumableItemData>(std::vector{data::ItemUseCase::Teleport}).size(), 1u);
  // The class is a filter on top of the uses. The one consumable item is a teleport, which is not
  // among them.
  EXPECT_TRUE(table->GetItemsForUsesOf<data::PlayerConsumableItemData>(uses).empty());
  // An empty list of uses matches nothing. It does not mean that there is no restriction.
  EXPECT_FALSE(ItemGameData::IsUseForInList(data::ItemUseCase::Gift, {}));
  auto all = table->GetAll();
  all.clear();
  EXPECT_EQ(table->GetAll().size(), 5u) << "a list handed out is the caller's";
}

TEST(ItemGameDataTest, AResourceTypedItemOfAnotherClassIsADataError) {
  auto storage = Items();
  // Claims to hold a resource but is of the amount class, so it has no resource type that a filter
  // could read.
  storage.items->push_back(MakeItem<data::PlayerAmountItemData>(6, data::ItemUseCase::AddResource, data::ItemValueType::Resource));
  const auto table = FromFile<ItemGameData>(storage);
  const data::ItemUseCase uses[] = {data::ItemUseCase::AddResource};
  EXPECT_EQ(table->GetItemsForUses(uses).size(), 3u) << "without a resource filter it is an item like any other";
  try {
    // The filter has to read the resource type of item 6 as well, so one bad row fails the whole
    // query. The message must name the item, so that the row can be found in the data.
    table->GetItemsForUses(3, uses);
    ADD_FAILURE() << "no error";
  } catch (const GameDataRowError& error) {
    EXPECT_NE(std::string(error.what()).find("item 6"), std::string::npos) << error.what();
  }
}

TEST(ItemGameDataTest, TwoItemsOfOneIdFailTheTable) {
  auto storage = Items();
  // Id 2 already belongs to a speed-up. The ids must be unique across item classes.
  storage.items->push_back(ResourceItem(2, 3));
  EXPECT_THROW(FromFile<ItemGameData>(storage), GameDataLoadError);
  EXPECT_THROW(ItemGameData::Create(std::string("\x0a\x7f", 2)), GameDataLoadError) << "a file that does not decode";
}

TEST(ItemGameDataTest, CollectionsListTheirReferences) {
  auto storage = Items();
  storage.CollectionMap.emplace();
  // Both collections are listed by name, whether their list is empty or absent, and in the order
  // they were stored: "Chests" comes before "Boosts".
  storage.CollectionMap->emplace("Chests", std::vector<std::string>{});
  storage.CollectionMap->emplace("Boosts", std::nullopt);
  const auto table = FromFile<ItemGameData>(storage);
  EXPECT_EQ(table->GetCollectionMap(), (std::vector<std::string>{"Chests", "Boosts"}));
}

// --- item store and generic stores ---------------------------------------------------------------

data::StoreGood Good(int32_t pItem, bool pInMainStore) {
  data::StoreGood good;
  good.ItemId = pItem;
  good.InMainStore = pInMainStore;
  // The price follows from the id, so good 2 can be recognised by its price of 20.
  good.Price = 10 * pItem;
  return good;
}

// Speedups has one good inside the main store and one outside it. War has no list of goods at all.
data::StoreGameDataStorage Store() {
  data::StoreData speedups;
  speedups.CategoryType = data::StoreCategory::Speedups;
  speedups.Items.emplace();
  speedups.Items->push_back(Good(1, true));
  speedups.Items->push_back(Good(2, false));
  data::StoreData war;
  war.CategoryType = data::StoreCategory::War;
  data::StoreGameDataStorage storage;
  storage.Categories.emplace();
  storage.Categories->push_back(speedups);
  storage.Categories->push_back(war);
  return storage;
}

TEST(StoreGameDataTest, CategoriesGoodsAndMisses) {
  const auto table = FromFile<StoreGameData>(Store());
  // Without the main store filter the category's own list is shared, so two calls give the same
  // pointer. With the filter a separate list is built, here with good 1 alone.
  const auto own = table->GetStoreGoods(data::StoreCategory::Speedups, false);
  EXPECT_EQ(own->size(), 2u);
  EXPECT_EQ(own, table->GetStoreGoods(data::StoreCategory::Speedups, false)) << "the category's own list";
  const auto listed = table->GetStoreGoods(data::StoreCategory::Speedups, true);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_NE(listed, own);
  EXPECT_TRUE(table->GetStoreGoods(data::StoreCategory::War, false)->empty()) << "a category without goods";
  // The filtered result is a list of its own even when there is nothing to filter.
  EXPECT_NE(table->GetStoreGoods(data::StoreCategory::War, true), table->GetStoreGoods(data::StoreCategory::War, false));
  // An unknown category throws, whereas an unknown good gives null and the category Invalid.
  EXPECT_THROW(table->GetStoreGoods(data::StoreCategory::Currency, false), GameDataKeyNotFoundError);
  EXPECT_EQ(table->GetStoreGood(2)->Price, 20);
  EXPECT_EQ(table->GetStoreGood(3), nullptr);
  EXPECT_TRUE(table->ItemExists(1));
  EXPECT_EQ(table->GetStoreCategory(1), data::StoreCategory::Speedups);
  EXPECT_EQ(table->GetStoreCategory(3), data::StoreCategory::Invalid);
}

TEST(StoreGameDataTest, DuplicatesFailTheTable) {
  auto twoCategories = Store();
  // Adds the War category a second time.
  twoCategories.Categories->push_back((*twoCategories.Categories)[1]);
  EXPECT_THROW(FromFile<StoreGameData>(twoCategories), GameDataLoadError);
  // Good 1 is already listed under Speedups. Putting it under War as well must fail, because a
  // good is looked up by id across the categories and can have one category at most.
  auto twoGoods = Store();
  (*twoGoods.Categories)[1]->Items.emplace();
  (*twoGoods.Categories)[1]->Items->push_back(Good(1, true));
  EXPECT_THROW(FromFile<StoreGameData>(twoGoods), GameDataLoadError);
}

TEST(StoreGenericGameDataTest, StoresByIdAndNameAndTheirDynamicInventories) {
  data::StoreGenericData store;
  store.Reference = "BlackMarket";
  // The id has to be the hash of the name. The look-up by name hashes its argument and must arrive
  // at the same entry as the look-up by id.
  store.Id = CSVToJSONUtil::GetStringHash("BlackMarket");
  data::StoreGenericStorage storage;
  storage.storeGenericById.emplace(store.Id, store);
  // An id stored without a store. It reads as null and is left out of the list of stores, which
  // therefore has one entry.
  storage.storeGenericById.emplace(5, std::nullopt);
  storage.dynamicInventoryByName.emplace("Offers", std::vector<data::StoreDynamicInventory>(2));
  storage.dynamicInventoryByName.emplace("Nothing", std::nullopt);
  const auto table = FromFile<StoreGenericGameData>(storage);
  EXPECT_EQ(table->GetStoreFromName("BlackMarket"), table->GetStoreFromId(store.Id));
  EXPECT_EQ(table->GetStoreFromName("BlackMarket")->Reference, "BlackMarket");
  EXPECT_EQ(table->GetStoreFromId(5), nullptr);
  EXPECT_THROW(table->GetStoreFromName(""), ZeroHashError);
  EXPECT_EQ(table->GetAllStores().size(), 1u);
  EXPECT_EQ(table->GetDynamicInventoryFromName("Offers")->size(), 2u);
  EXPECT_EQ(table->GetDynamicInventoryFromName("Absent"), nullptr) << "null, not an empty list";
  EXPECT_EQ(table->GetDynamicInventoryFromName("Nothing"), nullptr);
}

// --- bundles, draws, gift bars, leaderboards ---------------------------------------------------

data::BundleDefinitionData Bundle(std::string pId, data::Text pCalendar, data::Text pSaleCalendar, std::string pName) {
  data::BundleDefinitionData bundle;
  bundle.BundleId = std::move(pId);
  bundle.Calendar = std::move(pCalendar);
  bundle.SaleCalendar = std::move(pSaleCalendar);
  bundle.BundleName = std::move(pName);
  return bundle;
}

TEST(BundleGameDataTest, FirstMatchesAndCalendars) {
  data::BundleGameDataStorage storage;
  // Two bundles share the id "starter", which is allowed here: the look-up takes the first.
  // Between them the rows also hold a null and an empty calendar, which the cases below need.
  storage.bundleDefinition = {Bundle("starter", "spring", std::nullopt, "first"), Bundle("starter", "", "sale", "second"),
                              Bundle("gold", "summer", "", "third")};
  data::BundleTierPriceData tier;
  tier.TierId = "t1";
  tier.PriceUsd = 4.99F;
  storage.bundleTierPrice = {tier};
  const auto table = FromFile<BundleGameData>(storage);
  EXPECT_EQ(table->GetBundleDefinitionData("starter")->BundleName, "first");
  EXPECT_EQ(table->GetBundleDefinitionData("Starter"), nullptr) << "exact comparison";
  EXPECT_EQ(table->GetBundleTierPriceData("t1")->PriceUsd, 4.99F);
  EXPECT_EQ(table->GetBundleTierPriceData("t2"), nullptr);
  EXPECT_EQ(table->GetAllBundles().size(), 3u);
  struct Case {
    data::Text reference;
    bool expected;
  };
  // The empty reference matches the empty calendar of the second bundle, and the null one matches
  // the missing sale calendar of the first.
  const Case cases[] = {{"spring", true}, {"sale", true}, {"winter", false}, {"", true}, {std::nullopt, true}};
  for (const auto& c : cases) EXPECT_EQ(table->IsCalendarPartOfBundles(c.reference), c.expected) << c.reference.value_or("(null)");
  // With both calendars set, neither null nor empty finds a match. This also shows that the two
  // are not treated as a wildcard.
  storage.bundleDefinition = {Bundle("only", "spring", "spring", "x")};
  const auto strict = FromFile<BundleGameData>(storage);
  EXPECT_FALSE(strict->IsCalendarPartOfBundles(std::nullopt)) << "null matches only null calendars";
  EXPECT_FALSE(strict->IsCalendarPartOfBundles(std::string())) << "empty matches only empty calendars";
}

TEST(GachaAndGiftBarTest, LookUpsAndCopiedCosts) {
  data::Gacha draw;
  draw.Reference = "hero_draw";
  draw.costs = {Obtainable{1, 5, 100}, Obtainable{0, 9, 1}};
  data::GachaDataStorage draws;
  draws.gachaByName.emplace("hero_draw", draw);
  const auto gacha = FromFile<GachaGameData>(draws);
  ASSERT_NE(gacha->GetGacha("hero_draw"), nullptr);
  EXPECT_EQ(gacha->GetGacha("other"), nullptr);
  auto costs = GachaGameData::GetCosts(*gacha->GetGacha("hero_draw"));
  EXPECT_EQ(costs, (std::vector<Obtainable>{{1, 5, 100}, {0, 9, 1}}));
  // Changes the caller's copy. The next line reads the costs again to show that the table still
  // says 100.
  costs[0].Amount = 1;
  EXPECT_EQ(GachaGameData::GetCosts(*gacha->GetGacha("hero_draw"))[0].Amount, 100);
  EXPECT_TRUE(FromFile<GachaGameData>(data::GachaDataStorage{})->GetAllGacha().empty());

  data::GiftBarGameDataStorage bars;
  // The third bar gets no reference. It can't be found under a name used here, but it still counts
  // in the full list.
  bars.giftBars.resize(3);
  bars.giftBars[0].Reference = "weekly";
  bars.giftBars[0].Calendar = "first";
  bars.giftBars[1].Reference = "weekly";
  bars.giftBars[1].Calendar = "second";
  const auto giftBars = FromFile<GiftBarGameData>(bars);
  EXPECT_EQ(giftBars->GetGiftBar("weekly")->Calendar, "first");
  EXPECT_EQ(giftBars->GetGiftBar("daily"), nullptr);
  EXPECT_EQ(giftBars->GetGiftBars().size(), 3u);
}

TEST(LeaderboardGameDataTest, ByReferenceByCalendarAndLadders) {
  data::LeaderboardGameDataStorage storage;
  data::LeaderboardStandaloneData first;
  first.Reference = "kills";
  first.Calendar = "war_week";
  // The second leaderboard is copied from the first after this line, so both share the calendar
  // and the look-up has to pick one.
  data::LeaderboardStandaloneData second = first;
  second.Reference = "power";
  storage.standaloneLeaderboardByName.emplace("kills", first);
  storage.standaloneLeaderboardByName.emplace("power", second);
  // A name stored without a leaderboard is a miss for the look-up and does not count in the list,
  // which has two entries.
  storage.standaloneLeaderboardByName.emplace("gone", std::nullopt);
  data::LeaderboardRewardsData ladder;
  ladder.Reference = "ladder";
  ladder.orderedRewards.resize(2);
  storage.leaderboardRewardsByName.emplace("ladder", ladder);
  const auto table = FromFile<LeaderboardGameData>(storage);
  EXPECT_EQ(table->GetStandaloneLeaderboardByCalendar("war_week")->Reference, "kills") << "the first in file order";
  EXPECT_EQ(table->GetStandaloneLeaderboardByCalendar("peace_week"), nullptr);
  EXPECT_EQ(table->GetStandaloneLeaderboard("power")->Reference, "power");
  EXPECT_EQ(table->GetStandaloneLeaderboard("gone"), nullptr);
  EXPECT_EQ(table->GetStandaloneLeaderboards().size(), 2u);
  EXPECT_EQ(table->GetLeaderboard("ladder")->orderedRewards.size(), 2u);
  EXPECT_EQ(table->GetLeaderboard("kills"), nullptr) << "the ladders are a map of their own";
  EXPECT_TRUE(FromFile<LeaderboardGameData>(data::LeaderboardGameDataStorage{})->GetStandaloneLeaderboards().empty());
}

// --- costs, privileges, difficulty, battle -------------------------------------------------------

TEST(CostsAndPrivilegesTest, MissesAndEmptyEntries) {
  data::CostsGenericGameDataStorage costs;
  costs.costsByName.emplace("MarchReturn", std::vector<Obtainable>{{1, 5, 10}});
  // A listed name without costs must stay apart from an unknown name: the first gives an empty
  // list, the second null.
  costs.costsByName.emplace("WithdrawFromRally", std::nullopt);
  const auto costTable = FromFile<CostsGenericGameData>(costs);
  EXPECT_EQ(costTable->Get("MarchReturn")->size(), 1u);
  EXPECT_EQ(costTable->Get("InstantMarchReturn"), nullptr);
  ASSERT_NE(costTable->Get("WithdrawFromRally"), nullptr) << "a listed name with no costs";
  EXPECT_TRUE(costTable->Get("WithdrawFromRally")->empty());

  data::PrivilegeGameDataStorage privileges;
  privileges.conditionByPrivilege.emplace("GlobalChat", std::string("cond_level_5"));
  // GetCondition gives "" both for this privilege and for one that is not listed. The list of
  // references is what tells them apart, since it names this one.
  privileges.conditionByPrivilege.emplace("Invite_Players", std::nullopt);
  const auto privilegeTable = FromFile<PrivilegeGameData>(privileges);
  EXPECT_EQ(privilegeTable->GetCondition("GlobalChat"), "cond_level_5");
  EXPECT_EQ(privilegeTable->GetCondition("EnemyDeployInfo"), "");
  EXPECT_EQ(privilegeTable->GetCondition("Invite_Players"), "");
  EXPECT_EQ(privilegeTable->GetPrivilegeRefs(), (std::vector<std::string>{"GlobalChat", "Invite_Players"}));
}

TEST(DifficultyGameDataTest, TheFirstRatioReachingTheGivenOneElseTheLast) {
  data::DifficultyGameDataStorage storage;
  // The ratios ascend, and the rule relies on that order: 1.5 passes over 0.5 and 1.0 and stops at
  // 2.0.
  storage.difficulties = {{std::string("easy"), 0.5F}, {std::string("even"), 1.0F}, {std::string("hard"), 2.0F}};
  const auto table = FromFile<DifficultyGameData>(storage);
  struct Case {
    float ratio;
    const char* expected;
  };
  const Case cases[] = {{0.3F, "easy"},
                        {1.0F, "even"},
                        {1.5F, "hard"},
                        {5.0F, "hard"},
                        {std::numeric_limits<float>::quiet_NaN(), "hard"},
                        {-std::numeric_limits<float>::infinity(), "easy"}};
  // No comparison with NaN is true, so no row is reached and the last one is taken, as for 5.0,
  // which lies above the highest ratio.
  for (const auto& c : cases) EXPECT_EQ(table->GetAppropriateDifficulty(c.ratio)->Reference, c.expected) << c.ratio;
  EXPECT_EQ(FromFile<DifficultyGameData>(data::DifficultyGameDataStorage{})->GetAppropriateDifficulty(1.0F), nullptr);
}

// The smallest table that loads: one projectile and one loadout. The failing cases below each
// spoil one of the two lists and leave the other intact.
data::BattleGameDataStorage Battle() {
  data::BattleGameDataStorage storage;
  storage.projectiles = std::vector<data::ProjectileData>{{std::string("shell"), std::nullopt, 1.0F}};
  data::FXLoadoutData loadout;
  loadout.Reference = "tank";
  storage.fxLoadout = std::vector<data::FXLoadoutData>{loadout};
  return storage;
}

TEST(BattleGameDataTest, TwoSeparateMapsAndTheFileItNeeds) {
  const auto table = FromFile<BattleGameData>(Battle());
  EXPECT_EQ(table->GetProjectileFromReference("shell")->ExplosiveForce, 1.0F);
  EXPECT_NE(table->GetFXLoadout("tank"), nullptr);
  // The same text can be a key in one map and unknown in the other, so a reference means nothing
  // without its kind.
  EXPECT_EQ(table->GetFXLoadout("shell"), nullptr) << "a projectile is no loadout";
  EXPECT_EQ(table->GetProjectileFromReference("tank"), nullptr);

  auto noProjectiles = Battle();
  // Removes the list itself, while the loadouts below are emptied but kept. Both leave the loaded
  // table without rows of that kind, and it refuses to load.
  noProjectiles.projectiles.reset();
  EXPECT_THROW(FromFile<BattleGameData>(noProjectiles), GameDataLoadError);
  auto noLoadouts = Battle();
  noLoadouts.fxLoadout->clear();
  EXPECT_THROW(FromFile<BattleGameData>(noLoadouts), GameDataLoadError);
  auto twoShells = Battle();
  // Repeats the one row, so that two projectiles have the same reference. The loadouts are held to
  // the same rule below.
  twoShells.projectiles->push_back(twoShells.projectiles->front());
  EXPECT_THROW(FromFile<BattleGameData>(twoShells), GameDataLoadError);
  auto twoTanks = Battle();
  twoTanks.fxLoadout->push_back(twoTanks.fxLoadout->front());
  EXPECT_THROW(FromFile<BattleGameData>(twoTanks), GameDataLoadError);
}

}  // namespace
}  // namespace vyk::quillon
