// The world map service against the local server over TCP: the start-up job and the base cell,
// the view-area tracker's rules, the map view requests and their answers (also out of order),
// the staggered scene-object loads, teleports and realm transfers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/flow/BasicContext.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "assets/loaders/CameraSharedData.h"
#include "core/NotificationCenter.h"
#include "map/model/EntityDataWrappers.h"
#include "map/model/MapContext.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapManager.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapStaticTerrain.h"
#include "map/model/MapRelicCity.h"
#include "data/core/GameUtil.h"
#include "platform/di/Container.h"
#include "ui/game/CoverContextUI.h"
#include "base/ambience/scenery/IComponentEnabler.h"
#include "base/scene/BaseCameraNotifications.h"
#include "map/model/MapNotifications.h"
#include "map/scene/MapGridMapper.h"
#include "net/messages/MarchesMessages.h"
#include "tests/app/NullGameData.h"
#include "tests/map/MapTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/MapWorldScript.h"

namespace vyk::quillon::map {
namespace {

namespace rec = network::servermessages::protobuf;

// A camera whose view rectangle and target the test sets.
class TestCamera final : public IMapCameraController {
 public:
  // The code these tests drive reads the view through the two getters below, so no engine camera
  // is needed behind them.
  engine::Camera* MainCamera() const override { return nullptr; }
  engine::Rect GetViewArea() const override { return view; }
  engine::Vector3 GetViewTarget() const override { return target; }
  // Records each asked-for point, and leaves the view where it is unless followsFocus is set, so a
  // test can tell a request to move from an arrival. The view is centred on the point, with the
  // world's z as the rectangle's y: a 10 x 10 view told to focus on (384, 0, 384) becomes (379,
  // 379, 10, 10).
  void FocusOnPoint(engine::Vector3 pPoint) override {
    focused.push_back(pPoint);
    if (followsFocus) view = {pPoint.x - view.width / 2, pPoint.z - view.height / 2, view.width, view.height};
  }
  bool followsFocus = false;  // a jump to a point moves the view there at once
  engine::Rect view{};
  engine::Vector3 target{};
  std::vector<engine::Vector3> focused;
};

// ---- view-area tracking ---------------------------------------------------------------------

struct TrackerFixture {
  // Builds a tracker over the test's own camera and logs both of its events. The two factors work
  // as a pair: 1.6 enlarges the view into the area that is handed out and recorded, 1.2 enlarges
  // it for the test whether that recorded area still covers it. For a view 10 wide that is 16
  // against 12, which leaves 2 units of slack on either side before the area is out of date.
  TrackerFixture() {
    mapper = engine::GameObject::Create("grid")->AddComponent<MapGridMapper>();
    tracker = std::make_unique<MapSectionAreaController>(mapper, &camera, 1.6F, 1.2F);
    tracker->ViewAreaChanged.Subscribe(
        decltype(tracker->ViewAreaChanged)::SimpleDelegate([this](const library::Rectangle& r) { views.push_back(r); }));
    tracker->DownloadAreaChanged.Subscribe(decltype(tracker->DownloadAreaChanged)::SimpleDelegate(
        [this](const library::Rectangle& r) { downloads.push_back(r); }));
  }
  // The tracker keeps this camera's address. Members are destroyed in reverse order of
  // declaration, so the camera must stay above the tracker to outlive it.
  TestCamera camera;
  // A plain pointer to a component of an engine object, not owned here. The tests declare the
  // engine before the fixture, so the engine is still there while the fixture is torn down.
  MapGridMapper* mapper = nullptr;
  std::unique_ptr<MapSectionAreaController> tracker;
  std::vector<library::Rectangle> views;
  std::vector<library::Rectangle> downloads;
};

// With no earlier frame to compare with, the first update counts as still. That is why the
// download event comes at once and not only after a second frame.
TEST(MapSectionAreaControllerTest, FirstStillFrameRaisesBothEventsWithTheSameArea) {
  engine::Engine engine;
  TrackerFixture f;
  f.camera.view = {100, 200, 10, 10};
  f.tracker->Update();
  ASSERT_EQ(f.views.size(), 1u);
  ASSERT_EQ(f.downloads.size(), 1u);
  // 10 x 10 about (105, 205) enlarged 1.6 times: (97, 197) to (113, 213), cells 97..113.
  EXPECT_EQ(f.views[0].TopLeft, library::Point2D(97, 197));
  // Both end cells belong to the area, so the size is 113 - 97 + 1 = 17 and not the 16 units of
  // the enlarged view.
  EXPECT_EQ(f.views[0].Size(), library::Point2D(17, 17));
  EXPECT_EQ(f.downloads[0].TopLeft, f.views[0].TopLeft);
  EXPECT_EQ(f.downloads[0].Size(), f.views[0].Size());
}

// ForceUpdate hands out the current area at once but records it only as the scenery view: the
// next still frame downloads again and leaves the scenery alone.
TEST(MapSectionAreaControllerTest, ForceUpdateRecordsOnlyTheSceneryView) {
  engine::Engine engine;
  TrackerFixture f;
  f.camera.view = {100, 200, 10, 10};
  // Reading the current area works before any update and raises nothing: after ForceUpdate below,
  // each log still holds exactly one entry.
  EXPECT_EQ(f.tracker->CurrentArea().TopLeft, library::Point2D(97, 197));
  EXPECT_EQ(f.tracker->CurrentArea().Size(), library::Point2D(17, 17));
  f.tracker->ForceUpdate();
  ASSERT_EQ(f.views.size(), 1u);
  ASSERT_EQ(f.downloads.size(), 1u);
  EXPECT_EQ(f.views[0].TopLeft, library::Point2D(97, 197));
  EXPECT_EQ(f.views[0].Size(), library::Point2D(17, 17));
  EXPECT_EQ(f.downloads[0].TopLeft, f.views[0].TopLeft);
  EXPECT_EQ(f.downloads[0].Size(), f.views[0].Size());
  f.tracker->Update();
  EXPECT_EQ(f.views.size(), 1u) << "the forced view is the recorded scenery view";
  ASSERT_EQ(f.downloads.size(), 2u) << "the download view was not recorded";
  EXPECT_EQ(f.downloads[1].TopLeft, library::Point2D(97, 197));
  // The update before this one has recorded the download area, so the same view now lies inside
  // both recorded areas and neither event is due.
  f.tracker->Update();
  EXPECT_EQ(f.downloads.size(), 2u);
}

TEST(MapSectionAreaControllerTest, APanningCameraRefreshesTheSceneryButDownloadsOnlyOnceItStops) {
  engine::Engine engine;
  TrackerFixture f;
  f.camera.view = {100, 100, 10, 10};
  f.tracker->Update();
  // A step of 0.2 gives a squared movement of 0.04, above the threshold of 0.025, so each of the
  // 40 frames counts as moving. The position is computed from i and not added up, which keeps
  // rounding errors from piling up along the pan.
  for (int i = 1; i <= 40; ++i) {
    f.camera.view.x = 100 + 0.2F * static_cast<float>(i);
    f.tracker->Update();
  }
  // 8 units of pan: the 1.2-times view leaves the 1.6-times area every 2 units.
  EXPECT_GT(f.views.size(), 2u);
  EXPECT_EQ(f.downloads.size(), 1u) << "no download while moving 0.2 per frame";
  // The step of 0.1 squares to 0.01, so this frame is still. The recorded download area spans x
  // from 97 to 113, while the view now runs from 108.1 to 118.1 and its 1.2-times form reaches
  // 119.1, so the download that the pan held back is due.
  f.camera.view.x += 0.1F;  // slower than sqrt(0.025) per frame
  f.tracker->Update();
  EXPECT_EQ(f.downloads.size(), 2u);
}

// Pins the comparison with the threshold to "less than": a squared movement equal to the threshold
// still counts as moving and holds the download back.
TEST(MapSectionAreaControllerTest, MovementThresholdIsStrict) {
  struct Case {
    float step;
    size_t downloads;
  };
  // A point-sized view, so the centre moves by exactly the step: in single precision
  // 0.15811388f squared is exactly 0.025f, which is not below the threshold.
  for (const Case c : {Case{0.15811388F, 1u}, Case{0.15F, 2u}}) {
    engine::Engine engine;
    TrackerFixture f;
    // The far start makes the later positions lie well outside the first recorded area. Whether a
    // second download comes then depends on the movement test alone.
    f.camera.view = {-20, 0, 0, 0};
    f.tracker->Update();  // first frame: still, downloads
    // Stopping at exactly 0 lets the next movement be step minus 0, which is exact. From another
    // position the subtraction could round, and the boundary case would no longer hit the
    // threshold.
    f.camera.view.x = 0;  // a jump: moving
    f.tracker->Update();
    // A step of 0.15 squares to 0.0225, below 0.025: still, so a second download follows. The
    // other case lands on the threshold itself, and the count stays at the first frame's one.
    f.camera.view.x = c.step;
    f.tracker->Update();
    EXPECT_EQ(f.downloads.size(), c.downloads) << "step " << c.step;
  }
}

// Movement is judged by the centre of the view and not by its size. Both views here are centred on
// (105, 105), since 100 + 5 and 98 + 7 agree, so the zooming frame counts as still and the
// download need not wait for a further frame.
TEST(MapSectionAreaControllerTest, ZoomingOutAboutAFixedCentreRaisesBothEventsInOneFrame) {
  engine::Engine engine;
  TrackerFixture f;
  f.camera.view = {100, 100, 10, 10};
  f.tracker->Update();
  f.camera.view = {98, 98, 14, 14};  // same centre; 1.2 x 14 = 16.8 > 16
  f.tracker->Update();
  EXPECT_EQ(f.views.size(), 2u);
  EXPECT_EQ(f.downloads.size(), 2u);
}

// Checks the two static helpers alone, without a camera or an engine. As upper edges do not belong
// to a rectangle, a rectangle does not contain itself, and an empty one contains nothing, not even
// another empty one at the same place.
TEST(MapSectionAreaControllerTest, RectangleContainmentExcludesTheUpperEdges) {
  const engine::Rect outer{0, 0, 10, 10};
  EXPECT_TRUE(MapSectionAreaController::RectContainsRect(outer, {0, 0, 9.5F, 9.5F}));
  EXPECT_FALSE(MapSectionAreaController::RectContainsRect(outer, {0, 0, 10, 10})) << "max corner on the edge";
  EXPECT_FALSE(MapSectionAreaController::RectContainsRect({0, 0, 0, 0}, {0, 0, 0, 0}));
  // The enlargement keeps the centre. Here the centre is (25, 32.5) and the size grows from 30 x
  // 25 to 48 x 40, so the corner moves to 25 - 24 = 1 and 32.5 - 20 = 12.5.
  const engine::Rect grown = MapSectionAreaController::GetExpandedViewArea({10, 20, 30, 25}, 1.6F);
  EXPECT_FLOAT_EQ(grown.x, 1);
  EXPECT_FLOAT_EQ(grown.y, 12.5F);
  EXPECT_FLOAT_EQ(grown.width, 48);
  EXPECT_FLOAT_EQ(grown.height, 40);
}

// ---- the manager against the local server ---------------------------------------------------

// The map asset service with a scene whose camera and grid mapper the test holds.
class SceneAssetManager final : public IMapAssetManager {
 public:
  // The scene is handed the address of this object's own camera. Anything that reaches the camera
  // through the scene therefore needs this asset service to stay alive.
  SceneAssetManager() {
    root = engine::GameObject::Create("map");
    scene = root->AddComponent<MapSceneSpecifier>();
    scene->cameraController = &camera;
    scene->gridMapper = root->AddComponent<MapGridMapper>();
  }
  // Clearing withScene makes the service answer as if the map had no scene, although the scene
  // object itself still exists.
  MapSceneSpecifier* SceneSpecifier() const override { return withScene ? scene : nullptr; }
  void ActivateScene() override {}
  void DeactivateScene() override {}
  // A null task, the default, means there are no graphics to wait for; a map context still
  // completes its start with it. A test that needs another outcome puts its own task here before
  // the start.
  std::shared_ptr<library::ITask<void>> LoadMapGraphics() override { return graphics; }
  // Answers inside the call, with or without a template: null tells the caller that there is none.
  // The object loads further down differ, as they give no answer at all unless deliverObjects is
  // set.
  void LoadTeleportPlacement(Callback pCallback) override {
    pCallback(withTeleportTemplate ? engine::GameObject::Create("map_teleport_draggable_template") : nullptr);
  }
  // Every load is written down as a kind followed by its parameters, for example "base 3" for a
  // level 3 base. The text holds no entity id, so two bases of the same level leave two equal
  // entries.
  void LoadBase(int32_t pLevel, Callback pCallback) override { Load("base " + std::to_string(pLevel), pCallback); }
  void LoadMarching(Callback pCallback) override { Load("march", pCallback); }
  void LoadStationary(Callback pCallback) override { Load("stationary", pCallback); }
  void LoadNeutralArmyCamp(int32_t pLevel, int32_t pType, int32_t pVariation, Callback pCallback) override {
    Load("camp " + std::to_string(pLevel) + " " + std::to_string(pType) + " " + std::to_string(pVariation), pCallback);
  }
  void LoadResource(int32_t pType, int32_t pLevel, Callback pCallback) override {
    Load("resource " + std::to_string(pType) + " " + std::to_string(pLevel), pCallback);
  }
  // Records the load; with deliverObjects, answers at once with a new object named after it.
  void Load(const std::string& pWhat, const Callback& pCallback) {
    // The record is written before the callback runs, so code reacting to the delivered object
    // already finds its load in the list. The object carries the same text as its name, which lets
    // the nameplate test see which load an object came from.
    loads.push_back(pWhat);
    if (deliverObjects && pCallback) pCallback(engine::GameObject::Create(pWhat));
  }
  // This load and the two after it drop the callback and leave no trace in loads. The lists and
  // counts checked by the tests are therefore not disturbed by terrain, decorations or relic
  // cities.
  void LoadStaticTerrain(const data::StaticTerrainData&, Callback) override {}
  void LoadDecoration(const data::DecorationData&, DidLoadAndInstantiateObjectAtPoint) override {}
  void LoadRelicCity(const data::RelicCityMapData&, Callback) override {}
  // Only notes the object and does not destroy it, so a returned object can still be compared by
  // address afterwards.
  void ReturnAsset(engine::GameObject* pObject) override { returned.push_back(pObject); }
  std::vector<engine::GameObject*> returned;

