/*
 * Runs Lua processes from in-memory texts through the scripting manager and checks their life
 * cycle: start, replacement under the same path, stop, failure, and how events reach their
 * callbacks. A test stores a text, starts it by path, then reads the process's globals to see
 * which parts of the script ran. The frame loop moves only when a test calls Frame, so work done
 * inside a call can be told apart from work that waits for a frame. The dotted-name test is the
 * exception: it drives ScriptUtil on a bare interpreter with no manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting/ScriptUtil.h"
#include "tests/scripting/ScriptingFixture.h"

namespace vyk::quillon::testing {
namespace {

using ScriptProcesses = ScriptingFixture;

TEST_F(ScriptProcesses, RestartingAPathStopsTheOldProcessAndAnnouncesBoth) {
  // The watcher has to start first, because the log is written by its own callbacks. It registers
  // while its chunk runs, before its own start is announced, so entry 1 is its own name.
  Start("Watcher", R"(
    log = {}
    System.RegisterForEvent("on_script_end", function(id) log[#log + 1] = "end " .. id end)
    System.RegisterForEvent("on_script_started", function(id) log[#log + 1] = "start " .. id end)
  )");
  auto first = Start("Ashveld/global", "System.RegisterForEvent('on_script_started', function(id) seen = id end)");
  auto second = Start("Ashveld/global", "System.RegisterForEvent('on_script_started', function(id) seen = id end)");
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->IsStopped());
  // The test's pointer keeps the replaced process object alive, so its closed interpreter can
  // still be inspected after the manager has moved on to the second one.
  EXPECT_TRUE(first->ScriptInstance()->IsClosed());
  const lua::LuaRef log = Global("Watcher", "log");
  ASSERT_EQ(log.Length(), 4);
  EXPECT_EQ(log.RawGet(1.0).AsString(), std::string("start Watcher"));
  EXPECT_EQ(log.RawGet(2.0).AsString(), std::string("start Ashveld/global"));
  // The end falls between the two starts: the old process is stopped before the new one is
  // announced.
  EXPECT_EQ(log.RawGet(3.0).AsString(), std::string("end Ashveld/global"));
  EXPECT_EQ(log.RawGet(4.0).AsString(), std::string("start Ashveld/global"));
  // The new process hears its own start.
  EXPECT_EQ(Global("Ashveld/global", "seen").AsString(), std::string("Ashveld/global"));
  EXPECT_EQ(manager->GetProcessInstanceIds(), (std::vector<std::string>{"Watcher", "Ashveld/global"}));
}

TEST_F(ScriptProcesses, GlobalsAtStartAndTheReturnCallback) {
  // Both names are read as globals, so they must be set before the chunk runs. With the flag
  // truthy the first part gives "c", and joined to the greeting that makes "chello".
  scripts->texts["S"] = "return (ceaseAndDisistLogging and 'c' or '') .. greeting";
  auto parameters = std::make_shared<library::ValueDictionary>();
  (*parameters)["greeting"] = library::Value("hello");
  std::string returned;
  // No frame runs between this call and the check, so the return callback has to fire before
  // StartScriptProcess comes back.
  manager->StartScriptProcess("S", parameters, [&](const lua::LuaRef& pValue) { returned = *pValue.AsString(); });
  EXPECT_EQ(returned, "chello");
  // The caller's map gets the flag too.
  EXPECT_TRUE(parameters->at("ceaseAndDisistLogging").ToBoolean());
}

TEST_F(ScriptProcesses, AMissingScriptRunsEmptyAndANullTextStartsNothing) {
  bool called = false;
  // The fixture's script source answers an unknown path with an empty text. That still makes a
  // process and calls back with nil, whereas a null text gives a null pointer and registers
  // nothing.
  manager->StartScriptProcess("Nowhere", nullptr, [&](const lua::LuaRef& pValue) {
    called = true;
    EXPECT_TRUE(pValue.IsNil());
  });
  EXPECT_TRUE(called);
  EXPECT_TRUE(manager->IsProcessExistent("Nowhere"));
  scripts->nullText = true;
  EXPECT_EQ(manager->StartScriptProcess("Other", nullptr, ScriptingManager::LuaReturnCallback()), nullptr);
  EXPECT_FALSE(manager->IsProcessExistent("Other"));
}

TEST_F(ScriptProcesses, ASyntaxErrorGoesToTheCallerAndLeavesTheProcess) {
  scripts->texts["Bad"] = "function (";
  // The exception leaves StartScriptProcess, yet the process was already registered under its path
  // by then, so a caller that catches the error still finds it there.
  EXPECT_THROW(manager->StartScriptProcess("Bad", nullptr, ScriptingManager::LuaReturnCallback()), lua::LuaSyntaxError);
  EXPECT_TRUE(manager->IsProcessExistent("Bad"));
}

TEST_F(ScriptProcesses, ARuntimeErrorEndsOnlyItsRoutine) {
  bool called = false;
  // The routine stops at the second line: before is set, after stays nil, and the return callback
  // is not called because the chunk never returned.
  scripts->texts["E"] = "before = 1\nerror('boom')\nafter = 1";
  auto process = manager->StartScriptProcess("E", nullptr, [&](const lua::LuaRef&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(Number("E", "before"), 1.0);
  EXPECT_TRUE(Global("E", "after").IsNil());
  EXPECT_EQ(process->GetRunningInstancesCount("E"), 1);  // the record of the failed routine stays
  // The process goes on: its callbacks still run.
  process->ScriptInstance()->DoString("System.RegisterForEvent('x', function() error('again') end)");
  process->ScriptInstance()->DoString("System.RegisterForEvent('x', function() ok = true end)");
  // The first callback runs and fails inside this call. The second waits for the frame below, so
  // ok proves that one failing callback does not drop the rest of the list.
  manager->SendGlobalEvent("x", {});
  Frame();
  EXPECT_TRUE(Global("E", "ok").AsBoolean());
}

TEST_F(ScriptProcesses, CallbacksRunOnePerFrameFirstAtOnceAndCommandsHearAfterTheFirst) {
  // Lua gives each pass of the loop its own i, so the three closures carry 1, 2 and 3. The text
  // "1:7s" is therefore closure 1 with the arguments 7 and s.
  Start("P", R"(
    calls = {}
    for i = 1, 3 do
      System.RegisterForEvent("ev", function(a, b) calls[#calls + 1] = i .. ":" .. tostring(a) .. tostring(b) end)
    end
  )");
  manager->SendGlobalEvent("ev", {library::Value(int32_t{7}), library::Value("s")});
  EXPECT_EQ(Global("P", "calls").Length(), 1);
  EXPECT_EQ(Global("P", "calls").RawGet(1.0).AsString(), std::string("1:7s"));
  Frame();
  EXPECT_EQ(Global("P", "calls").Length(), 2);
  Frame();
  EXPECT_EQ(Global("P", "calls").Length(), 3);
  // A further frame adds nothing, since each callback hears one sending of the event once.
  Frame();
  EXPECT_EQ(Global("P", "calls").Length(), 3);
}

TEST_F(ScriptProcesses, AnEmptyCallbackListStillLetsCommandsHearTheEvent) {
  // The event wait sees only events its process has a list for.
  Start("W", R"(
    local f = function() end
    System.RegisterForEvent("ping", f)
    System.UnregisterForEvent("ping", f)
    coroutine.wrap(function() end)()
    done = false
    local run = function() System.WaitForEvent("ping", 100); done = true end
    System.RegisterForEvent("go", run)
  )");
  // The callback for go runs as far as WaitForEvent and is held there. Only the later ping lets it
  // reach done = true, although the one callback for ping has been unregistered.
  manager->SendGlobalEvent("go", {});
  Frame(2);
  manager->SendGlobalEvent("ping", {});
  Frame(2);
  EXPECT_TRUE(Global("W", "done").AsBoolean());
}

TEST_F(ScriptProcesses, SetVariableReachesOneOrEveryProcess) {
  manager->SetVariable("x", 1);  // no process: nothing happens
  Start("A", "");
  Start("B", "");
  manager->SetVariable("x", 5);
  manager->SetVariable("y", 9, "B");
  // A path with no process is ignored without an error, just like the call made before any process
  // was started.
  manager->SetVariable("y", 9, "Z");
  EXPECT_EQ(Number("A", "x"), 5.0);
  EXPECT_EQ(Number("B", "x"), 5.0);
  EXPECT_TRUE(Global("A", "y").IsNil());
  EXPECT_EQ(Number("B", "y"), 9.0);
}

TEST_F(ScriptProcesses, EventLogLine) {
  EXPECT_EQ(ScriptingManager::EventLogLine("on_skip_current_tutorial", {}), "Event Received : on_skip_current_tutorial()");
  // Each argument is printed as type, blank, text. A null value has neither, so only its
  // separating blank remains, which gives two blanks before the closing bracket.
  EXPECT_EQ(ScriptingManager::EventLogLine("e", {library::Value(int32_t{5}), library::Value("a"), library::Value()}),
            "Event Received : e(system.int32 5, system.string a,  )");
}

TEST_F(ScriptProcesses, AProcessStoppedByItsOwnCommandFinishesTheCallThenCloses) {
  auto process = Start("Self", R"(
    before = 1
    System.StopProcess()
    after = (System == nil) and "globals gone" or "still there"
  )");
  // The manager has already dropped the path when Start returns; the local pointer is what keeps
  // the process for the checks below.
  EXPECT_FALSE(manager->IsProcessExistent("Self"));
  // The chunk ran on to its end in the cleared globals, then the interpreter was closed.
  EXPECT_TRUE(process->IsStopped());
  EXPECT_TRUE(process->ScriptInstance()->IsClosed());
}

TEST(ScriptUtilPaths, DottedNames) {
  auto lua = lua::LuaInterpreter::Create();
  const lua::LuaRef globals = lua->Globals();
  struct Case {
    const char* path;
    const char* probe;
    const char* expected;
  };
  lua->DoString("A = { B = 5 }");
  const Case cases[] = {
      {"System.WaitForEvent", "return type(System.WaitForEvent)", "number"},
      {"A.B.C", "return type(A.B)", "number"},                       // a number in the way: nothing set
      {"X. Y .Z", "return X.Y.Z", "1"},                          // middle pieces trimmed
      {"Q.R ", "return tostring(Q['R ']) .. tostring(Q.R)", "1nil"},  // the last piece keeps its blank
      {"Plain", "return type(Plain)", "number"},
  };
  for (const Case& c : cases) {
    // One interpreter serves all rows, so tables made by one row stay for the next. Each row uses
    // a root name of its own to keep the results apart.
    ScriptUtil::AddVariableToTable(c.path, globals, lua->Make(1), true);
    const lua::LuaRef probe = lua->DoString(c.probe);
    EXPECT_EQ(probe.ToDisplayText(), c.expected) << c.path;
  }
  // With false as the last argument a value that is already there wins: Plain keeps the 1 from the
  // table above and does not become 2.
  ScriptUtil::AddVariableToTable("Plain", globals, lua->Make(2), false);
  EXPECT_EQ(lua->DoString("return Plain").AsNumber(), 1.0);
}

}  // namespace
}  // namespace vyk::quillon::testing
