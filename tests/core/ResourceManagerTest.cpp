/*
 * Drives the resource manager through its life: callbacks that wait for initialisation, pools of
 * copied objects, and the clean-up on low memory, reset and disposal. A copy comes from Acquire,
 * goes back through Release into the pool named after its template, and is handed out again before
 * a new one is made. The fixture supplies a running engine, a main loop without threads, and a
 * counter for unload requests. Objects are often destroyed only when the engine steps, so the
 * tests watch them through references and step before they look. A last test covers the IDs of
 * pool items.
 */
#include "core/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LightweightAction.h"
#include "core/ResourcePoolItem.h"
#include "platform/engine/Engine.h"

namespace vyk::library {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The least of the main-loop utility the pools need: the low-memory warning.
class FakeMainLoop : public IMainLoopUtility {
 public:
  void SubscribeOnUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnUpdate(const UpdateDelegate&) override {}
  void SubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void UnsubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void SubscribeOnLowMemoryWarning(const LowMemoryDelegate& p) override { lowMemory += p; }
  void UnsubscribeOnLowMemoryWarning(const LowMemoryDelegate& p) override { lowMemory -= p; }
  // Runs the action at once on the calling thread, so the tests need no waiting.
  void RunOnMainThread(std::function<void()> pAction) override { pAction(); }
  bool IsMainThread() const override { return true; }
  engine::Coroutine StartRoutine(engine::Routine) override { return {}; }
  void StopRoutine(const engine::Coroutine&) override {}
  void StopAllRoutines() override {}
  void Dispose() override {}

  // The manager subscribes its handler here, and a test raises the warning by invoking it.
  LightweightAction<> lowMemory;
};

class ResourceManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    crate = GameObject::Create("Crate");
    parent = GameObject::Create("Parent");
    // Away from the origin, so an object's own position can be told from its parent's.
    parent->transform()->SetPosition({10, 0, 0});
    // Stands in for the engine's unloading and counts the requests. Each one must arrive with
    // force set.
    manager.SetUnloadUnusedAssets([this](bool force) {
      EXPECT_TRUE(force);
      ++unloads;
    });
  }
  GameObject* AcquireCrate() {
    return manager.Acquire(crate, parent->transform(), Quaternion::identity(), Vector3(2, 2, 2));
  }

  // Members are built from top to bottom and destroyed in reverse. The engine must outlive the
  // manager and its objects, and the main loop must exist before the manager is given a reference
  // to it.
  engine::Engine engine;
  FakeMainLoop mainLoop;
  ResourceManager manager{mainLoop};
  GameObject* crate = nullptr;
  GameObject* parent = nullptr;
  int unloads = 0;
};

TEST_F(ResourceManagerTest, WaitingCallbacksRunOnceWhenInitialisedAndLaterOnesAtOnce) {
  std::vector<std::string> log;
  manager.InvokeWhenInitialized(IResourceManager::Callback([&] { log.push_back("first"); }));
  manager.InvokeWhenInitialized(IResourceManager::Callback([&] {
    log.push_back("second");
    // Added while the waiting ones run: the manager is initialised, so it runs at once.
    manager.InvokeWhenInitialized(IResourceManager::Callback([&] { log.push_back("nested"); }));
  }));
  // Nothing may run before initialisation; the callbacks are only stored, and they run later in
  // the order they were added.
  EXPECT_TRUE(log.empty());
  manager.InitializeSystem();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "nested"}));
  // A second initialisation finds no waiting callbacks, because the first one used them up.
  manager.InitializeSystem();
  EXPECT_EQ(log.size(), 3u) << "each waiting callback runs once";
  manager.InvokeWhenInitialized(IResourceManager::Callback([&] { log.push_back("after"); }));
  EXPECT_EQ(log.back(), "after");
  // After a reset a callback waits for the next initialisation again.
  manager.ResetSystem();
  manager.InvokeWhenInitialized(IResourceManager::Callback([&] { log.push_back("next pass"); }));
  EXPECT_EQ(log.back(), "after");
  manager.InitializeSystem();
  EXPECT_EQ(log.back(), "next pass");
}

TEST_F(ResourceManagerTest, NewCopiesKeepTheTemplateNameAndArePlaced) {
  GameObject* a = AcquireCrate();
  GameObject* b = AcquireCrate();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Crate");
  EXPECT_EQ(b->name(), "Crate");
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
  // The pool is keyed by the template's name, which is why copies must keep that name: both share
  // one pool.
  EXPECT_EQ(manager.GetPools().count("Crate"), 1u);
  EXPECT_EQ(manager.Acquire(nullptr, nullptr, Quaternion::identity(), Vector3(1, 1, 1)), nullptr);
}

