// The territory map window over the real window stacks: the base and wonder markers, the allies
// following the alliance record, the pinch zoom, marking a cell and going there from the base or
// on the map, and the knife variant.
#include <gtest/gtest.h>

#include "platform/engine/Button.h"

#include <memory>
#include <string>

#include "app/runtime/ITaskRunner.h"
#include "assets/input/FingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/RelicCityGameData.h"
#include "map/armies/IRelicCityManager.h"
#include "map/model/IMapManager.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "records/StringUtil.h"
#include "screens/map/TerritoryMapUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/NamedContexts.h"
#include "tests/support/PlayerWrittenTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// An empty window component that SetUp puts up for the transition scene. Opening a transition
// therefore yields a real window on the stack, whose data the tests can read back.
class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// A map manager that does nothing except hand out the task for the player's base location. The
// answer stays open until the test sets it, so both the state before the location is known and the
// state after it can be checked.
class BaseLocation final : public map::IMapManager {
 public:
  explicit BaseLocation(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  void Update() override {}
  map::MapEntityPtr GetMapEntityAtLocation(library::Point2D) override { return nullptr; }
  void RegisterForEntityAddedAtLocation(library::Point2D, const EntityCallback&) override {}
  void UnregisterForEntityAddedAtLocation(library::Point2D, const EntityCallback&) override {}
  void FocusOnEntity(const map::MapEntityPtr&) override {}
  void FocusOnLocation(library::Point2D, bool) override {}
  void FocusOnPlayerBase() override {}
  void SelectByMapEntity(const map::MapEntityPtr&) override {}
  void SelectByArmyID(int64_t, library::Point2D) override {}
  void SelectByMapCell(library::Point2D) override {}
  void SubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  void UnsubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  // Each call makes a new unfinished task and keeps it in pending, replacing the one before. A
  // test that completes pending thus answers the latest request, and pending stays null as long as
  // nobody has asked.
  std::shared_ptr<library::ITask<library::Point2D>> RetrievePlayerBaseLocation(bool) override {
    pending = runner->CreateDummyTask<library::Point2D>();
    return pending;
  }
  // Always false, so the location can be learned from this manager only through the task.
  bool HasPlayerBaseLocation() const override { return false; }
  std::shared_ptr<library::ITaskRunner> runner;
  std::shared_ptr<library::IDummyTask<library::Point2D>> pending;
};

// The realm's relic cities: map ids 3 ("fort", active, at 100, 200) and 4 ("keep", inactive, at
// 300, 50); the service also lists map id 77, which the map table lacks.
class RealmCities final : public IRelicCityManager {
 public:
  explicit RealmCities(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  // Answers at once with the asked cities, each at its reference id's cell.
  std::shared_ptr<library::ITask<std::vector<RelicCityServerCityDataProto>>> GetRelicCities(
      const std::vector<RelicCityId>& pIds) override {
    std::vector<RelicCityServerCityDataProto> out;
    // Echoes the ids it is given, in the order given, without checking that a city is known.
    for (const RelicCityId& id : pIds) {
      RelicCityServerCityDataProto city;
      city.id.emplace();
      city.id->referenceId = id.ReferenceId;
      city.id->realmId = id.RealmId;
      city.location.emplace();
      // The cell reported here is made from the reference id, so city 3 answers (3, 3) while its
      // map record says (100, 200). The difference lets the tests tell which of the two sources
      // the window used.
      city.location->x = id.ReferenceId;
      city.location->y = id.ReferenceId;
      out.push_back(city);
    }
    auto task = runner->CreateDummyTask<std::vector<RelicCityServerCityDataProto>>();
    // The task is finished before it is returned, so a caller never sees it waiting.
    task->Set(out);
    return task;
  }
  std::vector<RelicCityId> GetAllActiveCities(int32_t pRealm) override {
    // The realm is noted before answering, so the test can check afterwards which realm was asked
    // for.
    realms.push_back(pRealm);
    // The id without a map record comes first, so a reader that gave up at the first unknown city
    // would miss city 3.
    return {{77, pRealm}, {3, pRealm}};
  }
  // Unlike the active list, this call does not note the realm. The realms list therefore holds the
  // active queries, including those that come through GetAllCitiesInState.
  std::vector<RelicCityId> GetAllInactiveCities(int32_t pRealm) override { return {{4, pRealm}}; }
  std::vector<RelicCityId> GetAllCitiesInState(int32_t pRealm, bool pActive) override {
    return pActive ? GetAllActiveCities(pRealm) : GetAllInactiveCities(pRealm);
  }
  std::vector<int32_t> realms;
  std::shared_ptr<library::ITaskRunner> runner;
};

// Game data with two relic cities, their map records and their display packages. Other tables are
// left to NullGameData. The tables are encoded and handed to the same Create calls that take
// encoded tables, so the tests also run through the decoding.
class RelicTables final : public testing::NullGameData {
 public:
  // The order matters: the city table is created first, the map records are appended to it, and
  // only then is it stored as the shared const table.
  RelicTables() {
    data::RelicCityGameDataStorage cities;
    data::DisplayPackageDataStorage packages;
    for (const char* name : {"fort", "keep"}) {
      data::RelicCityData row;
      row.Reference = name;
      // The id is the hash of the name, and the same id keys the city row and its display package
      // below. Were the two keys to differ, a city would be found without its texts.
      row.Id = StringUtil::GetStringHash(name);
      cities.relicCityById.emplace(row.Id, row);
      data::DisplayPackageData package;
      package.contents.insert_or_assign("LocNameReference", std::string("LOC_") + name);
      packages.relicCityPackages.insert_or_assign(row.Id, package);
    }
    auto relic = RelicCityGameData::Create(codec::EncodeTable(cities));
    data::RelicCityMapDataStorage map;
    // The outer key and the first argument are both the map id, 3, while "fort" ties the record to
    // the city row made in the loop. Map id 77 gets no record on purpose.
    map.relicCityById.emplace(3, data::RelicCityMapData::FromReference(3, "fort", {100, 200}, {{100, 200}}));
    map.relicCityById.emplace(4, data::RelicCityMapData::FromReference(4, "keep", {300, 50}, {{300, 50}}));
    // The table is handled through a pointer to const, and appending changes it, hence the cast.
    // It is done here, before anybody else holds the table.
    std::const_pointer_cast<RelicCityGameData>(relic)->AppendMapData(codec::EncodeTable(map));
    relicTable = relic;
    packageTable = DisplayPackageGameData::Create(codec::EncodeTable(packages));
  }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relicTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }

 private:
  std::shared_ptr<const RelicCityGameData> relicTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
};

// Sets up the map window's scene and services on top of the window fixture. Tests add what they
// need in the container or the data center and then call Open.
class TerritoryMapUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // Both scenes have to be registered before a window of theirs is opened. The transition scene
    // gets the empty window, since the tests look at its data and not at its picture.
    TerritoryMapUI::RegisterScene();
    engine::SceneManager::RegisterScene(TransitionUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(TransitionUIData::SCENE_NAME)->AddComponent<StubWindow>();
    });
    container.BindInstance<map::IMapManager>(mapManager);
    container.BindInstance<library::IGameContextManager>(contexts);
    // The local player has id 7. The ally test relies on this number when it adds a member 7 and
    // expects that member to be left out.
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(7));
  }

  // Switches to the map, opens a new territory map window on the map's stack, lets it settle and
  // returns the top window there. The result can be null, so callers check it before use. Calling
  // it again opens another window with its own state.
  TerritoryMapUI* Open() {
    windows->ViewMap();
    windows->MapStack()->OpenWindow(std::make_shared<TerritoryMapUIData>());
    Settle();
    return Top<TerritoryMapUI>("HUD", windows->MapStack());
  }
  // Reads one key from a context. A null context or a key that is not found leaves the value null,
  // so callers can check for a cleared key with IsNull.
  static library::Value Get(UIModelContextBase* pContext, const std::string& pKey) {
    library::Value value;
    if (pContext != nullptr) pContext->SearchWithKey(pKey, value, false);
    return value;
  }
  // The default picture is flat, its corners at the hit box's corners (-512, -384) and (512, 384),
  // for a realm of 768 x 768: map coordinates (x, y) lie at this point of the hit box.
  static engine::Vector2 OnPicture(float pX, float pY) { return {-512.0F + pX * 1024.0F / 768.0F, -384.0F + pY}; }
  // Finds a child by its path below the window, or returns null when there is none, so a missing
  // part shows up as a failed check and not as a crash.
  static engine::GameObject* Part(TerritoryMapUI* pWindow, const std::string& pPath) {
    engine::Transform* found = pWindow->transform()->Find(pPath);
    return found != nullptr ? found->gameObject() : nullptr;
  }
  // Compares local positions within 0.01, because the 1024 / 768 stretch in x gives values that
  // floats cannot hold exactly. The assertion on null leaves only this helper, and the calling
  // test carries on.
  static void ExpectAt(engine::GameObject* pMarker, engine::Vector2 pLocal, const std::string& pWhat) {
    ASSERT_NE(pMarker, nullptr) << pWhat;
    EXPECT_NEAR(pMarker->transform()->localPosition().x, pLocal.x, 0.01F) << pWhat;
    EXPECT_NEAR(pMarker->transform()->localPosition().y, pLocal.y, 0.01F) << pWhat;
  }
  // Unboxes a cell. A null value or one of another type becomes (-99, -99), a cell no test
  // expects, so the comparison fails with a readable value in place of a null access.
  static library::Point2D Cell(const library::Value& pValue) {
    const auto* cell = pValue.Unbox<library::Point2D>();
    return cell != nullptr ? *cell : library::Point2D{-99, -99};
  }
  // Sends one member into the alliance record through its receiving method. Only the id, the cell
  // and the rank vary, and the name is built from the id, so member 9 is called "member9".
  void Member(AllianceSharedDataInternal& pAlliance, int64_t pId, library::Point2D pCell, int32_t pRank) {
    pAlliance.ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(pId, "member" + std::to_string(pId), 0, pCell, 1, 0, 0, 0, 0, pRank, false));
  }

  // The initializer uses h, which belongs to the base fixture. Base classes are constructed before
  // the members of a derived class, so the task runner can be read here.
  std::shared_ptr<BaseLocation> mapManager = std::make_shared<BaseLocation>(h.taskRunner);
  std::shared_ptr<testing::NamedContexts> contexts = std::make_shared<testing::NamedContexts>();
};

