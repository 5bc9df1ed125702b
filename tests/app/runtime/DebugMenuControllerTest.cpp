// The developer debug menu: the opening input acting once per press, the sub-menu stack walked
// back one level per press, pages as inactive components that are active only on top, the main
// menu's rows, registration refused before Create or under a taken id, and the stand-alone
// bootstrap's one "Log Filters" page.

#include "app/runtime/DebugMenuController.h"

#if defined(VYK_DEVELOPER_MENU)

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/flow/InitializationHelper.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/LogFilterDebugMenu.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using engine::GUI;

// A page that counts its enablings and draws one label.
class CountingPage : public DebugSubMenu {
 public:
  // The label shows up in the GUI's last pass and so tells the tests which page was drawn.
  explicit CountingPage(std::string pLabel = "page") : label(std::move(pLabel)) {}
  void Draw(float) override { GUI::Label(label); }
  int enabled = 0;

 protected:
  // Runs when the page's object becomes active, so the count gives the number of showings and
  // stays 0 after mere registration.
  void OnEnable() override { ++enabled; }

 private:
  std::string label;
};
class OtherPage final : public CountingPage {
 public:
  // A type of its own gives this page its own object name, _debug_OtherPage, besides its own
  // label.
  OtherPage() : CountingPage("other") {}
};

// The controller is reached through static calls, so its pages, subscribers and visibility belong
// to the process and not to this object. SetUp builds the menu on a fresh engine and counts its
// two events; TearDown has to undo all of it for the next case.
class DebugMenuControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The menu's scale and row width follow from the screen size, so the size is fixed before
    // anything is laid out.
    engine::Screen::SetResolution(1920, 1080);
    parent = engine::GameObject::Create("_DebugMenu");
    heartbeat = parent->AddComponent<library::EngineGuiHeartbeat>();
    DebugMenuController::Create(heartbeat, parent);
    DebugMenuController::SubscribeDebugMenuIsShown(DebugMenuController::DebugMenuDelegate([this] { ++shown; }));
    DebugMenuController::SubscribeDebugMenuIsHidden(DebugMenuController::DebugMenuDelegate([this] { ++hidden; }));
  }
  void TearDown() override {
    // Destroy drops the subscribers, whose callbacks capture this fixture. Hiding the menu
    // afterwards therefore clears the flag without calling them.
    DebugMenuController::Destroy();
    DebugMenuController::SetDebugMenuVisible(false);
    engine::Input::ResetInputState();
    engine::Screen::ResetToDefaults();
    GUI::ResetSkin();
  }
  void Frame() { loop.Step(1.0F / 30); }
  // Replaces the whole set of touches. A count of 3 gives {0, 0, 10}, {1, 10, 10} and {2, 20, 10},
  // and a count of 0 lifts every finger.
  static void Touches(int pCount) {
    std::vector<engine::TouchPoint> fingers;
    for (int i = 0; i < pCount; ++i) fingers.push_back({i, 10.0F * static_cast<float>(i), 10});
    engine::Input::SetTouches(fingers);
  }
  // Holds pCount touches for pFrames frames, then lifts them for one frame.
  void Press(int pFrames = 1, int pCount = 4) {
    Touches(pCount);
    for (int i = 0; i < pFrames; ++i) Frame();
    // The frame without touches ends the gesture. Without it, two Press calls in a row would look
    // like one long hold and act only once.
    Touches(0);
    Frame();
  }
  static std::vector<std::string> Labels() { return GUI::LastPassLabels(); }

  // The engine is built before SetUp runs and outlives TearDown, so the scene objects below are
  // valid throughout a case.
  engine::Engine loop;
  engine::GameObject* parent = nullptr;
  library::EngineGuiHeartbeat* heartbeat = nullptr;
  int shown = 0;
  int hidden = 0;
};

TEST_F(DebugMenuControllerTest, FourFingersHeldToggleOnceAndThreeNever) {
  Touches(3);
  Frame();
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible()) << "3 touches are not the gesture";
  // Three fingers are still down here, so the step from 3 to 4 without a lift in between must
  // count as a new press.
  Press(10);
  EXPECT_TRUE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_EQ(shown, 1) << "held for 10 frames, acted once";
  // No page is on the stack, so the second press hides the menu instead of going back a level.
  Press(5);
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_EQ(hidden, 1);
  // F1 held does the same on a desktop.
  engine::Input::SetKeyHeld(engine::KeyCode::F1, true);
  Frame();
  Frame();
  engine::Input::SetKeyHeld(engine::KeyCode::F1, false);
  Frame();
  EXPECT_TRUE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_EQ(shown, 2);
}

