// A game window disables the gesture sets of the view its stack covers while it is open, under its
// own reason, and releases them once, at the earliest of its close request, its tear-down and its
// return to the pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon::gametest {
namespace {

// Data for one open request. The scene name picks the registered template, and every window opened
// with it lands on the "Popup" layer, which is what lets the tests clear a stack with
// CloseAll("Popup").
struct GestureWindowData final : WindowUIData {
  GestureWindowData(std::string pSceneName, bool pPooled = false) : pooled(pPooled) {
    sceneName = std::move(pSceneName);
    layer = "Popup";
  }
  bool EnablePooling() const override { return pooled; }
  bool pooled;
};

// Adds no behaviour of its own, so what the tests observe is the gesture handling it inherits. The
// using-declaration makes BlockGestures public here, whatever its access in the base.
class GestureWindow final : public engine::Cloneable<GestureWindow, AshveldUI<GestureWindowData>> {
 public:
  using AshveldUI<GestureWindowData>::BlockGestures;
};

// "Blocking" windows block from their template, "Plain" ones do not.
void RegisterGestureWindow(const std::string& pName, bool pBlocks) {
  // The lambda runs later, when the scene is loaded, so it captures the name and the flag by
  // value. A captured reference to pName could dangle by then.
  engine::SceneManager::RegisterScene(pName, [pName, pBlocks](engine::Scene) {
    auto* window = engine::GameObject::Create(pName)->AddComponent<GestureWindow>();
    window->BlocksGestures = pBlocks;
  });
}

// Each test starts with three registered templates and settled stacks; baseGestures, mapGestures
// and windows come from GameWindowFixture.
class GestureBlockingTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    RegisterGestureWindow("Blocking", true);
    RegisterGestureWindow("Blocking2", true);
    RegisterGestureWindow("Plain", false);
    windows->SetToInitialState();
    Settle();
  }
  // The window is looked up only after Settle, by its scene name in the layers of the given stack.
  // The result is null if no such window is there or if it is not a GestureWindow, so callers
  // assert on it before using it.
  GestureWindow* Open(WindowUIStack* pStack, const std::string& pName, bool pPooled = false) {
    pStack->OpenWindow(std::make_shared<GestureWindowData>(pName, pPooled));
    Settle();
    IWindowUI* window = WindowUIStackHelper::FindWindow(pName, pStack->GetStackLayers());
    return dynamic_cast<GestureWindow*>(window);
  }
  std::vector<std::string> Reasons(const FingerGesturesController& pSet) const { return pSet.DisableReasons(); }
};

TEST_F(GestureBlockingTest, EachStackGivesTheGestureSetsOfTheViewItCovers) {
  struct Case {
    const char* stack;
    const IWindowUIStack* value;
    std::vector<IFingerGesturesController*> expected;
  };
  // The rows hold raw addresses, so both the identity and the order of the sets count: the system
  // stack must give the base set first and the map set second. A null stack is a valid argument
  // and gives an empty list.
  const std::vector<Case> cases = {
      {"base", windows->PlayerBaseStack(), {baseGestures.get()}},
      {"map", windows->MapStack(), {mapGestures.get()}},
      {"system", windows->SystemStack(), {baseGestures.get(), mapGestures.get()}},
      {"battle", windows->BattleStack(), {}},
      {"none", nullptr, {}},
  };
  for (const Case& c : cases) {
    std::vector<IFingerGesturesController*> got;
    for (const auto& set : windows->GetFingerGesturesControllerForStack(c.value)) got.push_back(set.get());
    EXPECT_EQ(got, c.expected) << c.stack;
  }
}