  TestCamera camera;
  engine::GameObject* root = nullptr;
  MapSceneSpecifier* scene = nullptr;
  bool withScene = true;
  bool withTeleportTemplate = false;
  bool deliverObjects = false;
  std::shared_ptr<library::ITask<void>> graphics;
  std::vector<std::string> loads;
};

// Builds a fresh copy on every call, so a test may edit its world without touching the one the
// server script was given. The tests rely on bases 100, 101 and 102, a resource field 200 at (3,
// 3) and the camp added here.
rec::MapViewData World() {
  rec::MapViewData world = maptest::LoopbackWorld();
  rec::RaiderCampEntityData camp;
  // The leading values are the entity id and its cell: camp 300 at (3, 5).
  camp.Basic = rec::GeneralEntityData{300, 3, 5, {}};
  camp.Level = 7;
  camp.ArmyTypeId = 2;
  world.NeutralArmyCamps.push_back(camp);
  return world;
}

constexpr int64_t LOCAL_USER = 1;

class MapManagerTest : public ::testing::Test {
 protected:
  // Wires the manager to the scripted server. The order counts: the user's state and the script
  // are in place before the connection opens, and the user is published before the manager is
  // made. The user starts without a base, so a test that needs one has to force a spawn.
  MapManagerTest() : script(World()) {
    script.SetUser(LOCAL_USER, std::nullopt);
    script.Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(LOCAL_USER);
    // The null arguments are services these tests do without. The map itself is not set up yet;
    // this takes a call to StartMap, and tests that only feed the entity tables or select cells
    // leave it out.
    manager = std::make_shared<MapManager>(harness.connection, harness.dataCenter, notifications, assets, nullptr,
                                           nullptr, harness.taskRunner, nullptr, harness.mainLoop);
    // A fixed seed makes the staggered load delays the same from run to run. The tests still sort
    // the loads before comparing them, so they do not depend on the order this seed gives.
    manager->SeedLoadDelays(7);
    players = harness.dataCenter->GetDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY);
    entities = harness.dataCenter->GetDataContainer<MapSharedData>(MapSharedData::KEY);
    // Counts how often the entity record tells its listeners, not how many entities changed. A
    // test that cares about the number sets it back to zero after the start-up.
    entities->SubscribeOnDataChanged(decltype(entities)::element_type::Callback(
        [this](const std::shared_ptr<MapSharedData>&) { ++entityNotifications; }));
  }
  // The destructor's body runs before any member is destroyed, so the manager is shut down while
  // the connection, the notification centre and the assets it uses are still there.
  ~MapManagerTest() override { manager->Dispose(); }

  // Runs the set-up as a routine on the main loop and steps frames until the manager reports
  // itself ready. It may be called again after ResetManager. A failed assertion here leaves only
  // this helper, and the calling test goes on.
  void StartMap() {
    harness.mainLoop->StartRoutine(manager->SetupManager());
    ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  }
  std::vector<int64_t> Ids() {
    std::vector<int64_t> ids;
    // Ids are given in the table's own order. Several tests compare them unsorted, so a change in
    // that order shows up here.
    for (const auto& slot : manager->ServerAuthorativeSectionDataController().MapEntityData()) ids.push_back(slot.id.Id);
    return ids;
  }
  // Shows the area [left, right) x [top, bottom) to a still camera for one frame.
  void Look(float pLeft, float pTop, float pWidth, float pHeight) {
    // One call is one manager step. The tracker compares views between steps, so the same
    // arguments given twice in a row make the second step a still one.
    assets->camera.view = {pLeft, pTop, pWidth, pHeight};
    manager->Update();
  }

  playertest::TempFolder folder;
  // Takes its path from the folder, and members further down take its connection, heartbeat and
  // data centre as they are initialised. Initialisation follows the order of declaration, so this
  // order must be kept.
  playertest::LoopbackHarness harness{folder.path};
  localserver::MapWorldScript script;
  std::shared_ptr<library::NotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<SceneAssetManager> assets = std::make_shared<SceneAssetManager>();
  std::shared_ptr<MapManager> manager;
  std::shared_ptr<library::DataContainer<MapPlayerSharedData>> players;
  std::shared_ptr<library::DataContainer<MapSharedData>> entities;
  int entityNotifications = 0;
};

// Walks the base cell from unknown to known. Start-up only asks and must not cause a spawn, so the
// user without a base keeps the (-1, -1) that stands for no location.
TEST_F(MapManagerTest, StartupAsksForTheBaseWithoutSpawningAndKeepsMinusOne) {
  StartMap();
  const auto asked = harness.protocol.Received("GetMapBaseForUserNetRequest");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["forceSpawn"], false);
  EXPECT_EQ(asked[0]["userId"], LOCAL_USER);
  EXPECT_EQ(manager->BaseLocationSource(), "server");
  // The server has answered by now, as the source shows, but an answer of (-1, -1) does not count
  // as having a location.
  EXPECT_FALSE(manager->HasPlayerBaseLocation());
  // Not forcing: the stored (-1, -1) comes back at once, no request.
  auto again = manager->RetrievePlayerBaseLocation(false);
  ASSERT_TRUE(again->IsFinished());
  EXPECT_EQ(again->Result(), library::Point2D(-1, -1));
  EXPECT_EQ(harness.protocol.Received("GetMapBaseForUserNetRequest").size(), 1u);
  // Forcing a spawn: the server places the base and the record and army listeners learn it.
  std::vector<library::Point2D> moved;
  // Added after start-up, so the list holds moves caused by the forced spawn and nothing earlier.
  manager->AddBaseMovedListener(army::IPlayerBaseLocation::MovedListener([&](library::Point2D c) { moved.push_back(c); }));
  auto spawned = manager->RetrievePlayerBaseLocation(true);
  ASSERT_TRUE(harness.Finish(spawned));
  EXPECT_EQ(harness.protocol.Received("GetMapBaseForUserNetRequest").back()["forceSpawn"], true);
  EXPECT_EQ(spawned->Result(), library::Point2D(384, 384));
  EXPECT_EQ(players->Data()->GetPlayerBaseCell(), library::Point2D(384, 384));
  EXPECT_EQ(players->Data()->GetPlayerCurrentRealm(), 4);
  EXPECT_EQ(moved, (std::vector<library::Point2D>{{384, 384}}));
  // A known cell answers at once even when forcing.
  auto known = manager->RetrievePlayerBaseLocation(true);
  EXPECT_TRUE(known->IsFinished());
  // One question came from start-up and one from the forced spawn. The last call was answered from
  // the stored cell and added none.
  EXPECT_EQ(harness.protocol.Received("GetMapBaseForUserNetRequest").size(), 2u);
}

// Without a scene the set-up stops before it asks the server anything. Two frames are run by hand
// because there is no event to wait for when nothing is meant to happen.
TEST_F(MapManagerTest, WithoutAMapSceneTheManagerStaysUninitialized) {
  assets->withScene = false;
  harness.mainLoop->StartRoutine(manager->SetupManager());
  harness.Frame();
  harness.Frame();
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_TRUE(harness.protocol.Received("GetMapBaseForUserNetRequest").empty());
}

// A rectangle is given by its top left cell and its size, while the request carries corners. The
// bottom right is 10 + 30 = 40 and 20 + 25 = 45, so the last cells inside the area are 39 and 44.
TEST_F(MapManagerTest, TheRequestedAreaRunsToTheFirstCellOutside) {
  auto request = std::dynamic_pointer_cast<network::servermessages::MapForViewNetRequest>(
      MapManager::MakeMapViewRequest(library::Rectangle({10, 20}, {30, 25})));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->TopLeft.x, 10);
  EXPECT_EQ(request->TopLeft.y, 20);
  EXPECT_EQ(request->BottomRight.x, 40);
  EXPECT_EQ(request->BottomRight.y, 45);
}

TEST_F(MapManagerTest, AStillCameraDownloadsItsAreaAndLoadsEachEntityAfterItsDelay) {
  StartMap();
  Look(2, 2, 10, 5);  // 1.6 times: (-1, 0.5) to (15, 8.5): cells -2..15, 0..8
  ASSERT_TRUE(harness.WaitForRequests(1, "MapForViewNetRequest"));
  const auto sent = harness.protocol.Received("MapForViewNetRequest")[0];
  EXPECT_EQ(sent["topLeft"]["x"], -2);
  EXPECT_EQ(sent["topLeft"]["y"], 0);
  // The request names the first cell outside the area, one past the last cells 15 and 8. Sending
  // 15 and 8 here would lose a column and a row.
  EXPECT_EQ(sent["bottomRight"]["x"], 16);
  EXPECT_EQ(sent["bottomRight"]["y"], 9);
  // The manager is stepped inside the condition, once for each check, while the harness brings the
  // answer in. Base 102 lies outside the requested cells, which is why four entities arrive and
  // not five.
  ASSERT_TRUE(harness.RunUntil([&] { manager->Update(); return Ids().size() == 4; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 200, 300}));
  ASSERT_TRUE(harness.RunUntil([&] { return assets->loads.size() == 4; }));
  // Each entity waits for its own delay, so the loads do not come in the order of the table and
  // are sorted first.
  std::sort(assets->loads.begin(), assets->loads.end());
  EXPECT_EQ(assets->loads, (std::vector<std::string>{"base 3", "base 3", "camp 7 2 196613", "resource 0 0"}));
}

