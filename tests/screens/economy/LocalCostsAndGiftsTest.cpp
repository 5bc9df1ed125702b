// The resource strip of cost windows (default entries, registered costs, priorities, repeats,
// kind changes) and the gift column of a building's level table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "economy/gifts/GiftingSharedData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "screens/economy/gifts/GiftBubble.h"
#include "screens/economy/gifts/InfoGiftColumn.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Stands in for the inventory with a plain map keyed by (type, sub type). Writing to the map tells
// nobody, so a test that changes an amount must call NotifyChange on the container before it looks
// at the strip again.
class HeldInventory final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // A pair that was never written counts as 0, the same answer as a pair stored with 0, so
  // ownership needs an amount above zero and not just an entry in the map.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    const auto found = held.find({pType, pSubType});
    return found != held.end() ? found->second : 0;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

// Resource 1 with Food 0, Gold 2 and, below, Oil 4 and Metal 5.
class StripGameData final : public economytest::EconomyGameData {
 public:
  // The type is entered in both directions, name to id and id to name, while the resources get
  // only name to id. Default entries name their cost in text, so a name left out here could not be
  // turned into an obtainable.
  StripGameData() {
    data::GlobalTypeGameDataStorage types;
    types.typeById.insert_or_assign(1, std::string("Resource"));
    types.idByType.insert_or_assign("Resource", 1);
    for (auto [name, id] : {std::pair{"Food", 0}, std::pair{"Gold", 2}, std::pair{"Oil", 4}, std::pair{"Metal", 5}}) {
      types.resourceIdByType.insert_or_assign(name, id);
    }
    typeTable = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(types));
  }
};

// These must equal the ids registered in StripGameData: defaults are given by name and registered
// costs by number, and the tests compare the two by sub type.
constexpr int32_t FOOD = 0, GOLD = 2, OIL = 4, METAL = 5;

// Holds one strip object, which gets its displayer from Displayer(), and free-standing cells that
// act as the sources of costs. The inventory object is shared with its data container, so an
// amount written by a test is what the container hands out.
class LocalCostsTest : public GameWindowFixture {
 protected:
  // The base set-up runs first because the lines after it use the fixture's container and data
  // center. Game data and inventory are both in place before a test adds a displayer to the strip.
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(std::make_shared<StripGameData>());
    inventoryContainer = h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, inventory);
    strip = engine::GameObject::CreateUI("Strip");
    strip->AddComponent<SceneModelContext>();
  }
  // The defaults and the dynamic priority are filled in after the component is added but before
  // Settle, so they have to be set by the time the displayer is settled, not when it is
  // constructed.
  ResourcesForLocalCostsDisplayer* Displayer(std::vector<ResourcesForLocalCostsDisplayer::TypeTuple> pDefaults, int32_t pDynamic) {
    auto* displayer = strip->AddComponent<ResourcesForLocalCostsDisplayer>();
    displayer->defaultCosts = std::move(pDefaults);
    displayer->dynamicCostsPriority = pDynamic;
    Settle(1);
    return displayer;
  }
  // A cost cell holding pCost under "Context".
  UIModelContextBase* Cell(const data::Obtainable& pCost) {
    // Every call makes a new object, so two cells with equal costs are still two different
    // sources. The tests below rely on this when they count repeats and when they unregister a
    // stranger.
    engine::GameObject* cell = engine::GameObject::CreateUI("Cell");
    auto* context = cell->AddComponent<SceneModelContext>();
    context->SetValue("Context", Value::Record(std::make_shared<const data::Obtainable>(pCost)));
    return context;
  }
  // Keeps only the sub types, in display order. Amounts are lost, so a test that cares about them
  // has to read ResourcesToShow itself.
  static std::vector<int32_t> Shown(const ResourcesForLocalCostsDisplayer& pDisplayer) {
    std::vector<int32_t> out;
    for (const auto& entry : pDisplayer.ResourcesToShow()) out.push_back(entry.SubType);
    return out;
  }
  static ResourcesForLocalCostsDisplayer::TypeTuple Tuple(const char* pName, int32_t pPriority, bool pShowWhenZero) {
    return {pName, "Resource", pPriority, pShowWhenZero, std::nullopt};
  }

  std::shared_ptr<HeldInventory> inventory = std::make_shared<HeldInventory>();
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
  engine::GameObject* strip = nullptr;
};