// Checks the window in two steps, before and after the base location arrives, by leaving the
// location task open at first.
TEST_F(TerritoryMapUITest, TheMarkersShowTheBaseOnceKnownAndTheWonderInTheMiddle) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  // The middle of a 768 x 768 realm is 768 / 2 = 384 in both directions. This marker needs no
  // answer from the map manager.
  EXPECT_EQ(Cell(Get(window->centralWonderContext.Get(), "Location")), (library::Point2D{384, 384}));
  EXPECT_NE(Get(window->centralWonderContext.Get(), "ModelLocation").Unbox<engine::Vector3>(), nullptr);
  EXPECT_TRUE(Get(window->myBaseContext.Get(), "Location").IsNull()) << "cleared until the location is known";
  // A task exists only if the window asked for the base location, so this also proves the request
  // was made on opening.
  ASSERT_NE(mapManager->pending, nullptr);
  // Completing the task is what delivers the location. The frames after it give the window time to
  // take the answer and move the marker.
  mapManager->pending->Set(library::Point2D{10, 12});
  Settle(2);
  EXPECT_EQ(Cell(Get(window->myBaseContext.Get(), "Location")), (library::Point2D{10, 12}));
  // The markers stand on the picture where their cells are.
  ExpectAt(Part(window, "MapRoot/Hitbox/MyBase"), OnPicture(10.0F, 12.0F), "base marker");
  // For (384, 384) the helper gives x = -512 + 384 x 1024 / 768 = 0 and y = -384 + 384 = 0, the
  // middle of the hit box. The base at (10, 12) lies near a corner, at about (-498.67, -372).
  ExpectAt(Part(window, "MapRoot/Hitbox/CentralWonder"), OnPicture(384.0F, 384.0F), "wonder marker");
  ASSERT_NE(Get(window->context.Get(), "ActiveRelicCities").AsList(), nullptr);
  // The pointer is checked before the list is read on the next line, and it also tells an empty
  // list from a key that was never set.
  ASSERT_NE(Get(window->context.Get(), "Allies").AsList(), nullptr);
  EXPECT_TRUE(Get(window->context.Get(), "Allies").AsList()->empty()) << "no alliance: an empty list";
}

