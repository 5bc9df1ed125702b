// The generic feed row the client makes from its built-in row templates, over the real window
// stacks and the alliance service talking to the local server: its text lines with their names,
// cells and rewards, its picture from the building, unit or mercenary the event names, its
// player's and target's allegiance, the state of the donation request it announces, its player's
// alliance banner once the service answers, and its hero control.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/Time.h"
#include "combat/reports/BattleLogUIData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "social/feed/entries/FeedEntryViews.h"
#include "social/feed/entries/UIFeedLabelView.h"
#include "codec/tables/TableCodec.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/UnitGameData.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Text.h"
#include "records/CSVToJSONUtil.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/PlayerProfileUI.h"
#include "screens/feed/FeedRowTemplates.h"
#include "logic/actions/ProfileUIData.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "ui/game/AshveldUI.h"
#include "social/feed/FeedEvent.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/OwnedMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon::gametest {
namespace {

// Rows are cloned from the registered template holder, given an event, and read back through their
// named parts. Show does this in a fixed order: create under the list, switch on, settle, set the
// data, settle again; without a ready event it builds one of category None from a JSON body. What
// the rows look up comes from RowTables and the texts of SetUp, so an expected string can be
// traced back to those two places. Rows stay alive under the list until TearDown, which lets a
// test check that a later row left an earlier one alone. Tests that press a control pump frames
// until the window is on its stack, then close it so that the next case starts from an empty
// stack.
constexpr int64_t ME = 1001;
// Left out of the members given to the server, so rows show this player as "Enemy".
constexpr int64_t STRANGER = 5555;
constexpr int64_t OTHER_ALLIANCE = 77;

// The second member of the local player's alliance, shown as "Ally" once the member list has
// arrived.
constexpr int64_t ALLY = 1002;

// The two windows a hero control can lead to. They carry the real windows' data types, so a test
// can tell which one opened and with what data, without building the real screens.
class HeroCentreStub final : public engine::Cloneable<HeroCentreStub, AshveldUI<MercenaryCenterUIData>> {};
class HeroDetailStub final : public engine::Cloneable<HeroDetailStub, AshveldUI<HeroDetailUIData>> {};
// The player's mercenaries, by id.
class HeldMercenaries final : public MercenarySharedData {
 public:
  bool HasMercenary(int32_t pId) const override { return held.contains(pId); }
  // Null for an id that is not held, which leads to the hero window that shows a mercenary without
  // an instance.
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    auto found = held.find(pId);
    return found == held.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  // Open to the test, which changes it between cases while the data centre keeps the same
  // published object.
  std::map<int32_t, std::shared_ptr<const IPlayerMercenary>> held;
};
class BattleLogStub final : public engine::Cloneable<BattleLogStub, AshveldUI<BattleLogUIData>> {
 public:
  // The id the window was opened with. A window without data gives an empty text, so a comparison
  // fails with a readable message instead of following a null pointer.
  std::string Shown() { return Data() ? Data()->ID : std::string(); }
};

// Builds a display package from key and value pairs. A key given twice keeps its last value.
data::DisplayPackageData Package(std::initializer_list<std::pair<const char*, const char*>> pValues) {
  data::DisplayPackageData package;
  for (const auto& [key, value] : pValues) package.contents.insert_or_assign(key, std::string(value));
  return package;
}

// The alliance screens' tables, with building 4 (a picture), building 8 (none), unit 5,
// mercenary 6, wood and stone as rewards, and the texts of the events of category None.
class RowTables final : public testing::NullGameData {
 public:
  // Fills one storage per table and turns it into game data. The tables made with Create take
  // encoded bytes, so their storage goes through EncodeTable first; buildings and units are moved
  // in directly, and the mercenaries are read from JSON.
  explicit RowTables(std::shared_ptr<AllianceScreenGameData> pBase) : base(std::move(pBase)) {
    data::BuildingDataStorage buildingStorage;
    // The barracks have a picture and no name, the wall a name and no picture. That split lets a
    // test see a row passing over the wall to its next picture source while still showing the
    // wall's name.
    data::BuildingData barracks;
    barracks.Type = 4;
    barracks.DisplayPackage = Package({{"Image", "Art/barracks"}});
    data::BuildingData wall;
    wall.Type = 8;
    wall.DisplayPackage = Package({{"LocNameReference", "LOC_WALL"}});
    buildingStorage.buildings = std::vector<data::BuildingData>{barracks, wall};
    buildings = std::make_shared<const BuildingGameData>(std::move(buildingStorage));
    data::UnitGameDataStorage unitStorage;
    data::UnitData tank;
    tank.UnitId = 5;
    unitStorage.units.emplace().push_back(tank);
    units = std::make_shared<const UnitGameData>(std::move(unitStorage));
    mercenaries = MercenariesGameData::CreateFromJson(R"({"mercenaries": [{"Reference": "Ada", "Id": 6}]})");
    data::SlotZoneGameDataStorage zoneStorage;
    data::SlotZoneData east;
    east.Id = 3;
    east.NameTextID = "LOC_EAST";
    zoneStorage.zones.emplace().push_back(east);
    zones = SlotZoneGameData::Create(codec::EncodeTable(zoneStorage));
    data::RelicCityGameDataStorage cityStorage;
    data::RelicCityData fort;
    fort.Reference = "fort";
    // The city's id is the hash of its reference, and the display package further down is stored
    // under the same id. Changing the reference in one place alone would part the city from its
    // name.
    fort.Id = StringUtil::GetStringHash("fort");
    cityStorage.relicCityById.emplace(fort.Id, fort);
    auto relic = RelicCityGameData::Create(codec::EncodeTable(cityStorage));
    data::RelicCityMapDataStorage cityMap;
    // Events name the city by its number on the map. Row 9 points to "fort" by reference, and from
    // there the hashed id leads to the package with LOC_FORT; the cell (12, 34) belongs to the map
    // row.
    cityMap.relicCityById.emplace(9, data::RelicCityMapData::FromReference(9, "fort", {12, 34}, {{12, 34}}));
    // Create hands back a pointer to const, while adding the map rows changes the table. The cast
    // is made here, before the table is given out through RelicCity.
    std::const_pointer_cast<RelicCityGameData>(relic)->AppendMapData(codec::EncodeTable(cityMap));
    cities = relic;
    data::DisplayPackageDataStorage packageStorage;
    // Unit pictures are kept by unit type, so key 5 has to match the UnitId of the unit above.
    packageStorage.unitPackages.insert_or_assign(5, Package({{"Image", "Art/tank"}}));
    // Obtainables are found by a type and then by an id within it. An event's {"1": {"1": 500,
    // "2": 20}} therefore means type 1, 500 of id 1 (wood) and 20 of id 2 (stone); mercenary 6 is
    // id 6 of type 2.
    data::DisplayPackageDataStorage::Packages heroes, goods;
    heroes.insert_or_assign(6, Package({{"Image", "Art/ada"}}));
    goods.insert_or_assign(1, Package({{"LocNameReference", "LOC_WOOD"}}));
    goods.insert_or_assign(2, Package({{"LocNameReference", "LOC_STONE"}}));
    data::DisplayPackageDataStorage::Packages damaged;
    // Unit type 6 is absent from the unit table, so a row for it gets its name and picture only
    // from this entry under type 9.
    damaged.insert_or_assign(6, Package({{"Image", "Art/wreck"}, {"LocNameReference", "LOC_WRECK"}}));
    packageStorage.obtainablePackages.insert_or_assign(9, damaged);
    packageStorage.obtainablePackages.insert_or_assign(2, heroes);
    packageStorage.obtainablePackages.insert_or_assign(1, goods);
    // Show gives its events the category None, so these two texts become the message and the
    // detail line of the generic rows.
    packageStorage.generalPackages.insert_or_assign(
        CSVToJSONUtil::GetStringHash("None"), Package({{"LocNameReference", "FEED_RAID"}, {"LocDescriptionReference", "FEED_LOOT"}}));
    packageStorage.relicCityPackages.insert_or_assign(fort.Id, Package({{"LocNameReference", "LOC_FORT"}}));
    packages = DisplayPackageGameData::Create(codec::EncodeTable(packageStorage));
  }
  // The alliance screens' own tables are passed through from the base fixture's data, since the
  // real alliance service runs in these tests as well.
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return base->GameVariables(); }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return base->Alliance(); }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zones; }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return cities; }

  std::shared_ptr<AllianceScreenGameData> base;
  std::shared_ptr<const SlotZoneGameData> zones;
  std::shared_ptr<const RelicCityGameData> cities;
  std::shared_ptr<const BuildingGameData> buildings;
  std::shared_ptr<const UnitGameData> units;
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// The alliance's open donation requests as the data centre publishes them: (player, created at).
class OpenRequests final : public AllianceDonationRequestSharedData {
 public:
  void GetAllianceDonationRequests(RequestList&) const override {}
  void GetAllianceDonationRequestsForUser(int64_t, RequestList&) const override {}
  // Player and creation time must both match. With (ME, 111) held, a request by STRANGER at 111 is
  // still not found.
  bool HasAllianceDonationRequestForUserAtTime(int64_t pUserId, int64_t pCreatedTime) const override {
    return std::find(held.begin(), held.end(), std::pair{pUserId, pCreatedTime}) != held.end();
  }
  // Filled by the test before the object is published in the data centre.
  std::vector<std::pair<int64_t, int64_t>> held;
};

