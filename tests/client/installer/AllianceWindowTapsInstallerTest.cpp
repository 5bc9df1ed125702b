// The alliance creation and search windows of the started client, as a finger meets them: the
// creation window's language chooser lists its languages one row apart (a tap at a language's
// point presses that language, not a copy drawn over it), and the search window's drop-down
// captions keep within their drop-downs, off the title bar's controls beside them. Against the
// local server over loopback and its sample world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logic/actions/ProfileUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {
namespace {

class AllianceWindowTapsInstallerTest : public testing::BundleClientTest {
 protected:
  AllianceWindowTapsInstallerTest() : BundleClientTest("vyk-alliance-window-taps") {}

  void StartClient() {
    ASSERT_NO_FATAL_FAILURE(BundleClientTest::StartClient());
    ASSERT_TRUE(RunUntil(MainHudTakesTouches, 600)) << "the main HUD shows";
  }

  // Opens the window and waits until it takes touches; null when it does not.
  engine::GameObject* OpenWindow(std::shared_ptr<WindowUIData> pData, const char* pPath) {
    if (Stack() == nullptr) return nullptr;
    Stack()->OpenWindow(std::move(pData));
    engine::GameObject* window = nullptr;
    RunUntil([&] {
      window = ::vyk::testing::UIProbe::Find(pPath);
      auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
      return caster != nullptr && caster->enabled() && window->activeInHierarchy();
    }, 900);
    return window;
  }

  // The shown, pressable copies of the row pRowPath below pWindow.
  static std::vector<engine::Button*> Rows(const engine::GameObject& pWindow, std::string_view pRowPath) {
    std::vector<engine::Button*> found;
    for (engine::Button* button : pWindow.GetComponentsInChildren<engine::Button>(false)) {
      const std::string path = ::vyk::testing::PathBelow(button->transform(), pWindow.transform());
      if (path == std::string(pRowPath) + "(Clone)" && button->IsInteractable()) found.push_back(button);
    }
    return found;
  }
};

TEST_F(AllianceWindowTapsInstallerTest, AFingerReachesEachLanguageOfTheCreationWindowsChooser) {
  StartClient();
  engine::GameObject* window = OpenWindow(std::make_shared<AllianceCreateUIData>(), "WindowStacks/PlayerBaseStack/AllianceCreateUI");
  ASSERT_NE(window, nullptr) << "the creation window shows";
  engine::Transform* select = window->transform()->Find("CreateRoot/SelectLanguageButton");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(::vyk::testing::TapMisses(*select->gameObject()->GetComponent<engine::Button>(), window->transform()), "");
  ::vyk::testing::UIProbe::Tap(*select->gameObject());
  constexpr std::string_view ROW = "LanguageWidget/LanguagesRoot/LanguageItems/LanguageItemTemplate";
  ASSERT_TRUE(RunUntil([&] { return Rows(*window, ROW).size() >= 2; }, 60)) << "the tap opened the chooser with its languages";
  std::vector<std::string> missed;
  for (engine::Button* row : Rows(*window, ROW)) {
    const std::string touched = ::vyk::testing::TapMisses(*row, window->transform());
    if (!touched.empty()) missed.push_back(::vyk::testing::PathBelow(row->transform(), window->transform()) + " (touches " + touched + ")");
  }
  EXPECT_EQ(missed, std::vector<std::string>{});
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window), std::vector<std::string>{});
}

TEST_F(AllianceWindowTapsInstallerTest, AFingerReachesTheSearchWindowsTitleBarBesideItsDropDowns) {
  StartClient();
  engine::GameObject* window = OpenWindow(std::make_shared<AllianceUIData>(), "WindowStacks/PlayerBaseStack/AllianceUI");
  ASSERT_NE(window, nullptr) << "the search window shows";
  RunUntil([] { return false; }, 10);  // the first page of results arrives
  engine::Transform* gold = window->transform()->Find("TitleBar/Gold");
  ASSERT_NE(gold, nullptr);
  ASSERT_TRUE(gold->gameObject()->activeInHierarchy());
  EXPECT_EQ(::vyk::testing::TapMisses(*gold->gameObject()->GetComponent<engine::Button>(), window->transform()), "");
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window), std::vector<std::string>{});
}

}  // namespace
}  // namespace vyk::quillon