// The realm's relic cities from the relic city service, each list in the service's order, with
// the cell of the city's map record, its place on the picture, its state and its row's package.
TEST_F(TerritoryMapUITest, TheRelicCitiesOfTheRealmAreListedByStateAtTheirMapRecordsCells) {
  // The service, the tables and the player's record are all in place before the window opens,
  // since no step after opening announces them.
  auto cities = std::make_shared<RealmCities>(h.taskRunner);
  container.BindInstance<IRelicCityManager>(cities);
  container.BindInstance<IGameData>(std::make_shared<RelicTables>());
  auto player = std::make_shared<map::MapPlayerSharedDataInternal>();
  // A realm number that occurs nowhere else in this test, so finding 6 in the recorded queries
  // shows that it came from the player's record.
  player->playerCurrentRealm = 6;
  h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Checks one published list holding one city. An assertion that fails in here leaves only the
  // lambda, so the second list is still checked after a failure in the first.
  const auto check = [&](const char* pKey, library::Point2D pCell, const char* pState, const char* pName) {
    const auto list = Get(window->context.Get(), pKey).AsList();
    ASSERT_NE(list, nullptr) << pKey;
    // For the active list the service named 77 and 3. Only 3 has a map record, so one entry
    // remains.
    ASSERT_EQ(list->size(), 1U) << pKey << ": a city without a map record is left out";
    const auto& city = *(*list)[0].AsDictionary();
    EXPECT_EQ(Cell(city.at("Location")), pCell) << pKey;
    const auto* at = city.at("ModelLocation").Unbox<engine::Vector3>();
    ASSERT_NE(at, nullptr) << pKey;
    // The expected place comes from the window's own coordinate map, so this checks that list and
    // picture agree with each other. The fixed numbers are checked on the markers further down.
    const engine::Vector3 expected = window->TerritoryCoordMap->GetPositionFor(pCell, true);
    EXPECT_FLOAT_EQ(at->x, expected.x) << pKey;
    EXPECT_FLOAT_EQ(at->y, expected.y) << pKey;
    EXPECT_EQ(city.at("RelicActiveState"), library::Value(pState)) << pKey;
    // The display texts come from the package stored under the city row's id, so a right name also
    // shows that map record, row and package were joined correctly.
    const data::DisplayPackageTexts* display = data::DisplayPackageData::TextsOf(city.at("Display"));
    ASSERT_NE(display, nullptr) << pKey;
    EXPECT_EQ(display->at("LocNameReference"), std::optional<std::string>(pName)) << pKey;
  };
  check("ActiveRelicCities", {100, 200}, "Active", "LOC_fort");
  check("InactiveRelicCities", {300, 50}, "Inactive", "LOC_keep");
  // Now the drawn markers, not the published data. The container objects carry the same names as
  // the context keys, so one string serves for both.
  for (const auto& [list, cell] : {std::pair{"ActiveRelicCities", library::Point2D{100, 200}},
                                   std::pair{"InactiveRelicCities", library::Point2D{300, 50}}}) {
    engine::GameObject* markers = Part(window, std::string("MapRoot/Hitbox/") + list);
    ASSERT_NE(markers, nullptr) << list;
    const auto shown = vyk::testing::UIProbe::ShownChildren(*markers->transform());
    // The size is asserted before shown[0] is used, since indexing an empty vector is undefined.
    ASSERT_EQ(shown.size(), 1U) << list;
    // Cell (100, 200) should be drawn at about (-378.67, -184) and cell (300, 50) at (-112, -334).
    // The cells (3, 3) and (4, 4) from the service's answer would land far from there.
    ExpectAt(shown[0], OnPicture(static_cast<float>(cell.x), static_cast<float>(cell.y)), list);
    // The marker names its city and looks active or inactive.
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*shown[0]->transform(), std::string(TerritoryMapUI::CITY_NAME_NAME) + "/Text"),
              std::string(list) == "ActiveRelicCities" ? "LOC_fort" : "LOC_keep")
        << list;
    // The expected string includes the trailing space, and the whole string is compared, so a
    // marker that showed both states at once would fail.
    EXPECT_EQ(vyk::testing::UIProbe::ShownStates(*shown[0]->transform(), TerritoryMapUI::RELIC_STATE_NAME),
              std::string(list) == "ActiveRelicCities" ? "Active " : "Inactive ")
        << list;
  }
  // The window's lists and its relic city panels all ask for the player's realm.
  ASSERT_FALSE(cities->realms.empty());
  // The check just before that the list is not empty is needed, because this loop would pass
  // without a single query.
  for (int32_t realm : cities->realms) EXPECT_EQ(realm, 6) << "asked for the player's realm";
}