class FeedRowViewsTest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    // Wraps the fixture's tables and has to come before the base SetUp, so that the base starts
    // with the wrapped set.
    boundGameData = std::make_shared<RowTables>(gameData);
    AllianceScreensFixture::SetUp();
    // The list texts carry their own separators: the head has none, the segment begins with a
    // comma and the tail with " and ". Joining the pieces must therefore add nothing in between.
    testing::UseTexts({{"FEED_RAID", "{playerUserName}{playerAllianceTag} raided {targetPos}"},
                       {"FEED_LOOT", "Loot: {obtainableList}"},
                       {"REALM_COORD_POSITION", "R{realmID} X{positionX} Y{positionY}"},
                       {"OBTAINABLE_LIST_HEAD_FORMAT", "{0} {1}"},
                       {"OBTAINABLE_LIST_SEGMENT_FORMAT", ", {0} {1}"},
                       {"OBTAINABLE_LIST_TAIL_FORMAT", " and {0} {1}"},
                       {"LOC_WOOD", "wood"},
                       {"LOC_STONE", "stone"},
                       {"LOC_WALL", "Wall"},
                       {"LOC_EAST", "East yard"},
                       {"LOC_FORT", "Old fort"},
                       {"COORD_TEXT", "X:{0} Y:{1}"},
                       {"FEED_CONSTRUCTED_TEXT", "built"},
                       {"FEED_UPGRADED_TEXT", "upgraded"},
                       {"LEVEL_FULL_TEXT", "Level"},
                       {"LOC_WRECK", "Wrecks"},
                       {"FEED_BUILT_TEXT", "came off the line"},
                       {"FEED_REPAIRED_TEXT", "repaired"},
                       {"JUST_NOW_TEXT", "just now"},
                       {"HOURS_AGO_TEXT_PLURAL", "{0} hours ago"}});
    // Opening a window loads a scene by name. The registered function puts the stub on a new UI
    // object, and that stub is what Top later finds on the stack.
    engine::SceneManager::RegisterScene(BattleLogUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(BattleLogUIData::SCENE_NAME)->AddComponent<BattleLogStub>();
    });
    engine::SceneManager::RegisterScene(MercenaryCenterUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(MercenaryCenterUIData::SCENE_NAME)->AddComponent<HeroCentreStub>();
    });
    // The local player's id goes into this record and into the server's options below. The two
    // must agree, because "Self" is told from the others by id.
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    options.allianceId = 42;
    options.members = {{ME, "Me", 5, 1}, {ALLY, "Ally", 1, 1}};
    localserver::ScriptedAlliance other;
    other.tag = "OTH";
    other.name = "Others";
    // The server can answer for alliance 77 although the local player belongs to 42. The
    // stranger's banner depends on this entry.
    options.shownAlliances[OTHER_ALLIANCE] = other;
    StartServer(std::move(options));
    // A fatal failure inside StartServer leaves only that function, so SetUp has to stop by itself
    // before it goes on without a server.
    if (HasFatalFailure()) return;
    // The built-in rows are registered before the holder is loaded from its resource path, because
    // the load must find them there.
    ASSERT_GT(feed::FeedRowTemplates::Register(), 0);
    definition = engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH)
                     ->GetComponent<feed::FeedEventTemplateDefinition>();
    // Parent of every row made by Show, so destroying this one object removes them together.
    list = engine::GameObject::CreateUI("Rows");
  }
  // The list is null when SetUp stopped early, hence the check. The rows are destroyed and given
  // two frames to go while texts and services still exist; only then are the texts cleared and the
  // base taken down.
  void TearDown() override {
    if (list != nullptr) engine::Destroy(list);
    Settle(2);
    GameText::Clear();
    AllianceScreensFixture::TearDown();
  }
  // A missing label gives "(no label)", which keeps it apart from a label that is there but empty.
  std::string TextOf(feed::FeedEventItem<>* pRow, const char* pPart) {
    auto* label = PartOf<engine::Text>(pRow, pPart);
    return label != nullptr ? label->text() : "(no label)";
  }
  // The texture the row's picture shows, or "(none)".
  std::string PictureOf(feed::FeedEventItem<>* pRow) {
    // The picture sits one level below the icon part, in a child named "Texture".
    auto* picture = PartOf<engine::RawImage>(pRow, std::string(feed::FeedRowTemplates::ICON) + "/Texture");
    return picture != nullptr && picture->texture() != nullptr ? picture->texture()->name() : "(none)";
  }
  // A generic row (named, or the default one) showing an event of that body.
  feed::FeedEventItem<>* Show(const std::string& pTemplate, const network::Json& pBody,
                              std::shared_ptr<feed::FeedEvent> pEvent = nullptr) {
    feed::FeedEventItem<>* row = definition->CreateFeedEventItem(pTemplate, list->transform());
    if (row == nullptr) return nullptr;
    // The copy is switched on and given a frame before its data, so that its components are
    // running when SetData writes to them. The second frame lets the written parts settle before a
    // test reads them.
    row->gameObject()->SetActive(true);
    Settle(1);
    auto event = pEvent;
    // A given event wins and the body is then ignored, which is why tests with their own event
    // pass {}. Events made here share id 1 and time zero, so rows differ by their body alone.
    if (!event) {
      event = std::make_shared<feed::FeedEvent>();
      event->SetContent(1, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(), feed::FeedEventCategory::None,
                        0, 0, feed::FeedItemContentJsonConverter::ReadJson(pBody), 0);
    }
    row->SetData(event);
    Settle(1);
    return row;
  }
  // A part is found by its path under the row. Null stands both for a path that does not exist and
  // for a part without that component.
  template <class T>
  static T* PartOf(feed::FeedEventItem<>* pRow, const std::string& pPath) {
    engine::Transform* part = pRow->transform()->Find(pPath);
    return part ? part->gameObject()->GetComponent<T>() : nullptr;
  }

  // Belongs to the loaded template holder and is not destroyed by this fixture.
  feed::FeedEventTemplateDefinition* definition = nullptr;
  engine::GameObject* list = nullptr;
};

