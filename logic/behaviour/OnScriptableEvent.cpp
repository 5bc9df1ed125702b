/*
 * Turns a scriptable variable's event into blackboard data and a child run. Initialize registers
 * the listener and works out the key; OnEventDidTrigger stores the values as a dictionary and
 * enters the child; OnDestroy removes the listener.
 */
#include "logic/behaviour/OnScriptableEvent.h"

#include "core/IUIModelContext.h"
#include "logic/behaviour/BehaviourTreeBase.h"

namespace vyk::quillon::behaviourtree {

void OnScriptableEvent::Initialize() {
  // Enter calls this on each entry; the guard prevents a second listener.
  if (isInit) return;
  if (Variable) {
    Variable->RegisterVariableChangeListener(Listener());
    // Kept apart from Variable, so that OnDestroy unregisters from the object actually used.
    registeredOn = Variable;
  }
  blackboardKey = GetBlackboardKey();
  isInit = true;
}

std::string OnScriptableEvent::GetBlackboardKey() const {
  std::string key = SetEventResultsToBlackboardKey;
  static constexpr std::string_view PLACEHOLDER = "{EventName}";
  const auto at = key.find(PLACEHOLDER);
  // Replaces the first placeholder only: "Hit_{EventName}" with a variable named "Door" gives
  // "Hit_Door", and "Hit_" without one.
  if (at != std::string::npos) key.replace(at, PLACEHOLDER.size(), Variable ? Variable->Name() : std::string());
  return key;
}

void OnScriptableEvent::OnEventDidTrigger() {
  auto results = std::make_shared<library::ValueDictionary>();
  if (auto* parameters = dynamic_cast<library::NotificationCenterParametersScriptableVariable*>(Variable.get())) {
    const auto& values = parameters->Value();
    // Keys count from 1: two values become param1 and param2.
    for (size_t i = 0; i < values.size(); ++i) results->insert_or_assign("param" + std::to_string(i + 1), values[i]);
  } else if (Variable) {
    results->insert_or_assign("param1", Variable->GetVariableValue());
  }
  // Written before the child is entered, so the child can read it.
  if (auto* tree = ParentBehaviourTree()) tree->SetBlackboardValue(blackboardKey, library::Value(results));
  ActivateChildAndEnter();
}

library::Value OnScriptableEvent::GetDisplayableContent(const library::Value& pObject) {
  if (pObject.AsList()) {
    // An unset conversion hook gives an empty value.
    if (!library::UIDisplayConversions::ToDisplayableTypeListGeneric) return {};
    return library::Value(library::UIDisplayConversions::ToDisplayableTypeListGeneric(pObject));
  }
  if (!library::UIDisplayConversions::ToDisplayableTypeGeneric) return {};
  return library::Value(library::UIDisplayConversions::ToDisplayableTypeGeneric(pObject));
}

void OnScriptableEvent::OnDestroy() {
  if (registeredOn) registeredOn->UnregisterVariableChangeListener(Listener());
  registeredOn.reset();
  EventNode::OnDestroy();
}

}  // namespace vyk::quillon::behaviourtree
