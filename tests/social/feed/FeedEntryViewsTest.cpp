// The typed row base and the rows of relic cities, new alliances, constructions, zones and
// report groups, over small tables; the unit records' counts and the client-made events.
#include "social/feed/entries/FeedEntryViews.h"

#include <gtest/gtest.h>

#include "core/TextMarkup.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/app/NullGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "codec/tables/TableCodec.h"
#include "combat/reports/BattleLogUIData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "logic/actions/ProfileUIData.h"
#include "net/messages/GenericAllianceData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "records/CSVToJSONUtil.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon::feed {
namespace {

using network::Json;

// Values are wrapped in std::string before they go in, so every entry is held as text. A key given
// twice keeps its last value.
data::DisplayPackageData Package(std::initializer_list<std::pair<const char*, const char*>> pValues) {
  data::DisplayPackageData package;
  for (const auto& [key, value] : pValues) package.contents.insert_or_assign(key, std::string(value));
  return package;
}

// Building 4 (named, with a picture), zone 3 (named), relic city 9 at (12, 34) whose row has a
// package, and a package named after the relic-city gain category.
class Tables final : public testing::NullGameData {
 public:
  // Each table is filled as a storage struct, encoded and handed to Create, so the rows under test
  // read data that has been through the codec rather than structs set up in memory.
  Tables() {
    data::BuildingDataStorage buildings;
    data::BuildingData barracks;
    barracks.Type = 4;
    barracks.DisplayPackage = Package({{"LocNameReference", "LOC_BARRACKS"}, {"Image", "Art/barracks"}});
    buildings.buildings = std::vector<data::BuildingData>{barracks};
    buildingTable = BuildingGameData::Create(codec::EncodeTable(buildings));

    data::SlotZoneGameDataStorage zones;
    data::SlotZoneData east;
    east.Id = 3;
    east.NameTextID = "LOC_EAST";
    // The list of zones is optional, so emplace has to create it before the first zone can be
    // pushed.
    zones.zones.emplace().push_back(east);
    zoneTable = SlotZoneGameData::Create(codec::EncodeTable(zones));

    data::RelicCityGameDataStorage cities;
    data::RelicCityData fort;
    fort.Reference = "fort";
    // This hash links the tables: map city 9 names "fort", the definition sits under the hash of
    // "fort", and the city's package below uses the same fort.Id. If the id and the reference
    // differed, the chain from 9 to LOC_FORT would break.
    fort.Id = StringUtil::GetStringHash("fort");
    cities.relicCityById.emplace(fort.Id, fort);
    auto relic = RelicCityGameData::Create(codec::EncodeTable(cities));
    data::RelicCityMapDataStorage map;
    map.relicCityById.emplace(9, data::RelicCityMapData::FromReference(9, "fort", {12, 34}, {{12, 34}}));
    // Create hands back a pointer to const, while adding map rows changes the table, hence the
    // cast. It happens before relicTable is set, so the getters only hand out a table that already
    // knows city 9.
    std::const_pointer_cast<RelicCityGameData>(relic)->AppendMapData(codec::EncodeTable(map));
    relicTable = relic;

    data::DisplayPackageDataStorage packages;
    packages.relicCityPackages.insert_or_assign(fort.Id, Package({{"LocNameReference", "LOC_FORT"}}));
    // The key is the hash of the category's name, the same text that FeedEventCategoryName gives
    // for that category. This package has only Template and the fort's only LocNameReference, so a
    // lookup of either key shows which package a row applied.
    packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("AllianceRelicCityGain"),
                                              Package({{"Template", "RelicRow"}}));
    packageTable = DisplayPackageGameData::Create(codec::EncodeTable(packages));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zoneTable; }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relicTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }

 private:
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const SlotZoneGameData> zoneTable;
  std::shared_ptr<const RelicCityGameData> relicTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
};

// A game stack that records what it was asked to open.
class RecordingStack final : public IWindowUIStack {
 public:
  // Both ways of opening append to one list, so the order of calls is kept and the flag alone
  // tells a shuffled window from a plain one.
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back({pWindowData, false}); }
  void ShuffleOpen(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back({pWindowData, true}); }
  struct Opened {
    // Sharing ownership keeps the window data alive after the row's click handler returns, so
    // tests can cast and read the raw pointer.
    std::shared_ptr<WindowUIData> data;
    bool shuffled;
  };
  std::vector<Opened> opened;
};

// Hands rows the address of its own stack member, which stays valid as long as the fixture holds
// this object. There is no world UI, so rows tested with it must manage without one.
class RecordingWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return &stack; }
  RecordingStack stack;
};