TEST_F(FeedRowViewsTest, TheGenericRowShowsItsPictureAllegianceAndAllianceBannerAndItsHeroControlOpensTheHeroCentre) {
  ASSERT_NE(definition, nullptr);
  for (const char* name : {"GenericFeedItem", "NoSuchRow"}) {  // the named generic row and the default one
    SCOPED_TRACE(name);
    // The stranger's alliance is given by its id alone, so the banner's design cannot come from
    // the event and has to be asked from the service.
    const network::Json body = {{"Image", "picture_one"},
                                {"player", {{"id", STRANGER}, {"alliance", {{"id", OTHER_ALLIANCE}}}}}};
    feed::FeedEventItem<>* row = Show(name, body);
    ASSERT_NE(row, nullptr);
    auto* picture = PartOf<UIIndirectImage>(row, std::string(feed::FeedRowTemplates::ICON) + "/Texture");
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->TextureReference().LoadablePath().find("picture_one"), std::string::npos)
        << picture->TextureReference().LoadablePath();
    auto* allegiance = PartOf<StatefulObject>(row, feed::FeedRowTemplates::ALLEGIANCE);
    ASSERT_NE(allegiance, nullptr);
    EXPECT_EQ(allegiance->CurrentStateName(), "Enemy");

    // The banner shows once the alliance service has the player's alliance (the server's banner 5, colour 6).
    auto* banner = PartOf<AllianceCompositeBannerWidget>(row, feed::FeedRowTemplates::BANNER);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(Pump([&] { return banner->gameObject()->activeSelf(); })) << "the banner never showed";
    EXPECT_EQ(banner->BannerColorInt32(), 6);
    // The lowest byte holds the banner number. The mask drops the higher bytes, so the check does
    // not depend on them.
    EXPECT_EQ(banner->BannerByteVector() & 0xFF, 5);

    // A row of the local player is its own; one without an alliance shows no banner.
    feed::FeedEventItem<>* own = Show(name, {{"player", {{"id", ME}}}});
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(PartOf<StatefulObject>(own, feed::FeedRowTemplates::ALLEGIANCE)->CurrentStateName(), "Self");
    // A banner that should stay away cannot be waited for, so a few frames pass before it is found
    // hidden.
    PumpFrames(3);
    EXPECT_FALSE(PartOf<AllianceCompositeBannerWidget>(own, feed::FeedRowTemplates::BANNER)->gameObject()->activeSelf());
    EXPECT_TRUE(banner->gameObject()->activeSelf()) << "each row keeps its own banner";

    // No mercenary in the row: its hero control opens the hero centre.
    auto* hero = PartOf<engine::Button>(row, feed::FeedRowTemplates::HERO_BUTTON);
    ASSERT_NE(hero, nullptr);
    // An empty path presses the object itself; with a path, Press looks for a part below it.
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*hero->gameObject(), ""));
    ASSERT_TRUE(Pump([&] { return Top<HeroCentreStub>("HUD") != nullptr; })) << "the hero centre never opened";
    // Without this the second pass would find the first pass's window still on the stack, and its
    // wait would succeed even if the press did nothing.
    Stack()->CloseAll("HUD");
    Settle(3);
  }
}