// The alliance record is created after the window is open, so the allies can only appear if the
// window follows the record and does not just read it once.
TEST_F(TerritoryMapUITest, AlliesSkipThePlayerAndUnplacedMembersAndFollowTheAlliance) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto alliance = std::make_shared<AllianceSharedDataInternal>();
  auto info = std::make_shared<AllianceInfo>();
  info->AllianceId = 55;
  alliance->ReceiveMyAllianceInfo(info);
  // The four members cover the cases: the player's own id, a cell of (-1, -1), an ordinary cell,
  // and a cell with x = 0. The last one shows that a coordinate of 0 counts as placed.
  Member(*alliance, 7, {1, 1}, 5);     // the player
  Member(*alliance, 8, {-1, -1}, 1);   // no base on the map
  Member(*alliance, 9, {20, 30}, 5);
  Member(*alliance, 10, {0, 40}, 2);
  h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
  // Read right after the record is created, with no frame in between, so the list must be
  // published as part of that call.
  const auto allies = Get(window->context.Get(), "Allies").AsList();
  ASSERT_NE(allies, nullptr);
  ASSERT_EQ(allies->size(), 2U);
  const auto& first = *(*allies)[0].AsDictionary();
  // The id is compared as a 64-bit value, the type in which member ids are passed.
  EXPECT_EQ(first.at("Id"), library::Value(int64_t{9}));
  EXPECT_EQ(first.at("Name"), library::Value("member9"));
  EXPECT_EQ(first.at("State"), library::Value("???"));
  EXPECT_EQ(Cell(first.at("Location")), (library::Point2D{20, 30}));
  EXPECT_EQ(Cell((*(*allies)[1].AsDictionary()).at("Location")), (library::Point2D{0, 40}));
  // The data was already there, but the marker objects need frames to be built from it.
  Settle(2);
  engine::GameObject* markers = Part(window, "MapRoot/Hitbox/Allies");
  ASSERT_NE(markers, nullptr);
  const auto shown = vyk::testing::UIProbe::ShownChildren(*markers->transform());
  ASSERT_EQ(shown.size(), 2U) << "one marker per listed ally";
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*shown[0]->transform(), "Name"), "member9");
  // Markers come in the order of the list. (20, 30) is drawn at about (-485.33, -354) and (0, 40)
  // at (-512, -344), on the picture's edge.
  ExpectAt(shown[0], OnPicture(20.0F, 30.0F), "first ally");
  ExpectAt(shown[1], OnPicture(0.0F, 40.0F), "second ally");
}

