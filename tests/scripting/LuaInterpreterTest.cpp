/*
 * Pins down how the embedded Lua interpreter behaves: what scripts can reach, how long they may
 * run and how much they may allocate, and how values, errors and host exceptions cross between Lua
 * and C++. Each test creates its own interpreter, some with a module loader or small limits, and
 * drives it through DoString, Load or Resume. DoString reports a failing script by throwing, while
 * Resume returns a status for it. Several tests run the interpreter again after a failure, since
 * one bad script must leave it usable. A host function that holds its own interpreter, or a
 * reference into it, calls for a Close at the end.
 */
#include "scripting/lua/LuaInterpreter.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "log/Debug.h"

namespace vyk::lua {
namespace {

// A binary chunk of pSource, made by a plain interpreter of its own (the sandbox has no dump).
std::string BinaryChunk(const char* pSource) {
  lua_State* L = luaL_newstate();
  std::string bytes;
  // The source is only compiled, not run. The compiled function stays on top of the stack, where
  // lua_dump expects it; a source that does not compile leaves the result empty.
  if (luaL_loadstring(L, pSource) == LUA_OK) {
    // lua_dump may hand over the chunk in several pieces, so the writer appends each one.
    // Returning 0 tells it to go on.
    lua_dump(L, [](lua_State*, const void* pData, size_t pSize, void* pOut) {
      static_cast<std::string*>(pOut)->append(static_cast<const char*>(pData), pSize);
      return 0;
    }, &bytes);
  }
  lua_close(L);
  return bytes;
}

std::shared_ptr<LuaInterpreter> WithModules(std::map<std::string, std::string> pModules) {
  // The loader owns its map of module sources. An empty optional means that there is no such
  // module, which require turns into a script error.
  return LuaInterpreter::Create([modules = std::move(pModules)](const std::string& pName) -> std::optional<std::string> {
    auto found = modules.find(pName);
    if (found == modules.end()) return std::nullopt;
    return found->second;
  });
}

TEST(LuaSandbox, OnlyTheContractsLibrariesAreThere) {
  auto lua = LuaInterpreter::Create();
  struct Case {
    const char* expression;
    const char* type;
  };
  // type() of a missing name gives "nil" and raises nothing, so present and absent names go
  // through one check.
  const Case cases[] = {
      {"io", "nil"},          {"os", "nil"},           {"debug", "nil"},        {"package", "nil"},
      {"dofile", "nil"},      {"loadfile", "nil"},     {"coroutine", "table"},  {"string", "table"},
      {"table", "table"},     {"math", "table"},       {"bit32", "table"},      {"load", "function"},
      {"require", "function"}, {"pcall", "function"},  {"loadstring", "function"}, {"string.dump", "nil"},
  };
  for (const Case& c : cases) {
    const LuaRef type = lua->DoString(std::string("return type(") + c.expression + ")");
    EXPECT_EQ(type.AsString(), std::string(c.type)) << c.expression;
  }
}

TEST(LuaSandbox, BinaryChunksAreRefusedEverywhere) {
  auto lua = LuaInterpreter::Create();
  const std::string bytes = BinaryChunk("return 42");
  // An empty string is valid Lua text, so a failed dump has to stop the test here, before the
  // refusals are checked.
  ASSERT_FALSE(bytes.empty());
  lua->Globals().RawSet("bytes", bytes);
  // load reports a refusal by returning nil and a message, not by raising. The second call asks
  // for binary mode outright and must be refused as well.
  const LuaRef result = lua->DoString(
      "local f, message = load(bytes)\n"
      "local g, message2 = load(bytes, 'x', 'b', {})\n"
      "return tostring(f) .. '|' .. tostring(g) .. '|' .. tostring(message2)");
  const std::string text = *result.AsString();
  EXPECT_EQ(text.substr(0, 8), "nil|nil|") << text;
  EXPECT_NE(text.find("binary"), std::string::npos) << text;
  // The host's own Load refuses the chunk too, but by throwing.
  EXPECT_THROW(lua->Load("=bin", bytes), LuaSyntaxError);
  // Text still loads, with or without an environment.
  EXPECT_EQ(lua->DoString("return load('return 7')()").AsNumber(), 7.0);
  // x is 9 only in the table given as environment, so this shows that the fourth argument still
  // takes effect.
  EXPECT_EQ(lua->DoString("return load('return x', 'c', 't', {x = 9})()").AsNumber(), 9.0);
}

TEST(LuaSandbox, EveryEscapeAttemptEndsInAScriptError) {
  // Each script succeeds only when its way out of the sandbox works.
  struct Case {
    const char* name;
    const char* script;
  };
  // assert turns the nil of a refused load into an error. If a chunk did load, it would run,
  // DoString would return normally and the case would fail. The reader case hands out the bytes
  // once and then nil, which marks the end of the chunk.
  const Case cases[] = {
      {"binary through load", "assert(load(bytes))()"},
      {"binary through load, binary mode", "assert(load(bytes, 'x', 'b'))()"},
      {"binary through load with an environment", "assert(load(bytes, 'x', 'bt', _ENV))()"},
      {"binary through a load reader", "local given = false\n"
                                       "assert(load(function() if given then return nil end given = true return bytes end))()"},
      {"binary through loadstring", "assert(loadstring(bytes))()"},
      {"binary through loadstring, binary mode", "assert(loadstring(bytes, 'x', 'b'))()"},
      {"the raw loader through rawget on the globals", "assert(rawget(_G, 'loadstring')(bytes))()"},
      {"the raw loader through _ENV", "assert(_ENV.load(bytes))()"},
      {"string.dump", "return string.dump(function() end)"},
      {"string.dump through the string metatable", "return getmetatable('').__index.dump(function() end)"},
      {"string.dump through a string's method", "return ('').dump(function() end)"},
      {"package", "return package.loaded"},
      {"debug", "return debug.getregistry()"},
      {"debug through require", "return require('debug').getregistry()"},
      {"io", "return io.open('/etc/passwd')"},
      {"os", "return os.execute('true')"},
      {"dofile", "return dofile('/etc/passwd')"},
      {"loadfile", "return loadfile('/etc/passwd')"},
      {"a disk path through require", "return require('/etc/passwd')"},
      {"collectgarbage stop", "collectgarbage('stop')"},
      {"collectgarbage setpause", "collectgarbage('setpause', 100000)"},
      {"collectgarbage setstepmul", "collectgarbage('setstepmul', 1)"},
      {"collectgarbage generational", "collectgarbage('generational')"},
      {"collectgarbage with a non-text option", "collectgarbage({})"},
      {"a finalizer", "setmetatable({}, {__gc = function() end})"},
      {"a finalizer that is no function", "setmetatable({}, {__gc = true})"},
  };
  // All cases share one interpreter, so each also runs after the failures before it.
  auto lua = LuaInterpreter::Create();
  lua->Globals().RawSet("bytes", BinaryChunk("return 42"));
  for (const Case& c : cases) {
    EXPECT_THROW(lua->DoString(c.script), LuaScriptError) << c.name;
  }
  // The ways in that scripts do use stay open.
  EXPECT_EQ(lua->DoString("return loadstring('return 7')()").AsNumber(), 7.0);
  EXPECT_EQ(lua->DoString("return assert(load('return ...'))(8)").AsNumber(), 8.0);
  EXPECT_TRUE(lua->DoString("return collectgarbage('count') > 0").AsBoolean());
  // Only plain collecting and counting stay open; the options that stop or tune the collector are
  // among the refused cases above.
  EXPECT_EQ(lua->DoString("collectgarbage() collectgarbage('collect') collectgarbage('step') return 1").AsNumber(), 1.0);
  // Metatables are refused for __gc alone here, while __index and __mode pass through.
  EXPECT_EQ(lua->DoString("return getmetatable(setmetatable({}, {__index = {v = 3}, __mode = 'k'})).__index.v").AsNumber(),
            3.0);
  EXPECT_EQ(lua->DoString("return ('ab'):rep(2)").AsString(), std::string("abab"));
}

TEST(LuaSandbox, RequireReadsOnlyTheModuleLoaderAndCaches) {
  // The module counts its own runs in a global. Loaded once and cached, both requires give n = 1
  // and the sum is 2; a second run would give 1 + 2 = 3.
  auto lua = WithModules({{"counter", "count = (count or 0) + 1\nreturn { n = count }"}});
  EXPECT_EQ(lua->DoString("local a = require('counter'); local b = require('counter'); return a.n + b.n").AsNumber(),
            2.0);
  // Globals outlive a DoString call, so the count can be read from a new one.
  EXPECT_EQ(lua->DoString("return count").AsNumber(), 1.0);
  EXPECT_THROW(lua->DoString("return require('missing')"), LuaScriptError);
  EXPECT_THROW(lua->DoString("return require('/etc/passwd')"), LuaScriptError);
}

// A budget and a cap small enough for a quick test; the next call must work again.
constexpr LuaLimits SMALL_LIMITS{2'000'000, 16ull * 1024 * 1024};

TEST(LuaLimitsTest, RunawayScriptsEndWithAScriptErrorWithinTheirBoundsAndTheNextCallWorks) {
  struct Case {
    const char* name;
    const char* script;
    bool memory;  // ends at the memory cap (else at the instruction budget)
  };
  // The pcall and xpcall cases would never end if a script could catch the budget error and go on.
  // The coroutine cases show that new coroutines bring no new budget. The memory cases hit the cap
  // long before the budget: 2^30 bytes is 64 times the 16 MiB allowed, and a doubling string
  // reaches 2^24 bytes, the whole cap, after 24 rounds.
  const Case cases[] = {
      {"an endless loop", "while true do end", false},
      {"an endless loop whose pcall goes on", "while true do pcall(function() while true do end end) end", false},
      {"an endless loop whose xpcall handler loops too",
       "xpcall(function() while true do end end, function() while true do end end)", false},
      {"an endless loop in a coroutine", "coroutine.wrap(function() while true do end end)()", false},
      {"an endless loop in a new coroutine each time",
       "while true do pcall(coroutine.wrap(function() for i = 1, 1e9 do end end)) end", false},
      {"one huge string", "return string.rep('x', 2^30)", true},
      {"a string that doubles", "local s = 'x' while true do s = s .. s end", true},
      {"a growing table", "local t = {} local i = 0 while true do i = i + 1 t[i] = ('x'):rep(1000) .. i end", true},
  };
  for (const Case& c : cases) {
    // A new interpreter for each case, so that the instruction count and the memory peak belong to
    // this script alone.
    auto lua = LuaInterpreter::Create(nullptr, SMALL_LIMITS);
    try {
      lua->DoString(c.script);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const LuaScriptError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.memory ? "memory" : "instructions"), std::string::npos) << c.name << ": " << message;
    }
    // The budget may be overrun by one counting step at most; the memory cap allows no overrun.
    EXPECT_LE(lua->InstructionsUsed(), SMALL_LIMITS.instructionBudget + LuaInterpreter::INSTRUCTION_STEP) << c.name;
    EXPECT_LE(lua->PeakMemory(), SMALL_LIMITS.memoryLimitBytes) << c.name;
    // The spent budget must not carry over into the next call. The sum of 1 to 1000 is 1000 * 1001
    // / 2 = 500500.
    EXPECT_EQ(lua->DoString("local n = 0 for i = 1, 1000 do n = n + i end return n").AsNumber(), 500500.0) << c.name;
  }
}