TEST_F(GestureBlockingTest, ABlockingWindowDisablesItsViewUntilItsCloseRequestAndReleasesOnce) {
  GestureWindow* window = Open(windows->PlayerBaseStack(), "Blocking");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsBlockingGestures());
  // The reason is the window's own name. Comparing the whole list also shows that the set was
  // disabled once and by nobody else.
  EXPECT_EQ(Reasons(*baseGestures), (std::vector<std::string>{"Blocking"}));
  EXPECT_TRUE(mapGestures->IsEnabled()) << "the map view is not covered by a base window";

  // There is deliberately no Settle between this call and the next two checks: the release must
  // come with the request itself and not wait for the deletion.
  window->CloseWindow();
  EXPECT_FALSE(window->IsBlockingGestures());
  EXPECT_TRUE(baseGestures->IsEnabled()) << "released at the close request";
  Settle();  // the deletion tears the window down: nothing is enabled a second time
  EXPECT_TRUE(baseGestures->IsEnabled());
  EXPECT_EQ(WindowUIStackHelper::FindWindow("Blocking", windows->PlayerBaseStack()->GetStackLayers()), nullptr);
}

TEST_F(GestureBlockingTest, TwoBlockingWindowsKeepTheViewDisabledUntilBothHaveGone) {
  windows->ViewMap();
  GestureWindow* first = Open(windows->MapStack(), "Blocking");
  GestureWindow* second = Open(windows->MapStack(), "Blocking2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Reasons(*mapGestures), (std::vector<std::string>{"Blocking", "Blocking2"}));
  // With "Blocking2" gone the list still holds "Blocking", so the set must stay disabled. A shared
  // reason or a plain flag could not tell the two holders apart.
  second->CloseWindow();
  Settle();
  EXPECT_FALSE(mapGestures->IsEnabled());
  first->CloseWindow();
  Settle();
  EXPECT_TRUE(mapGestures->IsEnabled());
}

TEST_F(GestureBlockingTest, AWindowThatDoesNotBlockDisablesNothingButKeepsTheMark) {
  GestureWindow* window = Open(windows->SystemStack(), "Plain");
  ASSERT_NE(window, nullptr);
  // The mark says that the blocking step has run, not that a set was disabled: it is true here
  // although the template has BlocksGestures false and both sets stay enabled.
  EXPECT_TRUE(window->IsBlockingGestures());
  EXPECT_TRUE(baseGestures->IsEnabled());
  EXPECT_TRUE(mapGestures->IsEnabled());
  // Turned on while blocking: the release still enables only what the block disabled.
  window->SetBlockGestures(true);
  window->CloseWindow();
  Settle();
  EXPECT_EQ(WindowUIStackHelper::FindWindow("Plain", windows->SystemStack()->GetStackLayers()), nullptr);
  EXPECT_TRUE(baseGestures->IsEnabled());
  EXPECT_TRUE(mapGestures->IsEnabled());

  // A system-stack window covers both views.
  GestureWindow* blocking = Open(windows->SystemStack(), "Blocking");
  ASSERT_NE(blocking, nullptr);
  EXPECT_FALSE(baseGestures->IsEnabled());
  EXPECT_FALSE(mapGestures->IsEnabled());
  windows->SystemStack()->CloseAll("Popup");  // deleted without a close request: the tear-down releases
  Settle();
  EXPECT_TRUE(baseGestures->IsEnabled());
  EXPECT_TRUE(mapGestures->IsEnabled());
}

TEST_F(GestureBlockingTest, APooledWindowReleasesOnReturnAndBlocksAgainWhenReused) {
  GestureWindow* window = Open(windows->PlayerBaseStack(), "Blocking", true);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(baseGestures->IsEnabled());
  windows->PlayerBaseStack()->CloseAll("Popup");
  Settle();
  EXPECT_TRUE(baseGestures->IsEnabled()) << "the return to the pool releases";
  GestureWindow* again = Open(windows->PlayerBaseStack(), "Blocking", true);
  ASSERT_NE(again, nullptr);
  // Exactly one entry is expected. A reason left over from the first use would show up as
  // {"Blocking", "Blocking"}, and a reused window that did not block again as an empty list.
  EXPECT_EQ(Reasons(*baseGestures), (std::vector<std::string>{"Blocking"}));
  again->CloseWindow();
  Settle();
  EXPECT_TRUE(baseGestures->IsEnabled());
}

}  // namespace
}  // namespace vyk::quillon::gametest
