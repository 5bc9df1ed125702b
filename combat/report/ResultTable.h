#pragma once
// Reading the combat module's result tables: numbers truncated toward zero into an integer type
// (absent or another kind reads as 0) and "inherited" look-ups through "__index" tables.

#include "core/SaturatingCast.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon::result_table {

template <class I>
I NumberOf(const lua::LuaRef& pValue) {
  return library::SaturatingCast<I>(pValue.AsNumber().value_or(0));
}

inline lua::LuaRef Inherited(const lua::LuaRef& pTable, const char* pKey) {
  return ScriptingUtil::GetIncludeMeta(pTable, pKey);
}

}  // namespace vyk::quillon::result_table