// GoogleTest builds a new fixture for each test, so the list of opened windows starts empty and
// counts such as "one window" need no reset.
class FeedEntryViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LEVEL_FULL_TEXT has no placeholder, so the number in "Level 2" is added by the row. The
    // coordinate, tag and name texts do have placeholders and shape the values put in them.
    testing::UseTexts({{"LOC_BARRACKS", "Barracks"},
                       {"FEED_CONSTRUCTED_TEXT", "built"},
                       {"FEED_UPGRADED_TEXT", "upgraded"},
                       {"LEVEL_FULL_TEXT", "Level"},
                       {"LOC_EAST", "East"},
                       {"COORD_TEXT", "({0}, {1})"},
                       {"HEADER_TAG_TEXT", "[{0}]"},
                       {"HEADER_NAME_TEXT", "{0}"}});
  }
  // Only the tables and the windows are real; the other three services are null. A test that
  // drives a path needing one of those must supply it first.
  template <class T>
  T* Row(const char* pName = "Row") {
    T* row = engine::GameObject::Create(pName)->AddComponent<T>();
    row->SetServices(nullptr, nullptr, tables, nullptr, windows);
    return row;
  }
  engine::Text* Label(const char* pName) { return engine::GameObject::Create(pName)->AddComponent<engine::Text>(); }
  // The fixed values matter to the checks: 12 is the author that rows report and whose profile
  // they open, and 77 is the id unless a test passes another.
  static std::shared_ptr<FeedEvent> Event(FeedEventCategory pCategory, std::shared_ptr<FeedItemContent> pBody,
                                          int64_t pId = 77) {
    auto event = std::make_shared<FeedEvent>();
    event->SetContent(pId, FromEpochMilliseconds(1000), FeedGroup::Alliance(5), pCategory, 12, 0, std::move(pBody), 3);
    return event;
  }
  // Goes through the JSON reader, so the content class is picked from the "category" field, unlike
  // bodies that tests build directly.
  static std::shared_ptr<FeedItemContent> Body(const Json& pJson) { return FeedItemContentJsonConverter::ReadJson(pJson); }

  // Declared first, so it is built before the tables and windows and destroyed after them.
  engine::Engine engine;
  std::shared_ptr<Tables> tables = std::make_shared<Tables>();
  std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
};

