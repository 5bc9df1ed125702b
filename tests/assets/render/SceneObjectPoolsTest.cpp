// The scene object pools: idle instances inactive under the pool's parent, recycled once, and
// objects the keyed pool did not make destroyed when returned.
#include <gtest/gtest.h>

#include "assets/render/SceneObjectPools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"

#include <string>
#include <vector>

namespace vyk::quillon {
namespace {

using engine::GameObject;

TEST(SingleSceneObjectPoolTest, AcquireMakesOneCopyWhenEmpty_AndRecyclingIsOncePerInstance) {
  engine::Engine engine;
  auto* prefab = GameObject::Create("Source");
  auto* parent = GameObject::Create("Idle")->transform();
  // The last argument is the number of copies made in advance. With 0, the first acquisition has
  // to create its instance.
  SingleSceneObjectPool pool(prefab, parent, 0);
  EXPECT_EQ(pool.ElementsAvailable(), 0);
  GameObject* instance = pool.AcquireActivated();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, prefab);
  EXPECT_TRUE(instance->activeSelf());
  // A pool that made a spare along with the requested copy would show 1 here.
  EXPECT_EQ(pool.ElementsAvailable(), 0) << "exactly one new instance";
  pool.RecycleItem(instance);
  // Filing an instance twice would let two later borrowers receive the same object, so the repeat
  // is ignored, as is null. The count stays at 1.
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
  // A disposed pool makes no new copies either, so a caller that may outlive the disposal has to
  // expect null.
  EXPECT_EQ(preallocated.AcquireActivated(), nullptr) << "nothing after the disposal";
}

TEST(BasePoolManagerTest, RegisteredCopiesAddUp_SpawnAndDespawn_ForeignObjectsAreDestroyed) {
  engine::Engine engine;
  auto* prefab = GameObject::Create("Effect");
  auto* manager = GameObject::Create("_Pool")->AddComponent<BasePoolManager>();
  manager->RegisterTemplate(prefab, 3);
  // The second registration adds to the first, 3 + 3 = 6, instead of topping up to 3. Each user of
  // a template can thus reserve its own share.
  manager->RegisterTemplate(prefab, 3);
  EXPECT_EQ(manager->Pool()->ElementsAvailable(prefab), 6);

  auto* other = GameObject::Create("Other");
  GameObject* fresh = manager->Spawn(other);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  // Spawning from an unregistered template makes the one copy handed out and leaves no spare
  // behind.
  EXPECT_EQ(manager->Pool()->ElementsAvailable(other), 0) << "never registered: a new instance";
  manager->Despawn(fresh);
  manager->Despawn(fresh);
  // The pool remembered the template at the spawn, so the copy is filed under it although it was
  // not registered. The second Despawn adds nothing.
  EXPECT_EQ(manager->Pool()->ElementsAvailable(other), 1) << "pooled once";
  EXPECT_FALSE(fresh->activeSelf());
  EXPECT_EQ(fresh->transform()->parent(), manager->transform());

  auto* stranger = GameObject::Create("Stranger");
  manager->Despawn(stranger);
  // Read with no engine step in between, so the object must be marked as destroyed by the time
  // Despawn returns.
  EXPECT_TRUE(stranger->IsDestroyed());

  // After the disposal the pool no longer knows its borrowed instances: returning one destroys it.
  GameObject* borrowed = manager->Spawn(prefab);
  // Five of the six registered copies are idle and one is borrowed at this point. The disposal
  // empties the idle ones and forgets the borrowed one.
  manager->Dispose();
  EXPECT_EQ(manager->Pool()->ElementsAvailable(prefab), 0);
  manager->Despawn(borrowed);
  EXPECT_TRUE(borrowed->IsDestroyed());
  // Still 0: the late return must not put an object back into a disposed pool.
  EXPECT_EQ(manager->Pool()->ElementsAvailable(prefab), 0);
}

// The pool is a singleton, so each test creates it in SetUp and disposes of it in TearDown;
// otherwise its copies and registrations would carry over into the next test.
class ParticlePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = GameObject::Create("Root")->transform();
    ParticlePool::Create(root);
    pool = ParticlePool::Instance();
    emitter = GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
  }
  // Also runs after a test that has disposed of the singleton itself, so a second disposal has to
  // be harmless.
  void TearDown() override { ParticlePool::DisposeSingleton(); }
  // Records each callback with the emitter it was given and whether it was playing then.
  ParticlePool::EmitterCallback Record(std::string pName) {
    // The name is copied, but the fixture is captured by pointer: a callback may run in a later
    // engine step and writes to the journal then. A null effect is also noted as "idle"; only the
    // saved pointer shows the difference.
    return [this, pName](engine::ParticleSystem* pEffect) {
      journal.push_back(pName + (pEffect && pEffect->isPlaying() ? " playing" : " idle"));
      last = pEffect;
    };
  }
  // Constructed before SetUp and destroyed after TearDown, so the pool is created and disposed of
  // while the engine exists.
  engine::Engine engine;
  engine::Transform* root = nullptr;
  ParticlePool* pool = nullptr;
  engine::ParticleSystem* emitter = nullptr;
  std::vector<std::string> journal;
  engine::ParticleSystem* last = nullptr;
};