TEST_F(DebugMenuControllerTest, PagesAreInactiveComponentsActiveOnlyOnTopAndTheGestureWalksBack) {
  auto* first = DebugMenuController::AddSubMenu<CountingPage>(1, true, "First");
  // The false keeps the page off the main menu's buttons, but it can still be pushed by its id, as
  // below.
  auto* second = DebugMenuController::AddSubMenu<OtherPage>(2, false, "Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "_debug_CountingPage");
  EXPECT_EQ(second->gameObject()->name(), "_debug_OtherPage");
  EXPECT_EQ(first->transform()->parent(), parent->transform());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->enabled, 0);

  DebugMenuController::PushSubMenu(1);
  // The second page covers the first, which goes inactive but stays on the stack to be returned
  // to.
  DebugMenuController::PushSubMenu(2);
  EXPECT_TRUE(DebugMenuController::IsDebugMenuVisible()) << "pushing while hidden shows the menu";
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(second->gameObject()->activeSelf());
  const auto stacked = DebugMenuController::StackedMenus();
  ASSERT_EQ(stacked.size(), 2U);
  EXPECT_EQ(stacked[0].Name, "Second") << "top first";
  // The GUI records what was drawn during a frame, so a change shows in Labels only after another
  // step.
  Frame();
  EXPECT_EQ(Labels(), std::vector<std::string>{"other"}) << "only the top draws, and no main menu";

  Press();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // Once for the push and once for the return after the second page was popped.
  EXPECT_EQ(first->enabled, 2) << "enabled at each showing";
  // Popping the last page leads to the main menu and not out of it; it takes one more press to
  // hide the menu.
  Press();
  EXPECT_TRUE(DebugMenuController::IsShowingMainMenu());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  Frame();
  EXPECT_EQ(Labels(), std::vector<std::string>{}) << "the main menu has buttons only";
  ASSERT_EQ(GUI::LastPassWindows().size(), 1U);
  EXPECT_EQ(GUI::LastPassWindows()[0].title, "Main Menu");
  Press();
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible());
  EXPECT_EQ(hidden, 1);
}

TEST_F(DebugMenuControllerTest, TheMainMenuWrapsItsButtonsAtTheScaledWidth) {
  // 1920 x 1080: scale 2.7, rows up to 1820 / 2.7 = 674.07, so three 200-wide buttons a row.
  EXPECT_FLOAT_EQ(DebugMenuController::GetDefaultScale(1920, 1080), 2.7F);
  // A small screen is drawn unscaled.
  EXPECT_FLOAT_EQ(DebugMenuController::GetDefaultScale(320, 240), 1.0F);
  // Three buttons take 600 of the 674.07 units and a fourth would need 800, so seven pages fall
  // into rows of 3, 3 and 1: pages 0 to 2, 3 to 5, and 6.
  for (int i = 0; i < 7; ++i) DebugMenuController::AddSubMenu<CountingPage>("Page " + std::to_string(i));
  DebugMenuController::AddSubMenu<CountingPage>(5, false, "Hidden");
  DebugMenuController::SetDebugMenuVisible(true);
  Frame();
  std::map<std::string, int> rows;
  for (const auto& element : GUI::LastPassElements()) {
    if (element.kind != "button") continue;
    rows[element.text] = element.row;
    // Sizes are in units before scaling; the matrix checked below enlarges them, so 200 becomes
    // 540 pixels on the screen.
    EXPECT_EQ(element.width, 200);
    EXPECT_EQ(element.height, 50);
    EXPECT_EQ(element.fontSize, 15);
    EXPECT_FLOAT_EQ(element.matrix.m[0][0], 2.7F);
  }
  EXPECT_EQ(rows.count("Hidden"), 0U);
  ASSERT_EQ(rows.size(), 7U);
  EXPECT_EQ(rows["Page 0"], rows["Page 2"]);
  EXPECT_EQ(rows["Page 3"], rows["Page 0"] + 1);
  EXPECT_EQ(rows["Page 5"], rows["Page 3"]);
  EXPECT_EQ(rows["Page 6"], rows["Page 3"] + 1);
  ASSERT_EQ(GUI::LastPassWindows().size(), 1U);
  const auto& window = GUI::LastPassWindows()[0];
  EXPECT_FLOAT_EQ(window.rect.x, 50);
  // 1920 less a margin of 50 on the left and on the right.
  EXPECT_FLOAT_EQ(window.rect.width, 1820);
  EXPECT_FLOAT_EQ(window.rect.height, 1040);
  EXPECT_EQ(window.titleStyle.fontSize, 40) << "trunc(2.7 x 15)";
  EXPECT_EQ(window.background, (engine::Color{0, 0, 0, 1}));

  // A button pushes its page.
  GUI::ScriptPress("Page 4");
  Frame();
  ASSERT_TRUE(DebugMenuController::IsShowingAnySubMenu());
  EXPECT_EQ(DebugMenuController::StackedMenus()[0].Name, "Page 4");
}

