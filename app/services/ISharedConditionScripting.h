#pragma once
// ISharedConditionScripting: the shared script's condition module ("ConditionSystem", function
// "evaluate") as the game logic below the scripting bridge reaches it, with the script tables
// it is handed. The scripting bridge implements it over its shared logic calls; every condition
// verdict of the client ends there.
//
// IScriptTable: one table of the shared script's interpreter. Set writes a tagged value under a
// string key (dictionaries and lists become nested tables); Get reads a key back as a tagged
// value (null when absent). A table belongs to the interpreter that made it.
//
// IScriptContextInjector: a context that writes its current values into the argument table of
// a call (the game's fluid condition context).
//
// EvaluateCondition: true for the empty name; false while the module is not loaded and when the
// script fails at run time; otherwise the module's answer (true, or a non-zero number). A null
// table adds nothing to the argument table. NewTable answers null while there is no script.
//
// Main thread only.

#include <memory>
#include <string>

#include "core/Value.h"

namespace vyk::quillon {

class IScriptTable {
 public:
  virtual ~IScriptTable() = default;
  virtual void Set(const std::string& pKey, const library::Value& pValue) = 0;
  virtual library::Value Get(const std::string& pKey) const = 0;
};

class IScriptContextInjector {
 public:
  virtual ~IScriptContextInjector() = default;
  virtual void InjectCurrentContext(IScriptTable& pTable) = 0;
};

class ISharedConditionScripting {
 public:
  virtual ~ISharedConditionScripting() = default;
  virtual bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>& pContext) = 0;
  virtual bool EvaluateCondition(const std::string& pCondition, IScriptContextInjector& pContext) = 0;
  virtual std::shared_ptr<IScriptTable> NewTable() = 0;
};

}  // namespace vyk::quillon
