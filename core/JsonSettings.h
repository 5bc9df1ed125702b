#pragma once
// JsonSettings: the JSON serializer configurations the program uses outside the wire codec,
// and the allow-list of the types a "$type" member may name.
//
// A configuration (JsonSerializerSettings) says whether type names are written and read,
// how member names are spelled and whether non-public members take part. Every configuration
// ignores JSON members that have no matching member in the target type; a member the JSON
// lacks keeps its default.
//
// "$type": with TypeNameHandling::Auto, a shared object whose run-time type differs from the
// declared one is written with a "$type" member holding the run-time type's full name, and
// read back as that type. Outside data never picks an arbitrary type: a "$type" is honoured
// only when the name is on the allow-list (JsonTypeAllowList) as a subtype of the declared
// type; any other name fails the read with JsonTypeNotAllowedError. With TypeNameHandling::None
// "$type" is neither written nor read (an incoming one is ignored like any unknown member).
//
// How a type takes part: declare, next to it, found by argument-dependent lookup,
//   void WriteJson(const JsonContext& pContext, nlohmann::ordered_json& pOut, const T& pValue);
//   void ReadJson(const JsonContext& pContext, const nlohmann::ordered_json& pIn, T& pValue);
// and use pContext.WriteMember / ReadMember for each member, with the member's declared name
// ("ErrorCode"); the context applies the configuration's spelling ("errorCode"). Members that
// are not public in the C# sense are written with WriteNonPublicMember / ReadNonPublicMember
// and take part only where the configuration includes them.
//
// Value kinds handled by the context: bool, integers (range-checked), float, double,
// std::string, enumerations (as numbers), std::vector<T>, std::optional<T>,
// std::shared_ptr<T> (null is null; polymorphic as above), std::map<std::string, T>,
// nlohmann::ordered_json and records with the two functions above. A token of the wrong kind
// throws JsonSettingsError.
//
// Thread safety: settings and a finished allow-list are read-only and shared by all threads;
// register every allowed type at start-up, before any thread reads JSON.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/TypeName.h"

namespace vyk::library {

class JsonSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonTypeNotAllowedError : public JsonSettingsError {
 public:
  using JsonSettingsError::JsonSettingsError;
};

enum class TypeNameHandling { None, Auto };
enum class MemberNaming {
  LowerCaseFirst,  // "ErrorCode" -> "errorCode"
  AsDeclared,
};

class JsonContext;

// The types a "$type" member may name, each as a subtype of a declared base.
class JsonTypeAllowList {
 public:
  struct Entry {
    std::string name;
    std::type_index base = typeid(void);
    std::type_index type = typeid(void);
    // A new object of the type, as a pointer to its Base subobject.
    std::shared_ptr<void> (*make)() = nullptr;
    void (*write)(const JsonContext&, nlohmann::ordered_json&, const void* pBase) = nullptr;
    void (*read)(const JsonContext&, const nlohmann::ordered_json&, void* pBase) = nullptr;
  };

  // Allows Derived (full name from the type-name trait) wherever a Base is declared.
  template <class Base, class Derived>
  void Allow();

  const Entry* FindByName(std::type_index pBase, std::string_view pName) const;
  const Entry* FindByType(std::type_index pBase, std::type_index pType) const;

 private:
  std::map<std::pair<std::type_index, std::string>, Entry, std::less<>> byName;
  std::map<std::pair<std::type_index, std::type_index>, const Entry*> byType;
};

struct JsonSerializerSettings {
  TypeNameHandling typeNameHandling = TypeNameHandling::None;
  MemberNaming memberNaming = MemberNaming::LowerCaseFirst;
  bool includeNonPublicMembers = false;
  // The "$type" allow-list; none means no type is allowed.
  const JsonTypeAllowList* allowedTypes = nullptr;
};

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
}  // namespace json_detail

// What a type's WriteJson / ReadJson receive: the configuration and the value helpers.
class JsonContext {
 public:
  explicit JsonContext(const JsonSerializerSettings& pSettings) : settings(pSettings) {}

