// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the world map service, its scene and the developer map start context.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <fmt/format.h>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/devtools/DebugMenuController.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IBlobManager.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/MainHUDData.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "binding/context/UIModelViewUtils.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/QuillonInstaller.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "combat/replay/BattleContext.h"
#include "core/NotificationCenter.h"
#include "core/Point2D.h"
#include "core/ResourceManager.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "diag/devtools/SceneGizmoDebugMenu.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/store/StoreManager.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "map/scene/MapTeleportDraggableColorChanger.h"
#include "map/tools/MapDebugMenu.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/startup/IDebugStartup.h"
#include "platform/engine/Application.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/map/MapHud.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/feed/MiniChatManager.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/BundleFixtures.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// --- the world map (row 44) -----------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheBoundMapServiceSetsUpWithTheBaseCellAndHandsItToTheArmies) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(map::MapManager::JOB_NAME); }))
      << installer->StartupFailureText();
  auto manager = container->Resolve<map::MapManager>();
  EXPECT_EQ(container->Resolve<map::IMapManager>().get(), static_cast<map::IMapManager*>(manager.get()));
  EXPECT_EQ(container->Resolve<army::IPlayerBaseLocation>().get(), static_cast<army::IPlayerBaseLocation*>(manager.get()));
  EXPECT_TRUE(DevLogged("MAP_MANAGER_SETUP: player base cell (10, 12) from "));
  EXPECT_EQ(manager->GetPlayerBaseLocation(), library::Point2D(10, 12));
  auto record = container->Resolve<library::IDataCenter>()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetPlayerBaseCell(), library::Point2D(10, 12));
  // The rally service of row 39 is handed the same map service.
  auto rallies = std::dynamic_pointer_cast<rally::RallyManager>(container->Resolve<IRallyManager>());
  ASSERT_NE(rallies, nullptr);
  EXPECT_EQ(rallies->MapManager().get(), static_cast<map::IMapManager*>(manager.get()));
}

// The marker the bound map service makes from the shipped (bare) template can be held and dragged:
// a finger on it holds the map's bound gesture set, and its tint shows where it stands.
TEST_F(InstallerLoopbackTest, TheBoundMapServicesTeleportMarkerHoldsTheMapGesturesWhilePressed) {
  const fs::path resources = folder / "resources";
  fs::copy(VYK_CLIENT_RESOURCES_DIR, resources, fs::copy_options::recursive);
  ::vyk::testing::WriteBytes(resources / "Debug" / "Map" / "map_teleport_draggable_template.prefab", "marker");
  const std::string previousResources = engine::Resources::Folder();
  engine::Resources::SetFolder(resources.string());
  struct Restore {
    std::string folder;
    ~Restore() { engine::Resources::SetFolder(folder); }
  } restore{previousResources};
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), resources.string(), "");
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(map::MapManager::JOB_NAME); })) << installer->StartupFailureText();
  auto manager = container->Resolve<map::MapManager>();
  const auto& marker = manager->TeleportDraggableEntity();
  ASSERT_NE(marker, nullptr);
  auto* handler = marker->SceneObject()->GetComponent<map::MapDraggableSceneHandler>();
  ASSERT_NE(handler, nullptr) << "the bare template got its drag component";
  EXPECT_EQ(marker->SceneHandler(), handler);
  auto* tint = marker->SceneObject()->GetComponentInChildren<map::MapTeleportDraggableColorChanger>(true);
  ASSERT_NE(tint, nullptr);

  container->Resolve<library::INotificationCenter>()->Notify(map::MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION,
                                                             library::Point2D(200, 300));
  EXPECT_TRUE(marker->SceneObject()->activeSelf());
  EXPECT_TRUE(marker->IsAvailableToTeleport());
  EXPECT_EQ(tint->InterpolationFactor(), 2.0F) << "green at once";
  auto gestures = container->Resolve<IFingerGesturesController>(QuillonInstaller::MAP_GESTURE_CONTROLLER_ID);
  ASSERT_TRUE(gestures->IsEnabled());
  handler->OnPointerDown({});
  EXPECT_FALSE(gestures->IsEnabled()) << "the map's own gesture set is held";
  handler->OnPointerUp({});
  EXPECT_TRUE(gestures->IsEnabled());
  handler->OnPointerDown({});
  container->Resolve<library::INotificationCenter>()->Notify(map::MapNotifications::RESET_SELECTION);
  EXPECT_FALSE(marker->SceneObject()->activeSelf());
  EXPECT_TRUE(gestures->IsEnabled()) << "hidden with the finger still down: the map moves again";
