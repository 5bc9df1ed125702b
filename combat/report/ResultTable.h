#pragma once
// Reading the combat module's result tables: numbers truncated toward zero into an integer type
// (absent or another kind reads as 0). "Inherited" look-ups through "__index" tables are
// ScriptingUtil::GetIncludeMeta.

#include "core/SaturatingCast.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon::result_table {

template <class I>
I NumberOf(const lua::LuaRef& pValue) {
  return library::SaturatingCast<I>(pValue.AsNumber().value_or(0));
}

}  // namespace vyk::quillon::result_table
