// The title bar and the top bar on the windows the client opens, through the installer against the
// local server (BaseHudLoopbackFixture.h), pressed as a player presses them: the gold area of a
// content popup's title bar closes the popups and opens the bundle store; the base HUD's top bar
// opens the store, the commander profile and the quit prompt, and leaves open popups where they are.
#include <gtest/gtest.h>

#include <string>

#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/CommanderProfileUI.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/hud/MainHud.h"
#include "tests/client/installer/BaseHudLoopbackFixture.h"
#include "tests/support/UIProbe.h"
#include "ui/game/PromptUI.h"
#include "ui/game/TitleBar.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon {
namespace {

using ::vyk::testing::UIProbe;

class TitleBarLoopbackTest : public BaseHudLoopbackTest {
 protected:
  // The base HUD's timed-boosts popup (a content window with its title bar), opened from the HUD.
  VariableContentUI* OpenBoostsPopup() {
    engine::Transform* panel = hud->transform()->Find(boosts::TimedBoostsWidget::OBJECT_NAME);
    if (panel == nullptr) return nullptr;
    if (!RunUntil([&] { return ShownRows(panel, boosts::TimedBoostsWidget::LIST_NAME).size() == 1; })) return nullptr;
    if (!UIProbe::Press(*panel->gameObject(), boosts::TimedBoostsWidget::OPEN_BUTTON_NAME)) return nullptr;
    VariableContentUI* popup = nullptr;
    RunUntil([&] {
      popup = OnGameStack<VariableContentUI>();
      return popup != nullptr && popup->HasContents() && popup->gameObject()->activeInHierarchy();
    });
    return popup != nullptr && popup->HasContents() ? popup : nullptr;
  }
  engine::GameObject* TopBar() const {
    engine::Transform* bar = hud->transform()->Find(MainHud::TOP_BAR);
    return bar != nullptr ? bar->gameObject() : nullptr;
  }
  // Presses the title bar's back of the window of type T on the game stack once it is shown, and
  // waits for the window to go.
  template <class T>
  bool GoBackFrom() {
    const bool pressed = RunUntil([&] {
      T* window = OnGameStack<T>();
      return window != nullptr && UIProbe::Press(*window->gameObject(), "TitleBar/Back");
    }, 100);
    return pressed && RunUntil([&] { return OnGameStack<T>() == nullptr; }, 100);
  }
};

TEST_F(TitleBarLoopbackTest, TheGoldAreaOfAPopupsTitleBarClosesThePopupsAndOpensTheStore) {
  localserver::ProductionOptions options;
  options.timedBoosts = {{9001, {1, 5, 0.5F}, 600000, 500000}};
  ASSERT_NO_FATAL_FAILURE(StartInTheBase({}, {}, options));
  VariableContentUI* popup = OpenBoostsPopup();
  ASSERT_NE(popup, nullptr) << "the HUD's button opens the timed-boosts popup";
  ASSERT_EQ(popup->WindowData()->WindowStackLayer(), "Popup");
  TitleBar* bar = popup->TitleBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->gameObject()->activeInHierarchy()) << "the content shows its title bar";
  EXPECT_FALSE(bar->transform()->Find("Close")->gameObject()->activeSelf()) << "the gold area shows, not the close";

  ASSERT_TRUE(UIProbe::Press(*popup->gameObject(), "TitleBar/Gold")) << "the gold area cannot be pressed";
  ASSERT_TRUE(RunUntil([&] { return OnGameStack<BundleUI>() != nullptr; }, 100)) << "the store does not open";
  EXPECT_TRUE(RunUntil([&] { return OnGameStack<VariableContentUI>() == nullptr; }, 100)) << "the popup stays open";
  EXPECT_EQ(OnGameStack<BundleUI>()->WindowData()->WindowStackLayer(), BundleUIData::LAYER_NAME);
  EXPECT_EQ(OnGameStack<MainHud>(), hud) << "the HUD stays below the store";

  // The top bar's gold button opens the store over an open popup and leaves the popup open.
  ASSERT_TRUE(GoBackFrom<BundleUI>()) << "the store's back button does not close it";
  popup = OpenBoostsPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(TopBar(), nullptr) << "the HUD holds the top bar";
  ASSERT_TRUE(UIProbe::Press(*TopBar(), "Gold"));
  ASSERT_TRUE(RunUntil([&] { return OnGameStack<BundleUI>() != nullptr; }, 100)) << "the top bar's gold does not open the store";
  EXPECT_EQ(OnGameStack<VariableContentUI>(), popup) << "the top bar leaves popups open";
}

TEST_F(TitleBarLoopbackTest, TheHudsTopBarOpensTheProfileAndAQuitPromptThatCancels) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  ASSERT_NE(TopBar(), nullptr) << "the HUD holds the top bar";
  ASSERT_TRUE(UIProbe::Press(*TopBar(), "Profile"));
  ASSERT_TRUE(RunUntil([&] { return OnGameStack<CommanderProfileUI>() != nullptr; }, 100)) << "no commander profile";
  ASSERT_TRUE(GoBackFrom<CommanderProfileUI>());

  ASSERT_TRUE(UIProbe::Press(*TopBar(), "Quit"));
  PromptUI* prompt = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    prompt = OnGameStack<PromptUI>();
    return prompt != nullptr && prompt->gameObject()->activeInHierarchy();
  }, 100)) << "no quit prompt";
  EXPECT_EQ(prompt->TitleText(), GameText::Get("QUIT_GAME_TEXT"));
  EXPECT_EQ(prompt->ContentText(), GameText::Get("QUIT_APPLICATION_CONFIRM_TEXT"));
  EXPECT_TRUE(prompt->IsCloseButtonShown());
  ASSERT_EQ(prompt->Buttons().size(), 2u);
  EXPECT_EQ(prompt->Buttons()[0]->Type(), PromptButtonType::Negative);
  EXPECT_EQ(prompt->Buttons()[1]->Type(), PromptButtonType::Positive);
  ASSERT_TRUE(UIProbe::Press(*prompt->Buttons()[0]->gameObject(), ""));
  EXPECT_TRUE(RunUntil([&] { return OnGameStack<PromptUI>() == nullptr; }, 100)) << "cancel leaves the prompt open";
  EXPECT_EQ(OnGameStack<MainHud>(), hud) << "the game goes on";
}

}  // namespace
}  // namespace vyk::quillon