// The load of a new entity is only scheduled when the entity enters the table. By the time the
// delay ends the entity may be gone, and then nothing may be loaded, as no entity would be left to
// own the object.
TEST_F(MapManagerTest, AnEntityRemovedBeforeItsDelayGetsNoLoad) {
  StartMap();
  rec::MapViewData one;
  one.KingdomId = 4;
  one.ResourceBuildings.push_back(World().ResourceBuildings[0]);
  auto view = std::make_shared<rec::MapViewData>(one);
  auto wrappers = BuildMapViewWrappers(view, {});
  // No frame runs between adding and deleting, so no delay can end in between and the outcome does
  // not hang on timing.
  manager->ServerAuthorativeSectionDataController().UpdateSection(wrappers, MapViewUpdateType::AddEntity);
  manager->ServerAuthorativeSectionDataController().UpdateSection(wrappers, MapViewUpdateType::DeleteEntity);
  for (int i = 0; i < 10; ++i) harness.Frame();  // 1 s: every delay is over
  EXPECT_TRUE(assets->loads.empty());
}

// Taken off the server's table, an entity gives its scene object back to the map's assets, except a
// relic city: the relic city records look after its object.
TEST_F(MapManagerTest, ARemovedEntityGivesItsObjectBackUnlessItIsARelicCity) {
  // A wrapper around an entity that exists already. It lets the test put a relic city straight
  // into the server's table without a server record to build it from.
  struct Holding final : IEntityDataWrapper {
    explicit Holding(std::shared_ptr<GenericMapEntity> pEntity) : entity(std::move(pEntity)) {}
    MapEntityId EntityId() const override { return entity->Id(); }
    std::shared_ptr<GenericMapEntity> GetEntity() override { return entity; }
    std::shared_ptr<GenericMapEntity> entity;
  };
  StartMap();
  rec::MapViewData one;
  one.KingdomId = 4;
  one.ResourceBuildings.push_back(World().ResourceBuildings[0]);
  EntityWrapperList list = BuildMapViewWrappers(std::make_shared<rec::MapViewData>(one), {});
  auto city = std::make_shared<MapRelicCity>(7001, 4, std::nullopt, library::Point2D{30, 30}, nullptr);
  list.push_back(std::make_unique<Holding>(city));
  auto& table = manager->ServerAuthorativeSectionDataController();
  // The same list serves for adding and deleting, so both updates speak of the same entity ids.
  table.UpdateSection(list, MapViewUpdateType::AddEntity);
  std::vector<MapEntityPtr> stored;
  // Keeps a reference to each entity, so the objects can be attached after the loop over the table
  // has ended.
  for (const auto& slot : table.MapEntityData()) stored.push_back(slot.entity);
  ASSERT_EQ(stored.size(), 2u);
  engine::GameObject* cityObject = nullptr;
  engine::GameObject* fieldObject = nullptr;
  for (const auto& entity : stored) {
    engine::GameObject* object = engine::GameObject::Create(entity->Id().ToString());
    // Objects are attached by hand because no asset service was passed to the wrappers. They come
    // from the test, so the comparison below can be made by address.
    std::dynamic_pointer_cast<GenericMapEntity>(entity)->SetSceneObject(object, nullptr);
    (entity->Id().Type == MapEntityType::RelicCity ? cityObject : fieldObject) = object;
  }
  ASSERT_NE(cityObject, nullptr);
  ASSERT_NE(fieldObject, nullptr);
  table.UpdateSection(list, MapViewUpdateType::DeleteEntity);
  EXPECT_EQ(assets->returned, std::vector<engine::GameObject*>{fieldObject});
  // Nothing gave this object back when the city left the table, so the test destroys it itself.
  engine::DestroyImmediate(cityObject);
}

// Each loaded object of a kind with a nameplate gets one opened over it (bases, resource fields,
// camps; marches have none); an update that brings another object (a new base level) opens one
// over the new object, and an update that keeps the object opens none.
TEST_F(MapManagerTest, LoadedObjectsGetTheirNameplatesAndANewObjectGetsItAgain) {
  // Notes the name of the object and the id of the entity for each opened nameplate. The object's
  // name tells which load produced it, so an old and a new object of the same entity can be told
  // apart.
  struct Nameplates final : IMapNameplates {
    void OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<IMapEntity> pEntity) override {
      opened.emplace_back(pHost->name(), pEntity->Id().Id);
      // The entity must already hold the new object when its nameplate is opened. Opening first
      // and storing afterwards would fail here.
      EXPECT_EQ(pHost, pEntity->SceneObject());
    }
    bool NotifyNameplateOfDisappearance(engine::GameObject*) override { return false; }
    std::vector<std::pair<std::string, int64_t>> opened;
  };
  auto nameplates = std::make_shared<Nameplates>();
  // The nameplates and the delivery of objects are set before the map starts, so no load can
  // finish unseen.
  manager->SetNameplates(nameplates);
  assets->deliverObjects = true;
  StartMap();
  rec::MapViewData view = World();
  rec::MarchingArmyEntityData march;
  // The march is entity 400 at (4, 4) on its way to (9, 9). It gets an object like the others but
  // no nameplate, and so shows that a loaded object alone does not open one.
  march.Basic = rec::GeneralEntityData{400, 4, 4, {}};
  march.ArmyId = 400;
  march.DestinationX = 9;
  march.DestinationY = 9;
  view.MarchingArmies.push_back(march);
  MapViewWrapperServices services;
  services.assetManager = assets;
  // Builds new wrappers from the given view for each call. This time they carry the asset service,
  // which an updated entity needs to fetch another object.
  auto section = [&](const rec::MapViewData& pView, MapViewUpdateType pType) {
    manager->ServerAuthorativeSectionDataController().UpdateSection(
        BuildMapViewWrappers(std::make_shared<rec::MapViewData>(pView), services), pType);
  };
  section(view, MapViewUpdateType::FullView);
  // Six loads are three bases, the camp, the resource field and the march. Five nameplates are
  // expected from them, since the march has none.
  ASSERT_TRUE(harness.RunUntil([&] { return assets->loads.size() == 6; }));
  auto sorted = nameplates->opened;
  std::sort(sorted.begin(), sorted.end());
  using Opened = std::vector<std::pair<std::string, int64_t>>;
  EXPECT_EQ(sorted, (Opened{{"base 3", 100}, {"base 3", 101}, {"base 3", 102}, {"camp 7 2 196613", 300},
                            {"resource 0 0", 200}}));
  nameplates->opened.clear();
  rec::MapViewData update;
  // The update must name the same realm as the full view, so the value is copied from it.
  update.KingdomId = view.KingdomId;
  update.BaseBuildings.push_back(view.BaseBuildings[0]);
  update.BaseBuildings[0].BaseLevel = 4;  // another template
  update.BaseBuildings.push_back(view.BaseBuildings[1]);
  update.BaseBuildings[1].PlayerName = "renamed";  // the same object
  section(update, MapViewUpdateType::UpdateEntity);
  // Checked without running a frame in between. The staggered delay applies to entities that enter
  // the table; an update that changes the template loads its object within the call.
  EXPECT_EQ(nameplates->opened, (Opened{{"base 4", 100}}));
}

// Two rules of the sequencing are tested together: an answer overtaken by the answer to a newer
// request is dropped, and listeners hear of changes on the manager's next step and not once for
// each answer.
TEST_F(MapManagerTest, TwoAnswersBetweenFramesGiveOneNotificationAndAStaleAnswerIsDropped) {
  StartMap();
  entityNotifications = 0;
  // Makes the server hold back its next answer, which belongs to the first small area. The answer
  // to the later request then arrives before it.
  script.delayNextReply = true;
  Look(2, 2, 4, 4);      // the old, small area: answered late
  Look(100, 100, 4, 4);  // a jump: moving, no download
  Look(2, 2, 30, 5);     // back: still moving
  // The step before moved the centre from (102, 102) to (17, 4.5) and counted as moving. Repeating
  // the view gives a movement of zero, and the view, now 30 wide, no longer fits the small
  // recorded area, so a second request goes out.
  Look(2, 2, 30, 5);     // still, bigger: downloads
  ASSERT_TRUE(harness.WaitForRequests(2, "MapForViewNetRequest"));
  // Waits for the drop itself. Checking the ids earlier would prove nothing, as the late answer
  // might not have come yet.
  ASSERT_TRUE(harness.RunUntil([&] { return manager->ViewSequencer().StaleDropped() == 1; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 102, 200, 300})) << "the old area's view was dropped";
  EXPECT_EQ(entityNotifications, 0) << "notified by the next step only";
  // One step passes the gathered changes on once. The step after it has nothing new to tell and
  // stays silent.
  manager->Update();
  EXPECT_EQ(entityNotifications, 1);
  manager->Update();
  EXPECT_EQ(entityNotifications, 1);
}

// The number is cast to the enumeration, so a value outside it really reaches the client over the
// connection. The pushed view holds all the entities of the world, so treating the unknown type as
// any of the known ones that add would fill the table.
TEST_F(MapManagerTest, AnUpdateTypeOutsideTheKnownOnesChangesNothing) {
  StartMap();
  rec::MapViewData pushed = World();
  script.QueuePush(localserver::ScriptedAction::Raw(localserver::MapWorldScript::Push(
      static_cast<rec::MapViewUpdateType>(7), pushed)));
  Look(500, 500, 4, 4);  // an empty area; the push follows its answer
  ASSERT_TRUE(harness.WaitForRequests(1, "MapForViewNetRequest"));
  // Nothing signals an ignored push, so a few frames are run to let it arrive before the table is
  // checked.
  for (int i = 0; i < 5; ++i) harness.Frame();
  EXPECT_TRUE(Ids().empty());
}

