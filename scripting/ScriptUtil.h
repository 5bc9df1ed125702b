#pragma once
// ScriptUtil: places a Lua value or host function under a dotted path of nested Lua tables
// ("System.WaitForEvent" is the field WaitForEvent of the global table System).
//
// Rules: the path is split at every "."; empty pieces count. Every piece but the last is trimmed
// of surrounding blanks; a piece that holds nil gets a new table, one that holds a table is walked
// into, one that holds anything else stops the walk and nothing is set. The last piece is used as
// it is (blanks kept); the value is stored when the slot is nil or pOverwrite is set.
//
// Main thread only.

#include <string>

#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

class ScriptUtil {
 public:
  static void AddVariableToTable(const std::string& pTablePath, const lua::LuaRef& pBaseTable, const lua::LuaRef& pValue,
                                 bool pOverwrite);
  static void AddFunctionToTable(const std::string& pTablePath, const lua::LuaRef& pBaseTable,
                                 lua::LuaInterpreter::HostFunction pFunction, bool pOverwrite);
};

}  // namespace vyk::quillon
