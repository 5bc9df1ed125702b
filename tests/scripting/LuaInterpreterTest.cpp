#include "scripting/lua/LuaInterpreter.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace vyk::lua {
namespace {

std::shared_ptr<LuaInterpreter> WithModules(std::map<std::string, std::string> pModules) {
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
  const Case cases[] = {
      {"io", "nil"},          {"os", "nil"},           {"debug", "nil"},        {"package", "nil"},
      {"dofile", "nil"},      {"loadfile", "nil"},     {"coroutine", "table"},  {"string", "table"},
      {"table", "table"},     {"math", "table"},       {"bit32", "table"},      {"load", "function"},
      {"require", "function"}, {"pcall", "function"},
  };
  for (const Case& c : cases) {
    const LuaRef type = lua->DoString(std::string("return type(") + c.expression + ")");
    EXPECT_EQ(type.AsString(), std::string(c.type)) << c.expression;
  }
}

TEST(LuaSandbox, BinaryChunksAreRefusedEverywhere) {
  auto lua = LuaInterpreter::Create();
  // A binary chunk made in the same interpreter with string.dump.
  const LuaRef result = lua->DoString(
      "local bytes = string.dump(function() return 42 end)\n"
      "local f, message = load(bytes)\n"
      "local g, message2 = load(bytes, 'x', 'b', {})\n"
      "return tostring(f) .. '|' .. tostring(g) .. '|' .. tostring(message2)");
  const std::string text = *result.AsString();
  EXPECT_EQ(text.substr(0, 8), "nil|nil|") << text;
  EXPECT_NE(text.find("binary"), std::string::npos) << text;
  const std::string bytes = *lua->DoString("return string.dump(function() return 1 end)").AsString();
  EXPECT_THROW(lua->Load("=bin", bytes), LuaSyntaxError);
  // Text still loads, with or without an environment.
  EXPECT_EQ(lua->DoString("return load('return 7')()").AsNumber(), 7.0);
  EXPECT_EQ(lua->DoString("return load('return x', 'c', 't', {x = 9})()").AsNumber(), 9.0);
}

TEST(LuaSandbox, RequireReadsOnlyTheModuleLoaderAndCaches) {
  auto lua = WithModules({{"counter", "count = (count or 0) + 1\nreturn { n = count }"}});
  EXPECT_EQ(lua->DoString("local a = require('counter'); local b = require('counter'); return a.n + b.n").AsNumber(),
            2.0);
  EXPECT_EQ(lua->DoString("return count").AsNumber(), 1.0);
  EXPECT_THROW(lua->DoString("return require('missing')"), LuaScriptError);
  EXPECT_THROW(lua->DoString("return require('/etc/passwd')"), LuaScriptError);
}

TEST(LuaErrors, SyntaxAndRuntimeErrorsAreApart) {
  auto lua = LuaInterpreter::Create();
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
  EXPECT_EQ(lua->DoString("return greet(5)").AsString(), std::string("hi 5"));
  EXPECT_THROW(lua->DoString("return add({}, 1)"), LuaScriptError);
}

TEST(LuaHostFunctions, AHostExceptionIsCarriedAcrossTheCallAndRethrown) {
  auto lua = LuaInterpreter::Create();
  int destroyed = 0;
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
  EXPECT_THROW(lua->Resume(lua->NewThread(body), {}), std::out_of_range);
  // The interpreter goes on afterwards.
  EXPECT_EQ(lua->DoString("return 1 + 1").AsNumber(), 2.0);
}

TEST(LuaRoutines, YieldResumeAndErrors) {
  auto lua = LuaInterpreter::Create();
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
  lua->DoString("function park(id) _ENV[id] = coroutine.running(); return coroutine.yield() end");
  const LuaRef park = lua->Globals().RawGet("park");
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
  EXPECT_EQ(lua->DoString("c.Add(2); c:Add(3); return c.value").AsNumber(), 5.0);
  EXPECT_EQ(counter->value, 5);
  EXPECT_TRUE(lua->DoString("return c.Missing == nil").AsBoolean());
  EXPECT_EQ(lua->ToUserObject<Counter>(lua->Globals().RawGet("c"), "Counter"), counter);
  EXPECT_EQ(lua->ToUserObject<Counter>(lua->Globals().RawGet("c"), "Other"), nullptr);
}

TEST(LuaRefs, AClosedInterpreterReadsAsNil) {
  auto lua = LuaInterpreter::Create();
  LuaRef table = lua->DoString("return {1, 2}");
  EXPECT_EQ(table.Length(), 2);
  lua->Close();
  EXPECT_TRUE(table.IsNil());
  EXPECT_EQ(table.Length(), 0);
  LuaRef copy = table;
  EXPECT_TRUE(copy.IsNil());
}

TEST(LuaRefs, DisplayTextIsCultureIndependent) {
  auto lua = LuaInterpreter::Create();
  EXPECT_EQ(lua->Make(2.5).ToDisplayText(), "2.5");
  EXPECT_EQ(lua->Make(5).ToDisplayText(), "5");
  EXPECT_EQ(lua->Make(true).ToDisplayText(), "true");
  EXPECT_EQ(LuaRef().ToDisplayText(), "nil");
  EXPECT_EQ(lua->NewTable().ToDisplayText(), "(Table)");
}

}  // namespace
}  // namespace vyk::lua