  const JsonSerializerSettings& Settings() const { return settings; }
  // The JSON spelling of a declared member name.
  std::string MemberName(std::string_view pDeclared) const;

  template <class T>
  void WriteMember(nlohmann::ordered_json& pOut, std::string_view pDeclared, const T& pValue) const {
    Write(pOut[MemberName(pDeclared)], pValue);
  }
  template <class T>
  void WriteNonPublicMember(nlohmann::ordered_json& pOut, std::string_view pDeclared, const T& pValue) const {
    if (settings.includeNonPublicMembers) WriteMember(pOut, pDeclared, pValue);
  }
  // Reads the member when the JSON has it (exact spelling first, then ignoring ASCII case);
  // leaves pValue as it is otherwise.
  template <class T>
  void ReadMember(const nlohmann::ordered_json& pIn, std::string_view pDeclared, T& pValue) const {
    if (const nlohmann::ordered_json* member = FindMember(pIn, MemberName(pDeclared))) Read(*member, pValue);
  }
  template <class T>
  void ReadNonPublicMember(const nlohmann::ordered_json& pIn, std::string_view pDeclared, T& pValue) const {
    if (settings.includeNonPublicMembers) ReadMember(pIn, pDeclared, pValue);
  }

  template <class T>
  void Write(nlohmann::ordered_json& pOut, const T& pValue) const;
  template <class T>
  void Read(const nlohmann::ordered_json& pIn, T& pValue) const;

 private:
  static const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& pIn, const std::string& pName);
  [[noreturn]] static void WrongKind(const char* pExpected, const nlohmann::ordered_json& pGot);

  const JsonSerializerSettings& settings;
};

template <class T>
void JsonContext::Write(nlohmann::ordered_json& pOut, const T& pValue) const {
  if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
    pOut = pValue;
  } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    pOut = pValue;
  } else if constexpr (std::is_enum_v<T>) {
    pOut = static_cast<std::underlying_type_t<T>>(pValue);
  } else if constexpr (json_detail::IsOptional<T>::value) {
    if (pValue) {
      Write(pOut, *pValue);
    } else {
      pOut = nullptr;
    }
  } else if constexpr (json_detail::IsVector<T>::value) {
    pOut = nlohmann::ordered_json::array();
    for (const auto& element : pValue) Write(pOut.emplace_back(), element);
  } else if constexpr (json_detail::IsStringMap<T>::value) {
    pOut = nlohmann::ordered_json::object();
    for (const auto& [key, element] : pValue) Write(pOut[key], element);
  } else if constexpr (json_detail::IsShared<T>::value) {
    using Base = typename T::element_type;
    if (!pValue) {
      pOut = nullptr;
      return;
    }
    const std::type_index runtime = typeid(*pValue);
    if (runtime == std::type_index(typeid(Base))) {
      pOut = nlohmann::ordered_json::object();
      WriteJson(*this, pOut, *pValue);
      return;
    }
    const JsonTypeAllowList::Entry* entry =
        settings.allowedTypes != nullptr ? settings.allowedTypes->FindByType(typeid(Base), runtime) : nullptr;
    if (entry == nullptr) {
      throw JsonTypeNotAllowedError("A shared value's run-time type is not on the JSON type allow-list.");
    }
    pOut = nlohmann::ordered_json::object();
    if (settings.typeNameHandling == TypeNameHandling::Auto) pOut["$type"] = entry->name;
    entry->write(*this, pOut, static_cast<const void*>(static_cast<const Base*>(pValue.get())));
  } else {
    pOut = nlohmann::ordered_json::object();
    WriteJson(*this, pOut, pValue);
  }
}

