#pragma once
// The scriptable variables whose values are engine objects (text assets, any engine object,
// components, scene objects), the scene-object event, and the junk-combination variable of the
// gear service.
//
// Engine-object variables hold a weak engine reference (engine::Ref): a variable outlives the
// scenes whose objects it names, so once an object is released the variable reads none
// (Get() == nullptr, GetVariableValue() is the null Value) instead of a dangling object.
//
// JunkCombosScriptableVariable<TCombo> holds the known junk combinations (TCombo is the game
// data's gear property combination record, which lives above this library). Its display
// dictionary has one entry, "ScriptableVarContent": the UI data binding's display list of a
// copy of the current list (one dictionary per combination), made by the converter the UI
// data binding installs in DisplayConverter (its ToDisplayableType with no game data, which
// then takes the game data from the service container). Without an installed converter the
// entry holds an empty list.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "core/ScriptableEvent.h"
#include "core/ScriptableVariable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TextAsset.h"
#include "core/TypeName.h"

namespace vyk::engine {
// A scene object handed on by reference carries the scene object's full name.
VYK_TYPE_NAME(Ref<GameObject>, "Engine.GameObject")
}  // namespace vyk::engine

namespace vyk::library {

class TextAssetScriptableVariable final : public ScriptableVariable<engine::Ref<engine::TextAsset>> {
  using ScriptableVariable::ScriptableVariable;
};
// Any engine object: an asset or a scene object.
class EngineObjectScriptableVariable final : public ScriptableVariable<engine::Ref<engine::Object>> {
  using ScriptableVariable::ScriptableVariable;
};
class ComponentScriptableVariable final : public ScriptableVariable<engine::Ref<engine::Component>> {
  using ScriptableVariable::ScriptableVariable;
};
class SceneObjectScriptableVariable final : public ScriptableVariable<engine::Ref<engine::GameObject>> {
  using ScriptableVariable::ScriptableVariable;
};

// An event whose parameter is a scene object: a weak reference, so a destroyed object reaches
// the listeners as null.
class SceneObjectScriptableEvent final : public ScriptableEventParam<engine::Ref<engine::GameObject>> {};

template <class TCombo>
class JunkCombosScriptableVariable final : public ScriptableVariable<std::vector<std::shared_ptr<TCombo>>> {
 public:
  using ComboList = std::vector<std::shared_ptr<TCombo>>;
  using Converter = std::function<ValueListPtr(const ComboList& pCombos)>;

  using ScriptableVariable<ComboList>::ScriptableVariable;

  // The UI data binding's display conversion of combinations; installed by that subsystem.
  static inline Converter DisplayConverter;

  ValueDictionaryPtr GetSerializedValue() const override {
    const ComboList copy = this->m_variable;
    ValueListPtr content = DisplayConverter ? DisplayConverter(copy) : nullptr;
    if (!content) content = std::make_shared<ValueList>();
    auto result = std::make_shared<ValueDictionary>();
    (*result)["ScriptableVarContent"] = Value(std::move(content));
    return result;
  }
};

// The event of a list of junk combinations.
template <class TCombo>
class JunkCombosScriptableEvent final : public ScriptableEventParam<std::vector<std::shared_ptr<TCombo>>> {};

}  // namespace vyk::library