// The hero control of a row whose event names a mercenary of the table and a cell opens that
// mercenary's hero window, with the player's own mercenary when the player holds it; without a
// cell it opens nothing; a row naming no mercenary the table knows opens the mercenary centre.
TEST_F(FeedRowViewsTest, TheGenericRowsHeroControlOpensTheHeroWindowOfTheMercenaryTheEventNames) {
  ASSERT_NE(definition, nullptr);
  engine::SceneManager::RegisterScene(HeroDetailUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(HeroDetailUIData::SCENE_NAME)->AddComponent<HeroDetailStub>();
  });
  auto roster = std::make_shared<HeldMercenaries>();
  // One object is put into the roster and taken out again between cases, so the instance shown by
  // the window can be compared by address.
  auto ada = std::make_shared<testing::OwnedMercenary>(6, 12);
  h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  const network::Json cell = {{"realm", 1}, {"x", 5}, {"y", 6}};
  // The four outcomes a press can have. The first two open the same window and differ only in
  // whether the player's own instance comes with it.
  enum class Opens { HeroWindowWithInstance, HeroWindowAlone, MercenaryCentre, Nothing };
  struct Case {
    const char* what;
    network::Json body;
    bool held;
    Opens opens;
  };
  // The ids are chosen so that a wrong reading order shows. With mercenary id "6" and hero id "9",
  // reading the hero id first would meet a mercenary the table lacks and open the centre instead.
  // "6x" must count as no number at all, not as 6. The case without a cell stands apart: its
  // mercenary is known, yet no window opens, neither the hero window nor the centre.
  const Case cases[] = {
      {"a held mercenary by its mercenary id", {{"mercenaryId", "6"}, {"coord", cell}}, true, Opens::HeroWindowWithInstance},
      {"a mercenary id as a number", {{"mercenaryId", 6}, {"coord", cell}}, true, Opens::HeroWindowWithInstance},
      {"a hero id when there is no mercenary id", {{"heroId", "6"}, {"coord", cell}}, true, Opens::HeroWindowWithInstance},
      {"the mercenary id before the hero id", {{"mercenaryId", "6"}, {"heroId", "9"}, {"coord", cell}}, true, Opens::HeroWindowWithInstance},
      {"a mercenary the player does not hold", {{"mercenaryId", "6"}, {"coord", cell}}, false, Opens::HeroWindowAlone},
      {"a mercenary but no cell", {{"mercenaryId", "6"}}, true, Opens::Nothing},
      {"a mercenary the table lacks", {{"mercenaryId", "9"}, {"coord", cell}}, true, Opens::MercenaryCentre},
      {"an id that is no number", {{"mercenaryId", "6x"}, {"coord", cell}}, true, Opens::MercenaryCentre},
      {"no mercenary", {{"coord", cell}}, true, Opens::MercenaryCentre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roster->held.clear();
    if (c.held) roster->held[6] = ada;
    feed::FeedEventItem<>* row = Show("GenericFeedItem", c.body);
    ASSERT_NE(row, nullptr);
    auto* hero = PartOf<engine::Button>(row, feed::FeedRowTemplates::HERO_BUTTON);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*hero->gameObject(), ""));
    // No window is expected, so a fixed number of frames replaces the wait and both windows are
    // checked. The case then skips the closing step, as there is nothing to close.
    if (c.opens == Opens::Nothing) {
      PumpFrames(5);
      EXPECT_EQ(Top<HeroDetailStub>("HUD"), nullptr);
      EXPECT_EQ(Top<HeroCentreStub>("HUD"), nullptr);
      continue;
    }
    if (c.opens == Opens::MercenaryCentre) {
      ASSERT_TRUE(Pump([&] { return Top<HeroCentreStub>("HUD") != nullptr; })) << "the mercenary centre never opened";
      EXPECT_EQ(Top<HeroDetailStub>("HUD"), nullptr);
    } else {
      ASSERT_TRUE(Pump([&] { return Top<HeroDetailStub>("HUD") != nullptr; })) << "the hero window never opened";
      const HeroDetailUIData* shown = Top<HeroDetailStub>("HUD")->Data();
      ASSERT_NE(shown, nullptr);
      ASSERT_NE(shown->MercenaryData, nullptr);
      EXPECT_EQ(shown->MercenaryData, boundGameData->Mercenaries()->GetMercenaryFromId(6)) << "the table's own row";
      // Compared by address: a held mercenary must arrive as the very object in the roster, and
      // one that is not held must leave the instance null.
      EXPECT_EQ(shown->MercenaryInstance.get(), c.opens == Opens::HeroWindowWithInstance ? ada.get() : nullptr);
      EXPECT_EQ(Top<HeroCentreStub>("HUD"), nullptr);
    }
    Stack()->CloseAll("HUD");
    Settle(3);
  }
}