// An ally's marker shows the member's name as they wrote it: never the game's text of a text id
// it is spelled like, and none of its mark-up or links live.
TEST_F(TerritoryMapUITest, AnAllysMarkerShowsTheNameAsWrittenWithNothingOfItLive) {
  // Held in a local for the whole test, so it is still in place when the labels are compared at
  // the end.
  const vyk::testing::WrittenNameTexts texts;
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto alliance = std::make_shared<AllianceSharedDataInternal>();
  auto info = std::make_shared<AllianceInfo>();
  info->AllianceId = 55;
  alliance->ReceiveMyAllianceInfo(info);
  const auto cases = vyk::testing::PlayerWrittenTexts();
  // Ids start at 20, clear of the local player's 7, and the cells run from (10, 30) to the right,
  // so no case is dropped as the player or as unplaced.
  for (size_t i = 0; i < cases.size(); ++i) {
    alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(
        20 + static_cast<int64_t>(i), cases[i].written, 0, library::Point2D{10 + static_cast<int32_t>(i), 30}, 1, 0, 0, 0, 0, 5, false));
  }
  h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
  Settle(4);
  engine::GameObject* markers = Part(window, "MapRoot/Hitbox/Allies");
  ASSERT_NE(markers, nullptr);
  const auto shown = vyk::testing::UIProbe::ShownChildren(*markers->transform());
  // Marker i is matched with case i below, so the counts have to agree first. With fewer markers
  // the loop would read past the end.
  ASSERT_EQ(shown.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    engine::Transform* name = shown[i]->transform()->Find("Name");
    ASSERT_NE(name, nullptr) << cases[i].what;
    // The text component itself is passed on, not just its string, so that the helper can judge
    // how the name is shown.
    EXPECT_TRUE(vyk::testing::ShowsAsWritten(name->gameObject()->GetComponent<engine::Text>(), cases[i].written)) << cases[i].what;
  }
}

TEST_F(TerritoryMapUITest, PinchesStayBetweenOneAndTheMaximumAndTapsMarkTruncatedCells) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Factor and maximum are set by hand so that the expected scales do not depend on the window's
  // defaults.
  window->ZoomFactor = 2.0F;
  window->ZoomMax = 3.0F;
  // A pinch inwards from scale 1 must not go below 1, where the picture would no longer fill its
  // frame size.
  window->OnPinch(-1.0F);
  EXPECT_EQ(window->CurrentScale(), 1.0F);
  // From scale 1, a pinch of 0.25 with factor 2 adds 0.5 and gives 1.5. That value is exact in
  // binary, so a plain equality check works.
  window->OnPinch(0.25F);
  EXPECT_EQ(window->MapRoot->localScale().x, 1.5F);
  EXPECT_EQ(window->MapRoot->localScale().z, 1.5F);
  // Far more than is needed to pass 3 from 1.5, so the result must be the maximum itself.
  window->OnPinch(10.0F);
  EXPECT_EQ(window->CurrentScale(), 3.0F);

  // The knife art's control draws a variant.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), TerritoryMapUI::KNIFE_BUTTON_NAME));
  // The press draws at random, so either variant is right here. The table below checks the split
  // with fixed draws.
  const library::Value drawn = Get(window->context.Get(), "KnifeVariant");
  EXPECT_TRUE(drawn == library::Value("0") || drawn == library::Value("1")) << drawn.ToString();

  struct Case {
    float draw;
    const char* variant;
  };
  // The border lies at 0.5, which already belongs to variant "1". A draw of exactly 1.0 is
  // included because it must still give "1" and not a variant past the last.
  for (const Case& c : {Case{0.0F, "0"}, Case{0.49F, "0"}, Case{0.5F, "1"}, Case{1.0F, "1"}}) {
    window->SetKnifeFromDraw(c.draw);
    EXPECT_EQ(Get(window->context.Get(), "KnifeVariant"), library::Value(c.variant)) << c.draw;
  }
}

