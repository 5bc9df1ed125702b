// The scene object pools: idle instances inactive under the pool's parent, recycled once, and
// objects the keyed pool did not make destroyed when returned.
#include <gtest/gtest.h>

#include "assets/render/SceneObjectPools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

TEST(SingleSceneObjectPoolTest, AcquireMakesOneCopyWhenEmpty_AndRecyclingIsOncePerInstance) {
  engine::Engine engine;
  auto* prefab = GameObject::Create("Source");
  auto* parent = GameObject::Create("Idle")->transform();
  SingleSceneObjectPool pool(prefab, parent, 0);
  EXPECT_EQ(pool.ElementsAvailable(), 0);
  GameObject* instance = pool.AcquireActivated();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, prefab);
  EXPECT_TRUE(instance->activeSelf());
  EXPECT_EQ(pool.ElementsAvailable(), 0) << "exactly one new instance";
  pool.RecycleItem(instance);
  pool.RecycleItem(instance);
  pool.RecycleItem(nullptr);
  EXPECT_EQ(pool.ElementsAvailable(), 1);
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_EQ(instance->transform()->parent(), parent);
  EXPECT_EQ(pool.AcquireActivated(), instance) << "the idle instance is reused";

  SingleSceneObjectPool preallocated(prefab, parent, 3);
  EXPECT_EQ(preallocated.ElementsAvailable(), 3);
  preallocated.Dispose(true);
  EXPECT_EQ(preallocated.ElementsAvailable(), 0);
  EXPECT_EQ(preallocated.AcquireActivated(), nullptr) << "nothing after the disposal";
}

TEST(BasePoolManagerTest, RegisteredCopiesAddUp_SpawnAndDespawn_ForeignObjectsAreDestroyed) {
  engine::Engine engine;
  auto* prefab = GameObject::Create("Effect");
  auto* manager = GameObject::Create("_Pool")->AddComponent<BasePoolManager>();
  manager->RegisterTemplate(prefab, 3);
  manager->RegisterTemplate(prefab, 3);
  EXPECT_EQ(manager->Pool()->ElementsAvailable(prefab), 6);

  auto* other = GameObject::Create("Other");
  GameObject* fresh = manager->Spawn(other);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(manager->Pool()->ElementsAvailable(other), 0) << "never registered: a new instance";
  manager->Despawn(fresh);
  manager->Despawn(fresh);
  EXPECT_EQ(manager->Pool()->ElementsAvailable(other), 1) << "pooled once";
  EXPECT_FALSE(fresh->activeSelf());
  EXPECT_EQ(fresh->transform()->parent(), manager->transform());

  auto* stranger = GameObject::Create("Stranger");
  manager->Despawn(stranger);
  EXPECT_TRUE(stranger->IsDestroyed());

  // After the disposal the pool no longer knows its borrowed instances: returning one destroys it.
  GameObject* borrowed = manager->Spawn(prefab);
  manager->Dispose();
  EXPECT_EQ(manager->Pool()->ElementsAvailable(prefab), 0);
  manager->Despawn(borrowed);
  EXPECT_TRUE(borrowed->IsDestroyed());
  EXPECT_EQ(manager->Pool()->ElementsAvailable(prefab), 0);
}

}  // namespace
}  // namespace vyk::quillon