#if defined(VYK_DEBUG)
  // The developer menu's gizmo page: off, it only offers its toggle; on, it runs the pass.
  const auto pages = DebugMenuController::SubMenuTitles();
  EXPECT_NE(std::find(pages.begin(), pages.end(), SceneGizmoDebugMenu::TITLE), pages.end());
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu(SceneGizmoDebugMenu::TITLE, 400));
    engine::GUI::EndPass();
    std::vector<std::string> drawn;
    for (const auto& element : engine::GUI::LastPassElements()) drawn.push_back(element.text);
    return drawn;
  };
  EXPECT_EQ(pass([] {}), std::vector<std::string>{SceneGizmoDebugMenu::DRAW_TOGGLE});
  const auto drawn = pass([] { engine::GUI::ScriptPress(SceneGizmoDebugMenu::DRAW_TOGGLE); });
  ASSERT_EQ(drawn.size(), 4U);
  EXPECT_EQ(drawn[1].rfind("Lines: ", 0), 0U);
  EXPECT_EQ(drawn[3].rfind("Wire spheres: ", 0), 0U);
#endif
}

// The bound map scene takes a finger on its ground through its camera: the map service selects
// the touched cell, and a second touch there ends the selection.
TEST_F(InstallerLoopbackTest, AFingerOnTheBoundMapScenesGroundSelectsTheTouchedCell) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(map::MapManager::JOB_NAME); })) << installer->StartupFailureText();
  auto assets = container->Resolve<IMapAssetManager>();
  ASSERT_NE(assets->SceneSpecifier(), nullptr);
  assets->ActivateScene();  // as the map context does when it starts
  engine::Camera* camera = assets->SceneSpecifier()->CameraController()->MainCamera();
  ASSERT_NE(camera, nullptr);
  auto selection = container->Resolve<library::IDataCenter>()->GetData<map::MapSelectionSharedData>(
      map::MapSelectionSharedData::KEY);
  ASSERT_NE(selection, nullptr);
  const auto touch = [&](engine::Vector3 pGround) {
    const engine::Vector3 point = camera->WorldToScreenPoint(pGround);
    engine::Input::SetTouches({{0, point.x, point.y}});
    engine->Step(0.1f);
    engine::Input::SetTouches({});
    engine->Step(0.1f);
  };
  touch({386.4F, 0.0F, 389.7F});
  EXPECT_TRUE(selection->IsGroundSelected());
  EXPECT_EQ(selection->SelectedCell(), library::Point2D(386, 389));
  // The published ground selection is the marker that now stands on the touched cell.
  engine::Transform* marker = selection->GroundSelection();
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(marker->position().x, 386.5F, 1e-4F);
  EXPECT_NEAR(marker->position().z, 389.5F, 1e-4F);
  // The selection pans the camera to the cell; a finger lifted while it moves lands elsewhere.
  engine::Vector3 last{-1.0F, -1.0F, -1.0F};
  ASSERT_TRUE(RunUntil([&] {
    const engine::Vector3 now = camera->transform()->position();
    const bool still = (now - last).magnitude() < 1e-5F;
    last = now;
    return still;
  }, 300));
  touch({386.4F, 0.0F, 389.7F});
  EXPECT_FALSE(selection->HasSelection());
  engine::Input::ResetInputState();
}