// Separates the client's own teleport from one the server makes. Both move the stored cell and
// tell the local listeners, but only the server's move raises the random teleport key and pans the
// camera, since the player did not choose the place.
TEST_F(MapManagerTest, OwnAndPushedTeleportsMoveTheBaseOnlyThePushPans) {
  StartMap();
  int teleported = 0;
  int random = 0;
  std::vector<int64_t> teleports;
  manager->SubscribeOnLocalPlayerDidTeleport(IMapManager::TeleportDelegate([&] { ++teleported; }));
  notifications->AddListener(MapNotifications::MAP_RANDOM_TELEPORTATION, library::NotifyDelegate<>([&] { ++random; }));
  notifications->AddListener(MapNotifications::MAP_TELEPORT,
                             library::NotifyDelegate<int64_t>([&](int64_t pUser) { teleports.push_back(pUser); }));
  struct Case {
    library::Point2D cell;
    bool free;
  };
  // Own request: a free cell moves the base; a cell under a base gets an error and changes nothing.
  size_t asked = 0;
  // The second cell, (1, 5), is where base 100 stands, so the server refuses it. The loop keeps
  // the order: the refused request must leave the cell set by the first one.
  for (const Case c : {Case{{50, 60}, true}, Case{{1, 5}, false}}) {
    // The arguments are the realm, the cell and the id of the item paid with, which appears in the
    // request as costItemId.
    notifications->Notify(MapNotifications::MAP_TELEPORT_TO_POSITION, 4, c.cell, 900);
    // The harness counts requests from the start of the test, so the number to wait for grows with
    // each case.
    ++asked;
    ASSERT_TRUE(harness.WaitForRequests(asked, "TeleportPlayerBaseNetRequest"));
    if (c.free) {
      ASSERT_TRUE(harness.RunUntil([&] { return teleported == 1; }));
    } else {
      // A refusal changes nothing that could be waited for, so a few frames give the error time to
      // arrive.
      for (int i = 0; i < 5; ++i) harness.Frame();
    }
  }
  const auto sent = harness.protocol.Received("TeleportPlayerBaseNetRequest");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["costItemId"], 900);
  EXPECT_EQ(players->Data()->GetPlayerBaseCell(), library::Point2D(50, 60));
  EXPECT_EQ(teleported, 1);
  EXPECT_EQ(random, 0);
  // The player picked the place on the map, so the camera is left alone after the accepted
  // teleport.
  EXPECT_TRUE(assets->camera.focused.empty());
  // The server moves the base on its own, and another player teleports.
  const auto push = [](int64_t pUser, int32_t pX, int32_t pY) {
    return localserver::ScriptedAction::Push({{"$type", "VYK.Quillon.Network.ServerMessages.TeleportPlayerBaseNetResponse, VYK.Quillon.ServerMessages"},
                                              {"realmId", 4}, {"x", pX}, {"y", pY}, {"userId", pUser}});
  };
  // Queued pushes go out after the server has answered a request. The look at a far, empty area
  // further down makes that request.
  script.QueuePush(push(LOCAL_USER, 70, 80));
  script.QueuePush(push(55, 10, 10));
  Look(600, 600, 4, 4);
  // Three notices are one for the own request, one for the server's move of the local player and
  // one for player 55. The refused request added none.
  ASSERT_TRUE(harness.RunUntil([&] { return teleports.size() == 3; }));
  EXPECT_EQ(players->Data()->GetPlayerBaseCell(), library::Point2D(70, 80));
  EXPECT_EQ(teleported, 2);
  // The push about player 55 raises neither the local listeners nor the random key: teleported
  // stays at 2 and random at 1.
  EXPECT_EQ(random, 1);
  ASSERT_EQ(assets->camera.focused.size(), 1u);
  // The camera goes to the middle of the cell, half a unit in from its corner: 70 + 0.5 and 80 +
  // 0.5.
  EXPECT_FLOAT_EQ(assets->camera.focused[0].x, 70.5F);
  EXPECT_FLOAT_EQ(assets->camera.focused[0].z, 80.5F);
  EXPECT_EQ(teleports, (std::vector<int64_t>{LOCAL_USER, LOCAL_USER, 55}));
}

// The same message type can be an answer or a push. If the push handling also took answers, one
// spawn would move the base twice, so the lists of moves are compared whole.
TEST_F(MapManagerTest, ABasePushMovesTheBaseAndAReplyMovesItOnlyThroughItsRequest) {
  StartMap();
  std::vector<library::Point2D> moved;
  manager->AddBaseMovedListener(army::IPlayerBaseLocation::MovedListener([&](library::Point2D c) { moved.push_back(c); }));
  // The answer to the client's own question moves the base once, through the request's task.
  auto spawned = manager->RetrievePlayerBaseLocation(true);
  ASSERT_TRUE(harness.Finish(spawned));
  // A second move for the same answer would arrive in these frames and show up in the list.
  for (int i = 0; i < 3; ++i) harness.Frame();
  EXPECT_EQ(moved, (std::vector<library::Point2D>{{384, 384}}));
  // The server relocates the base on its own: the push (id -1) moves it.
  script.MoveBase(120, 130);
  // A look at a new area sends a request, and the queued push follows its answer.
  Look(620, 620, 4, 4);
  ASSERT_TRUE(harness.RunUntil([&] { return moved.size() == 2; }));
  for (int i = 0; i < 3; ++i) harness.Frame();
  EXPECT_EQ(moved, (std::vector<library::Point2D>{{384, 384}, {120, 130}}));
  EXPECT_EQ(players->Data()->GetPlayerBaseCell(), library::Point2D(120, 130));
  EXPECT_TRUE(manager->HasPlayerBaseLocation());
  // Known now: asking again sends nothing and answers the pushed cell.
  auto known = manager->RetrievePlayerBaseLocation(true);
  ASSERT_TRUE(known->IsFinished());
  EXPECT_EQ(known->Result(), library::Point2D(120, 130));
  // The two questions are the one from start-up and the forced one. The push stored its cell like
  // an answer does, so the last call had no need to ask.
  EXPECT_EQ(harness.protocol.Received("GetMapBaseForUserNetRequest").size(), 2u);
}

// Guards against listeners left behind by a reset. The map is started three times in all; if a
// reset kept its old subscriptions, one push would be handled several times and the counters below
// would be too high.
TEST_F(MapManagerTest, ARealmTransferIsHandledOnceAfterResets) {
  // Counts how often the contents are filled, so that a repeated handling of the same transfer can
  // be seen.
  struct CountingMiniChat final : IMiniChatContents {
    void InitMiniChatContents() override { ++refills; }
    int refills = 0;
  };
  auto miniChat = std::make_shared<CountingMiniChat>();
  manager->SetMiniChat(miniChat);
  StartMap();
  for (int i = 0; i < 2; ++i) {
    manager->ResetManager();
    EXPECT_FALSE(manager->IsInitialized());
    manager->Update();  // does nothing
    StartMap();
  }
  // Counting begins after the last start, so changes made by the repeated set-ups are left out.
  int changes = 0;
  players->SubscribeOnDataChanged(decltype(players)::element_type::Callback(
      [&](const std::shared_ptr<MapPlayerSharedData>&) { ++changes; }));
  script.QueuePush(localserver::ScriptedAction::Push(
      {{"$type", "VYK.Quillon.Network.ServerMessages.TransferRealmNetResponse, VYK.Quillon.ServerMessages"},
       {"realmId", 9}, {"x", 11}, {"y", 12}, {"userId", LOCAL_USER}}));
  Look(650, 650, 4, 4);
  ASSERT_TRUE(harness.RunUntil([&] { return players->Data()->GetPlayerCurrentRealm() == 9; }));
  // Further frames after the first handling give a second one the chance to show itself in the
  // counters.
  for (int i = 0; i < 3; ++i) harness.Frame();
  EXPECT_EQ(players->Data()->GetPlayerBaseCell(), library::Point2D(11, 12));
  EXPECT_EQ(changes, 2) << "the cell, then the realm: one handling";
  EXPECT_EQ(miniChat->refills, 1) << "the mini chat reloads once, for the new realm";
}

}  // namespace
}  // namespace vyk::quillon::map

namespace vyk::quillon::map {
namespace {

// ---- entity location callbacks --------------------------------------------------------------

TEST(EntityLocationCallbackControllerTest, CallsTheFirstRegisteredCellOfTheFootprintInColumnOrder) {
  // The controller is tested alone, without a manager: callbacks are registered by cell and called
  // for an entity whose footprint covers that cell.
  EntityLocationCallbackController controller;
  std::vector<std::string> calls;
  // Makes a callback that writes down its name. The name is kept as a pointer, which is fine
  // because the callers pass string literals, and these last for the whole program.
  const auto callback = [&](const char* pName) {
    return IMapManager::EntityCallback([&calls, pName](MapEntityPtr) { calls.push_back(pName); });
  };
  const auto first = callback("first");
  const auto second = callback("second");
  controller.RegisterForEntityAddedAtLocation({5, 6}, first);
  controller.RegisterForEntityAddedAtLocation({5, 6}, second);
  // This cell is covered by the big entity too, but comes after (5, 6) in the walk. Its callback
  // must stay silent, which shows that the walk ends at the first cell with a registration.
  controller.RegisterForEntityAddedAtLocation({6, 5}, callback("other"));
  // A 2 x 2 entity at (5, 5) covers (5, 5), (5, 6), (6, 5), (6, 6): x outer, so (5, 6) comes first.
  auto entity = std::make_shared<maptest::TestEntity>(MapEntityId{1, MapEntityType::PlayerBase}, library::Point2D(5, 5));
  // Overrides the footprint to 2 x 2, since the order of the walk cannot be seen on an entity of a
  // single cell.
  struct Sized final : GenericMapEntity {
    Sized() : GenericMapEntity(MapEntityId{1, MapEntityType::PlayerBase}, {5, 5}, 0) {}
    library::Point2D Size() const override { return {2, 2}; }
  };
  auto big = std::make_shared<Sized>();
  controller.InvokeCallbacksForEntity(big);
  // All callbacks of the cell that was found run, in the order they were registered.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // Removes one callback by passing the same object that was registered and leaves the other one
  // on the cell. The call after it also shows that being called does not use a registration up.
  controller.UnregisterForEntityAddedAtLocation({5, 6}, first);
  calls.clear();
  controller.InvokeCallbacksForEntity(big);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  // A pass over placed pieces serves the cells that have one and drops every registration.
  calls.clear();
  // The callback "second" on (5, 6) is not called, as no piece is reported for that cell, and yet
  // its registration goes too.
  controller.InvokeCallbacksForPlacedStaticTerrains(
      [&](library::Point2D pCell) { return pCell == library::Point2D(6, 5) ? MapEntityPtr(entity) : nullptr; });
  EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
  EXPECT_EQ(controller.RegisteredCells(), 0u);
  // A callback that waits again from inside the pass is dropped with the rest.
  controller.RegisterForEntityAddedAtLocation({6, 5}, IMapManager::EntityCallback([&](MapEntityPtr) {
    // The nested registration is for a cell without a piece, so it would survive if the pass
    // removed only the cells it had served. It also changes the registrations while they are being
    // walked, which the pass must withstand.
    controller.RegisterForEntityAddedAtLocation({7, 7}, callback("again"));
  }));
  controller.InvokeCallbacksForPlacedStaticTerrains(
      [&](library::Point2D pCell) { return pCell == library::Point2D(6, 5) ? MapEntityPtr(entity) : nullptr; });
  EXPECT_EQ(controller.RegisteredCells(), 0u);
}

// ---- selection ------------------------------------------------------------------------------

TEST_F(MapManagerTest, SelectingTogglesAndTheGroundIsSelectedWhereNothingStands) {
  // All three selection keys write into one list, so the order between different keys can be
  // checked and not just the number of calls.
  std::vector<std::string> raised;
  notifications->AddListener(MapNotifications::MAP_SELECT_ENTITY, library::NotifyDelegate<MapEntityPtr>([&](MapEntityPtr e) {
                               raised.push_back(e ? "entity " + std::to_string(e->Id().Id) : "entity none");
                             }));
  notifications->AddListener(MapNotifications::MAP_SELECT_GROUND, library::NotifyDelegate<>([&] { raised.push_back("ground"); }));
  notifications->AddListener(MapNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { raised.push_back("reset"); }));
  auto selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  rec::MapViewData one;
  one.KingdomId = 4;
  one.ResourceBuildings.push_back(World().ResourceBuildings[0]);  // (3, 3)
  manager->ServerAuthorativeSectionDataController().UpdateSection(
      BuildMapViewWrappers(std::make_shared<rec::MapViewData>(one), {}), MapViewUpdateType::AddEntity);
  // The table update above may raise keys of its own; the list starts empty so that it shows only
  // the picks below.
  raised.clear();