TEST_F(FeedEntryViewsTest, UnitRecordsCountWithoutOverflowAndReadTheirKindFromTheCategory) {
  // The first quantity alone is above the 32-bit limit of 2,147,483,647, and the sum is
  // 5,000,000,000, so both the stored quantity and the total need 64 bits.
  UnitAddedFeedContent units({{1, 3'000'000'000}, {1, 2'000'000'000}});
  EXPECT_EQ(units.GetAmount(), 5'000'000'000);
  EXPECT_TRUE(units.IsMixedTypes()) << "two platoons of one unit type";
  EXPECT_FALSE(UnitAddedFeedContent({{1, 5}}).IsMixedTypes());
  EXPECT_FALSE(UnitAddedFeedContent().IsMixedTypes());
  EXPECT_EQ(UnitAddedFeedContent().GetAmount(), 0);

  // The category is kept as Json so that one table can cover a number, digits in a string and text
  // that is no number. "413" is read like 413, while 0 and "x" fall back to the plain added
  // record.
  struct Case {
    Json category;
    const char* className;
    bool repair;
  } cases[] = {{0, "UnitAddedFeedContent", false},
               {"x", "UnitAddedFeedContent", false},
               {411, "UnitCompleteFeedContent", false},
               {"413", "RepairCompleteFeedContent", true}};
  for (const auto& c : cases) {
    auto body = Body({{"category", c.category}, {"units", Json::array({{{"unitType", 5}, {"quantity", 2}}})}});
    // The cast must succeed for every case, so the complete and repair records have to stay
    // derived from UnitAddedFeedContent. ContentClassName then tells which one was made.
    auto* read = dynamic_cast<UnitAddedFeedContent*>(body.get());
    ASSERT_NE(read, nullptr) << c.category.dump();
    EXPECT_STREQ(read->ContentClassName(), c.className);
    EXPECT_EQ(read->IsRepair(), c.repair) << c.className;
    EXPECT_EQ(read->GetFirstUnitTypeID(), 5);
  }
}

TEST_F(FeedEntryViewsTest, ClientMadeEventsCarryTheirCategoryAndTicks) {
  // 5 March 2026 12:00 UTC.
  const FeedTime noon = FromEpochMilliseconds(1772712000000);
  TimeDividerEventDataClass divider(noon);
  EXPECT_EQ(divider.Id, 0);
  EXPECT_EQ(divider.Category, FeedEventCategory::TimeDivider);
  // Ticks are 100-nanosecond steps since the start of year 1. The Unix epoch is at
  // 621355968000000000, and 1772712000 seconds add 17727120000000000, which gives this value.
  EXPECT_EQ(divider.ts, 639083088000000000);
  ReportsGroupEventDataClass reports({4, 5}, noon);
  EXPECT_EQ(reports.Group, FeedGroup::PlayerChat(0));
  EXPECT_EQ(reports.Category, FeedEventCategory::ReportGroup);
  EXPECT_EQ(static_cast<int32_t>(FeedEventCategory::Testing_ItemEvent), 2147483646);
  EXPECT_EQ(FeedEventCategoryName(FeedEventCategory::AllianceRelicCityGain), "AllianceRelicCityGain");
  // A number that names no category gives an empty name instead of failing.
  EXPECT_EQ(FeedEventCategoryName(static_cast<FeedEventCategory>(5)), "");
}

// A row of one content type: the typed step runs only for a body of that type.
class CountingRow final : public engine::Cloneable<CountingRow, FeedEventItem<UpgradeCompleteFeedContent>> {
 public:
  // Each call leaves one entry, so an empty list proves that the typed step never ran.
  void SetSpecificData(const UpgradeCompleteFeedContent& pData) override { levels.push_back(pData.Level); }
  std::vector<int32_t> levels;
};

TEST_F(FeedEntryViewsTest, TheTypedRowDispatchesOnlyBodiesOfItsType) {
  auto* row = Row<CountingRow>();
  // The body is of another type, yet the id, category and author must still be taken from the
  // event; only the typed step is skipped.
  row->SetData(Event(FeedEventCategory::UnlockZoneComplete, std::make_shared<UnlockZoneCompleteFeedContent>(3), 8));
  EXPECT_TRUE(row->levels.empty());
  EXPECT_EQ(row->GetID(), 8);
  EXPECT_EQ(row->Category(), FeedEventCategory::UnlockZoneComplete);
  EXPECT_EQ(row->AuthorId(), 12);
  // A null body is treated like one of the wrong type: the row moves on to event 9 without a typed
  // call.
  row->SetData(Event(FeedEventCategory::ConstructionComplete, nullptr, 9));
  EXPECT_TRUE(row->levels.empty());
  EXPECT_EQ(row->GetID(), 9);
  row->SetData(Event(FeedEventCategory::ConstructionComplete, std::make_shared<UpgradeCompleteFeedContent>(4, 6)));
  // Exactly one entry, so neither of the two earlier events reached the typed step.
  EXPECT_EQ(row->levels, std::vector<int32_t>{6});
  row->SetData(nullptr);
  EXPECT_EQ(row->GetID(), 77) << "a null event is refused";
  // The click works from the event the row still holds after refusing null, so the profile is that
  // of author 12.
  row->ProfileButtonClicked();
  ASSERT_EQ(windows->stack.opened.size(), 1U);
  auto* profile = dynamic_cast<PlayerProfileUIData*>(windows->stack.opened[0].data.get());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->PlayerID, 12) << "the author";
  EXPECT_TRUE(windows->stack.opened[0].shuffled);
}

TEST_F(FeedEntryViewsTest, AConstructionRowSaysBuiltBelowLevelTwoAndUpgradedWithTheLevelAbove) {
  auto* row = Row<ConstructionCompleteFeedEventItem>();
  row->BuildingLabel = Label("Building");
  row->ActionLabel = Label("Action");
  row->LevelLabel = Label("Level");
  struct Case {
    int32_t level;
    const char* action;
    const char* levelText;
  } cases[] = {{0, "built", ""}, {1, "built", ""}, {2, "upgraded", "Level 2"}, {15, "upgraded", "Level 15"}};
  for (const auto& c : cases) {
    // Building 4 is used throughout, so the level alone decides the wording: 1 gives "built" with
    // no level text, 2 gives "upgraded" and "Level 2".
    row->SetData(Event(FeedEventCategory::ConstructionComplete, std::make_shared<UpgradeCompleteFeedContent>(4, c.level)));
    EXPECT_EQ(row->BuildingLabel->text(), "Barracks");
    EXPECT_EQ(row->ActionLabel->text(), c.action) << c.level;
    EXPECT_EQ(row->LevelLabel->text(), c.levelText) << c.level;
  }
  // The loop left "upgraded" here and level 1 would write "built", so a marker text shows that
  // nothing was written at all.
  row->ActionLabel->SetText("kept");
  row->SetData(Event(FeedEventCategory::ConstructionComplete, std::make_shared<UpgradeCompleteFeedContent>(99, 1)));
  EXPECT_EQ(row->ActionLabel->text(), "kept") << "a building the table lacks changes nothing";
}