TEST(LuaLimitsTest, ARoutineThatRunsAwayEndsInAnErrorStatusAndTheNextRoutineRuns) {
  auto lua = LuaInterpreter::Create(nullptr, SMALL_LIMITS);
  // The first Resume ends at the yield and the endless loop starts only in the second, so this
  // covers the budget of a routine that is continued.
  const LuaRef runaway = lua->NewThread(lua->DoString("return function() coroutine.yield(1) while true do end end"));
  EXPECT_EQ(lua->Resume(runaway, {}).status, LuaInterpreter::ResumeStatus::Yielded);
  const auto ended = lua->Resume(runaway, {});
  EXPECT_EQ(ended.status, LuaInterpreter::ResumeStatus::Error);
  EXPECT_NE(ended.message.find("instructions"), std::string::npos) << ended.message;
  // The memory cap comes back as an error status too, and a new routine must still run on the same
  // interpreter.
  const LuaRef bomb = lua->NewThread(lua->DoString("return function() return string.rep('x', 2^30) end"));
  const auto refused = lua->Resume(bomb, {});
  EXPECT_EQ(refused.status, LuaInterpreter::ResumeStatus::Error);
  EXPECT_NE(refused.message.find("memory"), std::string::npos) << refused.message;
  const LuaRef next = lua->NewThread(lua->DoString("return function() return 3 end"));
  const auto done = lua->Resume(next, {});
  EXPECT_EQ(done.status, LuaInterpreter::ResumeStatus::Finished);
  EXPECT_EQ(done.value.AsNumber(), 3.0);
}