  manager->SelectByMapCell({7, 7});
  EXPECT_TRUE(selection->IsGroundTileSelected({7, 7}));
  manager->SelectByMapCell({7, 7});  // again: ends the selection
  EXPECT_FALSE(selection->HasSelection());
  manager->SelectByMapCell({3, 3});
  ASSERT_NE(selection->SelectedEntity(), nullptr);
  EXPECT_EQ(selection->SelectedEntity()->Id().Id, 200);
  manager->SelectByMapEntity(selection->SelectedEntity());  // the same entity: deselects
  // Three picks that select or end a selection in turn. Ending one raises two keys, first the
  // entity key with no entity and then the reset, and this holds for a ground cell as well as for
  // an entity.
  EXPECT_EQ(raised, (std::vector<std::string>{"ground", "entity none", "reset", "entity 200", "entity none", "reset"}));
  // With select false an empty cell changes nothing.
  raised.clear();
  manager->FocusOnLocation({9, 9}, false);
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(selection->HasSelection());
}

// Away from the map a batch drops the pending army: its march arriving later selects nothing. With
// nothing selected the drop raises none of the map's selection keys (the base's menus hear them).
TEST_F(MapManagerTest, AwayFromTheMapABatchDropsThePendingArmyWithoutRaisingTheMapsKeys) {
  // States the precondition: no context has been pushed in this test, so the map is not the
  // current one.
  ASSERT_FALSE(GameUtil::IsMapContext());
  auto selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  const auto add = [&](rec::MapViewData pView) {
    pView.KingdomId = 4;
    manager->ServerAuthorativeSectionDataController().UpdateSection(
        BuildMapViewWrappers(std::make_shared<rec::MapViewData>(pView), {}), MapViewUpdateType::AddEntity);
  };
  // The army has no march in the table yet, so its id is kept as pending until a batch brings the
  // march.
  manager->SelectByArmyID(555, {20, 21});
  int resets = 0;
  int selects = 0;
  // The listeners are added after the army was asked for, so the counters show what the batch
  // raises and nothing from the call before it.
  notifications->AddListener(MapNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { ++resets; }));
  notifications->AddListener(MapNotifications::MAP_SELECT_ENTITY,
                             library::NotifyDelegate<MapEntityPtr>([&](MapEntityPtr) { ++selects; }));
  rec::MapViewData arriving;
  rec::MarchingArmyEntityData march;
  march.Basic = rec::GeneralEntityData{900, 20, 21, {}};
  march.ArmyId = 555;
  march.DestinationX = 30;
  march.DestinationY = 30;
  arriving.MarchingArmies.push_back(march);
  // The batch holds exactly the march that was waited for. If dropping the pending army came after
  // the search for it, the march would be selected here.
  add(arriving);
  EXPECT_FALSE(selection->HasSelection()) << "the pending army was selected away from the map";
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(selects, 0);
}

// The table's reactions to a selected entity leaving it, with the map context current.
class MapSelectionReactionTest : public MapManagerTest {
 protected:
  // Makes the map the current context, because the table's reactions to a selection differ off the
  // map. GameUtil finds the context manager through the container, so it has to be bound and set
  // before the context is pushed, and the push takes frames to complete.
  void SetUp() override {
    container.BindInstance<library::IGameContextManager>(contexts);
    library::GameContainer::SetDiContainer(&container);
    contexts->PushContext(std::make_shared<library::BasicContext>(std::string(GameUtil::MAP_CONTEXT)));
    ASSERT_TRUE(harness.RunUntil([&] { return contexts->IsIdle() && GameUtil::IsMapContext(); }));
    selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  }
  // The container is reached through a global pointer but belongs to this fixture. It is cleared
  // here so that later tests do not reach a destroyed object.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  // Takes the view by value, as it fills in the realm before building the wrappers.
  void Apply(rec::MapViewData pView, MapViewUpdateType pType) {
    pView.KingdomId = 4;
    manager->ServerAuthorativeSectionDataController().UpdateSection(
        BuildMapViewWrappers(std::make_shared<rec::MapViewData>(pView), {}), pType);
  }
  // The march is built afresh on each call from its entity id. Deleting with a second copy works
  // because the table matches by id, and the stored entity keeps its own state, such as the mark
  // for return.
  static rec::MapViewData March(int64_t pEntityId, library::Point2D pDestination) {
    rec::MapViewData view;
    rec::MarchingArmyEntityData march;
    march.Basic = rec::GeneralEntityData{pEntityId, 20, 21, {}};
    march.ArmyId = 555;
    march.DestinationX = pDestination.x;
    march.DestinationY = pDestination.y;
    view.MarchingArmies.push_back(march);
    return view;
  }
  // An id in the table is a number together with a type, so both are needed to find an entity; a
  // miss gives null.
  MapEntityPtr Stored(int64_t pId, MapEntityType pType) {
    return manager->ServerAuthorativeSectionDataController().GetMapEntity(MapEntityId{pId, pType});
  }

  di::Container container;
  std::shared_ptr<library::GameContextManager> contexts = std::make_shared<library::GameContextManager>(harness.heartbeat);
  std::shared_ptr<MapSelectionSharedData> selection;
};

// Follows a pending army through a strange march, its own march and a repeat of it, and then
// checks that picking a resource over a selected base moves the selection instead of only ending
// it.
TEST_F(MapSelectionReactionTest, APendingArmyIsSelectedWhenItsMarchArrivesOnceAndAResourceReplacesASelection) {
  const auto add = [&](rec::MapViewData pView) {
    pView.KingdomId = 4;
    manager->ServerAuthorativeSectionDataController().UpdateSection(
        BuildMapViewWrappers(std::make_shared<rec::MapViewData>(pView), {}), MapViewUpdateType::AddEntity);
  };
  manager->SelectByArmyID(555, {20, 21});
  EXPECT_FALSE(selection->HasSelection()) << "the army is not on the map yet";
  rec::MapViewData other;
  rec::MarchingArmyEntityData stranger;
  stranger.Basic = rec::GeneralEntityData{901, 20, 21, {}};
  stranger.ArmyId = 556;
  stranger.DestinationX = 30;
  stranger.DestinationY = 30;
  other.MarchingArmies.push_back(stranger);
  add(other);
  EXPECT_FALSE(selection->HasSelection()) << "another army's march is not the pending one";
  rec::MapViewData arriving;
  // Copies the other march, including its cell and destination, and changes the entity id and the
  // army id. What tells the two apart is thus not their position.
  rec::MarchingArmyEntityData march = stranger;
  march.Basic = rec::GeneralEntityData{900, 20, 21, {}};
  march.ArmyId = 555;
  arriving.MarchingArmies.push_back(march);
  add(arriving);
  ASSERT_NE(selection->SelectedEntity(), nullptr) << "selected as its march arrives";
  EXPECT_EQ(selection->SelectedEntity()->Id().Id, 900);
  // Picking the selected entity again ends the selection, so the repeated batch below starts with
  // nothing selected.
  manager->SelectByMapEntity(selection->SelectedEntity());  // deselect
  ASSERT_FALSE(selection->HasSelection());
  add(arriving);
  EXPECT_FALSE(selection->HasSelection()) << "the pending id went back to none: not selected again";

  // With a base selected, a resource replaces it.
  rec::MapViewData ground;
  ground.BaseBuildings.push_back(World().BaseBuildings[0]);
  ground.ResourceBuildings.push_back(World().ResourceBuildings[0]);
  add(ground);
  const MapEntityPtr base =
      manager->ServerAuthorativeSectionDataController().GetMapEntity(MapEntityId{100, MapEntityType::PlayerBase});
  ASSERT_NE(base, nullptr);
  manager->SelectByMapEntity(base);
  ASSERT_EQ(selection->SelectedEntity(), base);
  const MapEntityPtr resource =
      manager->ServerAuthorativeSectionDataController().GetMapEntity(MapEntityId{200, MapEntityType::Resource});
  ASSERT_NE(resource, nullptr);
  // Between an entity and a resource one pick is enough. Picking a ground cell while an entity is
  // selected would only end the selection.
  manager->SelectByMapEntity(resource);
  EXPECT_EQ(selection->SelectedEntity(), resource) << "the resource replaces the base";
}

// When the selected march leaves the table, the player is most likely to look at what it reached.
// The selection goes to the resource at the destination or else to the bare ground; static terrain
// there, or a march on its way back, leaves nothing selected.
TEST_F(MapSelectionReactionTest, ALostMarchLeavesItsDestinationSelectedUnlessItIsReturning) {
  struct Case {
    const char* name;
    bool returning;
    bool resourceAtDestination;
    bool terrainAtDestination;
  };
  const library::Point2D destination{3, 3};  // where the world's resource field stands
  for (const Case& test : {Case{"marching on, nothing there", false, false, false},
                           Case{"marching on, a resource there", false, true, false},
                           Case{"marching on, static terrain there", false, false, true},
                           Case{"returning", true, false, false}}) {
    SCOPED_TRACE(test.name);
    // Picking any cell while something is selected ends the selection.
    if (selection->HasSelection()) manager->SelectByMapCell({0, 0});
    // The cases share one manager, so both tables are emptied between them. The server's and the
    // client's entities live in separate tables, and terrain left from one case would change the
    // outcome of the next.
    manager->ServerAuthorativeSectionDataController().ClearEntities();
    manager->ClientAuthorativeSectionDataController().MapEntityData().clear();
    // Repeated after the tables are emptied, since losing entities can itself change the
    // selection. The assertion below then confirms that the case starts clean.
    if (selection->HasSelection()) manager->SelectByMapCell({0, 0});
    ASSERT_FALSE(selection->HasSelection());
    if (test.resourceAtDestination) {
      rec::MapViewData field;
      field.ResourceBuildings.push_back(World().ResourceBuildings[0]);
      Apply(field, MapViewUpdateType::AddEntity);
    }
    if (test.terrainAtDestination) {
      data::StaticTerrainData row;
      // The terrain occupies exactly the destination cell, because that cell is what the reaction
      // looks at.
      row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{destination.x, destination.y}};
      auto terrain = std::make_shared<MapStaticTerrain>(77, 4, row);
      manager->ClientAuthorativeSectionDataController().MapEntityData().Insert(terrain->Id(), terrain);
    }
    Apply(March(900, destination), MapViewUpdateType::AddEntity);
    const MapEntityPtr march = Stored(900, MapEntityType::MarchingArmy);
    ASSERT_NE(march, nullptr);
    manager->SelectByMapEntity(march);
    ASSERT_EQ(selection->SelectedEntity(), march);
    // Marks the stored march itself, not the copy used for the delete, as the reaction reads the
    // entity that was selected.
    if (test.returning) std::dynamic_pointer_cast<MapArmyMarching>(march)->MarkForReturn();

    Apply(March(900, destination), MapViewUpdateType::DeleteEntity);
    if (test.returning || test.terrainAtDestination) {
      // A returning march has no destination worth showing, and terrain at the destination is not
      // selected in its place.
      EXPECT_FALSE(selection->HasSelection());
    } else if (test.resourceAtDestination) {
      ASSERT_NE(selection->SelectedEntity(), nullptr);
      EXPECT_EQ(selection->SelectedEntity()->Id(), (MapEntityId{200, MapEntityType::Resource}));
    } else {
      EXPECT_TRUE(selection->IsGroundTileSelected(destination));
    }
  }
}

// The rule here is about the cell where the entity stood, unlike the march, which is followed to
// its destination.
TEST_F(MapSelectionReactionTest, ARemovedEntityIsFollowedByWhatNowStandsOnItsCellOrTheGround) {
  // The world's first base stands at (1, 5); a resource field is put on the same cell.
  rec::MapViewData both;
  both.BaseBuildings.push_back(World().BaseBuildings[0]);
  rec::ResourceEntityData field = World().ResourceBuildings[0];
  // Field 201 shares cell (1, 5) with base 100. The base is selected by entity and not by cell, so
  // the test does not depend on which of the two a pick of the cell would find.
  field.Basic = rec::GeneralEntityData{201, 1, 5, {}};
  both.ResourceBuildings.push_back(field);
  Apply(both, MapViewUpdateType::AddEntity);
  const MapEntityPtr base = Stored(100, MapEntityType::PlayerBase);
  ASSERT_NE(base, nullptr);
  manager->SelectByMapEntity(base);
  ASSERT_EQ(selection->SelectedEntity(), base);

  rec::MapViewData gone;
  gone.BaseBuildings.push_back(World().BaseBuildings[0]);
  Apply(gone, MapViewUpdateType::DeleteEntity);
  ASSERT_NE(selection->SelectedEntity(), nullptr) << "selected again by its cell";
  // The selection was made anew from the cell after the base had left the table, so it finds the
  // field that was beneath it.
  EXPECT_EQ(selection->SelectedEntity()->Id(), (MapEntityId{201, MapEntityType::Resource}));

  rec::MapViewData fieldGone;
  fieldGone.ResourceBuildings.push_back(field);
  Apply(fieldGone, MapViewUpdateType::DeleteEntity);
  EXPECT_TRUE(selection->IsGroundTileSelected({1, 5})) << "nothing left there: the ground";
}