TEST_F(FeedEntryViewsTest, AZoneRowNamesItsZoneAndKeepsTheLabelForAZoneTheTableLacks) {
  auto* row = Row<ZoneUnlockedFeedEventItem>();
  row->ZoneLabel = Label("Zone");
  row->SetData(Event(FeedEventCategory::UnlockZoneComplete, std::make_shared<UnlockZoneCompleteFeedContent>(3)));
  EXPECT_EQ(row->ZoneLabel->text(), "East");
  // Zone 4 is not in the table, so the row leaves the label alone and the text of zone 3 remains.
  row->SetData(Event(FeedEventCategory::UnlockZoneComplete, std::make_shared<UnlockZoneCompleteFeedContent>(4)));
  EXPECT_EQ(row->ZoneLabel->text(), "East");
}

TEST_F(FeedEntryViewsTest, ANewAllianceRowShowsNamesAsTextAndOpensTheProfileUnlessTheIdIsMinusOne) {
  auto* row = Row<NewAllianceFeedEventItem>();
  row->AllianceNameLabel = Label("Name");
  row->AllianceTagLabel = Label("Tag");
  row->AllianceLeaderLabel = Label("Leader");
  // The leader's alliance record holds plain "Wolves" and "WLF", while the body below carries
  // names with markup. The checks thus show that the labels come from the body and the id 31 from
  // the leader.
  auto leader = std::make_shared<GenericPlayerData>(12, "<hyperlink:Kick(1)>Ann</hyperlink>", 1, 0,
                                                    std::make_shared<GenericAllianceData>(31, "Wolves", "WLF"));
  row->SetData(Event(FeedEventCategory::AllianceCreated,
                     std::make_shared<AllianceCreatedFeedContent>(leader, "<b>Wolves</b>", "<i>W")));
  // Every "<" of the players' text is followed by the word joiner, so no tag of theirs is live.
  const std::string joiner(library::TextMarkup::WORD_JOINER);
  EXPECT_EQ(row->AllianceNameLabel->text(), "<" + joiner + "b>Wolves<" + joiner + "/b>");
  // The outer brackets come from HEADER_TAG_TEXT, so only the player's part is escaped. The tag
  // inside is left unclosed, which as live markup could style the text after it.
  EXPECT_EQ(row->AllianceTagLabel->text(), "[<" + joiner + "i>W]");
  EXPECT_EQ(row->AllianceLeaderLabel->text(), "<" + joiner + "hyperlink:Kick(1)>Ann<" + joiner + "/hyperlink>");
  EXPECT_EQ(row->AllianceID(), 31);
  row->OnViewAllianceClicked();
  ASSERT_EQ(windows->stack.opened.size(), 1U);
  auto* profile = dynamic_cast<AllianceProfileUIData*>(windows->stack.opened[0].data.get());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->AllianceID, 31);
  EXPECT_TRUE(windows->stack.opened[0].shuffled);

  // A leader without an alliance must reset the id from 31 to -1 on the same row; otherwise the
  // next click would open the previous alliance. The window count stays at 1.
  auto alone = std::make_shared<GenericPlayerData>(13, "Bo", 1, 0, nullptr);
  row->SetData(Event(FeedEventCategory::AllianceCreated, std::make_shared<AllianceCreatedFeedContent>(alone, "X", "Y")));
  EXPECT_EQ(row->AllianceID(), -1);
  row->OnViewAllianceClicked();
  EXPECT_EQ(windows->stack.opened.size(), 1U);
}

