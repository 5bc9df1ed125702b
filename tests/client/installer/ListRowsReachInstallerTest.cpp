// The rows of the plain lists of the started client's windows, as a finger meets them: each row a
// row's height from the one before, so that a tap at a row's control presses that row's control
// and not a copy of it drawn over it. Against the local server over loopback, whose sample world
// gives each list several rows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/IDataCenter.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Transform.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/BaseScript.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class ListRowsReachInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = testing::BeginLoopbackClientTest("vyk-list-rows-reach"); }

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
    ASSERT_TRUE(RunUntil([&] {
      engine::GameObject* hud = ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/MainHud");
      auto* caster = hud != nullptr ? hud->GetComponent<engine::GraphicRaycaster>() : nullptr;
      return caster != nullptr && caster->enabled() && hud->activeInHierarchy();
    }, 600)) << "the main HUD shows";
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  WindowUIStack* Stack() const {
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    return windows ? windows->CurrentStack() : nullptr;
  }

  // The shown copies of the list row at pRow (a path below the window, ending in the row's name)
  // that carry a pressable control.
  static std::vector<engine::Button*> RowControls(const engine::GameObject& pWindow, std::string_view pRowPath) {
    std::vector<engine::Button*> found;
    for (engine::Button* button : pWindow.GetComponentsInChildren<engine::Button>(false)) {
      const std::string path = ::vyk::testing::PathBelow(button->transform(), pWindow.transform());
      if (path.rfind(std::string(pRowPath) + "(Clone)", 0) == 0 && button->IsInteractable()) found.push_back(button);
    }
    return found;
  }

  static std::string Controls(const engine::GameObject* pWindow) {
    if (pWindow == nullptr) return "(no window)";
    std::string text;
    for (engine::Button* button : pWindow->GetComponentsInChildren<engine::Button>(false)) {
      text += ::vyk::testing::PathBelow(button->transform(), pWindow->transform()) + "; ";
    }
    return text;
  }

  // Opens the window, waits until it takes touches with at least two shown controls in copies of
  // each of pRows, and names every row control a tap at its centre misses.
  void ExpectEveryRowReached(std::shared_ptr<WindowUIData> pData, const char* pWindowPath, std::vector<const char*> pRows) {
    ASSERT_NE(Stack(), nullptr);
    Stack()->OpenWindow(std::move(pData));
    engine::GameObject* window = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      window = ::vyk::testing::UIProbe::Find(pWindowPath);
      auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
      if (caster == nullptr || !caster->enabled() || !window->activeInHierarchy()) return false;
      for (const char* row : pRows) {
        if (RowControls(*window, row).size() < 2) return false;
      }
      return true;
    }, 900)) << pWindowPath << " shows two rows of each list; its controls: " << Controls(window);
    for (const char* row : pRows) {
      std::vector<std::string> missed;
      for (engine::Button* button : RowControls(*window, row)) {
        const std::string touched = ::vyk::testing::TapMisses(*button, window->transform());
        if (!touched.empty()) {
          missed.push_back(::vyk::testing::PathBelow(button->transform(), window->transform()) + " (touches " + touched + ")");
        }
      }
      EXPECT_EQ(missed, std::vector<std::string>{}) << row;
    }
  }

  fs::path folder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
};

TEST_F(ListRowsReachInstallerTest, AFingerReachesEachRowOfTheThingsToDoLists) {
  StartClient();
  ExpectEveryRowReached(std::make_shared<ThingsToDoUIData>(), "WindowStacks/PlayerBaseStack/ThingsToDoUI",
                        {"SortMenu/Entry", "TaskList/Row"});
}

}  // namespace
}  // namespace vyk::quillon
