/*
 * Exercises the scene-object helpers, the component cache and the serialized component against
 * live engine objects. The fixture builds a fresh four-level chain for each test, and the tests
 * put components at chosen depths to pin down which ancestor or child a search answers with. The
 * cache is reached through static calls, so its entries would outlive a test; the fixture clears
 * it every time.
 */
#include "core/SceneObjectExtensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ComponentCache.h"
#include "core/SerializedSceneComponent.h"
#include "platform/engine/Engine.h"

namespace vyk::library {
namespace {

using engine::GameObject;
using engine::Transform;

struct Marker : engine::Cloneable<Marker> {
  explicit Marker(int pId = 0) : id(pId) {}
  int id;
};
// Still a Marker by inheritance but a different type, which lets the cache test tell an exact-type
// match from one that accepts subclasses.
struct DerivedMarker : Marker {
  using Marker::Marker;
};
// Unrelated to engine::Component, so a search for it has to match a component by its second base.
struct IThing {
  virtual ~IThing() = default;
};
struct ThingComponent : engine::Component, IThing {};

class SceneHelpersTest : public testing::Test {
 protected:
  // top / mid / low / leaf
  void SetUp() override {
    top = GameObject::Create("top");
    mid = Child(top, "mid");
    low = Child(mid, "low");
    leaf = Child(low, "leaf");
  }
  void TearDown() override { ComponentCache::Clear(); }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
  }

  // As a member it exists before SetUp creates objects and is destroyed only after TearDown has
  // cleared the cache.
  engine::Engine engine;
  GameObject* top = nullptr;
  GameObject* mid = nullptr;
  GameObject* low = nullptr;
  GameObject* leaf = nullptr;
};

TEST_F(SceneHelpersTest, ParentSearchesSkipTheObjectAndHonourTheLimit) {
  // The search starts at the parent: leaf's own Marker must not be the answer.
  leaf->AddComponent<Marker>(1);
  EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf), nullptr);
  Marker* onTop = top->AddComponent<Marker>(2);
  EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, 2), nullptr);  // parent and grandparent only
  // A limit of 3 covers low, mid and top, so the Marker on top is just within reach.
  EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, 3), onTop);
  // Neither -1 nor 0 restricts the depth; both still reach top, three levels up.
  EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, -1), onTop);
  EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, 0), onTop);
  // The nearest match wins: limit 1 sees only low, while limit 2 stops at mid and never answers
  // with top.
  Marker* onMid = mid->AddComponent<Marker>(3);
  EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, 1), nullptr);
  EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Marker>(leaf, 2), onMid);

  // Nearest ancestor first, without leaf's own Marker. When nothing matches the result is null,
  // not an empty list, so callers must check before dereferencing.
  auto list = SceneObjectExtensions::GetComponentsInParents<Marker>(leaf);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*list, (std::vector<Marker*>{onMid, onTop}));
  EXPECT_EQ(SceneObjectExtensions::GetComponentsInParents<Marker>(top), nullptr);
}

TEST_F(SceneHelpersTest, OwnComponentsAndChildren) {
  ThingComponent* thing = mid->AddComponent<ThingComponent>();
  EXPECT_EQ(SceneObjectExtensions::GetComponentWithInterface<IThing>(mid), thing);
  EXPECT_EQ(SceneObjectExtensions::GetComponentWithInterface<IThing>(top), nullptr);
  // The first call adds the component, the second must hand back that same instance.
  Marker* added = SceneObjectExtensions::GetOrAddComponent<Marker>(low);
  EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(low), added);
  // With low inactive, its Marker is visible only when the last argument asks for inactive objects
  // too.
  low->SetActive(false);
  EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Marker>(top, false), nullptr);
  EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Marker>(top, true), added);
  SceneObjectExtensions::ToggleActive(low);
  EXPECT_TRUE(low->activeSelf());
  SceneObjectExtensions::ToggleActive(nullptr);
}