TEST_F(LocalCostsTest, RegisteredCostsSitAfterTheDefaultsOfAtMostTheDynamicPriority) {
  // The defaults come in unsorted, with priorities 20, 5 and 10, and sort to Food 5, Gold 10,
  // Metal 20. With a dynamic priority of 10, Food and Gold are at or below it, which gives insert
  // index 2. Gold shows that an equal priority still goes before the registered costs.
  auto* displayer = Displayer({Tuple("Metal", 20, true), Tuple("Food", 5, true), Tuple("Gold", 10, true)}, 10);
  EXPECT_EQ(displayer->DynamicInsertIndex(), 2);
  EXPECT_EQ(Shown(*displayer), (std::vector<int32_t>{FOOD, GOLD, METAL})) << "sorted by priority";
  displayer->RegisterLocalCost("Context", Cell({1, OIL, 30}));
  EXPECT_EQ(Shown(*displayer), (std::vector<int32_t>{FOOD, GOLD, OIL, METAL}));
  // The displayer also writes its result into the context on its own object. Three defaults and
  // the Oil cost make the four entries expected there.
  const auto written = strip->GetComponent<UIModelContextBase>();
  library::ValueListPtr list;
  ASSERT_TRUE(written->SearchWithKey(ResourcesForLocalCostsDisplayer::COST_RESOURCES_KEY, list, false));
  EXPECT_EQ(list->size(), 4U);
}

TEST_F(LocalCostsTest, AHiddenDefaultShowsWhenOwnedOrCostAndACostOfItsKindTakesItsPlace) {
  // Food is not shown at zero, and the inventory starts empty, so the strip has nothing to list
  // yet.
  auto* displayer = Displayer({Tuple("Food", 5, false)}, 10);
  EXPECT_TRUE(Shown(*displayer).empty()) << "no food owned";
  inventory->held[{1, FOOD}] = 1;
  inventoryContainer->NotifyChange();
  EXPECT_EQ(Shown(*displayer), (std::vector<int32_t>{FOOD}));
  // The amount goes back to 0 so that owning food can no longer explain the entry. What shows
  // after the registration is there because of the cost alone.
  inventory->held[{1, FOOD}] = 0;
  inventoryContainer->NotifyChange();
  UIModelContextBase* foodCell = Cell({1, FOOD, 500});
  displayer->RegisterLocalCost("Context", foodCell);
  EXPECT_EQ(Shown(*displayer), (std::vector<int32_t>{FOOD})) << "once, at the default entry's place";
}

TEST_F(LocalCostsTest, RepeatsCountOnceForOneCellAndTwiceForTwoCellsAndOnlyAKindChangeRebuilds) {
  // Without defaults the strip holds registered costs only, so the shown list mirrors what is
  // tracked.
  auto* displayer = Displayer({}, 0);
  UIModelContextBase* first = Cell({1, OIL, 10});
  UIModelContextBase* second = Cell({1, OIL, 20});
  displayer->RegisterLocalCost("Context", first);
  // A registration is identified by its key together with its cell, so repeating the same pair
  // adds nothing. The second cell below has the same kind of cost but is a new pair, and Oil then
  // appears twice.
  displayer->RegisterLocalCost("Context", first);
  EXPECT_EQ(displayer->TrackedCount(), 1U);
  displayer->RegisterLocalCost("Context", second);
  EXPECT_EQ(Shown(*displayer), (std::vector<int32_t>{OIL, OIL}));
  // Each of these two calls matches only half of a registered pair: the first has the right key
  // and an equal kind but a new cell, the second the right cell under another key. Neither may
  // remove anything.
  displayer->UnregisterLocalCost("Context", Cell({1, OIL, 1}));
  displayer->UnregisterLocalCost("Other", first);
  EXPECT_EQ(displayer->TrackedCount(), 2U) << "pairs never registered change nothing";

  // Still Oil, with the amount going from 10 to 99. Only type and sub type decide about a rebuild,
  // so the list goes on showing the cost as it was registered.
  first->SetValue("Context", Value::Record(std::make_shared<const data::Obtainable>(data::Obtainable{1, OIL, 99})));
  Settle(1);
  EXPECT_EQ(displayer->ResourcesToShow()[0].Amount, 10) << "an amount change keeps the old cost and rebuilds nothing";
  // From Oil to Gold the kind differs, so the list is rebuilt. The cell keeps its position: Gold
  // stands first, where this cell's Oil was, and the second cell's Oil stays behind it.
  first->SetValue("Context", Value::Record(std::make_shared<const data::Obtainable>(data::Obtainable{1, GOLD, 5})));
  Settle(1);
  EXPECT_EQ(Shown(*displayer), (std::vector<int32_t>{GOLD, OIL}));
  // Removal still works after the kind has changed, because the pair of key and cell is looked up
  // and not the cost it first had.
  displayer->UnregisterLocalCost("Context", first);
  EXPECT_EQ(Shown(*displayer), (std::vector<int32_t>{OIL}));
}

