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
#include "tests/client/installer/BundleClientFixture.h"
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

class ListRowsReachInstallerTest : public testing::BundleClientTest {
 protected:
  ListRowsReachInstallerTest() : BundleClientTest("vyk-list-rows-reach") {}

  void StartClient() {
    ASSERT_NO_FATAL_FAILURE(BundleClientTest::StartClient());
    ASSERT_TRUE(RunUntil([&] {
      engine::GameObject* hud = ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/MainHud");
      auto* caster = hud != nullptr ? hud->GetComponent<engine::GraphicRaycaster>() : nullptr;
      return caster != nullptr && caster->enabled() && hud->activeInHierarchy();
    }, 600)) << "the main HUD shows";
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
          const engine::Vector2 at = ::vyk::testing::UIProbe::Centre(*button->gameObject());
          missed.push_back(::vyk::testing::PathBelow(button->transform(), window->transform()) + " at " +
                           std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + " (touches " +
                           touched + ")");
        }
      }
      EXPECT_EQ(missed, std::vector<std::string>{}) << row;
    }
  }
};

TEST_F(ListRowsReachInstallerTest, AFingerReachesEachRowOfTheThingsToDoLists) {
  StartClient();
  ExpectEveryRowReached(std::make_shared<ThingsToDoUIData>(), "WindowStacks/PlayerBaseStack/ThingsToDoUI",
                        {"SortMenu/Entry", "TaskList/Row"});
}

TEST_F(ListRowsReachInstallerTest, AFingerReachesEachLanguageAndResolutionOfTheSettings) {
  StartClient();
  ExpectEveryRowReached(std::make_shared<SettingUIData>(), "WindowStacks/PlayerBaseStack/SettingUI",
                        {"Languages/Item", "Resolutions/Item"});
}

}  // namespace
}  // namespace vyk::quillon