TEST_F(FeedRowViewsTest, TheGenericRowShowsTheEventsTextWithItsNamesCellsAndRewards) {
  ASSERT_NE(definition, nullptr);
  for (const char* name : {"GenericFeedItem", "NoSuchRow"}) {
    SCOPED_TRACE(name);
    // The obtainables are 500 of good 1 and 20 of good 2, both of type 1. The alliance's tag is
    // given without brackets, which the row has to add.
    const network::Json body = {{"player", {{"id", STRANGER}, {"name", "Rex"}, {"alliance", {{"id", OTHER_ALLIANCE}, {"tag", "OTH"}}}}},
                                {"coord", {{"realm", 3}, {"x", 100}, {"y", 200}}},
                                {"obtainables", {{"1", {{"1", 500}, {"2", 20}}}}}};
    feed::FeedEventItem<>* row = Show(name, body);
    ASSERT_NE(row, nullptr);
    // The category's text, its placeholders filled from the event: the player, the tag, the cell.
    const std::string message = TextOf(row, feed::FeedRowTemplates::MESSAGE);
    // Name, tag and cell are looked for one by one, so the test does not fix what the row may put
    // between them. The search for '{' catches a placeholder nobody filled.
    EXPECT_NE(message.find("Rex"), std::string::npos) << message;
    EXPECT_NE(message.find("[OTH]"), std::string::npos) << message;
    EXPECT_NE(message.find(" raided R3 X100 Y200"), std::string::npos) << message;
    EXPECT_EQ(message.find('{'), std::string::npos) << "a placeholder is left: " << message;
    // Two rewards use the head text "500 wood" and the tail text " and 20 stone"; the segment text
    // is not needed for a list this short.
    EXPECT_EQ(TextOf(row, feed::FeedRowTemplates::DETAIL), "Loot: 500 wood and 20 stone");
    // The cells of the event; one it does not name stays hidden.
    EXPECT_EQ(TextOf(row, feed::FeedRowTemplates::COORDINATES), "R3 X100 Y200");
    EXPECT_TRUE(PartOf<engine::Text>(row, feed::FeedRowTemplates::COORDINATES)->gameObject()->activeSelf());
    // The body has a "coord" but names no place of origin, so that label must be off.
    EXPECT_FALSE(PartOf<engine::Text>(row, feed::FeedRowTemplates::ORIGIN)->gameObject()->activeSelf());

    // A raider camp is named as one, whatever its body says; each row keeps its own text.
    feed::FeedEventItem<>* raid = Show(name, {{"player", {{"id", 0}, {"name", "Rex"}}}, {"coord", {{"realm", 1}, {"x", 5}, {"y", 6}}}});
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(TextOf(raid, feed::FeedRowTemplates::MESSAGE).find("Rex"), std::string::npos);
    EXPECT_EQ(TextOf(raid, feed::FeedRowTemplates::COORDINATES), "R1 X5 Y6");
    // Read again after the second row was filled: if the rows shared a label, it would now say "R1
    // X5 Y6".
    EXPECT_EQ(TextOf(row, feed::FeedRowTemplates::COORDINATES), "R3 X100 Y200");
  }
}

TEST_F(FeedRowViewsTest, TheGenericRowsPictureComesFromTheBuildingUnitOrMercenaryTheEventNames) {
  ASSERT_NE(definition, nullptr);
  struct Case {
    const char* what;
    network::Json body;
    const char* picture;
  };
  // The cases walk down the order of sources: building, unit, mercenary, then the event's own
  // image. Building 8 is known but has no picture, so unit 5 supplies "tank". Type "x4" is not a
  // number and unit 77 is not in the table, so both end at mercenary 6 and "ada". Mercenary 9 is
  // unknown too, which leaves "picture_one".
  const Case cases[] = {
      {"a building with a picture", {{"buildingType", "4"}, {"units", {{{"unitType", 5}}}}}, "barracks"},
      {"a building without one hands over to the unit", {{"buildingType", "8"}, {"units", {{{"unitType", 5}, {"quantity", 3}}}}}, "tank"},
      {"a building type that is no number", {{"buildingType", "x4"}, {"mercenaryId", "6"}}, "ada"},
      {"a unit the table lacks hands over to the mercenary", {{"units", {{{"unitType", 77}}}}, {"mercenaryId", "6"}}, "ada"},
      {"a hero id when there is no mercenary id", {{"heroId", "6"}, {"Image", "picture_one"}}, "ada"},
      {"a mercenary the table lacks hands over to the image", {{"mercenaryId", "9"}, {"Image", "picture_one"}}, "picture_one"},
  };
  // The pictures the sources name, as the client's resources hold them.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "feed_row_pictures";
  std::filesystem::create_directories(folder / "Art");
  // The files only need to exist under the right names, because the test reads the texture's name
  // and never its pixels.
  for (const char* file : {"Art/barracks.png", "Art/tank.png", "Art/ada.png", "picture_one.png"}) {
    std::ofstream(folder / file) << "png";
  }
  // Set before the first row is shown, since a picture is looked up when the row gets its data.
  engine::Resources::SetFolder(folder.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    feed::FeedEventItem<>* row = Show("GenericFeedItem", c.body);
    ASSERT_NE(row, nullptr);
    // The texture carries the bare file name: "Art/tank" in the table shows up here as "tank".
    EXPECT_EQ(PictureOf(row), c.picture);
  }
  // A source whose picture cannot be loaded shows none and hands over; with no source left the
  // picture stays hidden.
  feed::FeedEventItem<>* none = Show("GenericFeedItem", {{"buildingType", "8"}});
  ASSERT_NE(none, nullptr);
  // The picture component is switched off, not its game object, so the check reads enabled() and
  // not activeSelf().
  EXPECT_FALSE(PartOf<engine::RawImage>(none, std::string(feed::FeedRowTemplates::ICON) + "/Texture")->enabled());
  // The folder is shared by the whole process, so it is put back for the tests that follow.
  engine::Resources::SetFolder("");
}

