#pragma once
// A map service over the local server's map script, on the code-built map scene, in the map context,
// with its selection notifications recorded and finger taps through the scene's touch input: the
// set-up the map's touch tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/SceneObjectInputHandler.h"
#include "core/NotificationCenter.h"
#include "map/model/MapManager.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/scene/MapLogicalScene.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/BundleFixtures.h"
#include "tests/support/NamedContexts.h"
#include "tools/localserver/MapWorldScript.h"

namespace vyk::quillon::map {

class MapSceneTouchFixture : public ::testing::Test {
 protected:
  // pWorld: what the server's map views hold; pTiles: the map tiles the scene's templates follow;
  // pResourceFiles: placeholder files written into the resources folder first.
  MapSceneTouchFixture(network::servermessages::protobuf::MapViewData pWorld, std::shared_ptr<IGameData> pTiles,
                       const std::vector<std::string>& pResourceFiles = {})
      : script(std::move(pWorld)) {
    resources = folder.path / "resources";
    for (const std::string& file : pResourceFiles) ::vyk::testing::WriteBytes(resources / file, "template");
    previousResources = engine::Resources::Folder();
    engine::Resources::SetFolder(resources.string());
    contexts->current = "MapContext";
    container.BindInstance<library::IGameContextManager>(contexts);
    library::GameContainer::SetDiContainer(&container);
    SceneObjectInputHandler::ClearSelection();
    script.SetUser(1, std::nullopt);
    script.Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(1);
    assets = std::make_shared<MapAssetManager>(std::move(pTiles), harness.taskRunner, harness.mainLoop);
    manager = std::make_shared<MapManager>(harness.connection, harness.dataCenter, notifications, assets, nullptr,
                                           nullptr, harness.taskRunner, nullptr, harness.mainLoop);
    manager->SeedLoadDelays(3);
    notifications->AddListener(MapNotifications::MAP_SELECT_ENTITY,
                               library::NotifyDelegate<MapEntityPtr>([this](MapEntityPtr pEntity) {
                                 selections.push_back(pEntity ? pEntity->Id().ToString() : "none");
                               }));
    notifications->AddListener(MapNotifications::MAP_SELECT_GROUND,
                               library::NotifyDelegate<>([this] { selections.push_back("ground"); }));
  }
  ~MapSceneTouchFixture() override {
    engine::Input::ResetInputState();
    manager->Dispose();
    SceneObjectInputHandler::ClearSelection();
    library::GameContainer::SetDiContainer(nullptr);
    engine::Resources::SetFolder(previousResources);
  }

  // The map scene loads, the service sets up on it and the scene is shown; false (with a failure)
  // when one of them does not happen.
  bool LoadTheMapScene() {
    MapLogicalScene::Register();
    harness.mainLoop->StartRoutine(assets->LoadMapLogicalScene());
    EXPECT_TRUE(harness.RunUntil([&] { return assets->SceneSpecifier() != nullptr; }));
    if (assets->SceneSpecifier() == nullptr) return false;
    harness.mainLoop->StartRoutine(manager->SetupManager());
    EXPECT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
    assets->ActivateScene();
    camera = assets->SceneSpecifier()->CameraController()->MainCamera();
    EXPECT_NE(camera, nullptr);
    return camera != nullptr && manager->IsInitialized();
  }
  engine::Vector2 ScreenPoint(engine::Vector3 pWorld) const {
    const engine::Vector3 p = camera->WorldToScreenPoint(pWorld);
    return {p.x, p.y};
  }
  // One finger down at a point for a frame, then lifted (through the scene's touch input).
  void Tap(engine::Vector2 pPoint) {
    engine::Input::SetTouches({{0, pPoint.x, pPoint.y}});
    harness.Frame();
    engine::Input::SetTouches({});
    harness.Frame();
  }
  std::shared_ptr<MapSelectionSharedData> Selection() const {
    return harness.dataCenter->GetData<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  }

  playertest::TempFolder folder;
  std::filesystem::path resources;
  std::string previousResources;
  std::shared_ptr<quillon::testing::NamedContexts> contexts = std::make_shared<quillon::testing::NamedContexts>();
  di::Container container;
  playertest::LoopbackHarness harness{folder.path};
  localserver::MapWorldScript script;
  std::shared_ptr<library::NotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<MapAssetManager> assets;
  std::shared_ptr<MapManager> manager;
  engine::Camera* camera = nullptr;
  std::vector<std::string> selections;
};

}  // namespace vyk::quillon::map