TEST(LuaLimitsTest, NestedCallsShareTheOutermostRunsBudget) {
  // A host function that calls back into Lua does not get a fresh budget per call.
  auto lua = LuaInterpreter::Create(nullptr, SMALL_LIMITS);
  std::shared_ptr<LuaInterpreter> self = lua;
  lua->Globals().RawSet("again", lua->MakeFunction([self]() {
    // An empty loop costs about one instruction per round, so each call takes some 200,000 of the
    // 2,000,000 and the budget ends near the tenth of the 100 calls. With a fresh budget per
    // nested call, all 100 would pass.
    self->DoString("for i = 1, 200000 do end");
    return 0;
  }));
  EXPECT_THROW(lua->DoString("for i = 1, 100 do again() end"), LuaScriptError);
  EXPECT_LE(lua->InstructionsUsed(), SMALL_LIMITS.instructionBudget + LuaInterpreter::INSTRUCTION_STEP);
  // The same work well inside one budget, run as separate calls, passes each time.
  for (int i = 0; i < 20; ++i) lua->DoString("for i = 1, 200000 do end");
  // The stored function owns a pointer to the interpreter that stores it. Without this Close the
  // two would keep each other alive.
  lua->Close();
}

TEST(LuaLimitsTest, AStoppedScriptIsLoggedAndInterpretersTakeTheDefaultLimits) {
  std::vector<std::string> errors;
  // The sink is shared by the whole process and writes to a local vector, so the old one has to be
  // put back before this test ends.
  auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view pFilter, std::string_view pText) {
    if (pLevel == LogLevel::Error && pFilter == "Scripting") errors.emplace_back(pText);
  });
  const LuaLimits before = LuaInterpreter::DefaultLimits();
  LuaInterpreter::SetDefaultLimits(SMALL_LIMITS);
  auto lua = LuaInterpreter::Create();
  // An interpreter takes the default limits when it is created, so restoring them here does not
  // change the one just made.
  LuaInterpreter::SetDefaultLimits(before);
  EXPECT_EQ(lua->Limits(), SMALL_LIMITS);
  EXPECT_THROW(lua->DoString("while true do end"), LuaScriptError);
  EXPECT_THROW(lua->DoString("return string.rep('x', 2^30)"), LuaScriptError);
  EXPECT_THROW(lua->DoString("error('an ordinary error')"), LuaScriptError);
  Debug::SetSink(old);
  // Three scripts failed, but only the two stopped at a limit are logged; an ordinary error is
  // not. The check must stop the test, as the next lines index the list.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("instructions"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("memory"), std::string::npos) << errors[1];
  EXPECT_EQ(LuaInterpreter::Create()->Limits(), before);
}

