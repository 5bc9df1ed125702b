// The screen-space and world-space window bases (canvas sorting orders, depth offsets), the
// execution helper that relays a window's engine callbacks to its early hooks once each, and the
// developer boot of a window scene played on its own.
#include "ui/windows/stack/ScreenSpaceWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "tests/ui/windows/WindowTestSupport.h"
#include "ui/windows/stack/WindowUIExecutionHelper.h"

namespace vyk::quillon {
namespace {

using testing::Journal;
using testing::TestData;

class ScreenWindow final : public engine::Cloneable<ScreenWindow, ScreenSpaceWindow<TestData>> {};
class WorldWindow final : public engine::Cloneable<WorldWindow, WorldSpaceWindow<TestData>> {};

engine::GameObject* Child(engine::GameObject* pParent, const char* pName, bool pActive = true) {
  engine::GameObject* child = engine::GameObject::Create(pName);
  child->transform()->SetParent(pParent->transform(), false);
  child->SetActive(pActive);
  return child;
}

TEST(WindowVariantsTest, TheStacksOrderBecomesCanvasSortingOrdersCappedAtTheMaximum) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("Screen");
  auto* window = object->AddComponent<ScreenWindow>();
  Child(object, "Front")->AddComponent<engine::Canvas>();
  Child(object, "Back", false)->AddComponent<engine::Canvas>();
  struct Case {
    int32_t start;
    int32_t max;
    std::vector<int> orders;
    int32_t next;
  };
  for (const Case& c : {Case{5, 100, {5, 6}, 7}, Case{5, 5, {5, 5}, 6}, Case{9, 6, {6, 6}, 7}}) {
    EXPECT_EQ(window->StackSetWindowOrder(c.start, 0, c.max), c.next) << c.start << "/" << c.max;
    std::vector<int> orders;
    for (engine::Canvas* canvas : object->GetComponentsInChildren<engine::Canvas>(true)) orders.push_back(canvas->sortingOrder());
    EXPECT_EQ(orders, c.orders) << c.start << "/" << c.max;
  }
}

TEST(WindowVariantsTest, TheStacksOrderBecomesSmallDepthOffsetsKeepingXAndY) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("World");
  object->transform()->SetLocalPosition({3, 4, 9});
  auto* window = object->AddComponent<WorldWindow>();
  EXPECT_EQ(window->StackSetWindowOrder(7, 0, 100), 8);
  EXPECT_EQ(object->transform()->localPosition(), (engine::Vector3{3, 4, 0.07f})) << "its own transform by default";
  engine::GameObject* badge = Child(object, "Badge");
  engine::GameObject* bubble = Child(object, "Bubble");
  bubble->transform()->SetLocalPosition({1, 2, 3});
  window->UITransforms = {badge->transform(), bubble->transform()};
  EXPECT_EQ(window->StackSetWindowOrder(20, 0, 20), 21);
  EXPECT_EQ(badge->transform()->localPosition(), (engine::Vector3{0, 0, 0.2f}));
  EXPECT_EQ(bubble->transform()->localPosition(), (engine::Vector3{1, 2, 0.2f})) << "capped at the maximum";
}

// A window scene with an execution helper before, after or without the window component.
enum class HelperPlace { Before, After, None };
void RegisterHelperScene(const std::string& pName, HelperPlace pPlace) {
  engine::SceneManager::RegisterScene(pName, [pPlace](engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create("WindowRoot");
    if (pPlace == HelperPlace::Before) root->AddComponent<WindowUIExecutionHelper>();
    root->AddComponent<testing::TestWindow>();
    if (pPlace == HelperPlace::After) root->AddComponent<WindowUIExecutionHelper>();
  });
}

class ExecutionHelperTest : public ::testing::Test, public testing::WindowFixture {};