TEST_F(LocalCostsTest, TwoDefaultsOfOneKindThatDifferInShowWhenZeroAreTwoEntriesAndACellWithoutARootRegistersNowhere) {
  // The first and third tuples agree in kind and in the show-when-zero flag and differ only in
  // priority, so they merge. The second has the other flag and stays separate, which leaves two
  // entries.
  auto* displayer = Displayer({Tuple("Gold", 1, true), Tuple("Gold", 2, false), Tuple("Gold", 3, true)}, 0);
  EXPECT_EQ(displayer->DefaultObtainables().size(), 2U);
  engine::GameObject* cell = engine::GameObject::CreateUI("Loose");
  cell->AddComponent<SceneModelContext>()->SetValue("Context", Value::Record(std::make_shared<const data::Obtainable>(data::Obtainable{1, OIL, 1})));
  // This link gets no displayerRoot. It must cope with that by staying without a displayer, and
  // the count on the existing strip must remain 0.
  auto* link = cell->AddComponent<ResourceForLocalCost>();
  Settle(1);
  EXPECT_EQ(link->Displayer(), nullptr);
  EXPECT_EQ(displayer->TrackedCount(), 0U);

  engine::GameObject* rooted = engine::GameObject::CreateUI("Rooted");
  rooted->AddComponent<SceneModelContext>()->SetValue("Context", Value::Record(std::make_shared<const data::Obtainable>(data::Obtainable{1, OIL, 1})));
  auto* linked = rooted->AddComponent<ResourceForLocalCost>();
  // The root is set before Settle, so the link can find the displayer on the strip and register
  // its cell's cost with it.
  linked->displayerRoot = strip;
  Settle(1);
  EXPECT_EQ(linked->Displayer(), displayer);
  EXPECT_EQ(displayer->TrackedCount(), 1U);
  // Destruction takes effect at once, so the count is checked without another Settle.
  engine::DestroyImmediate(rooted);
  EXPECT_EQ(displayer->TrackedCount(), 0U) << "a destroyed cell unregisters its cost";
}

// --- the gift column ---------------------------------------------------------------------------

data::BuildingLevelData Level(std::vector<std::pair<std::string, int32_t>> pGifts) {
  // A level without gifts leaves the cooldown table unset instead of empty, which is the case the
  // column has to handle. When the same tree is given twice, the later cooldown wins.
  data::BuildingLevelData level;
  if (!pGifts.empty()) {
    level.cooldownByGiftTree.emplace();
    for (const auto& [tree, seconds] : pGifts) level.cooldownByGiftTree->insert_or_assign(tree, seconds);
  }
  return level;
}

data::BuildingData Building(std::vector<data::BuildingLevelData> pLevels) {
  data::BuildingData building;
  // Levels are numbered from 1 in the order given, so the first element becomes level 1. The
  // entries of a column are indexed from 0, which puts level 4 at Contents[3].
  building.dataByLevel.emplace();
  int32_t number = 1;
  for (auto& level : pLevels) building.dataByLevel->insert_or_assign(number++, std::move(level));
  return building;
}

class GiftColumnTest : public GameWindowFixture {
 protected:
  // The game data is handed to the column directly. The columnRef set here is the text the test
  // later reads back under "ColumnRef".
  InfoGiftColumn* Column() {
    engine::GameObject* table = engine::GameObject::CreateUI("Table");
    auto* column = table->AddComponent<InfoGiftColumn>();
    column->columnRef = "Gifts";
    column->SetGameData(std::make_shared<testing::NullGameData>());
    return column;
  }
};

TEST_F(GiftColumnTest, ABuildingWithoutGiftsHasNoEntriesAndChangesAreFlaggedByCountNameAndCooldown) {
  InfoGiftColumn* column = Column();
  EXPECT_FALSE(column->CalculateSingleColumn(1, Building({Level({}), Level({})}))->HasContents());

  // Each level is compared with the one before. Level 2 gains wood, 3 is equal, 4 adds iron, 5 has
  // the same gifts in another order, 6 changes wood from 60 to 90, and 7 swaps wood for gem at the
  // same count and cooldown. So 2, 4, 6 and 7 are flagged and reordering is not.
  const auto result = column->CalculateSingleColumn(
      7, Building({Level({}), Level({{"wood", 60}}), Level({{"wood", 60}}), Level({{"wood", 60}, {"iron", 30}}),
                   Level({{"iron", 30}, {"wood", 60}}), Level({{"iron", 30}, {"wood", 90}}), Level({{"iron", 30}, {"gem", 90}})}));
  ASSERT_EQ(result->Contents.size(), 7U) << "every level, whatever level was asked";
  std::vector<bool> changes;
  for (const auto& entry : result->Contents) changes.push_back(entry.HasChange);
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false, true, false, true, true}));
  EXPECT_FALSE(result->Contents[0].Context->contains("GiftList")) << "a level without gifts lists none";
  const auto gifts = result->Contents[3].Context->at("GiftList").AsList();
  ASSERT_TRUE(gifts);
  ASSERT_EQ(gifts->size(), 2U);
  EXPECT_EQ(*result->Contents[3].Context->at("ColumnRef").GetIf<std::string>(), "Gifts");

  // Level 1 has no predecessor and counts as changed only if it has gifts: here it has wood, while
  // the giftless level 1 above stayed unflagged.
  const auto first = column->CalculateSingleColumn(1, Building({Level({{"wood", 60}})}));
  EXPECT_TRUE(first->Contents[0].HasChange) << "the first level is changed when it has a gift";
}

