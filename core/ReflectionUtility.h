#pragma once
// ReflectionUtility: the marker-driven field filler and the property helpers, on explicit
// reflection tables instead of run-time reflection.
//
// A class that takes part describes itself once with ReflectedType::Register<T>: its full name,
// its base class (whose table it inherits), its public fields (instance and static) with the
// markers each carries, its public properties and its non-public constructors. The tables are
// written next to the type; nothing is discovered.
//
// Guarantees:
//   - GetFieldsWithAttribute answers the class's own fields in the order its table lists them,
//     then the inherited ones (base class, then its base), that carry the marker.
//   - AutoInjectFieldVariable(obj, marker) sets every such field of obj (a static field once,
//     on the class) to GetInjectionObject: for AutoInjectNotificationKey a new key of the
//     field's own key class, made through that class's one-string constructor, whose name is
//     the full name of obj's own class (also for an inherited field), "." and the field's
//     name; for AutoInjectClassName that full name; for any other marker nothing (null), which
//     resets a field to its type's default value (a key field has no default and keeps its key).
//   - A class without a table, a missing property, a value of the wrong type or a read-only
//     property is reported with ReflectionError; nothing is half-set by the failing call's
//     field (earlier fields keep their new values).
//
// Tables are built on the main thread at start-up and only read afterwards.
//
//   struct Sample { NotificationKey<int32_t> ON_GOLD = "unset"; std::string owner; };
//   ReflectedType::Register<Sample>("VYK.Quillon.Sample", [](ReflectedType& t) {
//     t.Field<AutoInjectNotificationKey>("ON_GOLD", &Sample::ON_GOLD);
//     t.Field<AutoInjectClassName>("owner", &Sample::owner);
//   });
//   ReflectionUtility::AutoInjectFieldVariable(sample, typeid(AutoInjectNotificationKey));
//   // sample.ON_GOLD.OriginalValue() == "VYK.Quillon.Sample.ON_GOLD"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/NotificationKey.h"
#include "core/NotificationKeyMarkers.h"

namespace vyk::library {

class ReflectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReflectedType;

namespace reflection_detail {
template <class T>
struct IsNotificationKey : std::false_type {};
template <class... T>
struct IsNotificationKey<NotificationKey<T...>> : std::true_type {};

template <class F>
void Assign(F& pTarget, const std::any& pValue, std::string_view pName) {
  if (!pValue.has_value()) {
    if constexpr (std::is_default_constructible_v<F> && std::is_copy_assignable_v<F>) pTarget = F{};
    return;
  }
  const F* value = std::any_cast<F>(&pValue);
  if (value == nullptr) throw ReflectionError("Field " + std::string(pName) + " cannot take a value of this type.");
  pTarget = *value;
}
}  // namespace reflection_detail

// One public field of a class's table.
struct ReflectedField {
  std::string name;
  bool isStatic = false;
  std::type_index fieldType = typeid(void);
  std::vector<std::type_index> markers;
  const ReflectedType* declaringType = nullptr;
  // pObject points to an object of the declaring class (ignored for a static field).
  std::function<void(void* pObject, const std::any& pValue)> set;
  std::function<std::any(const void* pObject)> get;

  bool HasMarker(const std::type_info& pMarker) const;
};

struct ReflectedProperty {
  std::string name;
  std::function<std::any(const void* pObject)> get;
  std::function<void(void* pObject, const std::any& pValue)> set;  // empty: read-only
};

struct ReflectedConstructor {
  std::vector<std::type_index> parameterTypes;
  std::function<std::any(const std::vector<std::any>& pArguments)> make;
};

class ReflectedType {
 public:
  ReflectedType(std::string pFullName, std::type_index pType) : fullName(std::move(pFullName)), type(pType) {}

  // Registers T's table once: pDescribe runs at the first registration only; later calls return
  // the table as it is.
  template <class T>
  static ReflectedType& Register(std::string pFullName, const std::function<void(ReflectedType&)>& pDescribe = {}) {
    return RegisterImpl(typeid(T), std::move(pFullName), pDescribe);
  }

  // The table of a type, or null.
  static const ReflectedType* Find(std::type_index pType);