TEST(LuaErrors, SyntaxAndRuntimeErrorsAreApart) {
  auto lua = LuaInterpreter::Create();
  // Load only compiles, so this fails before any code runs. The scripts below compile and fail
  // while running.
  EXPECT_THROW(lua->Load("=bad", "return +"), LuaSyntaxError);
  EXPECT_THROW(lua->DoString("error('boom')"), LuaScriptError);
  EXPECT_THROW(lua->DoString("assert(false)"), LuaScriptError);
  EXPECT_THROW(lua->DoString("local t = nil; return t.x"), LuaScriptError);
}

TEST(LuaHostFunctions, TypedArgumentsAndResults) {
  auto lua = LuaInterpreter::Create();
  lua->Globals().RawSet("add", lua->MakeFunction([](int32_t a, double b) { return a + b; }));
  lua->Globals().RawSet("greet", lua->MakeFunction([](std::string name) { return "hi " + name; }));
  EXPECT_EQ(lua->DoString("return add(2.9, 0.5)").AsNumber(), 2.5);  // 2.9 cut to 2
  EXPECT_EQ(lua->DoString("return greet('x')").AsString(), std::string("hi x"));
  // A number passed for a text parameter is turned into text.
  EXPECT_EQ(lua->DoString("return greet(5)").AsString(), std::string("hi 5"));
  // A table does not convert to a number. That counts as the script's error, not as a host
  // exception.
  EXPECT_THROW(lua->DoString("return add({}, 1)"), LuaScriptError);
}

