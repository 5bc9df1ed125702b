// The input blocker service: nothing before its window registers, forwarding once it has, and not
// ready again once that window is gone.

#include "ui/windows/input/InputBlockerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Every forwarded call is appended to calls as a short string, so a test can check both which
// calls arrived and their order with one comparison. Null components are accepted, since no
// override here reads the pointer it is given.
class RecordingBlockerWindow final : public engine::Cloneable<RecordingBlockerWindow>, public IInputBlockerWindow {
 public:
  std::vector<std::string> calls;
  engine::Component* WindowComponent() override { return this; }
  bool blocking = false;
  void SetModelContext(const library::ValueDictionary&, bool pClear) override { calls.push_back(pClear ? "context clear" : "context"); }
  // Being shown and blocking are one state here: IsBlocking returns the flag set from pShown,
  // while BlockGestures and UnblockGestures are merely recorded.
  void ShowContents(bool pShown) override {
    blocking = pShown;
    calls.push_back(pShown ? "show" : "hide");
  }
  void BlockGestures() override { calls.push_back("block"); }
  void UnblockGestures() override { calls.push_back("unblock"); }
  void SetNoFocus() override { calls.push_back("no focus"); }
  void SetNoArrows() override { calls.push_back("no arrows"); }
  void SetInteractionArea(engine::RectTransform*, float pRight, float, float, float) override {
    // Of the four numbers just pRight is kept, cut to an int, so SetFocus(nullptr, 4, 0, 0, 0)
    // leaves "area 4".
    calls.push_back("area " + std::to_string(static_cast<int>(pRight)));
  }
  void AddTargetButton(engine::Component*, int32_t pClicks) override { calls.push_back("button " + std::to_string(pClicks)); }
  void AddScrollRect(engine::Component*) override { calls.push_back("scroll"); }
  bool IsBlocking() const override { return blocking; }
};

TEST(InputBlockerManagerTest, BlocksNothingBeforeItsWindowAndForwardsOnceItIsSet) {
  engine::Engine engine;
  InputBlockerManager manager;
  EXPECT_FALSE(manager.IsReady());
  manager.StartBlocking();
  EXPECT_FALSE(manager.IsBlocking()) << "blocking too early blocks nothing";

  auto* object = engine::GameObject::Create("InputBlockerUI");
  // The object stays inactive for the whole test, so IsReady has to be true without an active
  // window object.
  object->SetActive(false);
  auto* window = object->AddComponent<RecordingBlockerWindow>();
  manager.SetWindow(window);
  EXPECT_TRUE(manager.IsReady());
  manager.AddButtonForward(nullptr, 1);
  manager.StartBlocking();
  EXPECT_TRUE(manager.IsBlocking());
  manager.SetFocus(nullptr, 4, 0, 0, 0);
  manager.NoArrows();
  manager.SetModelContext(library::ValueDictionary{}, true);
  manager.AddScrollRectForward(nullptr);
  manager.EndBlocking();
  EXPECT_FALSE(manager.IsBlocking());
  // Some manager calls produce two entries: StartBlocking gives "show" then "block", SetFocus
  // gives "no focus" then "area 4", EndBlocking gives "hide" then "unblock".
  EXPECT_EQ(window->calls, (std::vector<std::string>{"button 1", "show", "block", "no focus", "area 4", "no arrows",
                                                     "context clear", "scroll", "hide", "unblock"}));

  // The window belongs to this object, so calls has to be read before this line.
  engine::DestroyImmediate(object);
  EXPECT_FALSE(manager.IsReady()) << "a destroyed window makes the service not ready again";
  EXPECT_FALSE(manager.IsBlocking());
}

TEST(InputBlockerManagerTest, ItsStartUpJobInitialisesItAndEveryResetUndoesThat) {
  InputBlockerManager manager;
  const auto& methods = InputBlockerManager::StartupMethods();
  // A fatal assertion, because the next line indexes the list.
  ASSERT_EQ(methods.size(), 2u);
  ASSERT_TRUE(methods[0].Initializing.has_value());
  EXPECT_EQ(methods[0].Initializing->LoadingLevel(), 1);
  manager.InitializeManager();
  EXPECT_TRUE(manager.IsInitialized());
  manager.ResetManager();
  EXPECT_FALSE(manager.IsInitialized());
}

}  // namespace
}  // namespace vyk::quillon