  const std::string& FullName() const noexcept { return fullName; }
  std::type_index Type() const noexcept { return type; }
  // The base class's table, or null (none declared, or not registered).
  const ReflectedType* Base() const { return baseType ? Find(*baseType) : nullptr; }
  const std::vector<ReflectedField>& Fields() const noexcept { return fields; }
  const std::vector<ReflectedProperty>& Properties() const noexcept { return properties; }
  const std::vector<ReflectedConstructor>& Constructors() const noexcept { return constructors; }

  // The base class TBase of T (registered before or after): its fields count as inherited.
  template <class T, class TBase>
  ReflectedType& Inherits() {
    static_assert(std::is_base_of_v<TBase, T>);
    baseType = typeid(TBase);
    toBase = [](void* pObject) -> void* { return static_cast<TBase*>(static_cast<T*>(pObject)); };
    return *this;
  }

  // A public instance field carrying the markers TMarkers.
  template <class... TMarkers, class T, class F>
  ReflectedType& Field(std::string pName, F T::*pMember) {
    ReflectedField field = MakeField<F, TMarkers...>(pName, false);
    field.set = [pMember, pName](void* pObject, const std::any& pValue) {
      reflection_detail::Assign(static_cast<T*>(pObject)->*pMember, pValue, pName);
    };
    field.get = [pMember](const void* pObject) { return std::any(static_cast<const T*>(pObject)->*pMember); };
    fields.push_back(std::move(field));
    return *this;
  }
  // A public static field carrying the markers TMarkers.
  template <class... TMarkers, class F>
  ReflectedType& StaticField(std::string pName, F* pMember) {
    ReflectedField field = MakeField<F, TMarkers...>(pName, true);
    field.set = [pMember, pName](void*, const std::any& pValue) { reflection_detail::Assign(*pMember, pValue, pName); };
    field.get = [pMember](const void*) { return std::any(*pMember); };
    fields.push_back(std::move(field));
    return *this;
  }

  // A public property; pSetter may be null (read-only). pGetter: V(const T&), pSetter: void(T&, V).
  template <class T, class G, class S = std::nullptr_t>
  ReflectedType& Property(std::string pName, G pGetter, S pSetter = nullptr) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    ReflectedProperty property;
    property.name = pName;
    property.get = [pGetter](const void* pObject) { return std::any(V(pGetter(*static_cast<const T*>(pObject)))); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      property.set = [pSetter, pName](void* pObject, const std::any& pValue) {
        const V* value = std::any_cast<V>(&pValue);
        if (value == nullptr) throw ReflectionError("Property " + pName + " cannot take a value of this type.");
        pSetter(*static_cast<T*>(pObject), *value);
      };
    }
    properties.push_back(std::move(property));
    return *this;
  }

  // A non-public constructor of T taking TArgs (T is made by pMake, which the class befriends
  // or which calls a factory of the class).
  template <class T, class... TArgs>
  ReflectedType& Constructor(std::function<T(TArgs...)> pMake) {
    ReflectedConstructor constructor;
    constructor.parameterTypes = {std::type_index(typeid(TArgs))...};
    constructor.make = [pMake](const std::vector<std::any>& pArguments) {
      return Call(pMake, pArguments, std::index_sequence_for<TArgs...>{});
    };
    constructors.push_back(std::move(constructor));
    return *this;
  }

  // pObject (of this type) as a pointer to its base class's part.
  void* ToBase(void* pObject) const { return toBase ? toBase(pObject) : pObject; }

 private:
  static ReflectedType& RegisterImpl(std::type_index pType, std::string pFullName,
                                     const std::function<void(ReflectedType&)>& pDescribe);
  template <class F, class... TMarkers>
  ReflectedField MakeField(const std::string& pName, bool pStatic) {
    if constexpr (reflection_detail::IsNotificationKey<F>::value) RegisterKeyClass<F>();
    ReflectedField field;
    field.name = pName;
    field.isStatic = pStatic;
    field.fieldType = typeid(F);
    field.markers = {std::type_index(typeid(TMarkers))...};
    field.declaringType = this;
    return field;
  }