// --- the gift bubble's ready rule ------------------------------------------------------------

class Cooldown final : public IGiftingCooldownData {
 public:
  Cooldown(std::string pId, float pRemaining) : id(std::move(pId)), remaining(pRemaining) {}
  const std::string& GiftingId() const override { return id; }
  // Hands out a reference to the member, so the result is valid only as long as this record lives.
  const library::CountdownTime& RemainingTime() const override { return remaining; }
  int64_t TimerId() const override { return 0; }
  std::string id;
  library::CountdownTime remaining;
};

class Cooldowns final : public GiftingSharedData {
 public:
  // An id without a record gives null, which the ready rule has to read as not cooling down.
  GiftingSharedData::Cooldown GetGiftingCooldown(const std::string& pGiftingId) const override {
    const auto found = byId.find(pGiftingId);
    return found != byId.end() ? found->second : nullptr;
  }
  // Leaves the output list untouched. The results below therefore rest on the lookup by full id
  // alone.
  void GetGiftingCooldownsWithPrefix(const std::string&, std::vector<GiftingSharedData::Cooldown>&) const override {}
  // The class name is fully qualified because inside this class the plain name Cooldown finds the
  // alias inherited from GiftingSharedData first. Adding an id again replaces its record, which is
  // how the test ends a cooldown.
  void Add(const std::string& pId, float pRemaining) { byId[pId] = std::make_shared<const ::vyk::quillon::gametest::Cooldown>(pId, pRemaining); }
  std::map<std::string, GiftingSharedData::Cooldown> byId;
};

class Farm final : public IPlayerBaseBuilding {
 public:
  explicit Farm(int32_t pLevel) : level(pLevel) {}
  int32_t BuildingType() const override { return 1; }
  int32_t BuildingLevel() const override { return level; }
  int32_t level;
};

TEST(GiftBubbleRule, ALevelWithOneTreeCoolingAndOneWithoutARecordIsReadyAndLevelZeroNever) {
  const data::BuildingData row = Building({Level({{"wood", 60}, {"iron", 30}})});
  Cooldowns gifting;
  // The id is made of "building_slot_", the slot number, an underscore and the tree's name. It
  // must match what the rule builds for slot 3, otherwise the record would go unnoticed and every
  // tree would look ready.
  gifting.Add("building_slot_3_wood", 500.0F);
  const Farm built(1);
  EXPECT_TRUE(GiftBubble::IsGiftReady(3, &built, &row, &gifting)) << "iron has no cooldown record";
  gifting.Add("building_slot_3_iron", 500.0F);
  EXPECT_FALSE(GiftBubble::IsGiftReady(3, &built, &row, &gifting)) << "both trees cooling down";
  gifting.Add("building_slot_3_iron", 0.0F);
  EXPECT_TRUE(GiftBubble::IsGiftReady(3, &built, &row, &gifting)) << "a finished cooldown is ready";
  EXPECT_TRUE(GiftBubble::IsGiftReady(4, &built, &row, &gifting)) << "another slot's records do not count";
  // Slot 4 has no records and was ready for level 1 just above, so only the building's level can
  // turn the answer to false here.
  const Farm unbuilt(0);
  EXPECT_FALSE(GiftBubble::IsGiftReady(4, &unbuilt, &row, &gifting)) << "level 0 never";
  // The row describes level 1 only, so level 2 finds no gift table and nothing can be ready.
  const Farm beyond(2);
  EXPECT_FALSE(GiftBubble::IsGiftReady(4, &beyond, &row, &gifting)) << "no level data";
  EXPECT_FALSE(GiftBubble::IsGiftReady(4, nullptr, &row, &gifting));
}

}  // namespace
}  // namespace vyk::quillon::gametest
