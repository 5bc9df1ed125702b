/*
 * Turns a change of the watched variable into an opened popup window. The change listener calls
 * HandleVariableChanged, which refills the shared context and hands it to Pop, and Pop finds the
 * window stack and opens the window. GetDisplayableContent stands apart from this path and only
 * converts values for display.
 */
#include "app/devtools/ScriptableEventPopup.h"

#include <array>

#include "app/runtime/GameContainer.h"
#include "core/IUIModelContext.h"
#include "log/Debug.h"

namespace vyk::library {

void ScriptableEventPopup::Start() {
  if (template_ && Variable) Variable->RegisterVariableChangeListener(Listener());
}

void ScriptableEventPopup::OnDestroy() {
  if (Variable) Variable->UnregisterVariableChangeListener(Listener());
}

void ScriptableEventPopup::HandleVariableChanged() {
  // Cleared first so that a shorter list leaves no values of the previous change behind; it stays
  // empty when nothing is opened below.
  context->clear();
  if (auto* parameters = dynamic_cast<NotificationCenterParametersScriptableVariable*>(Variable.get())) {
    static constexpr std::array<const char*, 3> names{"FirstParameter", "SecondParameter", "ThirdParameter"};
    const auto& list = parameters->GetValue();
    // Bounded by both sizes: two values fill the first two names and leave "ThirdParameter"
    // absent, and an empty list still opens a popup with an empty context.
    for (size_t i = 0; i < names.size() && i < list.size(); ++i) (*context)[names[i]] = list[i];
  } else if (Variable) {
    Value value = Variable->GetVariableValue();
    ValueDictionaryPtr display = Variable->GetSerializedValue();
    if (value.IsNull()) return;
    (*context)["FirstParameter"] = (display && !display->empty()) ? Value(display) : std::move(value);
  } else {
    // Reached only without a variable, as a direct call of this public method can cause; the cast
    // above yields null for a null pointer.
    return;
  }
  Pop(context);
}

void ScriptableEventPopup::Pop(const ValueDictionaryPtr& pContext) {
  auto manager = GameContainer::IsAvailable() ? GameContainer::Resolve<quillon::IWindowUIManager>() : nullptr;
  quillon::IWindowUIStack* stack = manager ? manager->CurrentGameStack() : nullptr;
  if (stack == nullptr) {
    Debug::LogWarning(DebugFilter(), "No window stack to open the popup on.");
    return;
  }
  engine::GameObject* popupTemplate = template_.Get();
  if (popupTemplate == nullptr) {
    Debug::LogWarning(DebugFilter(), "The popup template is gone; no popup opened.");
    return;
  }
  // A null context is accepted and gives the window an empty dictionary.
  auto copy = pContext ? std::make_shared<ValueDictionary>(*pContext) : std::make_shared<ValueDictionary>();
  stack->OpenWindow(std::make_shared<quillon::VariableContentUIData>(
      std::string(POPUP_LAYER), true, popupTemplate->name(), std::move(copy)));
}

Value ScriptableEventPopup::GetDisplayableContent(const Value& pObject, TypeId pType, bool pTypeIsArray) {
  inType = pType;
  // Either sign is enough: a value holding a list is converted as a list even when the caller did
  // not flag its type as an array.
  if (pTypeIsArray || pObject.AsList() != nullptr) {
    auto list = UIDisplayConversions::ToDisplayableTypeListGeneric ? UIDisplayConversions::ToDisplayableTypeListGeneric(pObject)
                                                                   : nullptr;
    return list ? Value(list) : Value();
  }
  auto single = UIDisplayConversions::ToDisplayableTypeGeneric ? UIDisplayConversions::ToDisplayableTypeGeneric(pObject)
                                                               : nullptr;
  return single ? Value(single) : Value();
}

}  // namespace vyk::library
