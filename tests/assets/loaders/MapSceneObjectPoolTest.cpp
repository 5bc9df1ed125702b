// The map's pool of entity objects: idle instances parked 2048 units up and told through their
// pool handler, strangers destroyed, and a disposal that resets every instance it made.
#include "assets/loaders/MapSceneObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

// Records the pool's calls into a shared log, by its object's name.
class RecordingHandler final : public engine::Cloneable<RecordingHandler>, public IMapEntityPoolHandler {
 public:
  // Three different words keep the calls apart in the log, so a test can check which notices a
  // handler got and in what order.
  void PrepareForReturningToPool() override { Say("pool"); }
  void PrepareForReturningToGame() override { Say("game"); }
  void Reset() override { Say("reset"); }
  std::vector<std::string>* log = nullptr;

 private:
  // An entry reads like "Base:pool", using the name the object has at the moment of the call. With
  // no log set the call is dropped, so a handler can exist outside these tests' bookkeeping.
  void Say(const char* pWhat) {
    if (log) log->push_back(gameObject()->name() + ":" + pWhat);
  }
};

class MapSceneObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source = engine::GameObject::Create("Base");
    // Set on the template before the first Acquire. The entries expected under the instances'
    // names can only appear if a copy carries this pointer over from its template.
    source->AddComponent<RecordingHandler>()->log = &log;
    source->SetActive(false);
    plain = engine::GameObject::Create("Tree");
    plain->SetActive(false);
  }
  // Members are destroyed in reverse order, so the pool goes first, while the log its handlers
  // write to and the engine that runs the objects still exist.
  engine::Engine engine;
  std::vector<std::string> log;
  engine::GameObject* source = nullptr;
  engine::GameObject* plain = nullptr;
  MapSceneObjectPool pool;
};

TEST_F(MapSceneObjectPoolTest, AnIdleInstanceIsParked2048UpOnce_TheHandlerHearsBothWays) {
  engine::GameObject* instance = pool.Acquire(source);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(pool.TemplateOf(instance), source);
  // A height other than zero shows that parking adds to the position: 1 + 2048 = 2049, with x and
  // z kept. A second parking would give 4097.
  instance->transform()->SetPosition({10, 1, 20});
  pool.Recycle(instance);
  pool.Recycle(instance);
  EXPECT_EQ(pool.ElementsAvailable(source), 1) << "filed once";
  EXPECT_EQ(instance->transform()->position(), (engine::Vector3{10, 2049, 20})) << "parked once";
  EXPECT_EQ(pool.Acquire(source), instance);
  const std::string name = instance->name();
  // Three entries for four calls: the repeated Recycle must not reach the handler again.
  EXPECT_EQ(log, (std::vector<std::string>{name + ":game", name + ":pool", name + ":game"}));

  // Objects without a handler are pooled all the same.
  engine::GameObject* tree = pool.Acquire(plain);
  pool.Recycle(tree);
  EXPECT_EQ(tree->transform()->position().y, 2048);
  EXPECT_EQ(pool.Acquire(plain), tree);
}

TEST_F(MapSceneObjectPoolTest, AStrangerIsDestroyed_DisposeResetsEveryLiveInstanceAndDestroysOnlyTheIdle) {
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  // The reference reads as null once its object is destroyed, which a raw pointer could not tell.
  engine::Ref<engine::GameObject> strangerRef(stranger);
  pool.Recycle(stranger);
  pool.Recycle(nullptr);
  // Destruction is only checked after a step, which gives the engine the chance to carry it out.
  engine.Step(0.1f);
  EXPECT_EQ(strangerRef.Get(), nullptr);

  engine::GameObject* inUse = pool.Acquire(source);
  engine::GameObject* idle = pool.Acquire(source);
  engine::GameObject* gone = pool.Acquire(source);
  pool.Recycle(idle);
  pool.Recycle(gone);
  engine::Ref<engine::GameObject> inUseRef(inUse), idleRef(idle);
  // Destroyed while filed as idle, so the pool is left holding an entry for a dead object that
  // Dispose has to pass over.
  engine::DestroyImmediate(gone);
  // Drops the entries of three acquisitions and two returns, so that the size checked below counts
  // only what Dispose causes.
  log.clear();
  pool.Dispose();
  engine.Step(0.1f);
  EXPECT_EQ(log.size(), 2u) << "the in-use and the idle one, not the destroyed one";
  EXPECT_EQ(idleRef.Get(), nullptr);
  ASSERT_NE(inUseRef.Get(), nullptr) << "in use: reset and forgotten, not destroyed";
  EXPECT_EQ(pool.TemplateOf(inUse), nullptr);
  // Its template is forgotten by now, so the pool treats it as it treated the stranger above.
  pool.Recycle(inUse);
  engine.Step(0.1f);
  EXPECT_EQ(inUseRef.Get(), nullptr) << "given back after the disposal: destroyed";
}

}  // namespace
}  // namespace vyk::quillon