TEST_F(ResourceManagerTest, ReleasedCopyIsParkedAndHandedBack) {
  GameObject* a = AcquireCrate();
  // This second copy stays in use, so the released one is the only candidate for reuse.
  AcquireCrate();
  ASSERT_TRUE(manager.Release(a));
  EXPECT_EQ(a->transform()->parent(), nullptr);
  // Released copies lose their parent and are moved to this parking position, well away from the
  // parent at x = 10.
  EXPECT_EQ(a->transform()->position(), Vector3(-5000, 0, 0));
  EXPECT_FALSE(a->activeSelf());  // parked copies are inactive
  GameObject* again = AcquireCrate();
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->activeSelf());
  // A reused copy comes back active, yet with no parent and still at the parking position,
  // although a parent was passed to Acquire. Callers must place such a copy themselves.
  EXPECT_EQ(again->transform()->parent(), nullptr);
  EXPECT_EQ(again->transform()->position(), Vector3(-5000, 0, 0));
}

TEST_F(ResourceManagerTest, DoubleReleaseNeverHandsOneCopyToTwoOwners) {
  GameObject* a = AcquireCrate();
  EXPECT_TRUE(manager.Release(a));
  EXPECT_FALSE(manager.Release(a));
  // The second release must not add the copy again. With two entries, the two acquires below would
  // both get it.
  EXPECT_EQ(manager.GetPools().at("Crate").size(), 1u);
  GameObject* first = AcquireCrate();
  GameObject* second = AcquireCrate();
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);
}

TEST_F(ResourceManagerTest, ReleaseWithoutAPoolLeavesTheObjectAlone) {
  // Makes a pool for "Crate" exist, so the release below fails because "Other" has no pool of its
  // own and not because there are no pools at all.
  AcquireCrate();
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetParent(parent->transform(), true);
  EXPECT_FALSE(manager.Release(other));
  EXPECT_EQ(other->transform()->parent(), parent->transform());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_FALSE(manager.Release(nullptr));
}

TEST_F(ResourceManagerTest, DestroyedParkedCopyIsSkipped) {
  GameObject* a = AcquireCrate();
  manager.Release(a);
  // Destroys the copy while the pool still holds it. Acquire must notice this and make a live one
  // instead of handing out the dead entry.
  engine::DestroyImmediate(a);
  GameObject* fresh = AcquireCrate();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
}

TEST_F(ResourceManagerTest, LowMemoryAndResetsDestroyEveryPool) {
  manager.InitializeSystem();
  EXPECT_TRUE(manager.IsInitialized());
  ASSERT_NE(manager.Root(), nullptr);
  EXPECT_EQ(manager.Root()->gameObject()->name(), "ResourceManager");
  GameObject* a = AcquireCrate();
  manager.Release(a);
  // The reference gives null once the object is destroyed, where the raw pointer would dangle.
  engine::Ref<GameObject> watch(a);
  mainLoop.lowMemory.Invoke();
  EXPECT_TRUE(manager.GetPools().empty());
  EXPECT_EQ(unloads, 1);
  // The pools are emptied at once, but the copies in them are checked only after a step, in which
  // pending destruction is carried out.
  engine.Step(0.1f);
  EXPECT_EQ(watch.Get(), nullptr);

  GameObject* b = AcquireCrate();
  manager.Release(b);
  engine::Ref<GameObject> watchB(b);
  // The manager's own root object must go with the reset too, not just the pooled copies.
  engine::Ref<engine::Transform> root(manager.Root());
  manager.ResetSystem();
  EXPECT_FALSE(manager.IsInitialized());
  EXPECT_TRUE(manager.GetPools().empty());
  engine.Step(0.1f);
  EXPECT_EQ(watchB.Get(), nullptr);
  EXPECT_EQ(root.Get(), nullptr);
  mainLoop.lowMemory.Invoke();  // unsubscribed: no second unload request
  // The reset made the second request itself. The warning after it adds none, and disposal then
  // brings the count to three.
  EXPECT_EQ(unloads, 2);
  manager.Dispose();
  EXPECT_EQ(unloads, 3);
}

}  // namespace
}  // namespace vyk::library


namespace vyk::library {
namespace {

TEST(ResourcePoolItem, IdsFollowTheOrderOfCreation) {
  engine::Engine engine;
  GameObject* holder = GameObject::Create("holder");
  auto* first = holder->AddComponent<ResourcePoolItem>();
  auto* second = holder->AddComponent<ResourcePoolItem>();
  // Compared with each other and not with fixed numbers, since earlier items may already have
  // moved the counter on.
  EXPECT_EQ(second->ID, first->ID + 1);
  EXPECT_FALSE(first->inUse);
  GameObject* copy = engine::Instantiate(holder);
  // A copied item gets a new ID instead of its source's. The first item of the copy follows
  // directly after the last one made before it.
  EXPECT_EQ(copy->GetComponents<ResourcePoolItem>().front()->ID, second->ID + 1);
}

}  // namespace
}  // namespace vyk::library