TEST_F(ParticlePoolTest, OnePoolUnderItsParentAndRegisteredCopiesAddUp) {
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject()->name(), "_ParticlePool");
  EXPECT_EQ(pool->transform()->parent(), root);
  // The null parent of this call must not take effect either, since the existing pool is kept as
  // it is.
  ParticlePool::Create(nullptr);
  EXPECT_EQ(ParticlePool::Instance(), pool) << "a second Create does nothing";
  pool->RegisterTemplate(emitter, 3);
  pool->RegisterTemplate(emitter, 3);
  pool->RegisterTemplate(nullptr, 3);
  // Two registrations of 3 make 6; the null template is ignored.
  EXPECT_EQ(pool->Pool()->ElementsAvailable(emitter->gameObject()), 6);
  ParticlePool::DisposeSingleton();
  EXPECT_EQ(ParticlePool::Instance(), nullptr);
  EXPECT_FALSE(pool->gameObject()->IsDestroyed()) << "its object stays";
  // The component can still be asked because its object outlives the singleton, but the idle
  // copies are gone.
  EXPECT_EQ(pool->Pool()->ElementsAvailable(emitter->gameObject()), 0);
}

TEST_F(ParticlePoolTest, AFinishedEffectReturnsAfterTheShortDelayAndCallsBack) {
  // One copy in advance lets the idle count tell the whole story: 1 now, 0 while the effect is
  // out, 1 again after its return.
  pool->RegisterTemplate(emitter, 1);
  auto* target = GameObject::Create("Target")->transform();
  target->SetPosition(engine::Vector3(5, 0, 0));
  // The target is both moved and turned, so the local values checked below differ from world
  // values. An identity local rotation means the copy takes on the target's turn.
  target->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  engine::ParticleSystem* effect = pool->SpawnAndPlayEmitter(emitter, target, engine::Vector3(0, 2, 0), true, false,
                                                             Record("activated"), Record("deactivated"));
  ASSERT_NE(effect, nullptr);
  EXPECT_NE(effect, emitter);
  EXPECT_EQ(journal, (std::vector<std::string>{"activated playing"})) << "plays, then calls on-activated";
  EXPECT_EQ(effect->transform()->parent(), target);
  // The offset counts in the target's space: local (0, 2, 0) under a target at (5, 0, 0) stands at
  // (5, 2, 0) in the world.
  EXPECT_EQ(effect->transform()->localPosition(), engine::Vector3(0, 2, 0));
  EXPECT_EQ(effect->transform()->localRotation(), engine::Quaternion::identity());
  EXPECT_EQ(pool->Pool()->ElementsAvailable(emitter->gameObject()), 0);
  // Half a second is far beyond the 0.02 s delay, so the delay cannot be running while the effect
  // plays.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(journal.size(), 1u) << "still playing: not returned";
  effect->Stop();
  // Half of the 0.02 s delay, so the return must still be pending.
  engine.Step(0.01f);
  EXPECT_EQ(journal.size(), 1u) << "0.02 s have not passed";
  // Brings the time since the stop to 0.025 s, and the next step to 0.04 s, which leaves room for
  // a return handled one step late.
  engine.Step(0.015f);
  engine.Step(0.015f);
  // Exactly one more entry, so the callback ran once although steps went on, and "idle" shows that
  // the effect had stopped by then.
  EXPECT_EQ(journal, (std::vector<std::string>{"activated playing", "deactivated idle"}));
  EXPECT_EQ(last, effect);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  EXPECT_EQ(effect->transform()->parent(), pool->transform()) << "no longer follows its target";
  EXPECT_EQ(pool->Pool()->ElementsAvailable(emitter->gameObject()), 1);

  // Without the parent flag the copy stands at the target, the offset not applied.
  engine::ParticleSystem* again = pool->SpawnAndPlayEmitter(emitter, target, engine::Vector3(0, 2, 0), false, false);
  EXPECT_EQ(again, effect) << "the idle copy is reused";
  EXPECT_EQ(again->transform()->parent(), pool->transform());
  // With the offset applied the copy would stand at (5, 2, 0).
  EXPECT_EQ(again->transform()->position(), engine::Vector3(5, 0, 0));
}

