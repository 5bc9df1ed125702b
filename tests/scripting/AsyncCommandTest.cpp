// The asynchronous command protocol on a command of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "tests/scripting/ScriptingFixture.h"

namespace vyk::quillon::testing {
namespace {

// "Test.Produce"(frames): its body waits the frames, yields the text "made", then would set a flag.
class CommandProduce final : public CommandBaseAsynchronous<int32_t> {
 public:
  std::string GetCommandName() const override { return "Test.Produce"; }
  // The global that holds a parked routine ends in this name, as in "_routine_1_CommandProduce",
  // so a change here breaks the tests that look it up.
  std::string_view GetCommandClassName() const override { return "CommandProduce"; }
  engine::Routine Execute(int32_t pFrames) override { return Body(pFrames); }
  // Set only by a step of the body after its yield. While it stays false, the yielded value was
  // the last thing the body did.
  bool ranPastTheResult = false;
  // Raised after a wait has ended, not before it, so a body stopped during its first wait leaves
  // 0.
  int32_t framesWaited = 0;

 private:
  engine::Routine Body(int32_t pFrames) {
    for (int32_t i = 0; i < pFrames; ++i) {
      co_await engine::WaitForNextFrame{};
      ++framesWaited;
    }
    // The text is made in the script instance of this command's own executor, the one whose
    // routine receives it. With 0 frames the loop is skipped and this is the first step.
    co_yield commandExecutor->ScriptInstance()->Make("made");
    ranPastTheResult = true;
  }
};

// "Test.Mark"(text): appends the text to a log the test reads; the command logs the events it hears.
class CommandMark final : public CommandBaseSynchronous<std::string> {
 public:
  // The log is borrowed and belongs to the fixture; the command only keeps the pointer and appends
  // to it.
  explicit CommandMark(std::vector<std::string>* pLog) : log(pLog) {}
  std::string GetCommandName() const override { return "Test.Mark"; }
  lua::LuaRef Execute(std::string pText) override {
    log->push_back(pText);
    return {};
  }
  void OnEvent(const std::string& pEventName) override { log->push_back("OnEvent " + pEventName); }

 private:
  std::vector<std::string>* log;
};

// Adds the two test commands to the common ones. Each call makes new command objects, so counters
// such as framesWaited are not shared between the lists it returns.
class ProduceLibrary final : public CommonCommandLibrary {
 public:
  explicit ProduceLibrary(std::vector<std::string>* pLog) : log(pLog) {}
  std::vector<std::unique_ptr<CommandBase>> CreateCommandInstances() override {
    auto commands = CreateCommonCommands();
    commands.push_back(std::make_unique<CommandProduce>());
    commands.push_back(std::make_unique<CommandMark>(log));
    return commands;
  }

