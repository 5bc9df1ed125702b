/*
 * Keeps one table per class in a process-wide map and uses it to fill marked fields and reach
 * properties by name. Lookups go through Require, which throws when a class has no table. The
 * field and property walks start at the object's own table and climb through Base, converting the
 * object pointer at each step. Injected keys are built through the constructor recorded in the key
 * class's own table.
 */
#include "core/ReflectionUtility.h"

#include <unordered_map>

namespace vyk::library {

namespace {
// Created on first call, so a registration during static initialisation finds the map ready. The
// unique_ptr keeps each table's address fixed while the map grows, which the raw pointers from
// Find and in declaringType rely on.
std::unordered_map<std::type_index, std::unique_ptr<ReflectedType>>& Registry() {
  static std::unordered_map<std::type_index, std::unique_ptr<ReflectedType>> registry;
  return registry;
}
}  // namespace

bool ReflectedField::HasMarker(const std::type_info& pMarker) const {
  for (const auto& marker : markers) {
    if (marker == std::type_index(pMarker)) return true;
  }
  return false;
}

ReflectedType& ReflectedType::RegisterImpl(std::type_index pType, std::string pFullName,
                                           const std::function<void(ReflectedType&)>& pDescribe) {
  auto& registry = Registry();
  auto found = registry.find(pType);
  if (found != registry.end()) return *found->second;
  // The table enters the map before pDescribe runs. Describing a key field registers the key class
  // too, so the map can rehash meanwhile; this reference survives that, an iterator would not.
  auto& entry = registry[pType];
  entry = std::make_unique<ReflectedType>(std::move(pFullName), pType);
  if (pDescribe) pDescribe(*entry);
  return *entry;
}

const ReflectedType* ReflectedType::Find(std::type_index pType) {
  auto& registry = Registry();
  auto found = registry.find(pType);
  return found == registry.end() ? nullptr : found->second.get();
}

const ReflectedType& ReflectionUtility::Require(std::type_index pType) {
  const ReflectedType* type = ReflectedType::Find(pType);
  if (type == nullptr) throw ReflectionError(std::string("The class ") + pType.name() + " has no reflection table.");
  return *type;
}

// The returned pointers lead into the tables' field vectors, so adding a field to one of those
// tables can invalidate them.
std::vector<const ReflectedField*> ReflectionUtility::FieldsWithAttribute(std::type_index pObjectType,
                                                                             const std::type_info& pAttributeType) {
  std::vector<const ReflectedField*> result;
  for (const ReflectedType* type = &Require(pObjectType); type != nullptr; type = type->Base()) {
    for (const auto& field : type->Fields()) {
      if (field.HasMarker(pAttributeType)) result.push_back(&field);
    }
  }
  return result;
}

void ReflectionUtility::AutoInjectFieldVariable(void* pObject, std::type_index pObjectType,
                                                const std::type_info& pAttributeType) {
  const ReflectedType& own = Require(pObjectType);
  void* part = pObject;
  for (const ReflectedType* type = &own; type != nullptr; type = type->Base()) {
    for (const auto& field : type->Fields()) {
      if (!field.HasMarker(pAttributeType)) continue;
      field.set(part, GetInjectionObject(field, pAttributeType, own.FullName()));
    }
    // The next table's setters cast to the base class, whose part may lie at another address under
    // multiple inheritance.
    part = type->ToBase(part);
  }
}

std::any ReflectionUtility::GetInjectionObject(const ReflectedField& pField, const std::type_info& pAttributeType,
                                               const std::string& pClassName) {
  if (pAttributeType == typeid(AutoInjectNotificationKey)) {
    return GetPrivateConstructorObject(pField.fieldType, {typeid(std::string)}, {pClassName + "." + pField.name});
  }
  if (pAttributeType == typeid(AutoInjectClassName)) return std::any(pClassName);
  return {};
}

std::any ReflectionUtility::GetPrivateConstructorObject(std::type_index pObjectType,
                                                        const std::vector<std::type_index>& pParamTypes,
                                                        const std::vector<std::any>& pParamValues) {
  const ReflectedType& type = Require(pObjectType);
  for (const auto& constructor : type.Constructors()) {
    // Whole lists are compared, in order and without conversions: asking for {std::string} does
    // not find {std::string, int}.
    if (constructor.parameterTypes == pParamTypes) return constructor.make(pParamValues);
  }
  throw ReflectionError("The class " + type.FullName() + " has no non-public constructor with these parameters.");
}

namespace {
// Moves pPart along with the search: for a property found two tables up, ToBase has been applied
// twice, and the accessors need that adjusted pointer. The nearest declaration wins, so a derived
// property hides a base one of the same name.
const ReflectedProperty* FindProperty(const ReflectedType& pOwn, void*& pPart, std::string_view pName) {
  for (const ReflectedType* type = &pOwn; type != nullptr; type = type->Base()) {
    for (const auto& property : type->Properties()) {
      if (property.name == pName) return &property;
    }
    pPart = type->ToBase(pPart);
  }
  return nullptr;
}
}  // namespace

void ReflectionUtility::InjectPropertyValue(void* pObject, std::type_index pObjectType, std::string_view pPropertyName,
                                            const std::any& pValue) {
  const ReflectedType& own = Require(pObjectType);
  const ReflectedProperty* property = FindProperty(own, pObject, pPropertyName);
  if (property == nullptr) {
    throw ReflectionError("The class " + own.FullName() + " has no property " + std::string(pPropertyName) + ".");
  }
  // Without this check, calling the empty std::function would throw std::bad_function_call instead
  // of a ReflectionError.
  if (!property->set) {
    throw ReflectionError("The property " + std::string(pPropertyName) + " of " + own.FullName() + " is read-only.");
  }
  property->set(pObject, pValue);
}

std::any ReflectionUtility::GetPropertyValue(void* pObject, std::type_index pObjectType,
                                             std::string_view pPropertyName) {
  const ReflectedType& own = Require(pObjectType);
  const ReflectedProperty* property = FindProperty(own, pObject, pPropertyName);
  if (property == nullptr) {
    throw ReflectionError("The class " + own.FullName() + " has no property " + std::string(pPropertyName) + ".");
  }
  return property->get(pObject);
}

}  // namespace vyk::library