TEST_F(ParticlePoolTest, TimedAndPositionedFormsAndAnEffectGoneWithItsTarget) {
  // Timed: on-activated comes before the play, and the return follows the time, playing or not.
  engine::ParticleSystem* timed = pool->SpawnAndPlayEmitter(emitter, 0.5f, nullptr, engine::Vector3(1, 1, 1), false,
                                                            true, Record("activated"), Record("deactivated"));
  ASSERT_NE(timed, nullptr);
  // "idle" is what proves the order here: the callback ran before the play, while the untimed form
  // at a target notes "activated playing".
  EXPECT_EQ(journal, (std::vector<std::string>{"activated idle"}));
  EXPECT_TRUE(timed->isPlaying());
  // 0.3 s of the 0.5 s have passed, so no return yet; the next step reaches 0.6 s.
  engine.Step(0.3f);
  EXPECT_EQ(journal.size(), 1u);
  engine.Step(0.3f);
  // Nobody stopped this effect, so "playing" shows that the time alone brought it back.
  EXPECT_EQ(journal, (std::vector<std::string>{"activated idle", "deactivated playing"}));
  EXPECT_FALSE(timed->gameObject()->activeSelf());

  journal.clear();
  // A copy of another emitter, so that it has never played (a returned copy is not stopped).
  auto* other = GameObject::Create("Smoke")->AddComponent<engine::ParticleSystem>();
  const engine::Quaternion turn = engine::Quaternion::Euler(0, 45, 0);
  engine::ParticleSystem* placed =
      pool->SpawnAndPlayEmitter(other, engine::Vector3(3, 0, 3), turn, Record("activated"), Record("deactivated"));
  EXPECT_EQ(journal, (std::vector<std::string>{"activated idle"})) << "on-activated, then play";
  // This form takes a position and a rotation in place of a target, and the copy is placed at that
  // point.
  EXPECT_EQ(placed->transform()->position(), engine::Vector3(3, 0, 3));
  placed->Stop();
  // This form has no time of its own: it waits for the stop, and each of these steps is longer
  // than the 0.02 s delay.
  engine.Step(0.05f);
  engine.Step(0.05f);
  EXPECT_EQ(journal.back(), "deactivated idle");

  engine::ParticleSystem* quick = pool->SpawnAndPlayEmitter(emitter, 0.2f, engine::Vector3(7, 0, 0));
  EXPECT_TRUE(quick->isPlaying());
  // Just past the 0.2 s given to this form, which also works without callbacks.
  engine.Step(0.25f);
  EXPECT_FALSE(quick->gameObject()->activeSelf());

  // Parented under a target destroyed before the return: the pool forgets it, no callback runs.
  journal.clear();
  auto* target = GameObject::Create("Doomed")->transform();
  engine::ParticleSystem* doomed =
      pool->SpawnAndPlayEmitter(emitter, target, engine::Vector3::zero(), true, true, nullptr, Record("deactivated"));
  // Fetched while the effect is alive. Later it serves only as a key for the lookup and is not
  // followed, since the object is gone by then.
  GameObject* doomedObject = doomed->gameObject();
  // Counted after the spawn, so a copy wrongly filed as idle later would raise the number.
  const int32_t idle = pool->Pool()->ElementsAvailable(emitter->gameObject());
  // Destroying the target takes the effect parented under it along, before the pool has had it
  // back.
  engine::Destroy(target->gameObject());
  // 0.15 s in all, well past the delay, so a return still pending would have run by now.
  for (int i = 0; i < 3; ++i) engine.Step(0.05f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(pool->Pool()->ElementsAvailable(emitter->gameObject()), idle);
  // The entry must go as well; otherwise the map would keep a pointer to a destroyed object.
  EXPECT_EQ(pool->Pool()->InstanceToTemplateMap().count(doomedObject), 0u);
  // A null emitter gives a null effect, so callers that may pass one have to check the result.
  EXPECT_EQ(pool->SpawnAndPlayEmitter(nullptr, engine::Vector3::zero()), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