template <class T>
void JsonContext::Read(const nlohmann::ordered_json& pIn, T& pValue) const {
  if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
    pValue = pIn;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!pIn.is_boolean()) WrongKind("a boolean", pIn);
    pValue = pIn.get<bool>();
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if (!pIn.is_number_integer()) WrongKind("an integer", pIn);
    const bool fits = pIn.is_number_unsigned() ? std::in_range<I>(pIn.get<uint64_t>()) : std::in_range<I>(pIn.get<int64_t>());
    if (!fits) throw JsonSettingsError("A JSON integer is out of the member's range.");
    pValue = static_cast<T>(pIn.get<I>());
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!pIn.is_number()) WrongKind("a number", pIn);
    pValue = pIn.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!pIn.is_string()) WrongKind("a string", pIn);
    pValue = pIn.get<std::string>();
  } else if constexpr (json_detail::IsOptional<T>::value) {
    if (pIn.is_null()) {
      pValue.reset();
    } else {
      typename T::value_type inner{};
      Read(pIn, inner);
      pValue = std::move(inner);
    }
  } else if constexpr (json_detail::IsVector<T>::value) {
    pValue.clear();
    if (pIn.is_null()) return;
    if (!pIn.is_array()) WrongKind("an array", pIn);
    pValue.reserve(pIn.size());
    for (const auto& element : pIn) Read(element, pValue.emplace_back());
  } else if constexpr (json_detail::IsStringMap<T>::value) {
    pValue.clear();
    if (pIn.is_null()) return;
    if (!pIn.is_object()) WrongKind("an object", pIn);
    for (auto it = pIn.begin(); it != pIn.end(); ++it) Read(it.value(), pValue[it.key()]);
  } else if constexpr (json_detail::IsShared<T>::value) {
    using Base = typename T::element_type;
    if (pIn.is_null()) {
      pValue.reset();
      return;
    }
    if (!pIn.is_object()) WrongKind("an object", pIn);
    if (settings.typeNameHandling == TypeNameHandling::Auto) {
      auto typeIt = pIn.find("$type");
      if (typeIt != pIn.end()) {
        if (!typeIt->is_string()) WrongKind("a type name", *typeIt);
        const std::string name = typeIt->get<std::string>();
        const JsonTypeAllowList::Entry* entry =
            settings.allowedTypes != nullptr ? settings.allowedTypes->FindByName(typeid(Base), name) : nullptr;
        if (entry == nullptr) throw JsonTypeNotAllowedError("The JSON type \"" + name + "\" is not allowed here.");
        std::shared_ptr<void> made = entry->make();
        entry->read(*this, pIn, made.get());
        pValue = std::static_pointer_cast<Base>(made);
        return;
      }
    }
    if constexpr (std::is_abstract_v<Base>) {
      throw JsonSettingsError("An abstract member has no allowed \"$type\".");
    } else {
      auto made = std::make_shared<Base>();
      ReadJson(*this, pIn, *made);
      pValue = std::move(made);
    }
  } else {
    if (!pIn.is_object()) WrongKind("an object", pIn);
    ReadJson(*this, pIn, pValue);
  }
}

template <class Base, class Derived>
void JsonTypeAllowList::Allow() {
  static_assert(std::is_base_of_v<Base, Derived> && !std::is_abstract_v<Derived>);
  Entry entry;
  entry.name = std::string(TypeNameOf<Derived>());
  entry.base = typeid(Base);
  entry.type = typeid(Derived);
  entry.make = [] { return std::static_pointer_cast<void>(std::shared_ptr<Base>(std::make_shared<Derived>())); };
  entry.write = [](const JsonContext& pContext, nlohmann::ordered_json& pOut, const void* pBase) {
    WriteJson(pContext, pOut, static_cast<const Derived&>(*static_cast<const Base*>(pBase)));
  };
  entry.read = [](const JsonContext& pContext, const nlohmann::ordered_json& pIn, void* pBase) {
    ReadJson(pContext, pIn, static_cast<Derived&>(*static_cast<Base*>(pBase)));
  };
  auto key = std::make_pair(entry.base, entry.name);
  auto [it, added] = byName.insert_or_assign(std::move(key), std::move(entry));
  byType[{it->second.base, it->second.type}] = &it->second;
}

}  // namespace vyk::library