// Whatever the helper's place, the window wakes and starts once, is torn down once when deleted,
// and its copy's helper relays for the copy, not for the cached template. A window scene that
// placed no helper gets one from the asset provider: every window handed out carries exactly one.
TEST_F(ExecutionHelperTest, EachCallbackReachesTheWindowOnceWithOrWithoutAHelper) {
  struct Case {
    const char* name;
    HelperPlace place;
  };
  for (const Case& c : {Case{"HelperBefore", HelperPlace::Before}, Case{"HelperAfter", HelperPlace::After},
                        Case{"NoHelper", HelperPlace::None}}) {
    SCOPED_TRACE(c.name);
    RegisterHelperScene(c.name, c.place);
    Journal().clear();
    testing::TestWindow* window = OpenAndSettle(std::make_shared<TestData>(c.name, "Low"));
    ASSERT_NE(window, nullptr);
    Frame(2);
    const std::string own = window->gameObject()->name();
    auto count = [&](const std::string& pEvent) {
      return std::count(Journal().begin(), Journal().end(), pEvent + " " + own);
    };
    EXPECT_EQ(count("Awake"), 1);
    EXPECT_EQ(count("Start"), 1);
    const auto helpers = window->gameObject()->GetComponents<WindowUIExecutionHelper>();
    ASSERT_EQ(helpers.size(), 1U);
    EXPECT_EQ(helpers.front()->WindowObject(), window->gameObject());
    for (const std::string& line : Journal()) {
      EXPECT_TRUE(line.find("Awake") == std::string::npos || line == "Awake " + own) << line;
    }
    stack->CloseAll("Low");
    Settle("Low");
    Frame(2);
    EXPECT_EQ(count("TearDown"), 1);
  }
}

#if defined(VYK_DEBUG)
int boots = 0;
class BootScene final : public engine::Cloneable<BootScene>, public IWindowUIBootScene {
 public:
  void BootWindow() override { ++boots; }
};

// A window scene played on its own boots the game through the boot scene it names; the window's
// scene is gone afterwards and the boot scene is the active scene.
TEST(WindowBootTest, AWindowScenePlayedAloneBootsThroughItsBootScene) {
  engine::Engine engine;
  boots = 0;
  engine::SceneManager::RegisterScene("DevBoot", [](engine::Scene) {
    engine::GameObject::Create("Plain");
    engine::GameObject::Create("Boot")->AddComponent<BootScene>();
  });
  engine::SceneManager::RegisterScene("LonelyWindow", [](engine::Scene) {
    // Its editor values are set before it wakes.
    engine::GameObject* root = engine::GameObject::Create("WindowRoot");
    root->SetActive(false);
    root->AddComponent<testing::TestWindow>()->BootSceneName = "DevBoot";
    root->SetActive(true);
  });
  engine::SceneManager::RegisterScene("QuietWindow", [](engine::Scene) {
    engine::GameObject::Create("WindowRoot")->AddComponent<testing::TestWindow>();
  });
  engine::SceneManager::RegisterScene("Beside", [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create("WindowRoot");
    root->SetActive(false);
    root->AddComponent<testing::TestWindow>()->BootSceneName = "DevBoot";
    root->SetActive(true);
  });
  engine::SceneManager::LoadScene("QuietWindow");
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("DevBoot").IsValid()) << "no boot scene named: no boot";
  const auto quiet = engine::SceneManager::GetSceneByName("QuietWindow").GetRootGameObjects();
  ASSERT_EQ(quiet.size(), 1u);
  EXPECT_FALSE(quiet[0]->activeSelf()) << "a window without a stack switches itself off";
  engine::SceneManager::LoadScene("Beside", engine::LoadSceneMode::Additive);
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("DevBoot").IsValid()) << "a scene loaded beside the active one";
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Beside").IsValid());

  {
    // A boot scene that does not exist ends the boot with an error.
    engine::SceneManager::RegisterScene("NoBootWindow", [](engine::Scene) {
      engine::GameObject* root = engine::GameObject::Create("WindowRoot");
      root->SetActive(false);
      root->AddComponent<testing::TestWindow>()->BootSceneName = "Missing";
      root->SetActive(true);
    });
    testing::LogCapture log;
    engine::SceneManager::LoadScene("NoBootWindow");
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30);
    EXPECT_EQ(log.CountContaining("The boot scene Missing did not load"), 1u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "NoBootWindow");
  }
  engine::SceneManager::LoadScene("LonelyWindow");
  for (int i = 0; i < 30 && engine::SceneManager::GetSceneByName("LonelyWindow").IsValid(); ++i) engine.Step(1.0f / 30);
  EXPECT_EQ(boots, 1);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("LonelyWindow").IsValid());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "DevBoot");
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30);
  EXPECT_EQ(boots, 1);
}
#endif

}  // namespace
}  // namespace vyk::quillon
