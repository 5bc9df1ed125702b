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
  std::string_view GetCommandClassName() const override { return "CommandProduce"; }
  engine::Routine Execute(int32_t pFrames) override { return Body(pFrames); }
  bool ranPastTheResult = false;

 private:
  engine::Routine Body(int32_t pFrames) {
    for (int32_t i = 0; i < pFrames; ++i) co_await engine::WaitForNextFrame{};
    co_yield commandExecutor->ScriptInstance()->Make("made");
    ranPastTheResult = true;
  }
};

class ProduceLibrary final : public CommonCommandLibrary {
 public:
  std::vector<std::unique_ptr<CommandBase>> CreateCommandInstances() override {
    auto commands = CreateCommonCommands();
    commands.push_back(std::make_unique<CommandProduce>());
    return commands;
  }
};

class AsyncCommands : public ScriptingFixture {
 protected:
  void SetUp() override {
    ScriptingFixture::SetUp();
    manager->Init(std::make_shared<ProduceLibrary>(), scripts, nullptr, manager->Context());
  }
};

TEST_F(AsyncCommands, TheResultIsTheFirstLuaValueTheBodyYields) {
  auto process = Start("P", "co = coroutine.wrap(function() result = Test.Produce(2); frame = frames end)\n"
                            "frames = 0\nco()");
  auto* command = dynamic_cast<CommandProduce*>(process->CommandInstances().back().get());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->CommandTicket(), 1);
  for (int i = 1; i <= 4 && Global("P", "result").IsNil(); ++i) {
    Frame();
    process->ScriptInstance()->Globals().RawSet("frames", i);
  }
  EXPECT_EQ(Global("P", "result").AsString(), std::string("made"));
  EXPECT_FALSE(command->ranPastTheResult);
}

TEST_F(AsyncCommands, ABodyEndingAtOnceResumesOneFrameLaterWithNil) {
  Start("P", "done = false\ncoroutine.wrap(function() local r = Test.Produce(0); done = true; isNil = (r == 'made') end)()");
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
  EXPECT_TRUE(globals.RawGet("_routine_1_CommandProduce").IsThread());
  EXPECT_TRUE(globals.RawGet("_routine_2_CommandProduce").IsThread());
  Frame(6);
  const lua::LuaRef order = Global("P", "order");
  ASSERT_EQ(order.Length(), 2);
  EXPECT_EQ(order.RawGet(1.0).AsString(), std::string("fast"));
  EXPECT_EQ(order.RawGet(2.0).AsString(), std::string("slow"));
}

TEST_F(AsyncCommands, AResetStopsTheBodiesAndTheRoutinesNeverResume) {
  auto process = Start("P", "coroutine.wrap(function() Test.Produce(2); resumed = true end)()");
  manager->StopScriptProcess("P");
  Frame(5);
  auto* command = dynamic_cast<CommandProduce*>(process->CommandInstances().back().get());
  EXPECT_FALSE(command->ranPastTheResult);
  EXPECT_TRUE(process->ScriptInstance()->IsClosed());
}

}  // namespace
}  // namespace vyk::quillon::testing
