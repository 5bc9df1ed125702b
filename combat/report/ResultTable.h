#pragma once
// Reading the combat module's result tables: numbers truncated toward zero into an integer type
// (absent or another kind reads as 0). "Inherited" look-ups through "__index" tables are
// ScriptingUtil::GetIncludeMeta.

#include <optional>
#include <string>
#include <string_view>

#include "core/SaturatingCast.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon::result_table {

template <class I>
I NumberOf(const lua::LuaRef& pValue) {
  return library::SaturatingCast<I>(pValue.AsNumber().value_or(0));
}

// An own key of a table read where it lies, without a reference to the value (a report reads
// thousands): a number, or a text; none for another kind or a value that is no table.
inline std::optional<double> OwnNumber(const lua::LuaRef& pTable, std::string_view pKey) {
  lua_State* L = pTable.PushTable();
  if (!L) return std::nullopt;
  lua_pushlstring(L, pKey.data(), pKey.size());
  lua_rawget(L, -2);
  std::optional<double> number;
  if (lua_type(L, -1) == LUA_TNUMBER) number = lua_tonumber(L, -1);
  lua_pop(L, 2);
  return number;
}

inline std::optional<std::string> OwnText(const lua::LuaRef& pTable, std::string_view pKey) {
  lua_State* L = pTable.PushTable();
  if (!L) return std::nullopt;
  lua_pushlstring(L, pKey.data(), pKey.size());
  lua_rawget(L, -2);
  std::optional<std::string> text;
  if (lua_type(L, -1) == LUA_TSTRING) {
    size_t length = 0;
    const char* chars = lua_tolstring(L, -1, &length);
    text.emplace(chars, length);
  }
  lua_pop(L, 2);
  return text;
}

template <class I>
I OwnInteger(const lua::LuaRef& pTable, std::string_view pKey) {
  return library::SaturatingCast<I>(OwnNumber(pTable, pKey).value_or(0));
}

}  // namespace vyk::quillon::result_table
