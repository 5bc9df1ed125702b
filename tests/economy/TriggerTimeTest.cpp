/*
 * Checks when a trigger fires, which is at a periodic check every 0.25 s and not at the exact
 * moment it was armed for. The fixture steps the engine in short frames, and the heartbeat passes
 * them on to the main loop that runs the checks. Arming starts a new interval, and firing stops
 * the trigger after its action has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/Time.h"
#include "economy/production/TriggerTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Frames of 0.1 s on the engine's clock, stepping the main loop's timers.
class TriggerTimeTest : public ::testing::Test {
 protected:
  // The heartbeat must exist before the main loop is built on it, and both need the engine member
  // declared above them.
  TriggerTimeTest() {
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
  }
  // Runs before the members are destroyed, so the loop lets go while the engine and heartbeat
  // still exist.
  ~TriggerTimeTest() override { mainLoop->Dispose(); }
  void Frames(int pCount, float pSeconds = 0.1F) {
    for (int i = 0; i < pCount; ++i) engineLoop.Step(pSeconds);
  }
  engine::Engine engineLoop;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
};

TEST_F(TriggerTimeTest, ArmedAtZeroFiresAtTheFirstCheckAQuarterSecondLaterAndOnlyOnce) {
  int fired = 0;
  TriggerTime trigger([&] { ++fired; }, mainLoop);
  EXPECT_FALSE(trigger.IsRunning()) << "a fresh trigger is stopped";
  trigger.SetTrigger(0);
  EXPECT_EQ(fired, 0) << "never inside the call";
  Frames(2);
  EXPECT_EQ(fired, 0) << "0.2 s: no check has run yet";
  Frames(1);
  EXPECT_EQ(fired, 1) << "the check at 0.25 s (third frame) fires";
  EXPECT_FALSE(trigger.IsRunning());
  Frames(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(TriggerTimeTest, AMomentBetweenChecksFiresAtTheNextCheckAndReArmingReplacesIt) {
  int fired = 0;
  TriggerTime trigger([&] { ++fired; }, mainLoop);
  trigger.SetTrigger(0.6F);
  const float armedAt = library::Time::Default().RealTime();
  EXPECT_FLOAT_EQ(trigger.TriggerTimeStamp(), armedAt + 0.6F);
  Frames(6);
  EXPECT_EQ(fired, 0) << "checks at 0.25 and 0.5 s are before the moment";
  // Counted from here, 8 frames reach 0.8 s, past the old moment but before the new one. The check
  // at 1.0 s then falls within the next 3 frames.
  trigger.SetTrigger(1.0F);  // restarts the interval and moves the moment
  Frames(8);
  EXPECT_EQ(fired, 0);
  Frames(3);
  EXPECT_EQ(fired, 1);
}

TEST_F(TriggerTimeTest, ANegativeTimeStopsWithoutFiringAndAnActionThatReArmsIsUndone) {
  int fired = 0;
  TriggerTime stopped([&] { ++fired; }, mainLoop);
  stopped.SetTrigger(0.1F);
  const float moment = stopped.TriggerTimeStamp();
  stopped.SetTrigger(-1);
  EXPECT_FALSE(stopped.IsRunning());
  EXPECT_FLOAT_EQ(stopped.TriggerTimeStamp(), moment) << "the moment stays";
  Frames(10);
  EXPECT_EQ(fired, 0);

  // Declared empty first so that the action can reach, by reference, the trigger that will own it.
  std::unique_ptr<TriggerTime> rearming;
  rearming = std::make_unique<TriggerTime>([&] {
    ++fired;
    rearming->SetTrigger(0);
  }, mainLoop);
  rearming->SetTrigger(0);
  // Two seconds cover several further checks, enough for a surviving re-arm to fire again.
  Frames(20);
  EXPECT_EQ(fired, 1) << "the stop after the action undoes its re-arming";
}

TEST_F(TriggerTimeTest, AnActionMayDisposeItsOwnTrigger) {
  int fired = 0;
  TriggerTime* self = nullptr;
  TriggerTime disposing([&] {
    ++fired;
    self->Dispose();
  }, mainLoop);
  self = &disposing;
  disposing.SetTrigger(0);
  Frames(5);
  EXPECT_EQ(fired, 1);
  disposing.SetTrigger(0);
  Frames(5);
  EXPECT_EQ(fired, 1) << "a disposed trigger never arms again";
}

}  // namespace
}  // namespace vyk::quillon