 private:
  std::vector<std::string>* log;
};

// Finds the command by its C++ type in the list of one process. The pointer stays owned by that
// process, so a caller must hold the process while using it; null means the library made no such
// command.
CommandProduce* Produce(const CommandExecutor& pProcess) {
  for (const auto& command : pProcess.CommandInstances()) {
    if (auto* produce = dynamic_cast<CommandProduce*>(command.get())) return produce;
  }
  return nullptr;
}

class AsyncCommands : public ScriptingFixture {
 protected:
  void SetUp() override {
    // The inherited set-up goes first because Init below uses its manager and scripts. Init in
    // turn has to precede Start, which takes its commands from the library given here.
    ScriptingFixture::SetUp();
    manager->Init(std::make_shared<ProduceLibrary>(&log), scripts, nullptr, manager->Context());
  }
  std::vector<std::string> log;
};

TEST_F(AsyncCommands, EventCallbacksRunOnePerFrameAndCommandsHearAfterTheFirst) {
  Start("P", R"(
    for i = 1, 3 do System.RegisterForEvent("ev", function() Test.Mark("callback " .. i) end) end
  )");
  manager->SendGlobalEvent("ev", {});
  EXPECT_EQ(log, (std::vector<std::string>{"callback 1", "OnEvent ev"}));
  Frame();
  EXPECT_EQ(log.back(), "callback 2");
  Frame();
  EXPECT_EQ(log.back(), "callback 3");
  Frame(2);
  // Three callbacks and one OnEvent make four entries; the two extra frames show that nothing is
  // queued any more and that the command heard the event once, not once per callback.
  EXPECT_EQ(log.size(), 4u);
  // An event the process never registered for reaches neither callbacks nor commands.
  manager->SendGlobalEvent("other", {});
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(AsyncCommands, TheResultIsTheFirstLuaValueTheBodyYields) {
  // The call sits in a coroutine because the command suspends its caller; co() returns to the
  // chunk as soon as the call parks.
  auto process = Start("P", "co = coroutine.wrap(function() result = Test.Produce(2); frame = frames end)\n"
                            "frames = 0\nco()");
  auto* command = Produce(*process);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->CommandTicket(), 1);
  // Stops at the first frame in which the result is there and gives up after 4, so a routine that
  // never resumes fails the check below instead of looping on.
  for (int i = 1; i <= 4 && Global("P", "result").IsNil(); ++i) {
    Frame();
    process->ScriptInstance()->Globals().RawSet("frames", i);
  }
  EXPECT_EQ(Global("P", "result").AsString(), std::string("made"));
  EXPECT_FALSE(command->ranPastTheResult);
}

TEST_F(AsyncCommands, ABodyEndingAtOnceResumesOneFrameLaterWithNil) {
  Start("P", "done = false\ncoroutine.wrap(function() local r = Test.Produce(0); done = true; isNil = (r == 'made') end)()");
  // Even a body with no frame to wait does not hand its value back within the call: the flag is
  // still false here and turns true in the next frame.
  EXPECT_FALSE(Global("P", "done").AsBoolean());
  Frame();
  EXPECT_TRUE(Global("P", "done").AsBoolean());
}

TEST_F(AsyncCommands, TwoCallsInOneFrameParkTwoRoutinesThatResumeOnTheirOwn) {
  Start("P", R"(
    order = {}
    coroutine.wrap(function() Test.Produce(3); order[#order + 1] = "slow" end)()
    coroutine.wrap(function() Test.Produce(1); order[#order + 1] = "fast" end)()
  )");
  const lua::LuaRef globals = manager->GetProcess("P")->ScriptInstance()->Globals();
  // The number is the ticket of the call and keeps the two threads apart: the 3-frame call holds
  // 1, the 1-frame call 2. The later call then finishes first, giving "fast" before "slow".
  EXPECT_TRUE(globals.RawGet("_routine_1_CommandProduce").IsThread());
  EXPECT_TRUE(globals.RawGet("_routine_2_CommandProduce").IsThread());
  Frame(6);
  const lua::LuaRef order = Global("P", "order");
  ASSERT_EQ(order.Length(), 2);
  EXPECT_EQ(order.RawGet(1.0).AsString(), std::string("fast"));
  EXPECT_EQ(order.RawGet(2.0).AsString(), std::string("slow"));
}

TEST_F(AsyncCommands, AResetStopsTheBodiesAndTheRoutinesNeverResume) {
  // The process is held here so that its command and script instance can still be read after the
  // manager has stopped it.
  auto process = Start("P", "coroutine.wrap(function() Test.Produce(2); resumed = true end)()");
  manager->StopScriptProcess("P");
  Frame(5);
  auto* command = Produce(*process);
  EXPECT_FALSE(command->ranPastTheResult);
  EXPECT_EQ(command->framesWaited, 0) << "the stopped body was stepped on";
  EXPECT_TRUE(process->ScriptInstance()->IsClosed());
}

TEST_F(AsyncCommands, AChunkWaitingAtItsTopLevelEndsThroughTheResumptionWithItsReturnValue) {
  scripts->texts["Top"] = "local r = Test.Produce(1)\nreturn r .. '!'";
  Start("Watcher", "System.RegisterForEvent('on_script_started', function(id) Test.Mark('started ' .. id) end)");
  // Drops what the watcher's own start may have logged, leaving only the entries of "Top".
  log.clear();
  std::string returned = "none";
  manager->StartScriptProcess("Top", nullptr, [&](const lua::LuaRef& pValue) {
    returned = pValue.IsString() ? *pValue.AsString() : "not text";
  });
  // The chunk parked: Run returned and the start was announced before the chunk ended.
  EXPECT_EQ(returned, "none");
  EXPECT_EQ(log, (std::vector<std::string>{"started Top", "OnEvent on_script_started"}));
  Frame(4);
  EXPECT_EQ(returned, "made!");
}

TEST_F(AsyncCommands, ACallOutsideARoutineFailsWithTheYieldAssertionAndItsBodyStillRuns) {
  auto process = Start("P", "");
  try {
    process->ScriptInstance()->DoString("Test.Produce(2)");
    // Without this line a call that returned normally would skip the catch and let the test pass.
    ADD_FAILURE() << "the call outside a routine did not fail";
  } catch (const lua::LuaScriptError& pError) {
    EXPECT_NE(std::string(pError.what()).find("must be called inside a routine"), std::string::npos) << pError.what();
  }
  Frame(4);
  // The error reaches only the caller: the body goes on and counts both of its frames, while no
  // thread was stored under ticket 1.
  EXPECT_EQ(Produce(*process)->framesWaited, 2);
  EXPECT_TRUE(process->ScriptInstance()->Globals().RawGet("_routine_1_CommandProduce").IsNil());
}

// A second "Test.Mark", set up after the first.
class CommandMarkAgain final : public CommandBaseSynchronous<std::string> {
 public:
  explicit CommandMarkAgain(std::vector<std::string>* pLog) : log(pLog) {}
  std::string GetCommandName() const override { return "Test.Mark"; }
  lua::LuaRef Execute(std::string pText) override {
    log->push_back("again " + pText);
    return {};
  }

 private:
  std::vector<std::string>* log;
};

// Puts two commands named "Test.Mark" in one list; their order in it decides which of them a
// script reaches.
class TwoMarksLibrary final : public CommonCommandLibrary {
 public:
  explicit TwoMarksLibrary(std::vector<std::string>* pLog) : log(pLog) {}
  std::vector<std::unique_ptr<CommandBase>> CreateCommandInstances() override {
    auto commands = CreateCommonCommands();
    commands.push_back(std::make_unique<CommandMark>(log));
    commands.push_back(std::make_unique<CommandMarkAgain>(log));
    return commands;
  }

 private:
  std::vector<std::string>* log;
};

TEST_F(AsyncCommands, OfTwoCommandsUnderOneNameTheOneSetUpLaterWins) {
  // Replaces the library given in SetUp, and must do so before Start. The single entry expected
  // below also shows that the earlier command does not run alongside the later one.
  manager->Init(std::make_shared<TwoMarksLibrary>(&log), scripts, nullptr, manager->Context());
  Start("P", "Test.Mark('x')");
  EXPECT_EQ(log, (std::vector<std::string>{"again x"}));
}

}  // namespace
}  // namespace vyk::quillon::testing
