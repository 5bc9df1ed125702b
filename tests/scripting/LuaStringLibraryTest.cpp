/*
 * Checks the interpreter's string functions in two ways. The first test wraps each expression in a
 * small Lua reporter, runs that same chunk in a plain Lua state and in LuaInterpreter, and
 * compares the two texts, so the expected values come from Lua itself. The other tests run scripts
 * that would take far too long or build far too much, and expect a LuaScriptError while
 * instruction count and peak memory stay within the limits given to Create. The log sink is shared
 * by the whole process, so the test that replaces it also puts it back.
 */
#include "scripting/lua/LuaStringLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/Debug.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::lua {
namespace {

// Shows every result of an expression (type and value), or the error it raised.
const char* const SHOW = R"lua(
local function show(ok, ...)
  if not ok then return 'error: ' .. tostring((...)) end
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    parts[#parts + 1] = type(v) .. ':' .. tostring(v)
  end
  return table.concat(parts, ',')
end
)lua";

// The same expression run by Lua's own string library, in a plain state.
std::string ReferenceResult(const std::string& pChunk) {
  // A fresh state for each call keeps one expression from affecting the next reference.
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  std::string result = "(failed to run)";
  // The chunk name "=expression" has to equal the one given to DoString, because Lua puts it in
  // front of error messages and the messages are compared whole. The text is copied before
  // lua_close frees it, and only up to its first zero byte, so an expression that yields such a
  // byte should return it in another form, as the %z case does with string.byte.
  if (luaL_loadbufferx(L, pChunk.data(), pChunk.size(), "=expression", "t") == LUA_OK && lua_pcall(L, 0, 1, 0) == LUA_OK) result = lua_tostring(L, -1);
  lua_close(L);
  return result;
}

// The inner function returns every result of the expression, and pcall puts the success flag in
// front for show. With string.find('hello world', 'o w') the chunk returns "number:5,number:7"; an
// error raised by the expression becomes a text that starts with "error: ".
std::string Chunk(const std::string& pExpression) {
  return std::string(SHOW) + "return show(pcall(function() return " + pExpression + " end))";
}

TEST(LuaStringLibraryTest, ResultsAndErrorsAreThoseOfLuasOwnStringLibrary) {
  // Backslashes are doubled for C++, so '\\1' reaches Lua as '\1'. A new case must give results
  // whose tostring is the same in any state: a table or function returned as a result would print
  // its address and never compare equal. The error cases include 33 open captures, one more than
  // Lua's usual limit of 32.
  const std::vector<std::string> expressions = {
      // find: plain, specials, positions, anchors, captures
      "string.find('hello world', 'o w')",
      "string.find('hello world', 'o', 6)",
      "string.find('hello world', 'l', -3)",
      "string.find('hello', '', 10)",
      "string.find('hello', '', 6)",
      "string.find('hello', '', -100)",
      "string.find('a.b.c', '.', 1, true)",
      "string.find('a+b', '+', 1, true)",
      "string.find('abc', '^b')",
      "string.find('abc', '^a')",
      "string.find('abc', 'c$')",
      "string.find('abc$', 'c$', 1)",
      "string.find('a$b', '$b')",
      "string.find('key = value', '(%w+)%s*=%s*(%w+)')",
      "string.find('hello', '()ll()')",
      "string.find('', '')",
      "string.find('abc', 'x*')",
      // match: classes, sets, quantifiers
      "string.match('The Year 2026!', '%u%l+')",
      "string.match('abc123def', '%d+')",
      "string.match('abc123def', '%D+', 4)",
      "string.match('  trim me  ', '^%s*(.-)%s*$')",
      "string.match('[tag]rest', '^%[(.-)%]')",
      "string.match('x-y_z', '[%w_%-]+')",
      "string.match('a]b', '[]]')",
      "string.match('abc', '[^a]+')",
      "string.match('a-z', '[a%-z]+')",
      "string.match('hex: 0xFf', '0x(%x+)')",
      "string.match('aaab', 'a-b')",
      "string.match('aaab', 'a*')",
      "string.match('b', 'a?b')",
      "string.match('ab', 'a?b')",
      "string.match('aaa', 'a+?')",
      "string.match('punct: ;', '%p')",
      "string.match('ctl\\1', '%c')",
      "string.byte(string.match('a\\0b', '%z'))",
      "string.match('A b', '%A')",
      "string.match('f(a(b)c)d', '%b()')",
      "string.match('THE (quick) fox', '%f[%a]%a+%f[%A]', 5)",
      "string.match('hello hello', '(h%a+) %1')",
      "string.match('abab', '(ab)%1')",
      "string.match('x', '()')",
      "string.match('héllo', '[\\128-\\255]+')",
      // gmatch
      "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t+1] = k .. v end return table.concat(t, ';') end)()",
      "(function() local n = 0 for w in string.gmatch('abc', '') do n = n + 1 end return n end)()",
      "(function() local t = {} for w in ('one two  three'):gmatch('%a+') do t[#t+1] = w end return table.concat(t, '|') end)()",
      "(function() local t = {} for w in ('^a^b'):gmatch('^%a') do t[#t+1] = w end return table.concat(t, '|') end)()",
      // gsub: strings, captures, tables, functions, counts, anchors
      "string.gsub('hello world', 'o', '0')",
      "string.gsub('hello world', '(%w+)', '<%1>')",
      "string.gsub('hello', '', '-')",
      "string.gsub('abc', '%w', '%0%0')",
      "string.gsub('abc', '%w', '%%')",
      "string.gsub('abc', 'b', 5)",
      "string.gsub('aaa', 'a', 'b', 2)",
      "string.gsub('aaa', 'a', 'b', -1)",
      "string.gsub('aaa', 'a', 'b', 0)",
      "string.gsub('aaa', '^a', 'b')",
      "string.gsub('$name is $age', '%$(%w+)', {name = 'Ann', age = 7})",
      "string.gsub('$name $none', '%$(%w+)', {name = 'Ann'})",
      "string.gsub('a b', '%w', function(c) return c:upper() end)",
      "string.gsub('a b', '%w', function(c) return false end)",
      "string.gsub('abc', '()b', '%1')",
      // errors
      "string.find('a', '%')",
      "string.find('a', '[a')",
      "string.find('a', '[')",
      "string.find('a', '(a')",
      "string.find('a', 'a)')",
      "string.find('a', '%b')",
      "string.find('a', '%fa')",
      "string.find('aa', '(a)%2')",
      "string.find('aa', '%1')",
      "string.gsub('abc', 'b', '%2')",
      "string.gsub('abc', 'b', '%x')",
      "string.gsub('abc', 'b', '%')",
      "string.gsub('abc', 'b', true)",
      "string.gsub('abc', 'b', function() return {} end)",
      "string.find('a', string.rep('(', 33))",
      "string.match(string.rep('a', 300), string.rep('a?', 300))",
      "string.find()",
      "string.find('a', {})",
      "string.gmatch('a')",
      // rep
      "string.rep('ab', 3)",
      "string.rep('ab', 3, ', ')",
      "string.rep('ab', 0)",
      "string.rep('ab', -5)",
      "string.rep('', 5, '')",
      "string.rep('', 3, 'x')",
      "string.rep('x', 1, 'sep')",
      "('x'):rep(4)",
  };
  // One interpreter serves the whole list, so an expression must not leave globals behind that a
  // later one would see.
  auto lua = LuaInterpreter::Create();
  for (const std::string& expression : expressions) {
    const std::string chunk = Chunk(expression);
    const std::string reference = ReferenceResult(chunk);
    std::string ours;
    try {
      // Errors of the expression should already be text here, caught by the chunk's pcall. An
      // exception that still arrives gets the prefix "(escaped) ", which no reference text starts
      // with, so the comparison fails and shows the message.
      ours = lua->DoString(chunk, "=expression").AsString().value_or("(not a string)");
    } catch (const LuaScriptError& error) {
      ours = std::string("(escaped) ") + error.what();
    }
    EXPECT_EQ(ours, reference) << expression;
  }
}

// A budget small enough for a quick test, with the memory cap the game ships with.
constexpr LuaLimits SMALL_BUDGET{2'000'000, LuaLimits::DEFAULT_MEMORY_LIMIT_BYTES};

// Two kinds of script are covered: a single call that backtracks almost without end, and
// cheap-looking calls repeated up to 1e9 times. Both have to be charged for the work done inside
// the string function, since the Lua code around it executes few instructions per call.
TEST(LuaStringLibraryTest, PatternAndRepeatBombsEndAsABudgetStopWithinTheBudget) {
  struct Case {
    const char* name;
    const char* script;
  };
  // The subject of 40 letters holds no 'b', so 18 'a-' items can share the letters in C(58,18)
  // ways, over 10^14, from the first position alone. In the plain search, 100000 start positions
  // each agree for 100000 bytes before the 'b' differs, about 10^10 byte comparisons if done
  // naively.
  const Case cases[] = {
      {"a backtracking find", "return string.find(string.rep('a', 40), string.rep('a-', 18) .. 'b')"},
      {"a backtracking match", "return string.match(string.rep('a', 40), string.rep('a*', 18) .. 'b')"},
      {"a backtracking gmatch", "for m in string.gmatch(string.rep('a', 40), string.rep('a-', 18) .. 'b') do end"},
      {"a backtracking gsub", "return string.gsub(string.rep('a', 40), string.rep('a-', 18) .. 'b', '')"},
      {"a method call on a string", "return (string.rep('a', 40)):find(string.rep('a-', 18) .. 'b')"},
      {"a plain search of long strings, repeated",
       "local s, n = string.rep('a', 200000), string.rep('a', 100000) .. 'b' "
       "for i = 1, 1e9 do string.find(s, n, 1, true) end"},
      {"a search without specials, repeated",
       "local s, n = string.rep('a', 200000), string.rep('a', 100000) .. 'b' for i = 1, 1e9 do s:find(n) end"},
      {"a back reference, repeated",
       "local s = string.rep('a', 200000) for i = 1, 1e9 do s:find('^(' .. s .. ')%1') end"},
      {"empty repeats", "for i = 1, 1e9 do string.rep('', 2^31 - 1) end"},
      {"empty repeats with an empty separator", "for i = 1, 1e9 do string.rep('', 2^31 - 1, '') end"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // Collects only errors logged under "Scripting". The lambda refers to the local errors vector,
    // so it must not stay installed after this round of the loop.
    auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view pFilter, std::string_view pText) {
      if (pLevel == LogLevel::Error && pFilter == "Scripting") errors.emplace_back(pText);
    });
    auto lua = LuaInterpreter::Create(nullptr, SMALL_BUDGET);
    try {
      lua->DoString(c.script);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const LuaScriptError& error) {
      // The word "instructions" tells a budget stop from a memory refusal or a plain script error.
      EXPECT_NE(std::string(error.what()).find("instructions"), std::string::npos) << c.name << ": " << error.what();
    }
    // Restored before the ASSERT below, which returns from the test when it fails and would
    // otherwise leave a sink pointing at a destroyed vector.
    Debug::SetSink(old);
    // The count may pass the budget by at most one INSTRUCTION_STEP.
    EXPECT_LE(lua->InstructionsUsed(), SMALL_BUDGET.instructionBudget + LuaInterpreter::INSTRUCTION_STEP) << c.name;
    // Exactly one log entry per stop; fatal because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    // The number repeats SMALL_BUDGET, so the two must change together.
    EXPECT_NE(errors[0].find("budget of 2000000 instructions"), std::string::npos) << errors[0];
    // The next call has its own budget.
    EXPECT_EQ(lua->DoString("return (string.rep('ab', 3)):gsub('b', 'c')").AsString(), std::string("acacac")) << c.name;
  }
}

