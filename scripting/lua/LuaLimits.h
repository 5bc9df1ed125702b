#pragma once
// LuaLimits: the bounds of one interpreter's script work (scripting/lua/LuaInterpreter.h), a
// setting of the game (GameSettings::scriptLimits). A bound of 0 is off.

#include <cstdint>

namespace vyk::lua {

// The bounds of one interpreter's script work; 0 leaves a bound off. The defaults lie far above
// what the game's own scripts use (a combat run of the shared logic takes a few million
// instructions and a few MiB); the game settings may change them (SetDefaultLimits).
struct LuaLimits {
  static constexpr uint64_t DEFAULT_INSTRUCTION_BUDGET = 500'000'000;
  static constexpr uint64_t DEFAULT_MEMORY_LIMIT_BYTES = 256ull * 1024 * 1024;
  // Lua instructions one outermost Call or Resume may run (counted in steps of
  // INSTRUCTION_STEP, so a run may go up to one step past it).
  uint64_t instructionBudget = DEFAULT_INSTRUCTION_BUDGET;
  // Bytes the state may hold while Lua code runs.
  uint64_t memoryLimitBytes = DEFAULT_MEMORY_LIMIT_BYTES;
  friend bool operator==(const LuaLimits&, const LuaLimits&) = default;
};

}  // namespace vyk::lua