TEST(LuaHostFunctions, AHostExceptionIsCarriedAcrossTheCallAndRethrown) {
  auto lua = LuaInterpreter::Create();
  int destroyed = 0;
  // Counts its destructor runs. Lua's C code may leave a function by longjmp, which runs no
  // destructors, so a count of 1 shows that the host function was unwound properly.
  struct Tracker {
    int* count;
    ~Tracker() { ++*count; }
  };
  lua->Globals().RawSet("fail", lua->MakeFunction([&destroyed]() -> int {
    Tracker tracker{&destroyed};
    throw std::out_of_range("host failure");
  }));
  EXPECT_THROW(lua->DoString("fail()"), std::out_of_range);
  EXPECT_EQ(destroyed, 1);
  // A script's pcall does not swallow it.
  EXPECT_THROW(lua->DoString("local ok = pcall(fail); return ok"), std::out_of_range);
  // Inside a routine too, through Resume.
  const LuaRef body = lua->DoString("return function() fail() end");
  // Resume gives a status for script errors, but a host exception is thrown with its own C++ type.
  EXPECT_THROW(lua->Resume(lua->NewThread(body), {}), std::out_of_range);
  // The interpreter goes on afterwards.
  EXPECT_EQ(lua->DoString("return 1 + 1").AsNumber(), 2.0);
}

TEST(LuaRoutines, YieldResumeAndErrors) {
  auto lua = LuaInterpreter::Create();
  // The first resume passes the function's arguments and later ones the results of yield: 1 comes
  // in as a and 2 is yielded, then 5 becomes b and 10 is returned.
  const LuaRef body = lua->DoString("return function(a) local b = coroutine.yield(a + 1); return b * 2 end");
  const LuaRef thread = lua->NewThread(body);
  auto first = lua->ResumeWith(thread, 1);
  EXPECT_EQ(first.status, LuaInterpreter::ResumeStatus::Yielded);
  EXPECT_EQ(first.value.AsNumber(), 2.0);
  EXPECT_FALSE(lua->IsThreadDead(thread));
  auto second = lua->ResumeWith(thread, 5);
  EXPECT_EQ(second.status, LuaInterpreter::ResumeStatus::Finished);
  EXPECT_EQ(second.value.AsNumber(), 10.0);
  EXPECT_TRUE(lua->IsThreadDead(thread));

  const LuaRef failing = lua->NewThread(lua->DoString("return function() error('x') end"));
  EXPECT_EQ(lua->Resume(failing, {}).status, LuaInterpreter::ResumeStatus::Error);
}