TEST_F(FeedRowViewsTest, TheGenericRowShowsItsTargetsAllegianceAndTheStateOfTheDonationRequestItAnnounces) {
  ASSERT_NE(definition, nullptr);
  // The server's alliance has the ally; the local player and the ally each asked for a donation.
  ASSERT_TRUE(Pump([&] {
    // Fetched anew on each try, because the data may not be published yet. Without this wait the
    // ally could still be taken for a stranger and the expected "Ally" would depend on timing.
    auto shared = h.dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
    return shared && shared->IsUserAnAlly(ALLY);
  })) << "the alliance never listed its members";
  auto requests = std::make_shared<OpenRequests>();
  // Pairs of player and creation time; the events below are matched against these two values and
  // not by their request id.
  requests->held = {{ME, 111}, {ALLY, 222}};
  h.dataCenter->CreateDataContainer<AllianceDonationRequestSharedData>(AllianceDonationRequestSharedData::KEY, requests);

  struct Case {
    const char* what;
    network::Json body;
    const char* target;
    const char* request;
  };
  // Player and createdTime together decide the request's state. (ME, 111) is held and is the local
  // player's own, so it is "SelfActive"; (ALLY, 222) is held by another, so "Active". (ALLY, 333)
  // is not in the list, and (STRANGER, 111) shares only the time with an open request, so both are
  // "Inactive".
  const Case cases[] = {
      {"the local player's open request", {{"player", {{"id", ME}}}, {"target", {{"id", ALLY}}}, {"requestId", 1}, {"createdTime", 111}},
       "Ally", "SelfActive"},
      {"an ally's open request", {{"player", {{"id", ALLY}}}, {"target", {{"id", ME}}}, {"requestId", 2}, {"createdTime", 222}},
       "Self", "Active"},
      {"a request since fulfilled", {{"player", {{"id", ALLY}}}, {"target", {{"id", STRANGER}}}, {"requestId", 3}, {"createdTime", 333}},
       "Enemy", "Inactive"},
      {"a stranger's request", {{"player", {{"id", STRANGER}}}, {"target", {{"id", STRANGER}}}, {"requestId", 4}, {"createdTime", 111}},
       "Enemy", "Inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    feed::FeedEventItem<>* row = Show("GenericFeedItem", c.body);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(PartOf<StatefulObject>(row, feed::FeedRowTemplates::TARGET_ALLEGIANCE)->CurrentStateName(), c.target);
    EXPECT_EQ(PartOf<StatefulObject>(row, feed::FeedRowTemplates::DONATION_REQUEST)->CurrentStateName(), c.request);
  }
  // An event that is no donation request leaves the request's state as the template has it.
  feed::FeedEventItem<>* plain = Show("GenericFeedItem", {{"player", {{"id", ALLY}}}, {"requestId", 5}});
  ASSERT_NE(plain, nullptr);
  // A copy that never received data shows the template's own state. Comparing with it keeps the
  // test free of that state's name.
  auto* fresh = definition->CreateFeedEventItem("GenericFeedItem", list->transform());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(PartOf<StatefulObject>(plain, feed::FeedRowTemplates::DONATION_REQUEST)->CurrentStateName(),
            PartOf<StatefulObject>(fresh, feed::FeedRowTemplates::DONATION_REQUEST)->CurrentStateName());
}

TEST_F(FeedRowViewsTest, TheConstructionZoneAndReportGroupRowsShowTheirEventsInTheirOwnLabels) {
  ASSERT_NE(definition, nullptr);
  // Makes a finished building job with typed content, so the row reads type and level from the
  // content object and not from JSON.
  const auto upgrade = [](int32_t pType, int32_t pLevel) {
    auto event = std::make_shared<feed::FeedEvent>();
    event->SetContent(2, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(),
                      feed::FeedEventCategory::ConstructionComplete, 0, 0,
                      std::make_shared<feed::UpgradeCompleteFeedContent>(pType, pLevel), 0);
    return event;
  };
  // The level decides the wording: 1 is a new building, so the row says "built" and leaves the
  // level empty, while 2 is an upgrade and shows "Level 2".
  feed::FeedEventItem<>* built = Show("ConstructionCompleteFeedEventItem", {}, upgrade(8, 1));
  feed::FeedEventItem<>* raised = Show("ConstructionCompleteFeedEventItem", {}, upgrade(8, 2));
  ASSERT_NE(built, nullptr);
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(TextOf(built, feed::FeedRowTemplates::BUILDING), "Wall");
  EXPECT_EQ(TextOf(built, feed::FeedRowTemplates::ACTION), "built");
  EXPECT_EQ(TextOf(built, feed::FeedRowTemplates::LEVEL), "");
  EXPECT_EQ(TextOf(raised, feed::FeedRowTemplates::ACTION), "upgraded");
  EXPECT_EQ(TextOf(raised, feed::FeedRowTemplates::LEVEL), "Level 2");

  // The zone is named by its id alone. Id 3 leads through the zone table to LOC_EAST, which reads
  // "East yard".
  auto zone = std::make_shared<feed::FeedEvent>();
  zone->SetContent(3, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(),
                   feed::FeedEventCategory::UnlockZoneComplete, 0, 0, std::make_shared<feed::UnlockZoneCompleteFeedContent>(3), 0);
  feed::FeedEventItem<>* unlocked = Show("ZoneUnlockedFeedEventItem", {}, zone);
  ASSERT_NE(unlocked, nullptr);
  EXPECT_EQ(TextOf(unlocked, feed::FeedRowTemplates::ZONE), "East yard");

  // A group is an event class of its own that takes the ids of its reports. Three ids give the
  // count "3".
  feed::FeedEventItem<>* group =
      Show("ReportsGroupFeedItem", {}, std::make_shared<feed::ReportsGroupEventDataClass>(std::vector<int64_t>{4, 5, 6}, feed::FeedTime{}));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(TextOf(group, feed::FeedRowTemplates::REPORT_COUNT), "3");
  // The template's own labels stay as they were.
  engine::GameObject* holder = engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH);
  // The holder is loaded again to look at the templates themselves and not at the copies. Text
  // written into a template would turn up in each row cloned from it afterwards.
  for (const auto& entry : holder->GetComponent<feed::FeedEventTemplateDefinition>()->FeedItemTemplates) {
    if (entry.Get() == nullptr || entry->name() != "ConstructionCompleteFeedEventItem") continue;
    EXPECT_EQ(entry->transform()->Find(feed::FeedRowTemplates::BUILDING)->gameObject()->GetComponent<engine::Text>()->text(), "");
  }
}