TEST_F(DebugMenuControllerTest, RegistrationIsRefusedUnderATakenIdAndNamesRepeatWithoutIds) {
  EXPECT_NE(DebugMenuController::AddSubMenu<CountingPage>(3, true, "Three"), nullptr);
  // The page type and the title differ, so the id alone decides the refusal, and null tells the
  // caller.
  EXPECT_EQ(DebugMenuController::AddSubMenu<OtherPage>(3, true, "Again"), nullptr);
  EXPECT_NE(DebugMenuController::AddSubMenu<CountingPage>("Same"), nullptr);
  EXPECT_NE(DebugMenuController::AddSubMenu<CountingPage>("Same"), nullptr);
  // Titles need not be unique. The list keeps the order of registration, and the refused page has
  // left no entry.
  EXPECT_EQ(DebugMenuController::SubMenuTitles(), (std::vector<std::string>{"Three", "Same", "Same"}));
  EXPECT_EQ(DebugMenuController::FindMenuWithId(3)->Name, "Three");
  EXPECT_EQ(DebugMenuController::FindMenuWithId(9), nullptr);
  // Pushing a known id would show the hidden menu, so a menu that is still hidden proves that
  // nothing was pushed.
  DebugMenuController::PushSubMenu(9);
  DebugMenuController::PushSubMenu(-1);
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible()) << "an unknown or negative id pushes nothing";

  // PopAll(false) leaves the main menu; PopAll(true) hides it with one event.
  DebugMenuController::PushSubMenu(3);
  DebugMenuController::PopAll(false);
  EXPECT_TRUE(DebugMenuController::IsShowingMainMenu());
  DebugMenuController::PushSubMenu(3);
  DebugMenuController::PopAll(true);
  EXPECT_FALSE(DebugMenuController::IsDebugMenuVisible());
  // Two PopAll calls but one event: the first left the menu visible, and only the second hid it.
  EXPECT_EQ(hidden, 1);

  // Destroy drops the pages and their objects; after it nothing registers.
  const engine::Ref<engine::GameObject> object(DebugMenuController::AvailableMenus()[0].SceneObject);
  const int shownBefore = shown;
  DebugMenuController::Destroy();
  // Gives the removal of the object a frame to take effect. The check accepts an emptied reference
  // as well as an object marked as destroyed.
  Frame();
  EXPECT_TRUE(object.Get() == nullptr || object->IsDestroyed());
  EXPECT_TRUE(DebugMenuController::AvailableMenus().empty());
  EXPECT_EQ(DebugMenuController::AddSubMenu<CountingPage>("Late"), nullptr);
  DebugMenuController::SetDebugMenuVisible(true);
  EXPECT_EQ(shown, shownBefore) << "Destroy drops the event subscribers";
}

// The stand-alone bootstrap's page switches the filters; it lists them afresh at each opening.
TEST(DebugMenuLifetimeTest, AMenuWhoseEngineWentWithoutDestroyIsMadeAfreshAndDestroyedSafely) {
  {
    // This engine lives only in the inner block, so its scene objects go while the controller's
    // static state still refers to them.
    engine::Engine first;
    auto* parent = engine::GameObject::Create("_DebugMenu");
    DebugMenuController::Create(parent->AddComponent<library::EngineGuiHeartbeat>(), parent);
    ASSERT_NE(DebugMenuController::AddSubMenu<CountingPage>(1, true, "Old"), nullptr);
  }  // the engine goes; Destroy was never called
  engine::Engine second;
  auto* parent = engine::GameObject::Create("_DebugMenu");
  // Create has to notice that its old parent and heartbeat are gone and start from an empty menu,
  // although Destroy never ran.
  DebugMenuController::Create(parent->AddComponent<library::EngineGuiHeartbeat>(), parent);
  EXPECT_TRUE(DebugMenuController::SubMenuTitles().empty()) << "the old pages went with their engine";
  EXPECT_NE(DebugMenuController::AddSubMenu<CountingPage>(1, true, "New"), nullptr) << "the old id is free again";
  DebugMenuController::Destroy();
  auto* other = engine::GameObject::Create("_DebugMenu2");
  DebugMenuController::Create(other->AddComponent<library::EngineGuiHeartbeat>(), other);
  // Takes the heartbeat away under a live menu; the step after it lets the removal take effect
  // before Destroy is called.
  engine::Destroy(other);
  second.Step(0.1f);
  DebugMenuController::Destroy();  // on a heartbeat that is gone: nothing is touched
}