TEST(LuaHostFunctions, ATailCallRequestYieldsThroughTheLuaFunction) {
  auto lua = LuaInterpreter::Create();
  // park stores the running coroutine in the global named by id, then yields. Whatever the next
  // resume passes becomes its result.
  lua->DoString("function park(id) _ENV[id] = coroutine.running(); return coroutine.yield() end");
  const LuaRef park = lua->Globals().RawGet("park");
  // The host function does not yield itself; it returns a request to call park with "slot". The
  // yield then happens inside a Lua function, and the "x" given on resume travels back through
  // park as the result of wait().
  lua->Globals().RawSet("wait", lua->MakeFunction([park]() { return LuaTailCall{park, "slot"}; }));
  const LuaRef thread = lua->NewThread(lua->DoString("return function() local v = wait(); return 'got ' .. v end"));
  EXPECT_EQ(lua->Resume(thread, {}).status, LuaInterpreter::ResumeStatus::Yielded);
  EXPECT_TRUE(lua->Globals().RawGet("slot").IsThread());
  auto done = lua->ResumeWith(thread, "x");
  EXPECT_EQ(done.status, LuaInterpreter::ResumeStatus::Finished);
  EXPECT_EQ(done.value.AsString(), std::string("got x"));
  // The host function holds a reference into its own interpreter: its owner closes it.
  lua->Close();
}

struct Counter {
  int value = 0;
};

TEST(LuaUserTypes, MembersByNameWithDotAndColonCalls) {
  auto lua = LuaInterpreter::Create();
  lua->RegisterUserType<Counter>("Counter")
      .Method<Counter>("Add", [](Counter& c, int32_t n) {
        c.value += n;
        return c.value;
      })
      .Property<Counter>("value", [](Counter& c) { return c.value; });
  auto counter = std::make_shared<Counter>();
  lua->Globals().RawSet("c", lua->MakeUserData("Counter", counter));
  // A colon call passes c itself as an extra first argument, a dot call does not. Both must add
  // the right number: 2, then 3, gives 5.
  EXPECT_EQ(lua->DoString("c.Add(2); c:Add(3); return c.value").AsNumber(), 5.0);
  // The script works on the host's object and not on a copy.
  EXPECT_EQ(counter->value, 5);
  EXPECT_TRUE(lua->DoString("return c.Missing == nil").AsBoolean());
  EXPECT_EQ(lua->ToUserObject<Counter>(lua->Globals().RawGet("c"), "Counter"), counter);
  // Asking under another type name gives a null pointer, although the object really is a Counter.
  EXPECT_EQ(lua->ToUserObject<Counter>(lua->Globals().RawGet("c"), "Other"), nullptr);
}

TEST(LuaRefs, AClosedInterpreterReadsAsNil) {
  auto lua = LuaInterpreter::Create();
  LuaRef table = lua->DoString("return {1, 2}");
  EXPECT_EQ(table.Length(), 2);
  lua->Close();
  // A reference may outlive its interpreter. After Close it reads as nil with length 0, and
  // copying it must work too.
  EXPECT_TRUE(table.IsNil());
  EXPECT_EQ(table.Length(), 0);
  LuaRef copy = table;
  EXPECT_TRUE(copy.IsNil());
}

TEST(LuaRefs, DisplayTextIsCultureIndependent) {
  auto lua = LuaInterpreter::Create();
  // The decimal mark is a point and whole numbers show no fraction. A table gives a fixed text,
  // not an address that would change from run to run.
  EXPECT_EQ(lua->Make(2.5).ToDisplayText(), "2.5");
  EXPECT_EQ(lua->Make(5).ToDisplayText(), "5");
  EXPECT_EQ(lua->Make(true).ToDisplayText(), "true");
  EXPECT_EQ(LuaRef().ToDisplayText(), "nil");
  EXPECT_EQ(lua->NewTable().ToDisplayText(), "(Table)");
}

}  // namespace
}  // namespace vyk::lua
