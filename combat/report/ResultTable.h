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

// The own keys of one table read where they lie, the table pushed once (a report reads
// thousands of entries): no reference is made for a number or a text. Reads of a value that is no
// table give none. The stack is as it was once the reader is gone.
class OwnKeys {
 public:
  explicit OwnKeys(const lua::LuaRef& pTable) : table(pTable), L(pTable.PushTable()), index(L ? lua_gettop(L) : 0) {
    if (L) lua_checkstack(L, 2);
  }
  ~OwnKeys() {
    if (L) lua_settop(L, index - 1);
  }
  OwnKeys(const OwnKeys&) = delete;
  OwnKeys& operator=(const OwnKeys&) = delete;

  std::optional<double> Number(std::string_view pKey) const {
    if (!Push(pKey)) return std::nullopt;
    std::optional<double> number;
    if (lua_type(L, -1) == LUA_TNUMBER) number = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return number;
  }
  std::optional<std::string> Text(std::string_view pKey) const {
    if (!Push(pKey)) return std::nullopt;
    std::optional<std::string> text;
    if (lua_type(L, -1) == LUA_TSTRING) {
      size_t length = 0;
      const char* chars = lua_tolstring(L, -1, &length);
      text.emplace(chars, length);
    }
    lua_pop(L, 1);
    return text;
  }
  template <class I>
  I Integer(std::string_view pKey) const {
    return library::SaturatingCast<I>(Number(pKey).value_or(0));
  }
  // A reference to a value that is a table; none (an empty reference) for anything else.
  lua::LuaRef Table(std::string_view pKey) const {
    if (!Push(pKey)) return lua::LuaRef();
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      return lua::LuaRef();
    }
    return lua::LuaRef::PopFrom(table.Interpreter(), L);
  }

 private:
  bool Push(std::string_view pKey) const {
    if (!L) return false;
    lua_pushlstring(L, pKey.data(), pKey.size());
    lua_rawget(L, index);
    return true;
  }
  const lua::LuaRef& table;
  lua_State* L;
  int index;
};

}  // namespace vyk::quillon::result_table
