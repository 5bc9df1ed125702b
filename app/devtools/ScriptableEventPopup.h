#pragma once
// ScriptableEventPopup: a scene component that opens a popup whenever a watched scriptable
// variable changes. The popup is the generic content window on the "Popup" layer of the
// current game stack, blocking gestures, showing the template named by the component's
// template with the change's values in its context:
//   - a parameter-list variable: "FirstParameter", "SecondParameter", "ThirdParameter" for
//     as many values as the last notification carried (at most three);
//   - any other variable: "FirstParameter" is its display dictionary when that is not empty,
//     else its value; a variable whose value is none opens nothing.
//
// Guarantees:
//   - The component listens only when it has both a template and a variable at start, and
//     stops listening when destroyed (also when the template went away meanwhile), so a
//     destroyed popup component is never called.
//   - Each window gets its own copy of the context: a later change refills the component's
//     context without touching the content of a popup already opened.
//   - Without a window manager in the service container, without a current game stack, or
//     once the template has been released, the change opens nothing (a warning is logged).
//   - A copy (Instantiate of a template holding it) watches the same variable with the same
//     template from its own start, with a context of its own.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string_view>

#include "app/services/IWindowUIManager.h"
#include "core/ScriptableVariable.h"
#include "core/Value.h"
#include "log/Debug.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {

class ScriptableEventPopup : public engine::Cloneable<ScriptableEventPopup> {
 public:
  ScriptableEventPopup() = default;
  ScriptableEventPopup(const ScriptableEventPopup& pOther)
      : Cloneable(pOther), template_(pOther.template_), Variable(pOther.Variable) {}

  static constexpr std::string_view POPUP_LAYER = "Popup";

  // Editor settings: the stored template (its name is the popup's content reference) and the
  // watched variable.
  engine::Ref<engine::GameObject> template_;
  std::shared_ptr<ScriptableVariableBase> Variable;

  // The content of the last change.
  const ValueDictionaryPtr& Context() const { return context; }
  // The last type handed to GetDisplayableContent.
  const std::optional<TypeId>& InType() const { return inType; }

  void HandleVariableChanged();
  void Pop(const ValueDictionaryPtr& pContext);

  // The display form of an object: the UI binding's list conversion when pType is an array
  // type or the object is a list, its single-object conversion otherwise (null until the UI
  // binding installs its conversions).
  Value GetDisplayableContent(const Value& pObject, TypeId pType, bool pTypeIsArray);
  template <class T>
  Value GetDisplayableContent(const T& pObject) {
    return GetDisplayableContent(ToObjectValue(pObject), TypeIdOf<T>(), detail::IsVector<T>::value);
  }

  std::string_view DebugFilter() const override { return DebugFilterConsts::UTILITY; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ScriptableVariableBase::Listener Listener() {
    return ScriptableVariableBase::Listener::From(this, &ScriptableEventPopup::HandleVariableChanged);
  }

  ValueDictionaryPtr context = std::make_shared<ValueDictionary>();
  std::optional<TypeId> inType;
};

}  // namespace vyk::library