  // A key class's table: its full name and its one-string constructor.
  template <class TKey>
  static void RegisterKeyClass() {
    Register<TKey>(TKey::MakeInternal("VYK.Library.NotificationKey"), [](ReflectedType& pType) {
      pType.Constructor<TKey, std::string>(std::function<TKey(std::string)>([](std::string pValue) { return TKey(pValue); }));
    });
  }

  template <class T, class... TArgs, size_t... I>
  static std::any Call(const std::function<T(TArgs...)>& pMake, const std::vector<std::any>& pArguments,
                       std::index_sequence<I...>) {
    if (pArguments.size() != sizeof...(TArgs)) throw ReflectionError("Wrong number of constructor arguments.");
    const bool ok = ((std::any_cast<std::remove_cvref_t<TArgs>>(&pArguments[I]) != nullptr) && ...);
    if (!ok) throw ReflectionError("A constructor argument has the wrong type.");
    return std::any(pMake(*std::any_cast<std::remove_cvref_t<TArgs>>(&pArguments[I])...));
  }

  std::string fullName;
  std::type_index type;
  std::optional<std::type_index> baseType;
  void* (*toBase)(void*) = nullptr;
  std::vector<ReflectedField> fields;
  std::vector<ReflectedProperty> properties;
  std::vector<ReflectedConstructor> constructors;
};

class ReflectionUtility {
 public:
  ReflectionUtility() = delete;

  // Fills every field of pObject's class (own and inherited) that carries pAttributeType.
  template <class T>
  static void AutoInjectFieldVariable(T& pObject, const std::type_info& pAttributeType) {
    AutoInjectFieldVariable(MostDerived(pObject), RunTimeType(pObject), pAttributeType);
  }
  static void AutoInjectFieldVariable(void* pObject, std::type_index pObjectType, const std::type_info& pAttributeType);

  template <class T>
  static std::vector<const ReflectedField*> GetFieldsWithAttribute(const T& pObject,
                                                                   const std::type_info& pAttributeType) {
    return FieldsWithAttribute(RunTimeType(pObject), pAttributeType);
  }
  static std::vector<const ReflectedField*> GetFieldsWithAttribute(const std::type_info& pObjectType,
                                                                   const std::type_info& pAttributeType) {
    return FieldsWithAttribute(pObjectType, pAttributeType);
  }

  // An object made through pObjectType's non-public constructor whose parameter types are
  // pParamTypes; ReflectionError when the class has no such constructor.
  static std::any GetPrivateConstructorObject(std::type_index pObjectType,
                                              const std::vector<std::type_index>& pParamTypes,
                                              const std::vector<std::any>& pParamValues);

  template <class T>
  static void InjectPropertyValue(T& pObject, std::string_view pPropertyName, const std::any& pValue) {
    InjectPropertyValue(MostDerived(pObject), RunTimeType(pObject), pPropertyName, pValue);
  }
  static void InjectPropertyValue(void* pObject, std::type_index pObjectType, std::string_view pPropertyName,
                                  const std::any& pValue);
  template <class T>
  static std::any GetPropertyValue(const T& pObject, std::string_view pPropertyName) {
    return GetPropertyValue(MostDerived(const_cast<T&>(pObject)), RunTimeType(pObject), pPropertyName);
  }
  static std::any GetPropertyValue(void* pObject, std::type_index pObjectType, std::string_view pPropertyName);

 private:
  template <class T>
  static std::type_index RunTimeType(const T& pObject) {
    return std::type_index(typeid(pObject));  // the dynamic type for a polymorphic T
  }
  template <class T>
  static void* MostDerived(T& pObject) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<void*>(&pObject);
    } else {
      return static_cast<void*>(&pObject);
    }
  }
  static const ReflectedType& Require(std::type_index pType);
  static std::vector<const ReflectedField*> FieldsWithAttribute(std::type_index pObjectType,
                                                                const std::type_info& pAttributeType);
  static std::any GetInjectionObject(const ReflectedField& pField, const std::type_info& pAttributeType,
                                     const std::string& pClassName);
};

}  // namespace vyk::library
