/*
 * Checks the GameUtil helpers that serve the interface: the rows comparing two building levels,
 * context look-ups by path, layer changes, scroll placement and canvas coordinates. The level
 * tests share a fixture that loads texts, then encodes display packages and shops into tables;
 * each test fills two level records and compares the rows that come back. Those rows start with
 * level and power, so differences are looked for from index 2 on. The remaining tests build small
 * scenes under an engine of their own and compare the results with positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "core/CollectionErrors.h"
#include "core/DataCenter.h"
#include "records/BuildingDataStorage.h"
#include "records/DisplayPackageDataStorage.h"
#include "records/ManufacturingDataStorage.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ManufacturingGameData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/TextTableFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;

// Game data that offers only the two tables the level rows need. Both pointers are null until the
// fixture's SetUp assigns them.
class LevelTables final : public testing::NullGameData {
 public:
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return shops; }
  std::shared_ptr<const DisplayPackageGameData> packages;
  std::shared_ptr<const ManufacturingGameData> shops;
};

// Turns key and value pairs into a display package. A key given twice keeps the later value.
data::DisplayPackageData Package(std::initializer_list<std::pair<std::string, std::string>> pValues) {
  data::DisplayPackageData package;
  for (const auto& [key, value] : pValues) package.contents.insert_or_assign(key, value);
  return package;
}

std::shared_ptr<data::BoostableLong> Long(int64_t pValue) {
  return std::make_shared<data::BoostableLong>(pValue, std::vector<int32_t>{}, "");
}

// Describes one good of type 1. The time shown in a manufacturing row is the bulk limit times the
// seconds per order, so a limit of 3 at 10 seconds gives 30 seconds.
data::ManufacturingMerchandise Merchandise(int32_t pSubType, int64_t pBulkLimit, float pSecondsPerOrder) {
  data::ManufacturingMerchandise merchandise;
  merchandise.Obtainable = data::Obtainable{1, pSubType, 1};
  merchandise.BulkOrderLimit = Long(pBulkLimit);
  merchandise.CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(pSecondsPerOrder, std::vector<int32_t>{}, "");
  return merchandise;
}

// The texts, packages and shops of the cases: boosts 11 (a duration) and 12 (a number), good
// subtype 5 (wood), gift trees "GiftA" and "GiftB", shops "ShopOld" and "ShopNew".
class GameUtilLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the directory name keeps test processes running at the same time from
    // writing over each other's text files.
    texts.Load(std::filesystem::temp_directory_path() / ("vyk_gameutil_levels_" + std::to_string(::getpid())),
               {{"LEVEL_FULL_TEXT", "Level"},
                {"PLAYER_STRENGTH_TEXT", "Power"},
                {"PRODUCED", "produced"},
                {"GIFTS_TEXT", "Gifts"},
                {"NONE_TEXT", "None"},
                {"MANUFACTURE", "Make"},
                {"LOC_WOOD", "Wood"},
                {"LOC_MARCH", "March time"},
                {"LOC_ATTACK", "Attack"},
                {"LOC_GIFT_A", "Gift A"},
                {"LOC_GIFT_B", "Gift B"}});
    data::DisplayPackageDataStorage packages;
    // Packages point at texts by key, so each LocNameReference used here needs an entry in the
    // list loaded above. The ShortFormat entry is what makes boost 11 appear as a duration; boost
    // 12 has none and appears as a number with a percent sign.
    packages.boostPackages.insert_or_assign(11, Package({{"LocNameReference", "LOC_MARCH"}, {"ShortFormat", "NumberAsTime"}}));
    packages.boostPackages.insert_or_assign(12, Package({{"LocNameReference", "LOC_ATTACK"}}));
    data::DisplayPackageDataStorage::Packages goods;
    goods.insert_or_assign(5, Package({{"LocNameReference", "LOC_WOOD"}}));
    // Goods are found by type first and then by subtype. Only type 1 is filled, so wood has a name
    // as (1, 5) and under no other type.
    packages.obtainablePackages.insert_or_assign(1, goods);
    // General packages are keyed by the hash of their name, while the levels store gift trees by
    // the name itself. The key must come from the same hash function the look-up uses.
    packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("GiftA"), Package({{"LocNameReference", "LOC_GIFT_A"}}));
    packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("GiftB"), Package({{"LocNameReference", "LOC_GIFT_B"}}));
    // The table is built from the encoded storage, so all packages have to be in place before this
    // point.
    tables.packages = DisplayPackageGameData::Create(codec::EncodeTable(packages));

    data::ManufacturingDataStorage shops;
    auto& byName = shops.manufacturingByName.emplace();
    data::ManufacturingData oldShop;
    oldShop.merchandiseByIndex.emplace().insert_or_assign(0, Merchandise(5, 3, 10.0F));
    data::ManufacturingData newShop;
    auto& newGoods = newShop.merchandiseByIndex.emplace();
    newGoods.insert_or_assign(0, Merchandise(5, 4, 10.0F));
    // A good that only the new shop makes. It must produce no row, which keeps the manufacturing
    // test at three rows.
    newGoods.insert_or_assign(1, Merchandise(6, 9, 1.0F));  // the old shop makes no subtype 6
    byName.insert_or_assign("ShopOld", oldShop);
    byName.insert_or_assign("ShopNew", newShop);
    tables.shops = ManufacturingGameData::Create(codec::EncodeTable(shops));
  }
  void TearDown() override { texts.Unload(); }

  // Sets only the level and the power. The other parts of the record stay unset, so two such
  // levels give just the two fixed rows, and each test adds the one part it is about.
  static data::BuildingLevelData Level(int32_t pLevel, int32_t pPower) {
    data::BuildingLevelData level;
    level.LevelID = pLevel;
    level.Power = pPower;
    return level;
  }
  // The current level comes first and the next one second. The order matters, because a row needs
  // the current level to have the boost or good, whereas a gift tree may be new. The data centre
  // passed along has nothing published in it.
  std::vector<library::ValueDictionaryPtr> Compare(const data::BuildingLevelData& pLevel, const data::BuildingLevelData& pNext) {
    return GameUtil::GetStatDifferentialValues(pLevel, pNext, &tables, &center);
  }
  static std::string Name(const library::ValueDictionaryPtr& pRow) { return pRow->at("DifferenceName").ToString(); }

  testing::TextTableFixture texts;
  LevelTables tables;
  library::DataCenter center;
};

TEST_F(GameUtilLevelsTest, LevelAndPowerRowsAreAlwaysFirst) {
  const auto rows = Compare(Level(3, 1200), Level(4, 1200));
  ASSERT_EQ(rows.size(), 2u);
  // Comparing whole dictionaries also proves that a row has no further keys. The level values are
  // plain integers, while the power values below are already formatted texts.
  EXPECT_EQ(*rows[0], (ValueDictionary{{"DifferenceName", Value("Level")}, {"Value", Value(3)}, {"NextValue", Value(4)}}));
  EXPECT_EQ(Name(rows[1]), "Power");
  EXPECT_EQ(rows[1]->at("Value"), Value(GameText::GetAmountStringOf(1200)));
  EXPECT_EQ(rows[1]->at("Value"), rows[1]->at("NextValue"));  // equal power: equal texts, row kept
}

TEST_F(GameUtilLevelsTest, BoostRowsOnlyForChangedBoostsTheCurrentLevelHas) {
  auto level = Level(1, 10);
  auto next = Level(2, 20);
  // The fields are the boost id, the additive part and the percentage part. Boost 11 changes only
  // in the first part and boost 12 only in the second, so each row shows which part was chosen.
  level.boosts = std::vector<data::Boost>{{11, 60, 0.0F}, {12, 5, 0.1F}};
  next.boosts = std::vector<data::Boost>{{11, 120, 0.0F}, {12, 5, 0.2F}, {13, 1, 0.5F}};  // 13 is new: no row
  const auto rows = Compare(level, next);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Name(rows[2]), "March time");  // additive changed, shown as durations
  EXPECT_EQ(rows[2]->at("Value"), Value(GameText::GetTimeAmountStringFrom(60)));
  EXPECT_EQ(rows[2]->at("NextValue"), Value(GameText::GetTimeAmountStringFrom(120)));
  EXPECT_EQ(Name(rows[3]), "Attack");  // equal additive, percentage changed
  // The percentage is shown as stored, not multiplied by 100. The expected text widens the same
  // float to double, since 0.1F and 0.1 are different doubles and could be formatted differently.
  EXPECT_EQ(rows[3]->at("Value"), Value(GameText::GetAmountStringOf(static_cast<double>(0.1F)) + "%"));
  EXPECT_EQ(rows[3]->at("NextValue"), Value(GameText::GetAmountStringOf(static_cast<double>(0.2F)) + "%"));

  // Boost 13 is gone as well, so the lists are equal and only the fixed rows remain.
  next.boosts = std::vector<data::Boost>{{11, 60, 0.0F}, {12, 5, 0.1F}};
  EXPECT_EQ(Compare(level, next).size(), 2u);  // nothing changed
  level.boosts.reset();
  next.boosts = std::vector<data::Boost>{{11, 999, 0.0F}};
  EXPECT_EQ(Compare(level, next).size(), 2u);  // the current level has no boost list
}

TEST_F(GameUtilLevelsTest, ProductionRowsMatchGoodsBySubtypeAndShowHourlyAmounts) {
  auto level = Level(1, 0);
  auto next = Level(2, 0);
  // Type 7 has no package, so the name "Wood" must come from the next level's good (1, 5). Subtype
  // 8 in the next level has no partner in the current one and gets no row.
  level.producedPerHour = std::vector<data::BoostableObtainable>{{7, 5, Long(100)}};  // other type, same subtype
  next.producedPerHour = std::vector<data::BoostableObtainable>{{1, 5, Long(150)}, {1, 8, Long(10)}};
  auto rows = Compare(level, next);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Name(rows[2]), "Wood produced");
  EXPECT_EQ(rows[2]->at("Value"), Value(GameText::GetAmountStringOf(int64_t{100}) + "/h"));
  EXPECT_EQ(rows[2]->at("NextValue"), Value(GameText::GetAmountStringOf(int64_t{150}) + "/h"));

  next.producedPerHour = std::vector<data::BoostableObtainable>{{1, 5, Long(100)}};
  EXPECT_EQ(Compare(level, next).size(), 2u);  // same base amount
  level.producedPerHour.reset();
  next.producedPerHour = std::vector<data::BoostableObtainable>{{1, 5, Long(200)}};
  EXPECT_EQ(Compare(level, next).size(), 2u);  // the current level produces nothing
}

TEST_F(GameUtilLevelsTest, GiftTreeRowsByPosition) {
  auto level = Level(1, 0);
  auto next = Level(2, 0);
  // Only the next level has a gift tree here. Unlike boosts and goods, a new tree does get a row,
  // with the "None" text standing for the current level.
  next.cooldownByGiftTree.emplace().insert_or_assign("GiftA", 60);
  auto rows = Compare(level, next);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(*rows[2], (ValueDictionary{{"DifferenceName", Value("Gifts")}, {"Value", Value("None")}, {"NextValue", Value("Gift A")}}));

  level.cooldownByGiftTree.emplace().insert_or_assign("GiftA", 60);
  EXPECT_EQ(Compare(level, next).size(), 2u);  // the same tree
  // Calling emplace again discards the earlier map, so the next level now holds "GiftB" alone.
  // Both levels then have one tree at the first position, and the differing names make the row.
  next.cooldownByGiftTree.emplace().insert_or_assign("GiftB", 60);
  rows = Compare(level, next);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2]->at("Value"),
            Value(DisplayPackageDataExtensions::GetColorizedName(tables.packages->GetFromName("GiftA"))));
  EXPECT_EQ(rows[2]->at("NextValue"),
            Value(DisplayPackageDataExtensions::GetColorizedName(tables.packages->GetFromName("GiftB"))));
}

TEST_F(GameUtilLevelsTest, ManufacturingRowsCompareBaseBulkLimits) {
  auto level = Level(1, 0);
  auto next = Level(2, 0);
  level.ManufacturingReference = "ShopOld";
  next.ManufacturingReference = "ShopNew";
  const auto rows = Compare(level, next);
  ASSERT_EQ(rows.size(), 3u);  // subtype 6 has no counterpart
  EXPECT_EQ(Name(rows[2]), "Make " + DisplayPackageDataExtensions::GetColorizedName(tables.packages->GetFromObtainable(1, 5)));
  // Both texts follow from limit times seconds per order: 3 x 10 = 30 seconds for the old shop and
  // 4 x 10 = 40 for the new one.
  EXPECT_EQ(rows[2]->at("Value"), Value(GameText::GetAmountStringOf(int64_t{3}) + " in " + GameText::GetTimeStringFrom(30)));
  EXPECT_EQ(rows[2]->at("NextValue"), Value(GameText::GetAmountStringOf(int64_t{4}) + " in " + GameText::GetTimeStringFrom(40)));

  level.ManufacturingReference.reset();
  EXPECT_EQ(Compare(level, next).size(), 2u);  // no current shop
  // A shop name that is not in the table drops the rows quietly instead of raising an error.
  next.ManufacturingReference = "NoSuchShop";
  level.ManufacturingReference = "ShopOld";
  EXPECT_EQ(Compare(level, next).size(), 2u);
}

TEST_F(GameUtilLevelsTest, WithoutGameDataOnlyTheFixedRows) {
  auto level = Level(1, 0);
  auto next = Level(2, 0);
  // With the tables present this same change gives a third row, as the gift tree test shows. Here
  // it gives none, so the tables are what the extra rows need, while the level and power rows do
  // without them.
  next.cooldownByGiftTree.emplace().insert_or_assign("GiftA", 60);
  testing::NullGameData none;
  EXPECT_EQ(GameUtil::GetStatDifferentialValues(level, next, &none, &center).size(), 2u);
}

// --- context helpers -----------------------------------------------------------------------------

TEST(GameUtilContextDictionaryTest, PathLookUp) {
  auto inner = std::make_shared<ValueDictionary>();
  (*inner)["b"] = Value(5);
  (*inner)["c/d"] = Value(8);
  ValueDictionary context;
  context["a"] = Value(inner);
  context["x/y"] = Value(7);
  context["n"] = Value(3);
  context["plain"] = Value("p");
  struct Case {
    const char* key;
    bool found;
    Value value;
  };
  // A key may match directly or through a nested dictionary, and both layers here have keys that
  // contain a slash. For "a/c/d" the first step is "a" and the whole rest, "c/d", is looked up
  // inside it; splitting at every slash would miss it. An empty key or an empty rest finds
  // nothing.
  const Case cases[] = {
      {"a/b", true, Value(5)},       // through a nested dictionary
      {"x/y", true, Value(7)},       // a key that itself holds "/"
      {"a/c/d", true, Value(8)},     // a nested key with "/"
      {"n/b", false, Value()},       // the first step is a number, not a dictionary
      {"a/zz", false, Value()},
      {"missing", false, Value()},
      {"plain", true, Value("p")},
      {"", false, Value()},
      {"a/", false, Value()},
  };
  for (const Case& c : cases) {
    // The output starts with a leftover value, so a failed look-up has to clear it. Merely
    // returning false would leave "stale" behind and fail the comparison below.
    Value value("stale");
    EXPECT_EQ(GameUtil::GetValueFromContextDictionary(c.key, context, value), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}

// Keeps every call in a list rather than a map, so the test can check the order and would notice a
// key set twice.
class RecordingContext final : public library::IUIModelContext {
 public:
  void SetValue(const std::string& pKey, const Value& pValue) override { set.emplace_back(pKey, pValue); }
  std::vector<std::pair<std::string, Value>> set;
};

TEST(GameUtilContextDictionaryTest, LevelupTableContextInOrderAndNoOverwrite) {
  RecordingContext context;
  GameUtil::SetLevelupTableContext(4, Value(int64_t{77}), context);
  ASSERT_EQ(context.set.size(), 3u);
  EXPECT_EQ(context.set[0], (std::pair<std::string, Value>("DataType", Value("Int64"))));
  EXPECT_EQ(context.set[1], (std::pair<std::string, Value>("Level", Value(4))));
  EXPECT_EQ(context.set[2], (std::pair<std::string, Value>("Context", Value(int64_t{77}))));

  ValueDictionary map;
  GameUtil::SetLevelupTableContext(2, Value("x"), map);
  EXPECT_EQ(map.at("DataType"), Value("String"));
  EXPECT_EQ(map.at("Level"), Value(2));
  ValueDictionary clash;
  // "Level" is the second of the three keys in the order checked above. Adding them one by one
  // until the clash would leave "DataType" behind and a size of 2, so the size check proves that
  // nothing is added when any key is taken.
  clash["Level"] = Value(1);
  EXPECT_THROW(GameUtil::SetLevelupTableContext(2, Value("x"), clash), library::ArgumentError);
  EXPECT_EQ(clash.size(), 1u);  // nothing half-added
}

TEST(GameUtilLayerTest, ChangeLayerSkipsInactiveBranches) {
  engine::Engine engine;
  auto* root = engine::GameObject::Create("Root");
  auto* active = engine::GameObject::Create("Active");
  auto* inactive = engine::GameObject::Create("Inactive");
  auto* belowInactive = engine::GameObject::Create("BelowInactive");
  active->transform()->SetParent(root->transform());
  inactive->transform()->SetParent(root->transform());
  belowInactive->transform()->SetParent(inactive->transform());
  // Only this object is switched off. The one below it keeps its own active flag, so its unchanged
  // layer shows that the walk stops at an inactive object and does not go on to its children.
  inactive->SetActive(false);
  GameUtil::ChangeLayer(root, 5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(active->layer(), 5);
  EXPECT_EQ(inactive->layer(), 0);
  EXPECT_EQ(belowInactive->layer(), 0);
  GameUtil::ChangeLayer(nullptr, 5);  // nothing
}

// A scroll view 100 high (and wide) over a content 500 high (and wide) with one item 50 high.
struct ScrollFixture {
  // The content is never assigned to the scroll view, because the helpers take view, content and
  // item as separate arguments. The sizes leave a scroll range of 500 - 100 = 400 both ways, the
  // divisor in the expected positions.
  ScrollFixture() {
    auto* viewObject = engine::GameObject::CreateUI("View");
    view = viewObject->AddComponent<engine::ScrollRect>();
    static_cast<engine::RectTransform*>(viewObject->transform())->SetSizeDelta({100, 100});
    content = static_cast<engine::RectTransform*>(engine::GameObject::CreateUI("Content")->transform());
    content->SetParent(viewObject->transform(), false);
    content->SetSizeDelta({500, 500});
    item = static_cast<engine::RectTransform*>(engine::GameObject::CreateUI("Item")->transform());
    item->SetParent(content, false);
    item->SetSizeDelta({50, 50});
  }
  // Declared first so that it exists before the constructor body creates the objects.
  engine::Engine engine;
  engine::ScrollRect* view = nullptr;
  engine::RectTransform* content = nullptr;
  engine::RectTransform* item = nullptr;
};

TEST(GameUtilScrollTest, VerticalPlacementPutsTheItemsTargetAtTheChosenPlace) {
  ScrollFixture f;
  struct Case {
    float itemY;
    float place;
    float target;
    float expected;
  };
  // p = |y + 50 (target - 0.5)| - 100 place; position = 1 - clamp(p, 0, 400) / 400
  const Case cases[] = {
      {-225, 0.0f, 0.5f, 1.0f - 225.0f / 400},
      {-225, 0.5f, 0.5f, 1.0f - 175.0f / 400},
      {-225, 0.0f, 0.0f, 1.0f - 250.0f / 400},
      {-10, 0.5f, 0.5f, 1.0f},    // above the top: clamped to 0
      {-480, 0.0f, 1.0f, 0.0f},   // past the end: clamped to the range
  };
  for (const Case& c : cases) {
    f.item->SetLocalPosition({0, c.itemY, 0});
    GameUtil::SetVerticalPositionOfScrollItemInView(c.place, f.view, f.content, f.item, c.target);
    EXPECT_FLOAT_EQ(f.view->verticalNormalizedPosition(), c.expected) << c.itemY << " " << c.place << " " << c.target;
  }
}

TEST(GameUtilScrollTest, NothingMovesWhenTheContentFitsOrAPartIsMissing) {
  ScrollFixture f;
  // A value that no call below could produce by accident. It is neither end of the range, and a
  // placement with the normal sizes would give 1 - 225 / 400 = 0.4375.
  f.view->SetVerticalNormalizedPosition(0.3f);
  f.item->SetLocalPosition({0, -225, 0});
  f.view->vertical = false;
  GameUtil::SetVerticalPositionOfScrollItemInView(0, f.view, f.content, f.item, 0.5f);
  EXPECT_FLOAT_EQ(f.view->verticalNormalizedPosition(), 0.3f);
  // Scrolling is switched on again so that the next call can be stopped only by the short content,
  // 90 against a view of 100.
  f.view->vertical = true;
  f.content->SetSizeDelta({500, 90});  // shorter than its view
  GameUtil::SetVerticalPositionOfScrollItemInView(0, f.view, f.content, f.item, 0.5f);
  EXPECT_FLOAT_EQ(f.view->verticalNormalizedPosition(), 0.3f);
  GameUtil::SetVerticalPositionOfScrollItemInView(0, nullptr, f.content, f.item, 0.5f);
  GameUtil::SetVerticalPositionOfScrollItemInView(0, f.view, nullptr, f.item, 0.5f);
  GameUtil::SetHorizonalPositionOfScrollItemInView(0, f.view, f.content, nullptr, 0.5f);
  EXPECT_FLOAT_EQ(f.view->verticalNormalizedPosition(), 0.3f);
}

TEST(GameUtilScrollTest, HorizontalPlacementPutsTheItemsTargetAtTheChosenPlace) {
  ScrollFixture f;
  f.view->horizontal = true;
  struct Case {
    float itemX;
    float place;
    float target;
    float expected;
  };
  // p = x + 50 (target - 0.5) - 100 place; position = clamp(p, 0, 400) / 400 (0: the left end)
  const Case cases[] = {
      {225, 0.0f, 0.5f, 225.0f / 400},
      {225, 0.5f, 0.5f, 175.0f / 400},
      {225, 0.0f, 0.0f, 200.0f / 400},
      {75, 0.0f, 0.5f, 75.0f / 400},  // another item, another place
      {10, 0.5f, 0.5f, 0.0f},         // before the left end: clamped to 0
      {480, 0.0f, 1.0f, 1.0f},        // past the end: clamped to the range
  };
  for (const Case& c : cases) {
    f.item->SetLocalPosition({c.itemX, 0, 0});
    GameUtil::SetHorizonalPositionOfScrollItemInView(c.place, f.view, f.content, f.item, c.target);
    EXPECT_FLOAT_EQ(f.view->horizontalNormalizedPosition(), c.expected) << c.itemX << " " << c.place << " " << c.target;
  }
  // The content's own position is not read.
  f.item->SetLocalPosition({225, 0, 0});
  // If the shift were counted, the item would sit at 225 - 150 = 75 and the result would be 0.1875
  // instead of 0.5625. Placement therefore does not depend on how far the view is already
  // scrolled.
  f.content->SetAnchoredPosition({-150, 0});
  GameUtil::SetHorizonalPositionOfScrollItemInView(0.0f, f.view, f.content, f.item, 0.5f);
  EXPECT_FLOAT_EQ(f.view->horizontalNormalizedPosition(), 225.0f / 400);
}

TEST(ScrollRectTest, PositionsAreClampedAndContentIsHeldByReference) {
  engine::Engine engine;
  auto* view = engine::GameObject::CreateUI("View")->AddComponent<engine::ScrollRect>();
  view->SetVerticalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
  view->SetHorizontalNormalizedPosition(-0.5f);
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0.0f);
  auto* content = engine::GameObject::CreateUI("Content");
  view->SetContent(static_cast<engine::RectTransform*>(content->transform()));
  EXPECT_NE(view->content(), nullptr);
  // The view does not keep its content alive. After the object is destroyed the getter answers
  // null rather than a dangling pointer, so callers have to check it.
  engine::DestroyImmediate(content);
  EXPECT_EQ(view->content(), nullptr);
}

// A 200 x 100 screen under a root canvas of scale 2 (its rectangle 100 x 50).
TEST(GameUtilCanvasTest, AWorldPositionInTheUnitsOfItsCanvas) {
  engine::Engine engine;
  // The resolution is global state, so the old size is kept and put back at the end for the tests
  // that follow. The checks in between are all EXPECT, which let the test run on after a failure
  // and still reach that line.
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::Screen::SetResolution(200, 100);
  auto* canvasObject = engine::GameObject::CreateUI("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetScaleFactor(2.0f);
  canvas->Refresh();
  auto* marker = engine::GameObject::CreateUI("Marker");
  marker->transform()->SetParent(canvasObject->transform());
  auto* below = engine::GameObject::CreateUI("Below");
  // Placed two levels under the canvas, so the helper has to climb past the marker to find it.
  below->transform()->SetParent(marker->transform());
  // An overlay canvas: world positions are screen points.
  marker->transform()->SetPosition({150, 40, 0});
  engine::Vector2 coord = GameUtil::GetCanvasSpaceCoordOfTransform(marker->transform());
  EXPECT_NEAR(coord.x, 75.0f, 1e-4f);
  EXPECT_NEAR(coord.y, 20.0f, 1e-4f);
  // A camera canvas: the camera at the origin looking along z with tan(45) = 1 sees (5, 0, 10)
  // at viewport x (5 / (10 x 2) + 1) / 2 = 0.625, screen (125, 50).
  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  camera->fieldOfView = 90.0f;
  // From here on, world positions go through the camera before they are scaled. The screen point
  // (125, 50) divided by 2 gives (62.5, 25), while treating (5, 0) as a screen point would give
  // (2.5, 0).
  canvas->SetWorldCamera(camera);
  below->transform()->SetPosition({5, 0, 10});
  coord = GameUtil::GetCanvasSpaceCoordOfTransform(below->transform());
  EXPECT_NEAR(coord.x, 62.5f, 1e-3f) << "the nearest canvas above the object";
  EXPECT_NEAR(coord.y, 25.0f, 1e-3f);
  auto* loose = engine::GameObject::Create("Loose");
  // The same position as the object under the canvas, so the zero result is due to the missing
  // canvas and not to where the object stands.
  loose->transform()->SetPosition({5, 0, 10});
  EXPECT_TRUE(GameUtil::GetCanvasSpaceCoordOfTransform(loose->transform()) == engine::Vector2(0, 0)) << "no canvas";
  EXPECT_TRUE(GameUtil::GetCanvasSpaceCoordOfTransform(nullptr) == engine::Vector2(0, 0));
  engine::Screen::SetResolution(width, height);
}

}  // namespace
}  // namespace vyk::quillon