// The first pick of terrain while the base is selected only ends that selection, and a second one
// is needed to select the terrain. A resource behaves otherwise and takes the selection over at
// once.
TEST_F(MapSelectionReactionTest, PickingStaticTerrainEndsASelectionAndSelectsItOnlyWhenNothingIs) {
  rec::MapViewData one;
  one.BaseBuildings.push_back(World().BaseBuildings[0]);
  Apply(one, MapViewUpdateType::AddEntity);
  data::StaticTerrainData row;
  row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{8, 8}};
  auto terrain = std::make_shared<MapStaticTerrain>(78, 4, row);
  std::vector<std::string> raised;
  notifications->AddListener(MapNotifications::MAP_SELECT_ENTITY, library::NotifyDelegate<MapEntityPtr>([&](MapEntityPtr e) {
                               raised.push_back(e ? "entity " + std::to_string(e->Id().Id) : "entity none");
                             }));
  // Base 100 is selected through its stored entity. The terrain is in neither table, which shows
  // that picking by entity does not need a lookup.
  manager->SelectByMapEntity(Stored(100, MapEntityType::PlayerBase));
  manager->SelectByMapEntity(terrain);
  EXPECT_FALSE(selection->HasSelection());
  manager->SelectByMapEntity(terrain);
  EXPECT_EQ(selection->SelectedEntity(), terrain);
  EXPECT_EQ(raised, (std::vector<std::string>{"entity 100", "entity none", "entity 78"}));
}

// A context whose start ends only when the test says so, as the map's does once its graphics load.
class HeldStartContext final : public library::BasicContext {
 public:
  using BasicContext::BasicContext;
  // Reports the end of the start from outside. The context manager takes this up on a later step,
  // and the test uses that gap.
  void EndStart() { OnStartDone(); }

 protected:
  // Left empty so that the start stays open: the base class's own handling does not run, and the
  // context remains the starting one until EndStart is called.
  void OnStart() override {}
};

// A cell selected as the map starts (a link's or a transition's target) stays selected through the
// sections that arrive before the start ends; once the base is shown again, a section ends it.
TEST_F(MapManagerTest, ASelectionMadeWhileTheMapStartsOutlivesTheSectionsThatArriveBeforeTheStartEnds) {
  di::Container container;
  auto contexts = std::make_shared<library::GameContextManager>(harness.heartbeat);
  container.BindInstance<library::IGameContextManager>(contexts);
  library::GameContainer::SetDiContainer(&container);
  // Clears the global container pointer on every way out, including a failed ASSERT, which returns
  // from the test early. It is declared after the container and is therefore destroyed before it.
  struct Reset {
    ~Reset() { library::GameContainer::SetDiContainer(nullptr); }
  } reset;
  auto selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  ASSERT_NE(selection, nullptr);
  int field = 0;
  const auto arrive = [&] {
    rec::MapViewData view;
    view.KingdomId = 4;
    rec::ResourceEntityData resource = World().ResourceBuildings[0];
    // The counter gives field 300 at (10, 2), then 301 at (11, 2) and so on. A field with a known
    // id would not be a new entity, and none of them touches the selected cell (7, 7).
    resource.Basic = rec::GeneralEntityData{300 + field, 10 + field, 2, {}};  // a new field each time
    ++field;
    view.ResourceBuildings.push_back(resource);
    manager->ServerAuthorativeSectionDataController().UpdateSection(
        BuildMapViewWrappers(std::make_shared<rec::MapViewData>(view), {}), MapViewUpdateType::AddEntity);
  };

  contexts->PushContext(std::make_shared<library::BasicContext>(std::string(GameUtil::MAIN_BASE_CONTEXT)));
  ASSERT_TRUE(harness.RunUntil([&] { return contexts->IsIdle() && GameUtil::IsPlayerBaseContext(); }));
  EXPECT_EQ(contexts->GetStartingContextName(), std::nullopt);
  auto map = std::make_shared<HeldStartContext>(std::string(GameUtil::MAP_CONTEXT));
  contexts->ReplaceContext(map);
  // The map is starting but the base's context has been asked to leave. In this state the question
  // "is the map shown" is answered with no, so the table's reaction has to look at the starting
  // context too.
  ASSERT_TRUE(harness.RunUntil([&] { return GameUtil::IsStartingContext(GameUtil::MAP_CONTEXT); }));
  ASSERT_FALSE(GameUtil::IsMapContext()) << "not current before its start ends";

  manager->SelectByMapCell({7, 7});
  ASSERT_TRUE(selection->IsGroundTileSelected({7, 7}));
  arrive();
  EXPECT_TRUE(selection->IsGroundTileSelected({7, 7})) << "a section during the map's start dropped the selection";

  // Its start has ended; the stack takes it on the next step. A section in between keeps the selection.
  map->EndStart();
  // Ending the start does not make the map current by itself. These two assertions pin the moment
  // in between, when the map still counts as starting.
  ASSERT_FALSE(GameUtil::IsMapContext());
  ASSERT_TRUE(GameUtil::IsStartingContext(GameUtil::MAP_CONTEXT));
  arrive();
  EXPECT_TRUE(selection->IsGroundTileSelected({7, 7})) << "a section after the start, before the map is current, dropped it";
  ASSERT_TRUE(harness.RunUntil([&] { return contexts->IsIdle() && GameUtil::IsMapContext(); }));
  EXPECT_EQ(contexts->GetStartingContextName(), std::nullopt);
  arrive();
  EXPECT_TRUE(selection->IsGroundTileSelected({7, 7})) << "on the shown map";

  contexts->ReplaceContext(std::make_shared<library::BasicContext>(std::string(GameUtil::MAIN_BASE_CONTEXT)));
  ASSERT_TRUE(harness.RunUntil([&] { return contexts->IsIdle() && GameUtil::IsPlayerBaseContext(); }));
  // The map is neither current nor starting now, so the same kind of section that kept the
  // selection before ends it here.
  arrive();
  EXPECT_FALSE(selection->HasSelection()) << "off the map, a section ends the selection";
}

TEST_F(MapManagerTest, TheTeleportMarkerShowsSelectedAtTheAskedCellAndHidesWithTheSelection) {
  assets->withTeleportTemplate = true;
  StartMap();
  // A reference to the manager's own pointer and not a copy, so it follows the manager if the
  // marker is replaced or dropped.
  const auto& marker = manager->TeleportDraggableEntity();
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(marker->SceneObject(), nullptr);
  EXPECT_FALSE(marker->SceneObject()->activeSelf()) << "hidden until asked for";
  // There is one marker at a time, so the number is 0 and the type alone tells it apart from other
  // entities.
  EXPECT_EQ(marker->Id(), MapEntityId(0, MapEntityType::TeleportPlacement));
  rec::MapViewData one;
  one.KingdomId = 4;
  one.ResourceBuildings.push_back(World().ResourceBuildings[0]);  // (3, 3)
  manager->ServerAuthorativeSectionDataController().UpdateSection(
      BuildMapViewWrappers(std::make_shared<rec::MapViewData>(one), {}), MapViewUpdateType::AddEntity);
  std::vector<MapEntityPtr> selected;
  notifications->AddListener(MapNotifications::MAP_SELECT_ENTITY,
                             library::NotifyDelegate<MapEntityPtr>([&](MapEntityPtr e) { selected.push_back(e); }));
  auto selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  // Gives the marker something to displace: showing it must replace this ground selection and not
  // merely end it.
  manager->SelectByMapCell({7, 7});  // something else is selected first

  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(7, 8));
  EXPECT_TRUE(marker->SceneObject()->activeSelf());
  EXPECT_EQ(marker->Location(), library::Point2D(7, 8));
  EXPECT_TRUE(marker->IsAvailableToTeleport());
  EXPECT_EQ(selection->SelectedEntity(), marker) << "the marker is the only selection";
  ASSERT_FALSE(selected.empty());
  // The last entity raised must be the marker. Earlier entries may come from ending the ground
  // selection, so their number is left open.
  EXPECT_EQ(selected.back(), marker);

  // The marker may be shown on an occupied cell; it only reports that a teleport there is not
  // possible.
  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(3, 3));
  EXPECT_FALSE(marker->IsAvailableToTeleport()) << "a resource tile stands there";
  // The radial menu's target has to give the same answer as the marker it wraps.
  MapEntityRadialTarget target(marker);
  EXPECT_EQ(target.IsAvailableToTeleport(), false);

  // Choosing an entity while the marker is the selection puts the marker away.
  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(7, 8));
  ASSERT_TRUE(marker->SceneObject()->activeSelf());
  // Although its name speaks of no selection change, this key selects the field at (3, 3) here,
  // and the marker must go when it stops being the selection.
  notifications->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL_NO_SELECT_CHANGE, library::Point2D(3, 3));
  ASSERT_NE(selection->SelectedEntity(), nullptr);
  EXPECT_EQ(selection->SelectedEntity()->Id(), MapEntityId(200, MapEntityType::Resource));
  EXPECT_FALSE(marker->SceneObject()->activeSelf()) << "the marker stayed beside the chosen field";

  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(7, 8));
  ASSERT_TRUE(marker->SceneObject()->activeSelf());
  // Raising the reset key directly hides the marker too, so it does not matter who ended the
  // selection.
  notifications->Notify(MapNotifications::RESET_SELECTION);
  EXPECT_FALSE(marker->SceneObject()->activeSelf());
}

TEST_F(MapManagerTest, AResetDestroysTheTeleportMarkerAndTheNextSetUpMakesOneForTheRealmThen) {
  assets->withTeleportTemplate = true;
  StartMap();
  // A copy of the pointer, so the old marker stays alive after the reset. The comparison with the
  // second marker is then between two living objects and cannot be fooled by a reused address.
  const std::shared_ptr<MapTeleportDraggable> first = manager->TeleportDraggableEntity();
  ASSERT_NE(first, nullptr);
  // Watches the scene object without keeping it alive. It reads as null once the object has been
  // destroyed.
  engine::Ref<engine::GameObject> firstObject(first->SceneObject());
  const int32_t startRealm = first->RealmId();
  EXPECT_EQ(startRealm, 4) << "the marker is made before the server's base answer names the realm";
  EXPECT_EQ(players->Data()->GetPlayerCurrentRealm(), 4);
  script.QueuePush(localserver::ScriptedAction::Push(
      {{"$type", "VYK.Quillon.Network.ServerMessages.TransferRealmNetResponse, VYK.Quillon.ServerMessages"},
       {"realmId", startRealm + 5}, {"x", 11}, {"y", 12}, {"userId", LOCAL_USER}}));
  Look(650, 650, 4, 4);
  ASSERT_TRUE(harness.RunUntil([&] { return players->Data()->GetPlayerCurrentRealm() == startRealm + 5; }));
  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(7, 8));
  auto selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  // The reset below must start with the marker selected, or the later check for a dropped
  // selection would prove nothing.
  ASSERT_EQ(selection->SelectedEntity(), first);

  manager->ResetManager();
  harness.Frame();
  EXPECT_EQ(manager->TeleportDraggableEntity(), nullptr);
  EXPECT_EQ(firstObject.Get(), nullptr) << "the old marker's object stays behind";
  EXPECT_EQ(selection->SelectedEntity(), nullptr) << "the selection still holds a dropped marker";

  StartMap();
  const auto& second = manager->TeleportDraggableEntity();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // The marker takes its realm when it is made. The set-up after the reset therefore has to read
  // the realm the player is in by then, which is 4 + 5 = 9.
  EXPECT_EQ(second->RealmId(), startRealm + 5) << "a teleport from the new marker goes to the old realm";
  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(7, 8));
  EXPECT_TRUE(second->SceneObject()->activeSelf());
  EXPECT_EQ(selection->SelectedEntity(), second);
}

