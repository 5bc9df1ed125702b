/*
 * Places a value at the end of a dotted path of nested Lua tables: the path is split into pieces,
 * the tables are walked or made, and the last piece receives the value, with host functions first
 * wrapped as Lua values and then sent the same way.
 */
#include "scripting/ScriptUtil.h"

#include <vector>

namespace vyk::quillon {

namespace {

std::string Trim(const std::string& pText) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = pText.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  const size_t last = pText.find_last_not_of(blanks);
  return pText.substr(first, last - first + 1);
}

}  // namespace

void ScriptUtil::AddVariableToTable(const std::string& pTablePath, const lua::LuaRef& pBaseTable,
                                    const lua::LuaRef& pValue, bool pOverwrite) {
  if (!pBaseTable.IsTable()) return;
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t dot = pTablePath.find('.', start);
    if (dot == std::string::npos) {
      // Even an empty path yields one piece, so pieces.back() below has something to read.
      pieces.push_back(pTablePath.substr(start));
      break;
    }
    pieces.push_back(pTablePath.substr(start, dot - start));
    start = dot + 1;
  }
  lua::LuaRef current = pBaseTable;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const std::string piece = Trim(pieces[i]);
    lua::LuaRef next = current.RawGet(piece);
    if (next.IsNil()) {
      // A fresh table has only nil slots, so once one is made the walk can no longer be stopped;
      // an early return therefore leaves no half-built path behind.
      next = pBaseTable.Interpreter()->NewTable();
      current.RawSet(piece, next);
    } else if (!next.IsTable()) {
      return;
    }
    current = std::move(next);
  }
  const std::string& last = pieces.back();
  if (pOverwrite || current.RawGet(last).IsNil()) current.RawSet(last, pValue);
}

void ScriptUtil::AddFunctionToTable(const std::string& pTablePath, const lua::LuaRef& pBaseTable,
                                    lua::LuaInterpreter::HostFunction pFunction, bool pOverwrite) {
  if (!pBaseTable.Interpreter()) return;
  AddVariableToTable(pTablePath, pBaseTable, pBaseTable.Interpreter()->MakeHostFunction(std::move(pFunction)),
                     pOverwrite);
}

}  // namespace vyk::quillon