TEST(LuaStringLibraryTest, AScriptsOwnPcallCannotGoOnPastAMatcherStop) {
  auto lua = LuaInterpreter::Create(nullptr, SMALL_BUDGET);
  // If pcall could swallow the stop like an ordinary error, this loop would never end and the test
  // would hang instead of failing.
  EXPECT_THROW(lua->DoString("local bomb = string.rep('a-', 18) .. 'b' local s = string.rep('a', 40) "
                             "while true do pcall(string.find, s, bomb) end"),
               LuaScriptError);
  EXPECT_LE(lua->InstructionsUsed(), SMALL_BUDGET.instructionBudget + LuaInterpreter::INSTRUCTION_STEP);
}

TEST(LuaStringLibraryTest, RepRefusesAResultPastTheMemoryCapAndBuildsOneWithin) {
  // A cap of 1 MiB keeps the allowed results small and puts the refused ones far beyond it.
  auto lua = LuaInterpreter::Create(nullptr, LuaLimits{SMALL_BUDGET.instructionBudget, 1024 * 1024});
  // The size of the result counts here, not the number of repeats: nothing repeated 2^31 - 1 times
  // is still nothing and must succeed.
  EXPECT_EQ(lua->DoString("return string.rep('', 2^31 - 1)").AsString(), std::string());
  // Separators stand only between copies: 1000 * 3 + 999 * 2 = 4998.
  EXPECT_EQ(lua->DoString("return #string.rep('abc', 1000, '--')").AsNumber(), 4998.0);
  // The sizes asked for are 2^31 bytes, then 2 * (2^30 - 1) bytes made of separators alone, then
  // about 2.1 * 10^12 bytes, which no 32-bit length can hold.
  for (const char* script : {"return string.rep('ab', 2^30)", "return string.rep('', 2^30, 'ab')",
                             "return string.rep('a', 2^31 - 1, string.rep('b', 1000))"}) {
    try {
      lua->DoString(script);
      ADD_FAILURE() << script << ": no error";
    } catch (const LuaScriptError& error) {
      EXPECT_NE(std::string(error.what()).find("memory"), std::string::npos) << script << ": " << error.what();
    }
    // The peak shows that the refusal came before a large buffer was allocated.
    EXPECT_LE(lua->PeakMemory(), 1024u * 1024u) << script;
  }
}

}  // namespace
}  // namespace vyk::lua