TEST_F(FeedEntryViewsTest, ARelicCityRowFillsItsContextAndOpensTheNamedReport) {
  auto* row = Row<AllianceRelicCityGainItem>();
  // The context sits on the row's own game object and is added before SetData, because the checks
  // below read what SetData puts into it.
  auto* context = row->gameObject()->AddComponent<UIModelContextBase>();
  auto event = Event(FeedEventCategory::AllianceRelicCityGain,
                     Body({{"category", 344}, {"relicCityId", 9}, {"battleReportId", "br-1"}, {"nested", {{"a", 1}}}}));
  row->SetData(event);
  EXPECT_EQ(context->GetContextData<std::shared_ptr<FeedEvent>>(), event);
  int64_t id = 0;
  EXPECT_TRUE(context->SearchWithKey("Id", id, false));
  EXPECT_EQ(id, 77);
  int64_t nested = 0;
  // The key "a" lies one level down, inside "nested", and this lookup passes true where those for
  // top-level keys such as "Id" pass false.
  EXPECT_TRUE(context->SearchWithKey("a", nested, true));
  EXPECT_EQ(nested, 1);
  std::string location;
  EXPECT_TRUE(context->SearchWithKey("Location", location, false));
  // City 9 gets its position from the map data, and COORD_TEXT turns 12 and 34 into this text.
  EXPECT_EQ(location, "(12, 34)");
  std::string name;
  EXPECT_TRUE(context->SearchWithKey("LocNameReference", name, true)) << "the city's package replaces the category's";
  EXPECT_EQ(name, "LOC_FORT");
  bool show = false;
  EXPECT_TRUE(context->SearchWithKey("ShowReportButton", show, false));
  EXPECT_TRUE(show);
  row->OnClickBattleReport();
  ASSERT_EQ(windows->stack.opened.size(), 1U);
  auto* log = dynamic_cast<BattleLogUIData*>(windows->stack.opened[0].data.get());
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->ID, "br-1");
  EXPECT_EQ(log->Type, ReportType::Battle);

  // No report and a city the table lacks: no button, the category's package stays.
  auto* loss = Row<AllianceRelicCityLossItem>("Loss");
  auto* lossContext = loss->gameObject()->AddComponent<UIModelContextBase>();
  // The loss row is given an event of the gain category, so the RelicRow template found below
  // follows from the event's category and not from the row's class.
  loss->SetData(Event(FeedEventCategory::AllianceRelicCityGain, Body({{"category", 344}, {"relicCityId", 8}})));
  // The variable is still true from the first row, so the lookup has to overwrite it for the next
  // check to pass.
  EXPECT_TRUE(lossContext->SearchWithKey("ShowReportButton", show, false));
  EXPECT_FALSE(show);
  EXPECT_TRUE(loss->BattleReportId().empty());
  EXPECT_FALSE(lossContext->SearchWithKey("Location", location, false));
  std::string templateName;
  EXPECT_TRUE(lossContext->SearchWithKey("Template", templateName, true));
  EXPECT_EQ(templateName, "RelicRow");
}

TEST_F(FeedEntryViewsTest, AReportGroupRowCountsItsReportsAndIgnoresOtherEvents) {
  auto* row = Row<ReportsGroupFeedItem>();
  row->ReportCountLabel = Label("Count");
  row->SetData(std::make_shared<ReportsGroupEventDataClass>(std::vector<int64_t>{4, 5, 6}, FromEpochMilliseconds(0)));
  EXPECT_EQ(row->ReportCountLabel->text(), "3");
  EXPECT_EQ(row->Ids(), (std::vector<int64_t>{4, 5, 6}));
  // The category is ReportGroup but the object is a plain FeedEvent, so the event's class decides
  // whether the row takes it. The earlier count and ids stay.
  row->SetData(Event(FeedEventCategory::ReportGroup, nullptr));
  EXPECT_EQ(row->ReportCountLabel->text(), "3");
  EXPECT_EQ(row->Ids().size(), 3U);
}

TEST_F(FeedEntryViewsTest, JsonBodiesBecomeBoundedValues) {
  Json deep = 1;
  // Wraps the number in 40 lists, one inside the other. The count must stay above MAX_DEPTH + 1,
  // or the limit would not be reached and the innermost value would be 1 instead of null.
  for (int i = 0; i < 40; ++i) deep = Json::array({deep});
  library::Value value = FeedEntryContext::ToValue(deep);
  int depth = 0;
  // Steps into the first element until the value is no list or an empty one. The list at MAX_DEPTH
  // still counts because it holds a null in place of the deeper list.
  while (value.AsList() && !value.AsList()->empty()) {
    value = value.AsList()->front();
    ++depth;
  }
  EXPECT_EQ(depth, FeedEntryContext::MAX_DEPTH + 1) << "lists at depths 0 to MAX_DEPTH";
  EXPECT_TRUE(value.IsNull());
  // This is the largest unsigned 64-bit number, beyond the signed range, so it becomes a floating
  // value. Only the kind is compared, since a double cannot hold it exactly.
  EXPECT_EQ(FeedEntryContext::ToValue(Json(18446744073709551615ULL)).GetKind(), library::Value(1.0).GetKind());
  EXPECT_EQ(FeedEntryContext::ToValue(Json(5)), library::Value(int64_t{5}));
}

}  // namespace
}  // namespace vyk::quillon::feed