#if defined(VYK_DEBUG)
// The developer start context "map": the start-up enters the player base, then the transition
// screen replaces it with the map context; it asks the local server for the view around the base,
// and the entities of that view land in the published map record and are counted by type in the
// log. Its start windows are on the map stack.
TEST_F(InstallerLoopbackTest, TheDeveloperMapStartContextAsksForTheViewAroundTheBaseAndCountsItsEntities) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  world.SetUser(1001, std::pair<int32_t, int32_t>{10, 12});
  startContext = "map";
  // The player base is entered once every blocking job has run, the scripts' start among them:
  // the client's script bundle and built-in resources, as client/main has them.
  assetBundleFolder = testing::ClientBundleFolder(folder);
  const BuiltInResources resources;
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  auto current = [&] {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() ? contexts->GetCurrentContextName() : std::nullopt;
  };
  ASSERT_TRUE(RunUntil([&] { return current() == std::optional<std::string>("MapContext"); }))
      << installer->StartupFailureText() << "; waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_EQ(container->Resolve<library::IGameContextManager>()->ContextCount(), 1) << "the map replaced the player base";
  EXPECT_TRUE(DevLogged("Developer start context: opening the transition to the map."));
  // The camera pans to the base; the view last asked for is the one around it once the published
  // record holds what the server has in that area (counted independently of the client).
  auto record = container->Resolve<library::IDataCenter>()->GetData<map::MapSharedData>(map::MapSharedData::KEY);
  ASSERT_NE(record, nullptr);
  const std::vector<map::MapEntityType> types = {map::MapEntityType::PlayerBase, map::MapEntityType::StationaryArmy,
                                                 map::MapEntityType::Resource, map::MapEntityType::NeutralArmyCamp,
                                                 map::MapEntityType::RelicCity};
  std::map<map::MapEntityType, size_t> expected;
  nlohmann::ordered_json area;
  auto holdsTheLastView = [&] {
    const auto requests = server->protocol.Received("MapForViewNetRequest");
    if (requests.empty()) return false;
    area = requests.back();
    const auto view = world.ViewOf(area["topLeft"]["x"], area["topLeft"]["y"], area["bottomRight"]["x"],
                                   area["bottomRight"]["y"]);
    expected = {{map::MapEntityType::PlayerBase, view.BaseBuildings.size()},
                {map::MapEntityType::StationaryArmy, view.StationaryArmies.size()},
                {map::MapEntityType::Resource, view.ResourceBuildings.size()},
                {map::MapEntityType::NeutralArmyCamp, view.NeutralArmyCamps.size()},
                {map::MapEntityType::RelicCity, view.RelicCities.size()}};
    for (const auto type : types) {
      std::vector<map::MapEntityPtr> entities;
      record->GetEntities(entities, type);
      if (entities.size() != expected[type]) return false;
    }
    return expected[map::MapEntityType::PlayerBase] > 0 && DevLogged("Map view (update type 0");
  };
  auto counts = [&] {
    std::string text;
    for (const auto type : types) {
      std::vector<map::MapEntityPtr> entities;
      record->GetEntities(entities, type);
      text += fmt::format(" {} {}/{}", map::ToString(type), entities.size(), expected[type]);
    }
    return text;
  };
  ASSERT_TRUE(RunUntil(holdsTheLastView)) << area.dump() << counts();
  const int32_t left = area["topLeft"]["x"], top = area["topLeft"]["y"];
  const int32_t right = area["bottomRight"]["x"], bottom = area["bottomRight"]["y"];
  EXPECT_TRUE(left <= 10 && 10 < right && top <= 12 && 12 < bottom) << "around the base: " << area.dump();
  EXPECT_TRUE(DevLogged(fmt::format("Map view request: cells ({}, {}) to ({}, {})", left, top, right, bottom)));
  // The log counts that view's entities by type, in type order.
  std::string byType;
  size_t total = 0;
  for (const auto type : types) {
    if (expected[type] == 0) continue;
    total += expected[type];
    byType += fmt::format("{}{} {}", byType.empty() ? "" : ", ", expected[type], map::ToString(type));
  }
  EXPECT_GT(expected[map::MapEntityType::Resource] + expected[map::MapEntityType::NeutralArmyCamp], 0u);
  // The realm's relic cities lie in that view, each at the cell the client's relic city map places
  // it: the view's records of them are kept, under their map ids.
  EXPECT_EQ(world.ViewOf(left, top, right, bottom).RelicCities.size(), 2U);
  std::vector<map::MapEntityPtr> cities;
  record->GetEntities(cities, map::MapEntityType::RelicCity);
  std::set<std::pair<int32_t, int32_t>> cells;
  for (const auto& city : cities) cells.insert({city->Location().x, city->Location().y});
  EXPECT_EQ(cells, (std::set<std::pair<int32_t, int32_t>>{{4, 5}, {30, 30}}));
  EXPECT_FALSE(Logged("relic cities at cells without map data dropped"));
  EXPECT_TRUE(DevLogged(fmt::format("{} entities: {}", total, byType))) << byType;
  auto windows = container->Resolve<IWindowUIManager>();
  ASSERT_TRUE(RunUntil([&] {
    return windows->HasWindow(windows->MapStack(), "MapHud") && windows->HasWindow(windows->MapStack(), "NotificationUI") &&
           windows->HasWindow(windows->MapStack(), "CoverContextUI");
  }));
  // The HUD the installer registered shows the cell at the centre of the map camera's view.
  MapHud* hud = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    hud = nullptr;
    auto* manager = dynamic_cast<WindowUIManager*>(windows.get());
    WindowUIStack* stack = manager != nullptr ? manager->MapStack() : nullptr;
    const LayerData* layer = stack != nullptr ? WindowUIStackHelper::FindLayer(map::MapHUDData::LAYER_NAME,
                                                                               stack->GetStackLayerIndexMap(),
                                                                               stack->GetStackLayers())
                                              : nullptr;
    if (layer != nullptr) {
      for (const auto& window : layer->windows) {
        if (auto* each = dynamic_cast<MapHud*>(window.Get())) hud = each;
      }
    }
    return hud != nullptr && hud->MapCamera() != nullptr &&
           hud->CenterCell() == GameUtil::GetCenterGridCell(hud->MapCamera()) && !(hud->CenterCell() == library::Point2D{});
  }));
  EXPECT_TRUE(hud->MapCamera()->gameObject()->activeInHierarchy()) << "the shown HUD switched the map camera on";
  // The map scene's weather and the logistics ring around the base (sized by the tests' logistics
  // table), each logged once.
  EXPECT_TRUE(DevLogCount("Map weather: 3 x 3 squares in 2 rings over 768 units.", 1));
  EXPECT_TRUE(DevLogCount("Logistics ring scale: (", 1)) << LogCount("Logistics ring scale");
  EXPECT_TRUE(DevLogCount("COORD_TEXT \"", 1));
}
#endif

}  // namespace
}  // namespace vyk::quillon