TEST_F(FeedRowViewsTest, ARelicCityRowShowsTheCityAndOpensItsBattleReportOnlyWhenTheEventNamesOne) {
  ASSERT_NE(definition, nullptr);
  // Both events name city 9, but only the first has a battleReportId, so the report control is the
  // one thing that should differ.
  feed::FeedEventItem<>* won = Show("AllianceRelicCityGainItem", {{"relicCityId", 9}, {"battleReportId", "battle-7"}});
  feed::FeedEventItem<>* lost = Show("AllianceRelicCityLossItem", {{"relicCityId", 9}});
  ASSERT_NE(won, nullptr);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(TextOf(won, feed::FeedRowTemplates::MESSAGE), "Old fort");
  // The body has no cell. It comes from map row 9 and is written with COORD_TEXT, which has no
  // realm, unlike the cells of the generic rows.
  EXPECT_EQ(TextOf(won, feed::FeedRowTemplates::LOCATION), "X:12 Y:34");
  EXPECT_EQ(TextOf(lost, feed::FeedRowTemplates::LOCATION), "X:12 Y:34");
  engine::GameObject* report = won->transform()->Find(feed::FeedRowTemplates::REPORT_BUTTON)->gameObject();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->activeSelf());
  EXPECT_FALSE(lost->transform()->Find(feed::FeedRowTemplates::REPORT_BUTTON)->gameObject()->activeSelf())
      << "no report named: no report control";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*report, ""));
  ASSERT_TRUE(Pump([&] { return Top<BattleLogStub>("HUD") != nullptr; })) << "the report control opened no battle log";
  // The id in the battle log's data shows that the press passed on this event's report and did not
  // merely open the window.
  EXPECT_EQ(Top<BattleLogStub>("HUD")->Shown(), "battle-7");
  Stack()->CloseAll("HUD");
  Settle(3);
}

