/*
 * Tests two helpers that act on everything below an object in the scene. The first collects
 * renderers by kind, with an ignore mask, a tag that excludes objects and a switch for inactive
 * ones. The second is a component holding a list of named functions that switch layout groups,
 * size fitters, canvases and tweens beneath it. Its fixture puts the same components on a sibling
 * outside the helper, so each action can be checked for both its effect and its limits. Debug
 * output goes into a list, which ties the order of set-up and teardown to the lifetime of the log.
 */
#include "core/SceneComponentHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RendererType.h"
#include "core/SceneComponentHelperFunctions.h"
#include "core/SceneObjectExtensions.h"
#include "log/Debug.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Renderer.h"
#include "platform/tween/Tween.h"

namespace vyk::library {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Creates the object first and attaches it afterwards. Children keep the order of these calls, and
// the expected lists below rely on that order.
GameObject* Child(GameObject* pParent, const std::string& pName) {
  GameObject* child = GameObject::Create(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A renderer reports the name of the object it sits on, so results can be compared as readable
// names instead of pointers.
std::vector<std::string> Names(const std::vector<engine::Renderer*>& pRenderers) {
  std::vector<std::string> out;
  for (const engine::Renderer* r : pRenderers) out.push_back(r->name());
  return out;
}

// One tree with a renderer of each kind plus the special cases: disabled, inactive and tagged.
class RendererSearchTest : public testing::Test {
 protected:
  // root (mesh) / skinned, particles, line, hidden (inactive: mesh), tagged (mesh, IgnoreSelectionShaders)
  void SetUp() override {
    root = GameObject::Create("root");
    root->AddComponent<engine::MeshRenderer>();
    Child(root, "skinned")->AddComponent<engine::SkinnedMeshRenderer>();
    GameObject* particles = Child(root, "particles");
    // Only the component is switched off here, not its object. The search filters on inactive
    // objects, so this renderer is still expected.
    particles->AddComponent<engine::ParticleSystemRenderer>()->SetEnabled(false);  // disabled still counts
    Child(root, "line")->AddComponent<engine::LineRenderer>();
    GameObject* hidden = Child(root, "hidden");
    hidden->AddComponent<engine::MeshRenderer>();
    hidden->SetActive(false);
    GameObject* tagged = Child(root, "tagged");
    tagged->AddComponent<engine::MeshRenderer>();
    // Objects with this tag are left out whatever the mask says, so "tagged" appears in none of
    // the expected lists.
    tagged->SetTag("IgnoreSelectionShaders");
  }

  engine::Engine engine;
  GameObject* root = nullptr;
};

TEST_F(RendererSearchTest, KindsFlagsTagAndInactiveObjects) {
  struct Case {
    RendererType ignore;
    bool includeInactive;
    std::vector<std::string> expected;
  };
  // With nothing ignored, the line renderer is still missing, because it is not among the kinds
  // the search looks for. Flags combine: ignoring skinned meshes and particles leaves just the two
  // plain meshes, one of them on the inactive object.
  const std::vector<Case> cases = {
      {RendererType::None, false, {"root", "skinned", "particles"}},
      {RendererType::None, true, {"root", "skinned", "particles", "hidden"}},
      {RendererType::All, true, {}},
      {RendererType::MeshRenderer, true, {"skinned", "particles"}},
      {RendererType::SkinnedMeshRenderer | RendererType::ParticleSystemRenderer, true, {"root", "hidden"}},
      {RendererType::ParticleSystemRenderer, false, {"root", "skinned"}},
  };
  for (const Case& c : cases) {
    // Adds the mask and the flag to a failure message, since all cases share the same expectation
    // line.
    SCOPED_TRACE(testing::Message() << "ignore " << static_cast<int>(c.ignore) << " inactive " << c.includeInactive);
    std::vector<engine::Renderer*> output;
    TransformExtensions::GetRenderersInChildren(root->transform(), output, c.ignore, c.includeInactive);
    EXPECT_THAT(Names(output), ElementsAreArray(c.expected));
  }
}

TEST_F(RendererSearchTest, AppendsToTheOutputAndSearchesOnlyBelowTheParent) {
  auto* elsewhere = GameObject::Create("elsewhere")->AddComponent<engine::MeshRenderer>();
  // Starts with an entry from outside the tree, which must survive because the search appends and
  // does not clear the list.
  std::vector<engine::Renderer*> output{elsewhere};
  // The object the search starts from counts as well: "skinned" has no children and is found
  // itself.
  TransformExtensions::GetRenderersInChildren(root->transform()->Find("skinned"), output, RendererType::None, true);
  EXPECT_THAT(Names(output), ElementsAre("elsewhere", "skinned"));
  // A second search starts from an empty scratch list: nothing of the first repeats.
  TransformExtensions::GetRenderersInChildren(root->transform()->Find("line"), output, RendererType::None, true);
  EXPECT_THAT(Names(output), ElementsAre("elsewhere", "skinned"));
}

class SceneComponentHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    // Installed before any object is made, so messages from creation are captured too. The
    // previous sink is kept so that teardown can put it back.
    oldSink_ = Debug::SetSink([this](LogLevel, std::string_view, std::string_view pText) { log.emplace_back(pText); });
    // helperObject / panel (inactive) / row ; a sibling "outside" holds the same kinds
    top = GameObject::Create("top");
    helperObject = Child(top, "helper");
    panel = Child(helperObject, "panel");
    row = Child(panel, "row");
    outside = Child(top, "outside");
    // The same four components on the helper, on a row below it and on the sibling. The row sits
    // under the inactive panel, so it is reached only if inactive objects are included.
    for (GameObject* o : {helperObject, row, outside}) {
      o->AddComponent<engine::HorizontalLayoutGroup>();
      o->AddComponent<engine::ContentSizeFitter>();
      o->AddComponent<engine::Canvas>();
      o->AddComponent<tween::Tween>();
    }
    panel->AddComponent<engine::GridLayoutGroup>();
    panel->AddComponent<engine::VerticalLayoutGroup>();
    panel->SetActive(false);
    // Added last, when the tree below it is complete.
    helper = helperObject->AddComponent<SceneComponentHelper>();
  }
  void TearDown() override {
    engine.reset();  // its teardown still logs "WhenDisabled" into the captured log
    // The installed sink captures this fixture, so it must be replaced before the fixture is gone.
    Debug::SetSink(oldSink_);
  }

  // Reads the enabled flags in search order, with inactive objects included, so that a component
  // under the panel cannot be missed.
  template <class T>
  std::vector<bool> EnabledBelowHelper() const {
    std::vector<bool> out;
    for (T* c : helperObject->GetComponentsInChildren<T>(true)) out.push_back(c->enabled());
    return out;
  }
  template <class T>
  bool OutsideEnabled() const {
    return outside->GetComponent<T>()->enabled();
  }

  std::vector<std::string> log;
  // Held by pointer so that teardown can end the engine while the log and the sink are still in
  // place.
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  GameObject* top = nullptr;
  GameObject* helperObject = nullptr;
  GameObject* panel = nullptr;
  GameObject* row = nullptr;
  GameObject* outside = nullptr;
  SceneComponentHelper* helper = nullptr;

 private:
  Debug::Sink oldSink_;
};

TEST_F(SceneComponentHelperTest, CreationMakesTheTwelveFunctionsInOrder) {
  // The functions exist as soon as the component is added; no test has to create them.
  ASSERT_NE(helper->functions, nullptr);
  EXPECT_EQ(helper->functions->functionTarget, helper);
  std::vector<std::string> names;
  for (const auto& f : helper->functions->registeredFunctions) names.push_back(f.name);
  EXPECT_THAT(names, ElementsAre("HelloWorld", "EnableLayoutGroupsInChildren", "DisableLayoutGroupsInChildren",
                                 "EnableContentSizeFitterInChildren", "DisableContentSizeFitterInChildren",
                                 "EnablePixelPerfectCanvasInChildren", "DisablePixelPerfectCanvasInChildren",
                                 "EnableTweens", "DisableTweens", "PlayTweens", "SetTweensToBeginning",
                                 "SetTweensToEnd"));
  // A copy targets itself.
  GameObject* copy = engine::Instantiate(helperObject);
  auto* copied = copy->GetComponent<SceneComponentHelper>();
  ASSERT_NE(copied->functions, nullptr);
  // If the copy kept the original's target, running its functions would switch components below
  // the wrong object.
  EXPECT_EQ(copied->functions->functionTarget, copied);
}

TEST_F(SceneComponentHelperTest, LayoutsAndFittersBelowTheHelperAreSwitched) {
  helper->functions->RunFunction("DisableLayoutGroupsInChildren");
  // helper's row group, panel's grid and vertical group (inactive object), row's group: every kind is a layout group.
  EXPECT_THAT(EnabledBelowHelper<engine::LayoutGroup>(), ElementsAre(false, false, false, false));
  // The sibling shares the parent "top" but is not below the helper, so it must keep its state.
  EXPECT_TRUE(OutsideEnabled<engine::HorizontalLayoutGroup>());
  helper->functions->RunFunction("EnableLayoutGroupsInChildren");
  EXPECT_THAT(EnabledBelowHelper<engine::LayoutGroup>(), ElementsAre(true, true, true, true));

  helper->functions->RunFunction("DisableContentSizeFitterInChildren");
  // Two entries only, for the helper and the row: the panel has layout groups but no fitter.
  EXPECT_THAT(EnabledBelowHelper<engine::ContentSizeFitter>(), ElementsAre(false, false));
  EXPECT_TRUE(OutsideEnabled<engine::ContentSizeFitter>());
  helper->functions->RunFunction("EnableContentSizeFitterInChildren");
  EXPECT_THAT(EnabledBelowHelper<engine::ContentSizeFitter>(), ElementsAre(true, true));
}

TEST_F(SceneComponentHelperTest, CanvasesAndTweensBelowTheHelperAreDriven) {
  helper->functions->RunFunction("EnablePixelPerfectCanvasInChildren");
  EXPECT_TRUE(helperObject->GetComponent<engine::Canvas>()->pixelPerfect());
  // The row is reached although its parent panel is inactive.
  EXPECT_TRUE(row->GetComponent<engine::Canvas>()->pixelPerfect());
  EXPECT_FALSE(outside->GetComponent<engine::Canvas>()->pixelPerfect());
  helper->functions->RunFunction("DisablePixelPerfectCanvasInChildren");
  EXPECT_FALSE(row->GetComponent<engine::Canvas>()->pixelPerfect());

  auto* mine = row->GetComponent<tween::Tween>();
  auto* theirs = outside->GetComponent<tween::Tween>();
  helper->functions->RunFunction("DisableTweens");
  // Start from disabled tweens, so that the enabling done by PlayTweens can be seen.
  EXPECT_THAT(EnabledBelowHelper<tween::Tween>(), ElementsAre(false, false));
  EXPECT_TRUE(theirs->enabled());
  helper->functions->RunFunction("PlayTweens");  // playing enables them again
  EXPECT_THAT(EnabledBelowHelper<tween::Tween>(), ElementsAre(true, true));
  EXPECT_TRUE(mine->isPlaying());
  EXPECT_FALSE(theirs->isPlaying());
  helper->functions->RunFunction("SetTweensToEnd");
  // Progress runs from 0 to 1. Jumping to the end also stops the playback started above.
  EXPECT_EQ(mine->progress(), 1);
  EXPECT_FALSE(mine->isPlaying());
  EXPECT_EQ(theirs->progress(), 0);
  helper->functions->RunFunction("SetTweensToBeginning");
  EXPECT_EQ(mine->progress(), 0);
  // Disabled first, because the tweens are enabled at this point and EnableTweens alone would
  // change nothing visible.
  helper->functions->RunFunction("DisableTweens");
  helper->functions->RunFunction("EnableTweens");
  EXPECT_THAT(EnabledBelowHelper<tween::Tween>(), ElementsAre(true, true));
}

TEST_F(SceneComponentHelperTest, RunFunctionByNameTakesTheLastOfThatNameAndIgnoresUnknownOnes) {
  SceneComponentHelper* seen = nullptr;
  int calls = 0;
  // Adds a second entry with a name already in the list. The search by name must take this later
  // one, so a caller can replace a built-in function by appending.
  helper->functions->registeredFunctions.push_back(
      {"HelloWorld", SceneComponentHelperFunctions::Function([&](SceneComponentHelper* h) {
         seen = h;
         ++calls;
       })});
  helper->functions->RunFunction("HelloWorld");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, helper);
  helper->functions->RunFunction("helloworld");  // ordinal: no match
  helper->functions->RunFunction("NoSuchFunction");
  // An empty function is ignored; calling an empty std::function would throw.
  helper->functions->RunFunction(SceneComponentHelperFunctions::Function());
  // None of the three calls above may have reached the appended function.
  EXPECT_EQ(calls, 1);
}

