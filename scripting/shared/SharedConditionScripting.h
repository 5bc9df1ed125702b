#pragma once
// SharedConditionScripting: the shared logic's condition call (ISharedScriptingManager) offered
// to the game logic below the scripting bridge (app/services/ISharedConditionScripting.h), with
// LuaScriptTable as its script table: a table of the shared script's interpreter.
//
// A table that is not a LuaScriptTable of this interpreter is passed as no table. Get converts
// the Lua value back with the scripting bridge's bounded table conversion.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/services/ISharedConditionScripting.h"
#include "scripting/lua/LuaInterpreter.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

class LuaScriptTable final : public IScriptTable {
 public:
  explicit LuaScriptTable(lua::LuaRef pTable) : table(std::move(pTable)) {}
  void Set(const std::string& pKey, const library::Value& pValue) override;
  library::Value Get(const std::string& pKey) const override;
  const lua::LuaRef& Table() const { return table; }

 private:
  lua::LuaRef table;
};

class SharedConditionScripting final : public ISharedConditionScripting {
 public:
  // The manager is held weakly: its script context holds the condition evaluator this object is
  // handed to, so a strong hold would keep the manager, the evaluator and every service of the
  // context alive after their container has gone. Once the manager is gone the calls answer as
  // without a manager.
  explicit SharedConditionScripting(const std::shared_ptr<ISharedScriptingManager>& pManager) : manager(pManager) {}

  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>& pContext) override;
  bool EvaluateCondition(const std::string& pCondition, IScriptContextInjector& pContext) override;
  std::shared_ptr<IScriptTable> NewTable() override;

 private:
  std::weak_ptr<ISharedScriptingManager> manager;
};

}  // namespace vyk::quillon