// The same control acts in two ways, depending on the current context. On the map it sends a
// camera notification; from the base it opens a transition that carries the cell along.
TEST_F(TerritoryMapUITest, GoingToTheMarkOnTheMapMovesTheCameraAndFromTheBaseTransitions) {
  int moves = 0;
  library::Point2D movedTo;
  // The listener writes into locals by reference. The counter is what tells one move from none or
  // several, since movedTo alone would look the same after a repeat.
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D p) {
                       ++moves;
                       movedTo = p;
                     }));
  // The context is named before the window is opened and the control pressed, so the control finds
  // the player on the map.
  contexts->current = "MapContext";
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  engine::GameObject* hitbox = Part(window, "MapRoot/Hitbox");
  ASSERT_NE(hitbox, nullptr);
  // The tap goes through the screen point, like a player's finger, and not straight to a handler.
  // (5.5, 6.5) is the middle of cell (5, 6), which keeps small errors in the conversion from
  // changing the cell.
  vyk::testing::UIProbe::TapAt(vyk::testing::UIProbe::ScreenPoint(*hitbox, OnPicture(5.5F, 6.5F)));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), TerritoryMapUI::GO_TO_BUTTON_NAME));
  Settle();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(movedTo, (library::Point2D{5, 6}));
  // Passes when Open returns a window, which shows that the map can be opened again after going
  // somewhere.
  EXPECT_EQ(Open() == nullptr, false) << "reopened";

  contexts->current = "MainBaseContext";
  // A new window is opened and deliberately not tapped. Its mark must be the starting cell (0, 0),
  // not the (5, 6) left from the window before.
  window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), TerritoryMapUI::GO_TO_BUTTON_NAME));
  Settle();
  // Still 1 from the first half: coming from the base, the camera is not told to move by this
  // notification.
  EXPECT_EQ(moves, 1);
  bool transition = false;
  // The transition sits on the system stack, not on the map's stack, so the search goes through
  // the layers there.
  for (const LayerData& layer : windows->SystemStack()->GetStackLayers()) {
    for (const auto& shown : layer.windows) {
      // An entry may hold no window, and other windows carry other data. Both cases end up as a
      // null pointer and are skipped.
      const auto data = shown.Get() != nullptr ? std::dynamic_pointer_cast<TransitionUIData>(shown.Get()->WindowData()) : nullptr;
      if (data) {
        transition = true;
        EXPECT_EQ(data->Transition(), TransitionContext::Map);
        EXPECT_EQ(data->AfterTransitionTarget(), TransitionTarget::Location);
        EXPECT_EQ(data->MapPoint(), (library::Point2D{0, 0})) << "no tap yet: cell (0, 0)";
        EXPECT_FALSE(data->CloseUISToHud());
      }
    }
  }
  // Without this flag the test would pass when no transition had been opened, because the checks
  // inside the loop would never run.
  EXPECT_TRUE(transition);
}

// A player's tap on the picture marks the cell under it (truncated) and moves the crosshair there;
// the go-to control then moves the map camera to that cell.
TEST_F(TerritoryMapUITest, ATapOnThePictureMarksItsCellAndTheGoToControlGoesThere) {
  // Counter and cell are kept outside the loop, so the number of moves over all cases can be
  // checked at the end.
  int moves = 0;
  library::Point2D movedTo;
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D p) {
                       ++moves;
                       movedTo = p;
                     }));
  contexts->current = "MapContext";
  struct Case {
    float x, y;
    library::Point2D cell;
  };
  // The fractions are picked so that rounding would fail: 12.9 would become 13, and 767.5 would
  // become 768, which is outside the realm. Truncation gives 12 and 767. The values 0.5 and 767.5
  // also test two edges of the picture.
  const Case cases[] = {{12.9F, 40.2F, {12, 40}}, {7.5F, 9.5F, {7, 9}}, {767.5F, 0.5F, {767, 0}}, {384.2F, 700.9F, {384, 700}}};
  for (const Case& c : cases) {
    // A new window for each case, so no mark is carried over from the previous tap.
    TerritoryMapUI* window = Open();
    ASSERT_NE(window, nullptr);
    engine::GameObject* hitbox = Part(window, "MapRoot/Hitbox");
    ASSERT_NE(hitbox, nullptr);
    const engine::Vector2 at = OnPicture(c.x, c.y);
    // The tap must land on the hit box itself. If a marker lying on the picture took it, the cell
    // would not be marked.
    EXPECT_EQ(vyk::testing::UIProbe::TapAt(vyk::testing::UIProbe::ScreenPoint(*hitbox, at)), hitbox) << c.x << "," << c.y;
    // The crosshair stands at the tapped point, not at the corner of the truncated cell. For
    // (12.9, 40.2) that is about (-494.8, -343.8).
    ExpectAt(Part(window, "MapRoot/Hitbox/Crosshair"), at, "crosshair");
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), TerritoryMapUI::GO_TO_BUTTON_NAME));
    Settle();
    EXPECT_EQ(movedTo, c.cell) << c.x << "," << c.y;
  }
  // Four cases and one press in each, so one notification per press.
  EXPECT_EQ(moves, 4);
}

