#pragma once
// ScriptableVariable<T>: a named value held in a data asset that scene components observe.
// UI panels show it, sounds play when it changes; typed notifications of the bus are mirrored
// into the variables the database (core/ScriptableVariableDatabase.h) lists under the
// notification's name.
//
// Guarantees:
//   - Writing Value always notifies, even when the new value equals the old one. The three
//     kinds of change listeners run in this order: plain, taking the variable, taking the
//     value. Each kind is an ActionSet: a listener is registered at most once, and a change
//     raised from inside a listener of the same kind does nothing for that kind.
//   - Reset, SetDefaultValue and the metadata operations never notify.
//   - A destroyed variable (Destroy) counts as missing for every look-up by name and for
//     ScriptableVariableExtensions::TrySetValue.
//
// Main thread only; the listener sets lock themselves.
//
//   auto version = std::make_shared<StringScriptableVariable>("AppVersion");
//   version->RegisterVariableChangeListener(StringScriptableVariable::ValueListener::From(this, &Hud::OnVersion));
//   version->SetValue("1.4.2");   // Hud::OnVersion("1.4.2")

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ActionSet.h"
#include "core/NotificationKey.h"
#include "core/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::library {

namespace detail {
template <class T>
struct IsEngineRef : std::false_type {};
template <class T>
struct IsEngineRef<engine::Ref<T>> : std::true_type {};
}  // namespace detail

// The value of T as an untyped object: basic kinds as themselves, shared objects as records,
// engine references boxed (none once released), lists element by element, other value types
// boxed.
template <class T>
Value ToObjectValue(const T& pValue) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, Value>) {
    return pValue;
  } else if constexpr (detail::IsSharedPtr<U>::value) {
    return Value::Record(pValue);
  } else if constexpr (detail::IsEngineRef<U>::value) {
    // An engine object is none once it has been released.
    return pValue ? Value::Box(pValue) : Value();
  } else if constexpr (detail::IsVector<U>::value) {
    auto list = std::make_shared<ValueList>();
    list->reserve(pValue.size());
    for (const auto& element : pValue) list->push_back(ToObjectValue(element));
    return Value(list);
  } else if constexpr (std::is_enum_v<U>) {
    if constexpr (detail::NamedEnum<U>) {
      return Value(pValue);
    } else {
      return Value::FromEnum(pValue, "");
    }
  } else if constexpr (std::is_constructible_v<Value, const U&> && !std::is_pointer_v<U>) {
    return Value(pValue);
  } else {
    return Value::Box(pValue);
  }
}

class ScriptableVariableBase : public std::enable_shared_from_this<ScriptableVariableBase> {
 public:
  // Details of the last change. Coming without metadata (std::nullopt where an optional is
  // taken) is distinct from coming with a record whose fields are all empty.
  struct MetaData {
    engine::Ref<engine::GameObject> source;
    engine::Ref<engine::GameObject> target;
    ValueDictionaryPtr other;
  };

  using Listener = ActionSet<>::Action;
  using TargetedListener = ActionSet<ScriptableVariableBase&>::Action;

  static constexpr int32_t LISTENER_RECOMMENDED_MAX = 512;

  explicit ScriptableVariableBase(std::string pName) : name(std::move(pName)) {}
  virtual ~ScriptableVariableBase() = default;
  ScriptableVariableBase(const ScriptableVariableBase&) = delete;
  ScriptableVariableBase& operator=(const ScriptableVariableBase&) = delete;

  // The asset's name, which is the variable's name.
  const std::string& Name() const noexcept { return name; }

  virtual void Reset() = 0;
  virtual void InvokeChangeEvent() {
    m_variableChangedEvent->Invoke();
    m_targetedVariableChangedEvent->Invoke(*this);
  }
  virtual void RegisterVariableChangeListener(const Listener& pListener) { m_variableChangedEvent->Add(pListener); }
  virtual void UnregisterVariableChangeListener(const Listener& pListener) {
    m_variableChangedEvent->Remove(pListener);
  }
  virtual void RegisterVariableChangeListener(const TargetedListener& pListener) {
    m_targetedVariableChangedEvent->Add(pListener);
  }
  virtual void UnregisterVariableChangeListener(const TargetedListener& pListener) {
    m_targetedVariableChangedEvent->Remove(pListener);
  }
  virtual Value GetVariableValue() const = 0;
  // A dictionary describing the value for display; empty here.
  virtual ValueDictionaryPtr GetSerializedValue() const { return std::make_shared<ValueDictionary>(); }

