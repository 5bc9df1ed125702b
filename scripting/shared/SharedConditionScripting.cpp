/*
 * Connects condition calls from the game logic to the shared script, with the context given either
 * as a ready table or through an injector callback. Each call first locks the weakly held manager.
 * A table made by NewTable can be filled with Set and then passed to EvaluateCondition, as long as
 * the interpreter that made it is still the active one.
 */
#include "scripting/shared/SharedConditionScripting.h"

#include "scripting/ScriptingUtil.h"

namespace vyk::quillon {

void LuaScriptTable::Set(const std::string& pKey, const library::Value& pValue) { table.RawSet(pKey, pValue); }

library::Value LuaScriptTable::Get(const std::string& pKey) const {
  return ScriptingUtil::ToModelViewFormat(table.RawGet(pKey));
}

namespace {

// Hands the shared script's argument table to a logic-side context as a script table.
class InjectorBridge final : public ILuaContextInjector {
 public:
  explicit InjectorBridge(IScriptContextInjector& pContext) : context(pContext) {}
  void InjectCurrentContext(const lua::LuaRef& pTable, lua::LuaInterpreter& /*pScript*/) override {
    LuaScriptTable table(pTable);
    context.InjectCurrentContext(table);
  }

 private:
  IScriptContextInjector& context;
};

}  // namespace

bool SharedConditionScripting::EvaluateCondition(const std::string& pCondition,
                                                 const std::shared_ptr<IScriptTable>& pContext) {
  const auto held = manager.lock();
  // With the manager gone only the empty condition holds; a named one is false.
  if (!held) return pCondition.empty();
  const auto* table = dynamic_cast<const LuaScriptTable*>(pContext.get());
  const auto script = held->GetActiveScript();
  // A Lua reference is usable only in its own interpreter, so a table from an interpreter that is
  // no longer active is dropped and the condition runs with an empty reference.
  if (table != nullptr && script && table->Table().Interpreter() == script) {
    return held->EvaluateCondition(pCondition, table->Table());
  }
  return held->EvaluateCondition(pCondition, lua::LuaRef());
}

bool SharedConditionScripting::EvaluateCondition(const std::string& pCondition, IScriptContextInjector& pContext) {
  const auto held = manager.lock();
  if (!held) return pCondition.empty();
  InjectorBridge bridge(pContext);
  return held->EvaluateCondition(pCondition, bridge);
}

std::shared_ptr<IScriptTable> SharedConditionScripting::NewTable() {
  const auto held = manager.lock();
  const auto script = held ? held->GetActiveScript() : nullptr;
  if (!script || script->IsClosed()) return nullptr;
  return std::make_shared<LuaScriptTable>(script->NewTable());
}

}  // namespace vyk::quillon