// The realm's relic cities panel: the cities the service lists, one row each, the show-more
// control hidden once every city is listed; the refresh control rebuilds the published list.
TEST_F(TerritoryMapUITest, TheRelicCitiesPanelListsTheRealmsCitiesAndItsRefreshRepublishes) {
  container.BindInstance<IRelicCityManager>(std::make_shared<RealmCities>(h.taskRunner));
  container.BindInstance<IGameData>(std::make_shared<RelicTables>());
  // Called after the city service and the tables are bound, so the game systems start with them in
  // place. The reset at the end of the test is its counterpart.
  UIModelContextBase::InitializeGameSystems();
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(4);
  library::ValueDictionaryPtr published;
  // Both halves matter: the key has to be found, and the dictionary it yields must not be null, as
  // it is read right below.
  ASSERT_TRUE(window->context->SearchWithKey(TerritoryMapUI::RELIC_CITIES_KEY, published, false) && published);
  // The total counts 77 as well as 3. The map's own lists leave out 77 because it has no map
  // record, but this panel counts what the service names as active.
  EXPECT_EQ(published->at("totalCitiesOwned").ToInt32(), 2) << "the realm's two active cities, no alliance";
  // The service answers with a finished task, so loading must be over by now.
  EXPECT_EQ(published->at("loading"), library::Value(false));
  engine::GameObject* rows = Part(window, std::string(TerritoryMapUI::RELIC_CITIES_PANEL_NAME) + "/Cities");
  ASSERT_NE(rows, nullptr);
  // Two rows, in line with the total above. Nothing remains to be fetched, which is why the
  // show-more control is expected to be hidden.
  EXPECT_EQ(vyk::testing::UIProbe::ShownChildren(*rows->transform()).size(), 2U);
  engine::GameObject* more =
      Part(window, std::string(TerritoryMapUI::RELIC_CITIES_PANEL_NAME) + "/" + TerritoryMapUI::RELIC_CITIES_MORE_NAME);
  ASSERT_NE(more, nullptr);
  EXPECT_FALSE(more->activeSelf()) << "everything is listed";

  // The published value is removed first. Finding it again after the press then proves that the
  // refresh put it there.
  window->context->ClearValue(TerritoryMapUI::RELIC_CITIES_KEY);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(
      *window->gameObject(), std::string(TerritoryMapUI::RELIC_CITIES_PANEL_NAME) + "/" + TerritoryMapUI::RELIC_CITIES_REFRESH_NAME));
  // Drops the old dictionary too. Otherwise the pointer from the first search would still be set,
  // and the check below could not tell old from new.
  published.reset();
  ASSERT_TRUE(window->context->SearchWithKey(TerritoryMapUI::RELIC_CITIES_KEY, published, false) && published);
  EXPECT_EQ(published->at("totalCitiesOwned").ToInt32(), 2);
  // Undoes the set-up of the game systems made earlier in this test, since they are reached
  // through static calls and not through the fixture.
  UIModelContextBase::ResetGameSystems();
}

}  // namespace
}  // namespace vyk::quillon::gametest
