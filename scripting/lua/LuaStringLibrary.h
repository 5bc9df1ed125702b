#pragma once
// LuaStringLibrary: the sandbox's string.find, string.match, string.gmatch, string.gsub and
// string.rep, in place of the standard library's C functions, which run outside the instruction
// count: one call of theirs could run for minutes in a handful of instructions.
//
// What holds:
//   - The results are those of Lua 5.2's own functions (patterns, captures, position captures,
//     %b, %f, back references, anchors, replacement strings, tables and functions, negative
//     positions and counts), and so are their error messages.
//   - Every step of the matcher (one pattern item tried at one place, one byte of a plain search
//     or of a back reference compared) counts as one instruction of the running call's budget
//     (LuaLimits::instructionBudget); past the budget the call ends as every budget stop does,
//     with the "Scripting" error line. A plain search is linear in the subject's length.
//   - Pattern items nest at most MAX_MATCH_DEPTH deep ("pattern too complex"), so a pattern never
//     deepens the C stack without bound.
//   - string.rep returns "" at once for a count below 1 or an empty piece and separator; a result
//     larger than the interpreter's memory limit is refused before any byte is copied (Lua's "not
//     enough memory").
//
// Main thread only, as the interpreter.

#include <lua.hpp>

#include <cstdint>

namespace vyk::lua {

class LuaStringLibrary {
 public:
  // Nesting of pattern items (one level per capture, optional item or expansion).
  static constexpr int MAX_MATCH_DEPTH = 200;
  // Steps the matcher runs between two charges to the budget.
  static constexpr uint64_t CHARGE_STEP = 512;

  // Replaces the functions above in the string table at pStringTable; their steps are charged
  // through LuaInterpreter::ChargeSteps.
  static void Install(lua_State* L, int pStringTable);
};

}  // namespace vyk::lua
