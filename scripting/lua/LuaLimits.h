#pragma once
// LuaLimits: the bounds of one interpreter's script work (scripting/lua/LuaInterpreter.h), a
// setting of the game (GameSettings::scriptLimits). A bound of 0 is off.

#include <cstdint>

namespace vyk::lua {

// The defaults lie far above what the game's own scripts use: the heaviest call of the shared
// logic, a combat of ten armies of five mercenaries a side, runs about 18,000 instructions, and
// the shared logic's interpreter never holds more than about 400 KB. A runaway call stops after
// well under a second of interpreter time.
struct LuaLimits {
  static constexpr uint64_t DEFAULT_INSTRUCTION_BUDGET = 100'000'000;
  static constexpr uint64_t DEFAULT_MEMORY_LIMIT_BYTES = 64ull * 1024 * 1024;
  // Lua instructions one outermost Call or Resume may run (counted in steps of
  // LuaInterpreter::INSTRUCTION_STEP, so a run may go up to one step past it).
  uint64_t instructionBudget = DEFAULT_INSTRUCTION_BUDGET;
  // Bytes the state may hold while Lua code runs.
  uint64_t memoryLimitBytes = DEFAULT_MEMORY_LIMIT_BYTES;
  friend bool operator==(const LuaLimits&, const LuaLimits&) = default;
};

}  // namespace vyk::lua
