/*
 * Runs Lua scripts that call the waiting commands of `System` and checks after how many frames
 * each wait returns. A test starts a process, whose text runs at once up to its first wait, then
 * steps frames and moves the clocks by hand: `utcTicks` for wall time, `fixedTime` for the button
 * deadline and the time scale for scaled time. Results come back through script globals such as
 * `done`, read between frames. Tests that loop over cases stop all processes first, so a wait left
 * from one case cannot affect the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/services/ScriptingTag.h"
#include "platform/engine/Button.h"
#include "platform/engine/Transform.h"
#include "tests/scripting/ScriptingFixture.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::testing {
namespace {

using WaitingCommands = ScriptingFixture;
// One tick is 100 ns, so the five-second deadline below is 50,000,000 ticks of `utcTicks`.
constexpr int64_t TICKS_PER_SECOND = 10000000;

// Each script starts a routine that records when its wait returns: `resumed` counts frames.
std::string Waiting(const std::string& pCall) {
  // `resumed` is nil until the wait returns, so a nil check tells a parked routine from a finished
  // one. `co()` returns to the chunk as soon as the wait yields.
  return "frames = 0\nSystem.RegisterForEvent('tick', function() end)\n"
         "co = coroutine.wrap(function() local r = " +
         pCall + "; result = r; resumed = frames end)\nco()\n";
}

TEST_F(WaitingCommands, RoutineIdsCountPerCommandObjectAndParkTheRoutine) {
  Start("P", "coroutine.wrap(function() System.WaitForTime(0) end)()\ncoroutine.wrap(function() System.WaitForTime(0) end)()");
  const lua::LuaRef globals = manager->GetProcess("P")->ScriptInstance()->Globals();
  EXPECT_TRUE(globals.RawGet("_routine_1_CommandWaitForTime").IsThread());
  EXPECT_TRUE(globals.RawGet("_routine_2_CommandWaitForTime").IsThread());
  // Another process counts from 1 again.
  Start("Q", "coroutine.wrap(function() System.WaitForTime(0) end)()");
  EXPECT_TRUE(Global("Q", "_routine_1_CommandWaitForTime").IsThread());
  Frame(3);
  // Once the wait is over its global is removed, so finished routines do not pile up in the
  // script's globals.
  EXPECT_TRUE(globals.RawGet("_routine_1_CommandWaitForTime").IsNil());
}

TEST_F(WaitingCommands, AWaitCalledFromTheChunkParksTheChunkAndTheCallbackGetsItsValue) {
  scripts->texts["C"] = "System.WaitForTime(0)\nreturn 'done'";
  std::string returned;
  // The callback writes to a local by reference, so the process has to finish inside this test.
  // The empty string checked next shows that the callback did not run during the start.
  manager->StartScriptProcess("C", nullptr, [&](const lua::LuaRef& pValue) { returned = *pValue.AsString(); });
  EXPECT_EQ(returned, "");
  Frame(3);
  EXPECT_EQ(returned, "done");
}

TEST_F(WaitingCommands, NeverInTheFrameOfTheCallAndOnlyInsideARoutine) {
  // No process is called 'nobody', so there is nothing to wait for, and still the routine resumes
  // only with the next frame.
  Start("P", Waiting("System.WaitForScriptCompletion('nobody')"));
  EXPECT_TRUE(Global("P", "resumed").IsNil());
  Frame();
  EXPECT_EQ(Number("P", "resumed"), 0.0);
  // Outside a routine the yield function's assertion fails the call as a script error.
  EXPECT_THROW(manager->GetProcess("P")->ScriptInstance()->DoString("System.WaitForTime(1)"), lua::LuaScriptError);
}

TEST_F(WaitingCommands, WaitForTimeFollowsScaledTime) {
  Start("P", Waiting("System.WaitForTime(2)"));
  engine.time().SetTimeScale(0);
  Frame(200);
  EXPECT_TRUE(Global("P", "resumed").IsNil());
  engine.time().SetTimeScale(1);
  // Two seconds are not over after 59 frames but are after 62, which fits steps of about 1/30 s.
  // The 200 frames at scale 0 added nothing.
  Frame(59);
  EXPECT_TRUE(Global("P", "resumed").IsNil());
  Frame(3);
  EXPECT_FALSE(Global("P", "resumed").IsNil());
}

TEST_F(WaitingCommands, WaitForEventSeesOnlyEventsAfterItBeganAndHasADeadline) {
  struct Case {
    const char* name;
    int sendAfterFrames;  // -1: never sent
    bool registered;
    // Index of the first loop pass that finds `done` set; -1 means not within the eight passes.
    int expectResumeAfterFrames;
  };
  const Case cases[] = {
      {"seen two frames later", 2, true, 4},
      {"sent in the frame of the call: not seen", 0, true, -1},
      {"no callback registered: not seen", 2, false, -1},
  };
  for (const Case& c : cases) {
    manager->StopAllScriptProcesses();
    utcTicks = 0;
    std::string text = "done = false\n";
    if (c.registered) text += "System.RegisterForEvent('ping', function() end)\n";
    text += "coroutine.wrap(function() System.WaitForEvent('ping', 10); done = true end)()\n";
    Start("P", text);
    int frames = 0;
    if (c.sendAfterFrames == 0) manager->SendGlobalEvent("ping", {});
    int resumedAt = -1;
    for (; frames < 8; ++frames) {
      if (frames == c.sendAfterFrames && c.sendAfterFrames > 0) manager->SendGlobalEvent("ping", {});
      // Read before the frame is stepped: an event sent at pass 2 is followed by the frames of
      // passes 2 and 3, so `done` is first found at pass 4.
      if (resumedAt < 0 && Global("P", "done").AsBoolean()) resumedAt = frames;
      Frame();
    }
    EXPECT_EQ(resumedAt, c.expectResumeAfterFrames) << c.name;
  }
  // The deadline ends an unseen wait.
  manager->StopAllScriptProcesses();
  Start("P", "coroutine.wrap(function() System.WaitForEvent('never', 5); done = true end)()");
  Frame(5);
  EXPECT_FALSE(Global("P", "done").AsBoolean());
  // Exactly the timeout is added, so reaching the deadline is enough to end the wait.
  utcTicks += 5 * TICKS_PER_SECOND;
  Frame(2);
  EXPECT_TRUE(Global("P", "done").AsBoolean());
}

TEST_F(WaitingCommands, WaitForConditionReadsOnlyTrueAndNonZeroNumbers) {
  struct Case {
    const char* function;
    bool ends;
  };
  // The string 'true', a table and a pair of results do not count as true, and a condition that
  // raises an error keeps the wait going without breaking the frame loop.
  const Case cases[] = {{"function() return 1 end", true},      {"function() return true end", true},
                        {"function() return 'true' end", false}, {"function() return 0 end", false},
                        {"function() return {} end", false},     {"function() return true, 1 end", false},
                        {"function() end", false},                {"function() return 2 end", true},
                        {"function() error('x') end", false}};
  for (const Case& c : cases) {
    manager->StopAllScriptProcesses();
    Start("P", std::string("coroutine.wrap(function() System.WaitForCondition(") + c.function + "); done = true end)()");
    Frame(4);
    EXPECT_EQ(Global("P", "done").AsBoolean(), c.ends) << c.function;
  }
}

TEST_F(WaitingCommands, WaitForFrameRateMeasuresThreeSecondWindows) {
  // Each frame moves the wall clock by 1/30 s: 90 frames in a window, 30 frames per second.
  struct Case {
    float target;
    bool ends;
  };
  for (const Case& c : {Case{30, true}, Case{31, false}, Case{0, true}}) {
    manager->StopAllScriptProcesses();
    utcTicks = 0;
    Start("P", "coroutine.wrap(function() System.WaitForFrameRate(" + std::to_string(c.target) + "); done = true end)()");
    for (int i = 0; i < 100; ++i) {
      // Integer division gives 333,333 ticks, so 90 frames make 29,999,970, just short of three
      // seconds, and the 91st completes the window. The 100 frames hold one full window but not
      // two.
      utcTicks += TICKS_PER_SECOND / 30;
      Frame();
    }
    EXPECT_EQ(Global("P", "done").AsBoolean(), c.ends) << c.target;
  }
}

TEST_F(WaitingCommands, ButtonWaitEndsOnAPressOrPressesAtTheTimeout) {
  engine::GameObject* object = engine::GameObject::Create("b");
  object->AddComponent<ScriptingTag>("Btn");
  auto* button = object->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Start("P", "coroutine.wrap(function() System.WaitForButtonPress('Btn', 5); done = true end)()");
  Frame(3);
  fixedTime = 5.0f;
  Frame();  // the deadline: the wait presses the button itself
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Global("P", "done").AsBoolean());
  Frame();
  EXPECT_TRUE(Global("P", "done").AsBoolean());
  // The wait's listener is gone: a later press ends nothing and adds no listener count.
  EXPECT_EQ(button->onClick.listenerCount(), 1);

  manager->StopAllScriptProcesses();
  Start("P", "coroutine.wrap(function() System.WaitForButtonPress('Btn', 0); done = true end)()");
  Frame(2);
  EXPECT_TRUE(::vyk::testing::UIProbe::Press(*object, ""));
  Frame(2);
  EXPECT_TRUE(Global("P", "done").AsBoolean());
}

TEST_F(WaitingCommands, ButtonWaitListensToButtonsThatRegisterLaterAndCleansUpWhenStopped) {
  Start("P", "coroutine.wrap(function() System.WaitForButtonPress('Later', 0); done = true end)()");
  Frame(2);
  engine::GameObject* object = engine::GameObject::Create("later");
  auto* button = object->AddComponent<engine::Button>();
  // The tag is added after the button, so the button is already there when the tag registers. The
  // id 'Later/Ok' matches the target 'Later' by its beginning.
  object->AddComponent<ScriptingTag>("Later/Ok");
  EXPECT_EQ(button->onClick.listenerCount(), 1);
  manager->StopScriptProcess("P");
  // A stopped wait removes its listeners.
  EXPECT_EQ(button->onClick.listenerCount(), 0);
  EXPECT_TRUE(::vyk::testing::UIProbe::Press(*object, ""));
  Frame(2);
}

}  // namespace
}  // namespace vyk::quillon::testing
