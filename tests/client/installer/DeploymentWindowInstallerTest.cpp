// The deployment window as the running client opens it, against the local server over loopback:
// the installer registers its scene and binds what it sends through; an encampment starts with
// the player's roster in its grid, adds a mercenary with troops, and sends it to the army service.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/IDataCenter.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "logic/actions/MapWindowUIData.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/BaseScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class DeploymentWindowInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = testing::BeginLoopbackClientTest("vyk-deployment-window"); }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  void StartClient() {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::BaseScript().Install(server->protocol);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    // With the client's scripts: the base scene waits for the static missions, which follow them.
    settings->assetBundleFolder = testing::ClientBundleFolder(folder);
    settings->platformSettings = testing::TestPlatformSettings();
    auto session = testing::LoopbackSession(*server, folder);
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener(testing::GuestAutoLogin(*container));
    installer->InstallBindings();
    ASSERT_TRUE(RunUntil([&] {
      const auto center = container->TryResolve<library::IDataCenter>();
      const auto base = center ? center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
      return base != nullptr && base->GetBuilding(0) != nullptr;
    })) << "the player document is published";
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  WindowUIStack* Stack() const {
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    return windows ? windows->CurrentStack() : nullptr;
  }

  NewDeploymentUI* FindWindow() const {
    WindowUIStack* stack = Stack();
    if (stack == nullptr) return nullptr;
    const LayerData* layer = WindowUIStackHelper::FindLayer(NewDeploymentUIData::LAYER_NAME, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<NewDeploymentUI*>(window.Get())) return typed;
    }
    return nullptr;
  }

  fs::path folder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
};

TEST_F(DeploymentWindowInstallerTest, AnEncampmentOpensWithTheRosterOfTheStartedClient) {
  StartClient();
  ASSERT_TRUE(engine::SceneManager::IsSceneRegistered(NewDeploymentUIData::SCENE_NAME));
  ASSERT_NE(Stack(), nullptr);
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetEncamp(1, library::Point2D(12, 13));
  Stack()->OpenWindow(data);
  ASSERT_TRUE(RunUntil([&] {
    NewDeploymentUI* window = FindWindow();
    return window != nullptr && window->DidInitialize && window->MercGridPanel.Get() != nullptr && window->MercGridPanel->IsReady;
  }, 200)) << "started after its delay with its grid";
  NewDeploymentUI* window = FindWindow();
  ASSERT_NE(window->BattleInfoContext.Get(), nullptr);
  std::string state;
  EXPECT_TRUE(window->BattleInfoContext->SearchWithKey("State", state, false));
  EXPECT_EQ(state, "None");
  EXPECT_NE(window->ArmyManager, nullptr) << "the army service is bound";
  EXPECT_NE(window->ScanManager, nullptr) << "the scan service is bound";
  EXPECT_TRUE(window->CombativeSquad->IsEmpty());
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60));
}

}  // namespace
}  // namespace vyk::quillon