  const MetaData& GetMetaData() const noexcept { return metaData; }
  void SetMetaData(engine::Ref<engine::GameObject> pSource, engine::Ref<engine::GameObject> pTarget,
                   ValueDictionaryPtr pOther) {
    metaData = MetaData{pSource, pTarget, std::move(pOther)};
  }
  void SetMetaData(const MetaData& pData) { metaData = pData; }
  void ClearMetaData() { metaData = MetaData{}; }
  // Stores the metadata when there is one, clears it otherwise.
  void ApplyMetaData(const std::optional<MetaData>& pData) {
    if (pData) {
      metaData = *pData;
    } else {
      ClearMetaData();
    }
  }

  // The asset was unloaded: every look-up by name skips it from now on.
  void Destroy() noexcept { destroyed = true; }
  bool IsDestroyed() const noexcept { return destroyed; }

 protected:
  std::shared_ptr<ActionSet<>> m_variableChangedEvent = std::make_shared<ActionSet<>>(LISTENER_RECOMMENDED_MAX);
  std::shared_ptr<ActionSet<ScriptableVariableBase&>> m_targetedVariableChangedEvent =
      std::make_shared<ActionSet<ScriptableVariableBase&>>(LISTENER_RECOMMENDED_MAX);
  MetaData metaData;

 private:
  std::string name;
  bool destroyed = false;
};

template <class T>
class ScriptableVariable : public ScriptableVariableBase {
 public:
  using ValueType = T;
  using ValueListener = typename ActionSet<const T&>::Action;

  explicit ScriptableVariable(std::string pName, T pValue = T{}, T pDefault = T{})
      : ScriptableVariableBase(std::move(pName)), m_variable(std::move(pValue)), m_default(std::move(pDefault)) {}

  virtual const T& GetValue() const { return m_variable; }
  // Stores the value and notifies, whatever the old value was.
  virtual void SetValue(T pValue) {
    m_variable = std::move(pValue);
    InvokeChangeEvent();
  }
  const T& Value() const { return GetValue(); }

  void SetDefaultValue(T pValue) { m_default = std::move(pValue); }
  const T& GetDefaultValue() const { return m_default; }

  void Reset() override { m_variable = m_default; }

  void InvokeChangeEvent() override {
    ScriptableVariableBase::InvokeChangeEvent();
    m_variableValueChangedEvent->Invoke(m_variable);
  }

  using ScriptableVariableBase::RegisterVariableChangeListener;
  using ScriptableVariableBase::UnregisterVariableChangeListener;
  virtual void RegisterVariableChangeListener(const ValueListener& pListener) {
    m_variableValueChangedEvent->Add(pListener);
  }
  virtual void UnregisterVariableChangeListener(const ValueListener& pListener) {
    m_variableValueChangedEvent->Remove(pListener);
  }

  vyk::library::Value GetVariableValue() const override { return ToObjectValue(m_variable); }

 protected:
  T m_variable;
  T m_default;
  std::shared_ptr<ActionSet<const T&>> m_variableValueChangedEvent =
      std::make_shared<ActionSet<const T&>>(LISTENER_RECOMMENDED_MAX);
};

template <class T>
class ScriptableVariableList : public ScriptableVariable<std::vector<T>> {
 public:
  using ScriptableVariable<std::vector<T>>::ScriptableVariable;

  void Add(T pItem) {
    this->m_variable.push_back(std::move(pItem));
    this->InvokeChangeEvent();
  }
  // Removes the first equal element when there is one; notifies in any case.
  void Remove(const T& pItem) {
    auto& list = this->m_variable;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == pItem) {
        list.erase(it);
        break;
      }
    }
    this->InvokeChangeEvent();
  }
};

class BoolScriptableVariable final : public ScriptableVariable<bool> {
  using ScriptableVariable::ScriptableVariable;
};
class IntScriptableVariable : public ScriptableVariable<int32_t> {
  using ScriptableVariable::ScriptableVariable;
};
class LongScriptableVariable final : public ScriptableVariable<int64_t> {
  using ScriptableVariable::ScriptableVariable;
};
class FloatScriptableVariable final : public ScriptableVariable<float> {
  using ScriptableVariable::ScriptableVariable;
};
class StringScriptableVariable final : public ScriptableVariable<std::string> {
  using ScriptableVariable::ScriptableVariable;
};
class ObjectScriptableVariable final : public ScriptableVariable<vyk::library::Value> {
  using ScriptableVariable::ScriptableVariable;
};
// The values of the last mirrored notification, in order.
class NotificationCenterParametersScriptableVariable final : public ScriptableVariable<std::vector<vyk::library::Value>> {
  using ScriptableVariable::ScriptableVariable;
};

struct ScriptableVariableExtensions {
  // False when the variable is missing or destroyed; otherwise sets it and returns true.
  template <class T, class V>
  static bool TrySetValue(const std::shared_ptr<ScriptableVariable<T>>& pTarget, V&& pValue) {
    if (!pTarget || pTarget->IsDestroyed()) return false;
    pTarget->SetValue(T(std::forward<V>(pValue)));
    return true;
  }
};

}  // namespace vyk::library