TEST_F(SceneComponentHelperTest, RunActionOnChildrenGoesFromTheLastFoundToTheFirst) {
  std::vector<std::string> order;
  // The search finds helper, panel, panel, row, the panel twice because it has two layout groups.
  // The action then runs from the back of that list.
  SceneComponentHelperFunctions::RunActionOnChildren<engine::LayoutGroup>(
      helperObject, [&](engine::LayoutGroup* g) { order.push_back(g->name()); });
  EXPECT_THAT(order, ElementsAre("row", "panel", "panel", "helper"));
  // With no object to search, the action must not be called at all.
  SceneComponentHelperFunctions::RunActionOnChildren<engine::LayoutGroup>(nullptr, [&](engine::LayoutGroup*) {
    order.push_back("never");
  });
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(SceneComponentHelperTest, FunctionsOfANullTargetDoNothing) {
  SceneComponentHelperFunctions orphan(nullptr);
  // The function is found by name but has no target, so it must return without touching the groups
  // of the fixture's tree.
  orphan.RunFunction("DisableLayoutGroupsInChildren");
  EXPECT_THAT(EnabledBelowHelper<engine::LayoutGroup>(), ElementsAre(true, true, true, true));
}

#if defined(VYK_DEBUG)
TEST_F(SceneComponentHelperTest, LogsItsEnablingAndHelloWorld) {
  // Drops what the set-up logged, so the exact list below holds only messages from the steps that
  // follow.
  log.clear();
  helper->SetEnabled(false);
  helper->SetEnabled(true);
  helper->functions->RunFunction("HelloWorld");
  // The order shows that switching the component off and on each logs once, before the function's
  // own message.
  EXPECT_THAT(log, ElementsAre("WhenDisabled", "WhenEnabled", "Hello world"));
}
#endif

TEST_F(SceneComponentHelperTest, DestroyingTheHelperDropsItsFunctions) {
  struct Probe : SceneComponentHelper {
    // Points to a variable in the test, because the probe itself is gone when the result is read.
    bool* hadFunctionsAfterDestroy = nullptr;
    void OnDestroy() override {
      // The base class must run first: the probe then looks at what that left behind.
      SceneComponentHelper::OnDestroy();
      *hadFunctionsAfterDestroy = functions != nullptr;
    }
  };
  // Starts as true, so the final check fails if OnDestroy never ran.
  bool had = true;
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe->hadFunctionsAfterDestroy = &had;
  EXPECT_NE(probe->functions, nullptr);
  // Destroys the component at once, without an engine step, so the result can be read on the next
  // line.
  engine::DestroyImmediate(probe);
  EXPECT_FALSE(had);
}

}  // namespace
}  // namespace vyk::library