TEST_F(SceneHelpersTest, LayersAndPaths) {
  SceneObjectExtensions::SetLayer(mid, 5, false);
  EXPECT_EQ(mid->layer(), 5);
  EXPECT_EQ(low->layer(), 0);
  // The recursive form goes all the way down to leaf but never upwards, so top stays on layer 0.
  SceneObjectExtensions::SetLayer(mid, 7, true);
  EXPECT_EQ(leaf->layer(), 7);
  EXPECT_EQ(top->layer(), 0);
  SceneObjectExtensions::SetLayer(nullptr, 1, true);

  // The path leaves out the ancestor it is measured from.
  EXPECT_EQ(SceneObjectExtensions::GetTransformPath(low, mid->transform()), "low");
  EXPECT_EQ(SceneObjectExtensions::GetTransformPath(leaf, mid->transform()), "low/leaf");
  EXPECT_EQ(SceneObjectExtensions::GetTransformPath(leaf, leaf->transform()), "");
  // An object that is not an ancestor never ends the walk, so the path runs from the scene root.
  GameObject* stranger = GameObject::Create("stranger");
  EXPECT_EQ(SceneObjectExtensions::GetTransformPath(leaf, stranger->transform()), "top/mid/low/leaf");
  // The number counts ancestors placed before the name: 0 gives none, 2 gives mid and low, and 10
  // stops at the root.
  EXPECT_EQ(SceneObjectExtensions::GetTransformPath(leaf, 0), "leaf");
  EXPECT_EQ(SceneObjectExtensions::GetTransformPath(leaf, 2), "mid/low/leaf");
  EXPECT_EQ(SceneObjectExtensions::GetTransformPath(leaf, 10), "top/mid/low/leaf");
}

TEST_F(SceneHelpersTest, SetParentByPath) {
  GameObject* target = GameObject::Create("target");
  // mid/missing: only mid exists below top.
  EXPECT_EQ(TransformExtensions::SetParent(target->transform(), top->transform(), "mid/missing", true), mid->transform());
  // With true as last argument an incomplete path only reports the deepest match; with false,
  // target is attached there.
  EXPECT_EQ(target->transform()->parent(), nullptr);
  EXPECT_EQ(TransformExtensions::SetParent(target->transform(), top->transform(), "mid/missing", false), mid->transform());
  EXPECT_EQ(target->transform()->parent(), mid->transform());
  EXPECT_EQ(TransformExtensions::SetParent(target->transform(), top->transform(), "mid/low/leaf", false),
            leaf->transform());
  EXPECT_EQ(target->transform()->parent(), leaf->transform());
}

TEST_F(SceneHelpersTest, ComponentCacheFindsExactTypesOnAncestors) {
  EXPECT_EQ(ComponentCache::GetComponentInParents<Marker>(leaf), nullptr);  // nothing registered
  Marker* onTop = top->AddComponent<Marker>(1);
  Marker* onMid = mid->AddComponent<Marker>(2);
  Marker* second = mid->AddComponent<Marker>(3);
  DerivedMarker* derived = low->AddComponent<DerivedMarker>(4);
  // Registration order matters: onMid goes in before second, so the single look-up on mid answers
  // onMid.
  for (engine::Component* c : std::vector<engine::Component*>{onTop, onMid, second, derived}) ComponentCache::Register(c);
  ComponentCache::Register(onMid);  // once only
  EXPECT_EQ(ComponentCache::GetComponentInParents<Marker>(leaf), onMid);  // the derived one on low is not a Marker entry
  EXPECT_EQ(ComponentCache::GetComponentInParents<DerivedMarker>(leaf), derived);
  std::vector<Marker*> found;
  EXPECT_TRUE(ComponentCache::GetComponentsInParents<Marker>(leaf, found));
  // Only the nearest ancestor with entries contributes; onTop is left out.
  EXPECT_EQ(found, (std::vector<Marker*>{onMid, second}));
  ComponentCache::Unregister(onMid);
  ComponentCache::Unregister(second);
  EXPECT_EQ(ComponentCache::GetComponentInParents<Marker>(leaf), onTop);  // the emptied list is skipped
  std::vector<Marker*> none;
  EXPECT_FALSE(ComponentCache::GetComponentsInParents<Marker>(top, none));
  ComponentCache::LogComponentInstances();
}

TEST_F(SceneHelpersTest, SerializedSceneComponentRaisesItsLists) {
  std::vector<std::string> calls;
  auto record = [&](const char* what) { return Delegate<void()>([&calls, what] { calls.push_back(what); }); };
  GameObject* holder = GameObject::Create("holder");
  // Inactive before the component is added, so waking waits until the lists below are filled.
  holder->SetActive(false);
  auto* component = holder->AddComponent<SerializedSceneComponent>();
  component->WhenWokenCallbacks.push_back(record("woken"));
  component->WhenStartedCallbacks.push_back(record("started"));
  component->WhenEnabledCallbacks.push_back(record("enabled"));
  component->WhenDisabledCallbacks.push_back(record("disabled"));
  component->WhenDestroyedCallbacks.push_back(record("destroyed"));
  holder->SetActive(true);
  engine.Step(0.1f);
  component->SetEnabled(false);
  engine::DestroyImmediate(holder);
  // SetActive gives woken and enabled, Step gives started; the component is already disabled when
  // destroyed, so "disabled" appears once.
  EXPECT_EQ(calls, (std::vector<std::string>{"woken", "enabled", "started", "disabled", "destroyed"}));
}

}  // namespace
}  // namespace vyk::library
