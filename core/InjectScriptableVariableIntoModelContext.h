#pragma once
// InjectScriptableVariableIntoModelContext: a scene component that shows scriptable variables
// in a UI model context: each variable's current value is stored in the context under the
// variable's name when the component starts, and again after every change of the variable.
//
// Guarantees:
//   - At start, for each present variable in order: its value is written, then the component
//     listens to its changes. When the component is destroyed it stops listening to every
//     present variable, so a destroyed component is never called.
//   - Without a model context nothing is written (the component still listens, and writes
//     once a context is set).
//   - A copy (Instantiate of a template holding it) shows the same variables in the same
//     context from its own start; it listens on its own, and its destruction leaves the
//     original listening.
//
// Main thread only (engine callbacks and variable changes).

#include <memory>
#include <vector>

#include "core/IUIModelContext.h"
#include "core/ScriptableVariable.h"
#include "platform/engine/Component.h"

namespace vyk::library {

class InjectScriptableVariableIntoModelContext : public engine::Cloneable<InjectScriptableVariableIntoModelContext> {
 public:
  // Editor settings.
  std::shared_ptr<IUIModelContext> ModelContext;
  std::vector<std::shared_ptr<ScriptableVariableBase>> Variables;

  void OnVariableChanged(ScriptableVariableBase& pVariable) { Write(pVariable); }

 protected:
  void Start() override {
    for (const auto& variable : Variables) {
      if (!variable) continue;
      Write(*variable);
      variable->RegisterVariableChangeListener(Listener());
    }
  }
  void OnDestroy() override {
    for (const auto& variable : Variables) {
      if (variable) variable->UnregisterVariableChangeListener(Listener());
    }
  }

 private:
  ScriptableVariableBase::TargetedListener Listener() {
    return ScriptableVariableBase::TargetedListener::From(this, &InjectScriptableVariableIntoModelContext::OnVariableChanged);
  }
  void Write(ScriptableVariableBase& pVariable) {
    if (ModelContext) ModelContext->SetValue(pVariable.Name(), pVariable.GetVariableValue());
  }
};

}  // namespace vyk::library