TEST_F(FeedRowViewsTest, TheDemolitionUnitsAndTimeDividerRowsShowTheirEventsEachInItsOwnLabels) {
  ASSERT_NE(definition, nullptr);
  // Wraps typed content in an event of the given category. The body is moved in, so the caller's
  // pointer is empty afterwards.
  const auto event = [](feed::FeedEventCategory pCategory, std::shared_ptr<feed::FeedItemContent> pBody) {
    auto made = std::make_shared<feed::FeedEvent>();
    made->SetContent(4, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(), pCategory, 0, 0,
                     std::move(pBody), 0);
    return made;
  };
  // Builds a row for two platoons, the second being of unit type 5 each time. When the first has
  // another type, the row shows which of the two gives the name.
  const auto units = [&](feed::FeedEventCategory pCategory, std::shared_ptr<feed::UnitAddedFeedContent> pBody,
                         int32_t pType, int64_t pFirst, int64_t pSecond) {
    pBody->Units = std::vector<network::servermessages::Platoon>(2);
    (*pBody->Units)[0].UnitType = pType;
    (*pBody->Units)[0].Quantity = pFirst;
    (*pBody->Units)[1].UnitType = 5;
    (*pBody->Units)[1].Quantity = pSecond;
    return Show("UnitAddedFeedEventItem", {}, event(pCategory, std::move(pBody)));
  };
  // A demolished building: its name (building 8) and picture (building 4).
  feed::FeedEventItem<>* wall = Show("DeconstructionCompleteFeedEventItem", {},
                                     event(feed::FeedEventCategory::DeconstructionComplete,
                                           std::make_shared<feed::DestroyCompleteFeedContent>(8)));
  feed::FeedEventItem<>* barracks = Show("DeconstructionCompleteFeedEventItem", {},
                                         event(feed::FeedEventCategory::DeconstructionComplete,
                                               std::make_shared<feed::DestroyCompleteFeedContent>(4)));
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(barracks, nullptr);
  EXPECT_EQ(TextOf(wall, feed::FeedRowTemplates::BUILDING), "Wall");
  auto* picture = PartOf<UIIndirectImage>(barracks, feed::FeedRowTemplates::ICON);
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->TextureReference().LoadablePath().find("Art/barracks"), std::string::npos)
      << picture->TextureReference().LoadablePath();

  // Units: the first platoon's unit names the row, every platoon counts; a unit type the unit
  // table lacks shows as that type's damaged units.
  feed::FeedEventItem<>* repaired =
      units(feed::FeedEventCategory::RepairComplete, std::make_shared<feed::RepairCompleteFeedContent>(), 6, 2, 3);
  feed::FeedEventItem<>* built =
      units(feed::FeedEventCategory::UnitComplete, std::make_shared<feed::UnitCompleteFeedContent>(), 5, 4, 1);
  ASSERT_NE(repaired, nullptr);
  ASSERT_NE(built, nullptr);
  // The first platoon has 2 of type 6 and the second 3 of type 5. The amount is their sum, 5,
  // while the name "Wrecks" comes from type 6 alone.
  EXPECT_EQ(TextOf(repaired, feed::FeedRowTemplates::AMOUNT), "5 Wrecks");
  EXPECT_EQ(TextOf(repaired, feed::FeedRowTemplates::ACTION), "repaired");
  EXPECT_NE(PartOf<UIIndirectImage>(repaired, feed::FeedRowTemplates::ICON)->TextureReference().LoadablePath().find("Art/wreck"),
            std::string::npos);
  EXPECT_EQ(TextOf(built, feed::FeedRowTemplates::ACTION), "came off the line");
  EXPECT_NE(PartOf<UIIndirectImage>(built, feed::FeedRowTemplates::ICON)->TextureReference().LoadablePath().find("Art/tank"),
            std::string::npos);

  // A divider says how long ago its time was.
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  // Ten seconds are still "just now", while five hours use the plural text with the 5 filled in.
  feed::FeedEventItem<>* recent =
      Show("FeedTimeDividerItem", {}, std::make_shared<feed::TimeDividerEventDataClass>(now - std::chrono::seconds(10)));
  feed::FeedEventItem<>* older =
      Show("FeedTimeDividerItem", {}, std::make_shared<feed::TimeDividerEventDataClass>(now - std::chrono::hours(5)));
  ASSERT_NE(recent, nullptr);
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(TextOf(recent, feed::FeedRowTemplates::TIME_AGO), "just now");
  EXPECT_EQ(TextOf(older, feed::FeedRowTemplates::TIME_AGO), "5 hours ago");

  // The templates' own labels stay as they were: every copy wrote its own.
  engine::GameObject* holder = engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH);
  for (const auto& entry : holder->GetComponent<feed::FeedEventTemplateDefinition>()->FeedItemTemplates) {
    if (entry.Get() == nullptr) continue;
    for (const char* part : {feed::FeedRowTemplates::BUILDING, feed::FeedRowTemplates::AMOUNT, feed::FeedRowTemplates::TIME_AGO}) {
      // A template has only the labels its own rows need, so a part that is not found is passed
      // over.
      if (engine::Transform* label = entry->transform()->Find(part)) {
        EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text(), "") << entry->name() << "/" << part;
      }
    }
  }
}

TEST_F(FeedRowViewsTest, AChatLineIsLaidOutAsOwnOrOthersAndItsAuthorsNameOpensTheAuthorsProfile) {
  ASSERT_NE(definition, nullptr);
  // The author goes in twice, as the event's sender id and as the player data of the chat content,
  // and both carry the same id.
  const auto line = [&](int64_t pAuthor, const char* pName) {
    auto event = std::make_shared<feed::FeedEvent>();
    auto author = std::make_shared<GenericPlayerData>(pAuthor, pName, 0, 0, nullptr);
    event->SetContent(5, feed::FromEpochMilliseconds(0), feed::FeedGroup::Realm(1), feed::FeedEventCategory::RealmChatMessage,
                      pAuthor, 0, std::make_shared<feed::GenericChatFeedContent>("hello", author), 0);
    return Show("GlobalChatFeedEventItem", {}, event);
  };
  feed::FeedEventItem<>* theirs = line(STRANGER, "Rex");
  feed::FeedEventItem<>* mine = line(ME, "Me");
  ASSERT_NE(theirs, nullptr);
  ASSERT_NE(mine, nullptr);
  // The layout group sits on the row's own object, so the copies can be aligned independently.
  // Both rows exist when they are read, which shows that the second did not realign the first.
  auto* theirLayout = theirs->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  auto* myLayout = mine->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  ASSERT_NE(theirLayout, nullptr);
  ASSERT_NE(myLayout, nullptr);
  EXPECT_EQ(theirLayout->childAlignment, engine::TextAnchor::UpperLeft);
  EXPECT_EQ(myLayout->childAlignment, engine::TextAnchor::UpperRight) << "each line lays out its own row";
  // ShownStates writes a blank after each name it lists, hence the blank at the end. The exact
  // match also proves that the other side's root is hidden.
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*theirs->transform(), feed::FeedRowTemplates::LINE_SIDE), "RegularRoot ");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*mine->transform(), feed::FeedRowTemplates::LINE_SIDE), "SelfRoot ");

  // The author's name may reach the label some frames after the row is shown, so it is waited for
  // before the name is pressed.
  ASSERT_TRUE(Pump([&] { return TextOf(theirs, feed::FeedRowTemplates::PLAYER_BUTTON) == "Rex"; }))
      << TextOf(theirs, feed::FeedRowTemplates::PLAYER_BUTTON);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*theirs->gameObject(), feed::FeedRowTemplates::PLAYER_BUTTON));
  ASSERT_TRUE(Pump([&] { return Top<PlayerProfileUI>("StackablePopup") != nullptr; })) << "no profile opened";
  // The real profile window opens here, not a stub, and its data must hold the id of the line's
  // author. It lies on the StackablePopup stack, so that is the one to close afterwards.
  EXPECT_EQ(Top<PlayerProfileUI>("StackablePopup")->Data()->PlayerID, STRANGER);
  Stack()->CloseAll("StackablePopup");
  Settle(3);
}

}  // namespace
}  // namespace vyk::quillon::gametest