TEST(DebugMenuBootstrapTest, TheLogFiltersPageSwitchesFiltersAndRelistsAtEachOpening) {
  engine::Engine loop;
  engine::Screen::SetResolution(1920, 1080);
  // Filters are process-wide, and the exact list expected below holds only if it starts empty.
  Debug::ClearFilters();
  Debug::AddFilter("Alpha", true);
  Debug::AddFilter("Beta", true);
  Debug::AddFilter("Gamma", false);
  engine::GameObject* parent = engine::GameObject::Create("Holder");
  // Adds the heartbeat to the given object and registers the page, as the next two checks confirm.
  library::InitializationHelper::InitializeDebugMenu(parent);
  ASSERT_EQ(DebugMenuController::SubMenuTitles(), std::vector<std::string>{"Log Filters"});
  ASSERT_NE(parent->GetComponent<library::EngineGuiHeartbeat>(), nullptr);
  // Pushes by the list entry, so the test needs no id for the page.
  DebugMenuController::PushSubMenu(DebugMenuController::AvailableMenus()[0]);
  loop.Step(1.0F / 30);
  std::vector<std::string> toggles;
  std::map<std::string, int> rows;
  for (const auto& element : GUI::LastPassElements()) {
    if (element.kind != "toggle") continue;
    toggles.push_back(element.text);
    rows[element.text] = element.row;
    // The share of the screen height comes to 54 / 2.7 = 20, so the minimum of 30 wins.
    EXPECT_FLOAT_EQ(element.height, 30) << "max(30, 1080 x 0.05 / 2.7)";
  }
  // The menu's own log filter joined when the page was logged.
  EXPECT_EQ(toggles, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "DebugMenu"}));
  EXPECT_EQ(rows["Alpha"], rows["Beta"]) << "two columns on 1920 x 1080";
  // The third toggle no longer fits beside Alpha and Beta and starts the next row.
  EXPECT_EQ(rows["Gamma"], rows["Alpha"] + 1);
  GUI::ScriptPress("Beta");
  loop.Step(1.0F / 30);
  EXPECT_FALSE(Debug::IsFilterEnabled("Beta")) << "a click switches the filter at once";
  Debug::AddFilter("Delta", true);
  loop.Step(1.0F / 30);
  EXPECT_EQ(GUI::LastPassElements().back().text, "DebugMenu") << "a filter added while open waits for the next opening";
  // Popping and pushing shows the page anew, and that is when it reads the filter list again, so
  // Delta appears only now.
  DebugMenuController::PopSubMenu();
  DebugMenuController::PushSubMenu(DebugMenuController::AvailableMenus()[0]);
  loop.Step(1.0F / 30);
  EXPECT_EQ(GUI::LastPassElements().back().text, "Delta");
  // 800 x 800 (scale 2): 800 is not below 700, one column.
  EXPECT_TRUE(library::LogFilterDebugMenu::UsesTwoColumns(2.7F, 1920, 50));
  // The 700 is the width of 800 less a margin of 50 on each side, just as 1920 leaves 1820 in the
  // line above.
  EXPECT_FALSE(library::LogFilterDebugMenu::UsesTwoColumns(2.0F, 800, 50));
  library::InitializationHelper::DestroyDebugMenu();
  EXPECT_FALSE(DebugMenuController::IsInitialized());
  // Visibility outlives the menu, so it is cleared here to let the next test start with a hidden
  // one.
  DebugMenuController::SetDebugMenuVisible(false);
  Debug::ClearFilters();
  engine::Screen::ResetToDefaults();
}

}  // namespace
}  // namespace vyk::quillon

#endif
