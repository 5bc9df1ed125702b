// The runtime pieces on the headless engine: the default time source, the permanent scene
// object and the context stack stepped by the heartbeat's late update.

#include <gtest/gtest.h>

#include "app/flow/BasicContext.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/SingletonHolder.h"
#include "app/runtime/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {
namespace {

// Checks the runtime helpers against a real engine object that moves only when a test calls Step.
// Components are created through GameObject, so the engine owns them and the tests keep raw
// pointers. The first test also lets its engine go out of scope, to see what the time source
// answers without one.
TEST(EngineIntegrationTest, TheDefaultTimeSourceReadsTheEngineClock) {
  {
    engine::Engine engine;
    // Half speed separates the two clocks: two steps of 0.2 s give a delta of 0.1, a game time of
    // 0.2 and a real time of 0.4.
    engine.time().SetTimeScale(0.5);
    engine.Step(0.2f);
    engine.Step(0.2f);
    ITime& time = Time::Default();
    EXPECT_EQ(time.CurrentFrame(), 2);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.Time(), 0.2f);
    EXPECT_FLOAT_EQ(time.RealTime(), 0.4f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
    EXPECT_EQ(Time::GetCurrentTimeStampSec(), 0);
  }
  EXPECT_EQ(Time::Default().CurrentFrame(), 0);  // no engine: zeros
  EXPECT_FLOAT_EQ(Time::Default().TimeScale(), 1.0f);
}

TEST(EngineIntegrationTest, TheSingletonHolderPublishesItsTransformAndCachesItsObject) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("_SingletonHolder");
  auto* holder = object->AddComponent<SingletonHolder>();
  EXPECT_EQ(holder->sceneObject(), object);
  EXPECT_EQ(SingletonHolder::PermanentSceneObjectParent(), object->transform());
  // Immediate destruction lets the next line check the cleared parent without stepping a frame.
  engine::DestroyImmediate(object);
  EXPECT_EQ(SingletonHolder::PermanentSceneObjectParent(), nullptr);
}

TEST(EngineIntegrationTest, TheContextStackAdvancesOneStepPerFrame) {
  engine::Engine engine;
  auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<EngineHeartbeat>();
  GameContextManager manager(heartbeat);
  std::shared_ptr<IGameContext> pushed;
  manager.PushContext(std::make_shared<BasicContext>("Base"),
                      [&](const std::shared_ptr<IGameContext>& pContext) { pushed = pContext; });
  engine.Step(1.0f / 30);
  engine.Step(1.0f / 30);
  // The push is spread over frames: nothing is reported after two steps, and the callback has run
  // after the third.
  EXPECT_EQ(pushed, nullptr);
  engine.Step(1.0f / 30);
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(manager.GetCurrentContextName(), "Base");
  EXPECT_TRUE(manager.IsCurrentContextOfType<BasicContext>());
  manager.Dispose();
}

}  // namespace
}  // namespace vyk::library
