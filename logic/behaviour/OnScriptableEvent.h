#pragma once
// OnScriptableEvent: an event node whose event is each change of a scriptable variable. At each
// change it writes the change's parameters to the tree's blackboard under its key (a new
// dictionary: the notification parameters of a notification-parameters variable as "param1",
// "param2" ..., otherwise the variable's value as "param1") and enters its first child again,
// whether or not the previous run has ended. It never changes its own state and never reports
// completion to a parent.
//
// The key is SetEventResultsToBlackboardKey with "{EventName}" replaced by the variable's name.
// The node registers on its variable once, at its first entry, and keeps listening while its tree
// is disabled; its destruction removes the registration.
//
// Main thread only.

#include <memory>
#include <string>

#include "core/ScriptableVariable.h"
#include "core/Value.h"
#include "logic/behaviour/NodeBase.h"

namespace vyk::quillon::behaviourtree {

class OnScriptableEvent final : public engine::Cloneable<OnScriptableEvent, EventNode> {
 public:
  OnScriptableEvent() = default;
  // The settings; a copy is registered on nothing until its own first entry.
  OnScriptableEvent(const OnScriptableEvent& pOther)
      : engine::Cloneable<OnScriptableEvent, EventNode>(pOther),
        Variable(pOther.Variable),
        SetEventResultsToBlackboardKey(pOther.SetEventResultsToBlackboardKey) {}
  std::shared_ptr<library::ScriptableVariableBase> Variable;
  std::string SetEventResultsToBlackboardKey = "{EventName}_Result";

  void Initialize() override;
  void Finish(bool pDidSucceed) override { (void)pDidSucceed; }
  std::string GetBlackboardKey() const;
  void OnEventDidTrigger();
  // The display form of a value: a list of display dictionaries for a list, else one display
  // dictionary (null until the UI data binding installs its conversions).
  library::Value GetDisplayableContent(const library::Value& pObject);
  bool IsRegistered() const { return isInit; }

 protected:
  void OnDestroy() override;

 private:
  library::ActionSet<>::Action Listener() {
    return library::ActionSet<>::Action::From(this, &OnScriptableEvent::OnEventDidTrigger);
  }
  bool isInit = false;
  std::string blackboardKey;
  std::shared_ptr<library::ScriptableVariableBase> registeredOn;
};

}  // namespace vyk::quillon::behaviourtree