// The asset service answers the template load with null. The manager still becomes ready, holds no
// marker and lets the key for showing one pass without effect.
TEST_F(MapManagerTest, WithoutItsTemplateThereIsNoTeleportMarker) {
  StartMap();
  EXPECT_EQ(manager->TeleportDraggableEntity(), nullptr);
  notifications->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, library::Point2D(7, 8));
  auto selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  EXPECT_FALSE(selection->HasSelection());
}

TEST_F(MapManagerTest, ASelectionEndsWhenTheCameraDriftsAwayFartherThanOneUnit) {
  struct Case {
    std::vector<float> distances;
    bool kept;
  };
  for (const Case& c : {Case{{0.9F, 1.1F}, false}, Case{{1.1F, 1.1F, 1.1F}, true}}) {
    // Each case gets a manager that was just set up, so the distance remembered from the case
    // before cannot count.
    StartMap();
    manager->SelectByMapCell({20, 20});  // ground at (20, 20): its point is (19.5, 20.5)
    auto selection = harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
    ASSERT_TRUE(selection->IsGroundSelected());
    // The first frame after the move never ends it; later ones compare with the frame before.
    for (float distance : c.distances) {
      // The camera is displaced along x only, so the distance to the selected point equals the
      // number from the case.
      assets->camera.target = {19.5F + distance, 0, 20.5F};
      manager->Update();
    }
    EXPECT_EQ(selection->HasSelection(), c.kept) << c.distances.size();
    // Picking the selected cell again ends what the second case kept, so the next start would find
    // nothing selected.
    if (selection->HasSelection()) manager->SelectByMapCell({20, 20});
    manager->ResetManager();
  }
}

}  // namespace
}  // namespace vyk::quillon::map

namespace vyk::quillon::map {
namespace {

// ---- the map context ------------------------------------------------------------------------

TEST_F(MapManagerTest, TheMapContextStartsAtTheBaseAndReportsItsStartEvenWhenTheGraphicsFail) {
  StartMap();
  auto failed = harness.taskRunner->CreateDummyTask<void>();
  // The task is finished with its error before the context sees it, so the failure is there on the
  // first look.
  failed->Done(std::make_exception_ptr(std::runtime_error("no graphics")));
  assets->graphics = failed;
  std::vector<engine::Vector3> pans;
  notifications->AddListener(BaseCameraNotifications::START_PANNING,
                             library::NotifyDelegate<engine::Vector3, float, float>(
                                 [&](engine::Vector3 pPoint, float, float) { pans.push_back(pPoint); }));
  auto context = std::make_shared<MapContext>(harness.mainLoop, nullptr, assets, manager, harness.dataCenter, nullptr);
  EXPECT_EQ(context->GetName(), "MapContext");
  int started = 0;
  context->Start([&](library::IGameContext&) { ++started; });
  ASSERT_TRUE(harness.RunUntil([&] { return started == 1; }));
  EXPECT_TRUE(context->IsUpdating());
  // No focus call: the camera goes to the base, which the forced request spawned.
  EXPECT_EQ(harness.protocol.Received("GetMapBaseForUserNetRequest").back()["forceSpawn"], true);
  ASSERT_EQ(pans.size(), 1u);
  EXPECT_FLOAT_EQ(pans[0].x, 384);
  EXPECT_FLOAT_EQ(pans[0].z, 384);
  int deactivated = 0;
  // Going into the background reports back within the call, while starting and activating need
  // frames. The counter can therefore be checked at once.
  context->Deactivate([&](library::IGameContext&) { ++deactivated; });
  EXPECT_EQ(deactivated, 1);
  EXPECT_FALSE(context->IsUpdating());
  // Activated again: the same target.
  int activated = 0;
  context->Activate([&](library::IGameContext&) { ++activated; });
  ASSERT_TRUE(harness.RunUntil([&] { return activated == 1; }));
  ASSERT_EQ(pans.size(), 2u);
  // The activation pans to the base again without a new focus call, as the target is kept from the
  // start.
  EXPECT_FLOAT_EQ(pans[1].x, 384);
  context->Finish([](library::IGameContext&) {});
}

// The map's view requests follow the camera: the first one a starting map context sends asks for
// the cells around the base, none for where the camera stood while the base's location was still
// asked for or while a pan was on its way there.
TEST_F(MapManagerTest, TheMapContextsFirstViewRequestAsksForTheCellsAroundTheBase) {
  StartMap();
  assets->graphics = nullptr;
  assets->camera.view = {0, 0, 10, 10};  // where the camera stands before the map is prepared
  assets->camera.followsFocus = true;      // a pan, though, takes frames: it never arrives here
  auto context = std::make_shared<MapContext>(harness.mainLoop, nullptr, assets, manager, harness.dataCenter, nullptr);
  int started = 0;
  // No focus call is made before the start, so the context has to learn the base's cell from the
  // server first. The view requests have to wait until the camera has been moved there.
  context->Start([&](library::IGameContext&) { ++started; });
  ASSERT_TRUE(harness.RunUntil([&] { return started == 1; }));
  ASSERT_TRUE(harness.WaitForRequests(1, "MapForViewNetRequest"));
  const auto first = harness.protocol.Received("MapForViewNetRequest")[0];
  // The base at (384, 384): a view of 10 x 10 around it, 1.6 times.
  EXPECT_GT(first["topLeft"]["x"].get<int>(), 360) << first.dump();
  EXPECT_GT(first["topLeft"]["y"].get<int>(), 360) << first.dump();
  context->Finish([](library::IGameContext&) {});
}

// Starting, the map context opens its start windows on the map stack, in order, each unless a window
// of its scene name is on that stack already, and makes the map stack the active one; an activation
// makes it the active one again once the map is ready.
TEST_F(MapManagerTest, TheMapContextOpensItsStartWindowsOnTheMapStackUnlessTheyAreThere) {
  struct RecordingStack final : IWindowUIStack {
    void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(std::move(pWindowData)); }
    std::vector<std::shared_ptr<WindowUIData>> opened;
  };
  // Answers as the window manager with a single stack. The world windows are null and Reset does
  // nothing, as the context's start does not depend on them here.
  struct Windows final : IWindowUIManager {
    void Reset() override {}
    IWorldUIManager* WorldUIManager() override { return nullptr; }
    IWindowUIStack* MapStack() const override { return &map; }
    bool HasWindow(const IWindowUIStack* pStack, const std::string& pName) const override {
      // Windows count as present only for the map's own stack. A query about another stack gets
      // no, even for a name in the set.
      return pStack == &map && shown.count(pName) > 0;
    }
    void ViewMap() override { ++mapViews; }
    // MapStack is a const method that hands out a changeable stack, which is why the member is
    // mutable.
    mutable RecordingStack map;
    std::set<std::string> shown;
    int mapViews = 0;
  };
  // The names in shown are on the map stack before the start, and opened lists the windows
  // expected from it, in order. The order decides what lies above what, so it is compared as it
  // is.
  struct Case {
    const char* name;
    bool withOverlay;
    std::set<std::string> shown;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"nothing there", false, {}, {"MapHud", "CoverContextUI"}},
      {"nothing there, with the overlay", true, {}, {"MapHud", "NotificationUI", "CoverContextUI"}},
      {"the HUD there", true, {"MapHud"}, {"NotificationUI", "CoverContextUI"}},
      {"a cover there", false, {"CoverContextUI"}, {"MapHud"}},
      {"all there", true, {"MapHud", "NotificationUI", "CoverContextUI"}, {}},
      {"the HUD on another stack's name only", false, {"MainHud"}, {"MapHud", "CoverContextUI"}},
  };
  StartMap();
  di::Container container;
  auto windows = std::make_shared<Windows>();
  // The context finds the window manager through the global container and not through its
  // constructor, so it is bound before the first context starts.
  container.BindInstance<IWindowUIManager>(windows);
  library::GameContainer::SetDiContainer(&container);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    windows->shown = test.shown;
    windows->map.opened.clear();
    windows->mapViews = 0;
    auto context = std::make_shared<MapContext>(harness.mainLoop, nullptr, assets, manager, harness.dataCenter, nullptr);
    if (test.withOverlay) {
      // The overlay is given as a scene name together with a function that makes its data. The
      // name allows the check for an open window before any data is made, and the default list
      // places the overlay between the HUD and the cover.
      context->SetStartWindows(MapContext::DefaultStartWindows({"NotificationUI", [] {
                                                                  auto data = std::make_shared<WindowUIData>();
                                                                  data->sceneName = "NotificationUI";
                                                                  data->layer = "TopMost";
                                                                  return data;
                                                                }}));
    }
    int started = 0;
    context->Start([&](library::IGameContext&) { ++started; });
    ASSERT_TRUE(harness.RunUntil([&] { return started == 1; }));
    std::vector<std::string> opened;
    for (const auto& data : windows->map.opened) opened.push_back(data->WindowSceneName());
    EXPECT_EQ(opened, test.opened);
    EXPECT_EQ(windows->mapViews, 1);
    for (const auto& data : windows->map.opened) {
      if (data->WindowSceneName() == "MapHud") {
        EXPECT_EQ(data->WindowStackLayer(), "HUD");
      }
      // Other windows carry plain data, so the cast gives null and the loop moves on. The cover
      // must know which camera and which context it belongs to, as it has no other link to the
      // map.
      const auto cover = std::dynamic_pointer_cast<CoverContextUIData>(data);
      if (!cover) continue;
      EXPECT_EQ(cover->CameraKey, CameraSharedData::MAP_KEY);
      EXPECT_EQ(cover->ContextKey, "MapContext");
      EXPECT_EQ(cover->WindowStackLayer(), "ContextCover");
    }
    // Back on top: the map stack is made the active one again, and nothing more is opened.
    context->Deactivate([](library::IGameContext&) {});
    const size_t openedBefore = windows->map.opened.size();
    int activated = 0;
    context->Activate([&](library::IGameContext&) { ++activated; });
    // Waits for the second switch to the map stack as well, since the activation may report back
    // before the map is ready and the switch happens.
    ASSERT_TRUE(harness.RunUntil([&] { return activated == 1 && windows->mapViews == 2; }));
    EXPECT_EQ(windows->map.opened.size(), openedBefore);
    context->Finish([](library::IGameContext&) {});
  }
  // The container is local to this test, so the global pointer has to be cleared before it goes
  // out of scope.
  library::GameContainer::SetDiContainer(nullptr);
}

// A starting map context waits frame by frame for the map tables: until they are loaded it sends
// no request, steps no frame and reports no start. Then the camera goes to the context's target.
TEST_F(MapManagerTest, TheMapContextWaitsForTheMapTablesThenPointsTheCameraAtItsTarget) {
  // The tables report themselves as not loaded until the test says so. The other context tests
  // pass null for the game data, and their contexts start without this wait.
  struct MapTables final : testing::NullGameData {
    bool AreMapDataLoaded() const override { return loaded; }
    bool loaded = false;
  };
  struct Case {
    const char* name;
    // Applied before the start, so it sets the context's target and does not move the camera
    // itself.
    std::function<void(MapContext&)> focus;
    float x, z;  // where the camera pans, within a cell
  };
  const std::vector<Case> cases = {
      {"no focus call: the base", [](MapContext&) {}, 384, 384},
      {"the base", [](MapContext& pContext) { pContext.FocusOnPlayerBase(); }, 384, 384},
      {"a cell", [](MapContext& pContext) { pContext.FocusOnLocation({100, 140}); }, 100, 140},
      {"an army not on the map: its cell",
       [](MapContext& pContext) { pContext.FocusOnArmy(987654, {60, 220}); }, 60, 220},
  };
  StartMap();
  assets->graphics = nullptr;
  std::vector<engine::Vector3> pans;
  notifications->AddListener(BaseCameraNotifications::START_PANNING,
                             library::NotifyDelegate<engine::Vector3, float, float>(
                                 [&](engine::Vector3 pPoint, float, float) { pans.push_back(pPoint); }));
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto tables = std::make_shared<MapTables>();
    // Each case has its own context and tables, but they share one manager. The base's cell
    // therefore stays known after the first case.
    auto context = std::make_shared<MapContext>(harness.mainLoop, nullptr, assets, manager, harness.dataCenter, tables);
    test.focus(*context);
    // The listener stays on for the whole test, so points from the previous case are removed here.
    pans.clear();
    const size_t asked = harness.protocol.Received("GetMapBaseForUserNetRequest").size();
    int started = 0;
    context->Start([&](library::IGameContext&) { ++started; });
    // The wait is meant to run out: within 20 frames the start must not be reported, and the
    // checks after it show that nothing else has happened either.
    EXPECT_FALSE(harness.RunUntil([&] { return started > 0; }, 20));
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(context->IsUpdating());
    EXPECT_EQ(harness.protocol.Received("GetMapBaseForUserNetRequest").size(), asked);
    EXPECT_TRUE(pans.empty());
    tables->loaded = true;
    ASSERT_TRUE(harness.RunUntil([&] { return started == 1; }));
    EXPECT_TRUE(context->IsUpdating());
    // Compares addresses to find the first case, since the cases have no index.
    if (&test == &cases.front()) {
      // The first start asks for the base with a forced spawn; later ones know where it stands.
      ASSERT_GT(harness.protocol.Received("GetMapBaseForUserNetRequest").size(), asked);
      EXPECT_EQ(harness.protocol.Received("GetMapBaseForUserNetRequest").back()["forceSpawn"], true);
    }
    ASSERT_FALSE(pans.empty());
    // One unit of tolerance covers a whole cell: it accepts both the corner, as for the base at
    // 384, and the middle of the cell, half a unit further.
    EXPECT_NEAR(pans.back().x, test.x, 1.0F);
    EXPECT_NEAR(pans.back().z, test.z, 1.0F);
    context->Finish([](library::IGameContext&) {});
    EXPECT_FALSE(context->IsUpdating());
  }
}

// Going under another context switches the moving parts of the server's entity objects off, coming
// back switches them on; an object already in the wanted state, or without a switch, is left alone.
TEST_F(MapManagerTest, TheMapContextSwitchesTheServersEntityObjectsOffUnderAnotherContextAndOnAgain) {
  // Counts calls beside keeping the state, because the state alone cannot show that an object
  // already in the wanted state was left alone.
  struct Switch final : engine::Component, IComponentEnabler {
    void Enable(bool pEnabled) override {
      state = pEnabled;
      ++calls;
    }
    bool IsEnabled() const override { return state; }
    bool state = true;
    int calls = 0;
  };
  assets->deliverObjects = true;
  StartMap();
  MapViewWrapperServices services;
  services.assetManager = assets;
  manager->ServerAuthorativeSectionDataController().UpdateSection(
      BuildMapViewWrappers(std::make_shared<rec::MapViewData>(World()), services), MapViewUpdateType::FullView);
  auto record = harness.dataCenter->GetData<MapSharedData>(MapSharedData::KEY);
  std::vector<MapEntityPtr> shown;
  // Objects arrive after their staggered delays. The list is cleared and read again on each round
  // until at least three entities are there and all of them have an object to carry a switch.
  ASSERT_TRUE(harness.RunUntil([&] {
    shown.clear();
    record->GetEntities(shown);
    return shown.size() >= 3 &&
           std::all_of(shown.begin(), shown.end(), [](const MapEntityPtr& pEntity) { return pEntity->SceneObject(); });
  }));
  // The first object has no switch; the others have one each.
  std::vector<Switch*> switches;
  // Starts at 1 on purpose. The object without a switch shows that a missing component is passed
  // over without trouble.
  for (size_t i = 1; i < shown.size(); ++i) switches.push_back(shown[i]->SceneObject()->AddComponent<Switch>());
  switches.back()->state = false;  // already off
  auto context = std::make_shared<MapContext>(harness.mainLoop, nullptr, assets, manager, harness.dataCenter, nullptr);
  // The context was not started, so the effect comes from the deactivation alone and nothing else
  // has touched the switches.
  context->Deactivate([](library::IGameContext&) {});
  for (size_t i = 0; i < switches.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(switches[i]->state);
    // The last switch was off already and gets no call; the others were on and get exactly one.
    EXPECT_EQ(switches[i]->calls, i + 1 == switches.size() ? 0 : 1);
  }
  context->Activate([](library::IGameContext&) {});
  for (size_t i = 0; i < switches.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(switches[i]->state);
    // Everything is off before the activation, so each switch gets one more call: the last one
    // reaches 1, the others 2.
    EXPECT_EQ(switches[i]->calls, i + 1 == switches.size() ? 1 : 2);
  }
  context->Finish([](library::IGameContext&) {});
}

// The three records the map manager publishes, read as any window reads them: from the data
// centre under their published keys.
TEST_F(MapManagerTest, ThePublishedRecordsHoldTheServersEntitiesAndTheSelection) {
  // The keys are written out as text instead of using the constants, so changing a constant would
  // fail here. Windows that look the records up by these keys depend on them staying the same.
  auto entityRecord = harness.dataCenter->GetData<MapSharedData>("VYK.Quillon.MapSharedData");
  auto selection = harness.dataCenter->GetData<MapSelectionSharedData>("VYK.Quillon.MapSelectionShareData");
  ASSERT_NE(entityRecord, nullptr);
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(harness.dataCenter->GetData<MapPlayerSharedData>("VYK.Quillon.MapPlayerSharedData"), nullptr);
  EXPECT_FALSE(selection->HasSelection());
  // The cell (-1, -1) stands for no cell, both before the first selection and after one has ended.
  EXPECT_EQ(selection->SelectedCell(), library::Point2D(-1, -1));
  EXPECT_EQ(selection->SelectedEntity(), nullptr);

  // The server's entities are in the record; the client's own static terrain is not.
  manager->ServerAuthorativeSectionDataController().UpdateSection(
      BuildMapViewWrappers(std::make_shared<rec::MapViewData>(World()), {}), MapViewUpdateType::FullView);
  data::StaticTerrainData row;
  row.OverlappedTiles = std::vector<library::SerializablePoint2D>{{8, 8}};
  EntityWrapperList terrain;
  terrain.push_back(std::make_unique<MapStaticTerrainDataWrapper>(row, 0));
  manager->ClientAuthorativeSectionDataController().UpdateSection(terrain, MapViewUpdateType::AddEntity);
  // Collects ids from the record, for one type or, without a type, for all of the server's
  // entities, so both ways of asking are checked through one helper.
  const auto ids = [&](std::optional<MapEntityType> pType) {
    std::vector<MapEntityPtr> found;
    if (pType) {
      entityRecord->GetEntities(found, *pType);
    } else {
      entityRecord->GetEntities(found);
    }
    std::vector<int64_t> out;
    for (const auto& entity : found) out.push_back(entity->Id().Id);
    return out;
  };
  EXPECT_EQ(ids(std::nullopt), (std::vector<int64_t>{100, 101, 102, 200, 300}));
  EXPECT_EQ(ids(MapEntityType::PlayerBase), (std::vector<int64_t>{100, 101, 102}));
  EXPECT_EQ(ids(MapEntityType::Resource), (std::vector<int64_t>{200}));
  // Asked for by its own type, the client's terrain is still not found, so the record does not
  // merely sort it out of the full list.
  EXPECT_TRUE(ids(MapEntityType::StaticTerrain).empty());

  // An entity, then a ground cell: the entity is no longer selected, only the cell is.
  manager->SelectByMapCell({3, 3});
  const MapEntityPtr field = selection->SelectedEntity();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Id(), MapEntityId(200, MapEntityType::Resource));
  EXPECT_EQ(selection->SelectedCell(), library::Point2D(3, 3));
  EXPECT_FALSE(selection->IsGroundSelected());
  EXPECT_TRUE(selection->IsMapEntitySelected(field.get()));
  // Another object with the same id is not the selected one.
  rec::MapViewData same;
  same.ResourceBuildings.push_back(World().ResourceBuildings[0]);
  // The wrapper list is temporary, but the shared pointer taken from it keeps the entity alive. It
  // has the same id and the same data as the selected field, and only its address differs.
  const MapEntityPtr twin = BuildMapViewWrappers(std::make_shared<rec::MapViewData>(same), {})[0]->GetEntity();
  ASSERT_EQ(twin->Id(), field->Id());
  // Selection is a matter of identity and not of equal ids, so code that holds an older object of
  // an entity must not take it for the selected one.
  EXPECT_FALSE(selection->IsMapEntitySelected(twin.get()));
  EXPECT_FALSE(selection->IsGroundTileSelected({3, 3})) << "an entity's cell is not a ground selection";

  manager->SelectByMapCell({7, 7});  // a tap while something is selected only ends the selection
  EXPECT_FALSE(selection->HasSelection());
  EXPECT_EQ(selection->SelectedCell(), library::Point2D(-1, -1));
  // The second tap on the same cell selects it, as nothing is selected any more. All the entity
  // answers must now be empty, with no trace of the field picked earlier.
  manager->SelectByMapCell({7, 7});
  EXPECT_EQ(selection->SelectedEntity(), nullptr);
  EXPECT_FALSE(selection->IsMapEntitySelected(field.get()));
  EXPECT_TRUE(selection->IsGroundSelected());
  EXPECT_EQ(selection->SelectedCell(), library::Point2D(7, 7));
  EXPECT_TRUE(selection->IsGroundTileSelected({7, 7}));
  EXPECT_FALSE(selection->IsGroundTileSelected({3, 3}));
  EXPECT_TRUE(selection->HasSelection());
}

// A base cell with one coordinate at -1 is no base location, though the record holds it.
TEST_F(MapManagerTest, ABaseCellWithAMinusOneIsNoBaseLocation) {
  // The server knows a base for this user at (-1, 7), a cell where only x has the value used for
  // no location.
  script.SetUser(LOCAL_USER, std::pair<int32_t, int32_t>{-1, 7});
  StartMap();
  auto player = harness.dataCenter->GetData<MapPlayerSharedData>("VYK.Quillon.MapPlayerSharedData");
  ASSERT_NE(player, nullptr);
  const auto location = player->GetPlayerBaseLocation();
  ASSERT_NE(location, nullptr);
  // The record holds the answer unchanged, so the raw location exists. The two questions below are
  // stricter and treat it as no base.
  EXPECT_EQ(location->Cell(), library::Point2D(-1, 7));
  EXPECT_FALSE(player->HasPlayerBaseLocation());
  EXPECT_EQ(player->GetPlayerBaseCell(), std::nullopt);
  // The realm comes with the same answer and stays usable even though the cell is not.
  EXPECT_EQ(player->GetPlayerCurrentRealm(), 4);
}

}  // namespace
}  // namespace vyk::quillon::map
