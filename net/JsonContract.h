#pragma once
// The member descriptions of the wire codec: how an object of the message vocabulary becomes
// JSON and back.
//
// Every message and record class describes itself once, with one ClassDescriptor: its full
// type name, its base class's descriptor, its own members in declaration order (member name,
// optional declared wire name, optional declared default, flags) and, for message classes, a
// factory. The descriptors are plain data, so a generator can emit them from a schema file;
// the few classes the connection itself needs are written by hand in the same form.
//
// The naming rule: a member's wire name is its declared wire name, else its own name, with
// the first character lower-cased ("ErrorCode" -> "errorCode", declared "BuildingId" ->
// "buildingId").
//
// Writing: the members of the object's own class in declaration order, then those of its
// base classes (so "id" of BaseMessage comes last). Every member is written, defaults and
// empty values included.
//
// Reading: each described member is looked up by its wire name, exactly first, then
// ignoring ASCII case; unknown JSON members are skipped; a member the JSON lacks gets its
// declared default, else the zero value of its type (0, false, empty text, empty list, null
// record). A token of the wrong kind for a member throws JsonContractError, which fails the
// whole message.
//
// Value kinds (JsonTraits): bool, integers (range-checked; a float token is accepted only
// when it is whole), float and double, std::string, enumerations (as their numbers),
// RelativeTime (integer milliseconds only), std::vector<T> (null reads as empty),
// std::optional<T> (null is none), std::shared_ptr<Record> (null is none), records held by
// value (an object, never null), std::map<std::string, T> (keys written as they are) and a
// free nlohmann::ordered_json value.
//
// A record class is any class with `using JsonRoot = <topmost class>;` and a static
// `JsonDescriptor()` returning its ClassDescriptor<JsonRoot>.
//
// Thread safety: descriptors are immutable once built (function-local statics); any thread
// may use them.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "net/JsonWriter.h"
#include "core/Delegate.h"
#include "core/LightweightAction.h"
#include "core/TypeName.h"
#include "net/RelativeTime.h"

namespace vyk::quillon::network {

using library::Delegate;
using library::LightweightAction;
using library::TypeNameOf;

using Json = nlohmann::ordered_json;

class JsonContractError : public std::runtime_error {
 public:
  explicit JsonContractError(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

enum class MemberFlags : uint32_t {
  None = 0,
  // Session keys, tokens, passwords: written as "***" by the message log.
  Secret = 1,
};
constexpr MemberFlags operator|(MemberFlags a, MemberFlags b) {
  return static_cast<MemberFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(MemberFlags pFlags, MemberFlags pFlag) {
  return (static_cast<uint32_t>(pFlags) & static_cast<uint32_t>(pFlag)) != 0;
}

// The wire name of a member: the first character lower-cased (ASCII), the rest kept.
std::string WireNameOf(std::string_view pName);
// ASCII case-insensitive equality (how a member is matched after the exact look-up).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// A short text of a JSON value for error messages: its JSON text cut to 64 characters (then
// "..."), containers below the third level written as "[...]" or "{...}". It reads no more of
// the value than it writes, so a huge or deeply nested value costs no more than a small one.
std::string DescribeJsonValue(const Json& pValue);

template <class Root>
struct MemberDescriptor {
  std::string name;
  std::string wireName;
  MemberFlags flags = MemberFlags::None;
  std::function<void(const Root&, JsonWriter&)> write;
  std::function<void(Root&, const Json&)> read;
  std::function<void(Root&)> setDefault;
};

template <class Root>
struct ClassDescriptor {
  // The full type name ("VYK.Quillon.Network.ServerMessages.ErrorNetResponse").
  std::string typeName;
  // The base class's descriptor, or null at the root.
  const ClassDescriptor* base = nullptr;
  // The class's own members, in declaration order.
  std::vector<MemberDescriptor<Root>> members;
  // Makes an empty object of exactly this class (message classes; may be empty for records).
  std::function<std::shared_ptr<Root>()> factory;

  // The class name without its namespace.
  std::string_view SimpleName() const {
    const size_t dot = typeName.rfind('.');
    return dot == std::string::npos ? std::string_view(typeName) : std::string_view(typeName).substr(dot + 1);
  }
};

template <class T>
concept JsonRecord = requires {
  typename T::JsonRoot;
  { T::JsonDescriptor() } -> std::convertible_to<const ClassDescriptor<typename T::JsonRoot>&>;
};

// --- object walks -------------------------------------------------------------------------

template <class Root>
void WriteMembers(const ClassDescriptor<Root>& pClass, const Root& pObject, JsonWriter& pWriter) {
  for (const ClassDescriptor<Root>* c = &pClass; c != nullptr; c = c->base) {
    for (const MemberDescriptor<Root>& member : c->members) {
      pWriter.Key(member.wireName);
      if (pWriter.RedactSecrets() && HasFlag(member.flags, MemberFlags::Secret)) {
        pWriter.String("***");
      } else {
        member.write(pObject, pWriter);
      }
    }
  }
}

// pObject must be a JSON object.
inline const Json* FindMember(const Json& pObject, std::string_view pWireName) {
  auto exact = pObject.find(pWireName);
  if (exact != pObject.end()) return &*exact;
  for (auto it = pObject.begin(); it != pObject.end(); ++it) {
    if (EqualsIgnoreCase(it.key(), pWireName)) return &*it;
  }
  return nullptr;
}

template <class Root>
void ReadMembers(const ClassDescriptor<Root>& pClass, Root& pObject, const Json& pJson) {
  if (!pJson.is_object()) throw JsonContractError("Expected a JSON object, found " + DescribeJsonValue(pJson));
  for (const ClassDescriptor<Root>* c = &pClass; c != nullptr; c = c->base) {
    for (const MemberDescriptor<Root>& member : c->members) {
      if (const Json* value = FindMember(pJson, member.wireName)) {
        member.read(pObject, *value);
      } else {
        member.setDefault(pObject);
      }
    }
  }
}

// --- value kinds --------------------------------------------------------------------------

template <class T, class Enable = void>
struct JsonTraits;

template <>
struct JsonTraits<bool> {
  static void Write(bool pValue, JsonWriter& pWriter) { pWriter.Bool(pValue); }
  static void Read(const Json& pJson, bool& pValue) {
    if (!pJson.is_boolean()) throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a bool.");
    pValue = pJson.get<bool>();
  }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(T pValue, JsonWriter& pWriter) {
    if constexpr (std::is_signed_v<T>) {
      pWriter.Int(static_cast<int64_t>(pValue));
    } else {
      pWriter.UInt(static_cast<uint64_t>(pValue));
    }
  }
  static void Read(const Json& pJson, T& pValue) {
    if (pJson.is_number_unsigned()) {
      const auto v = pJson.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) OutOfRange(pJson);
      pValue = static_cast<T>(v);
    } else if (pJson.is_number_integer()) {
      const auto v = pJson.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
          OutOfRange(pJson);
        }
      } else {
        if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
          OutOfRange(pJson);
        }
      }
      pValue = static_cast<T>(v);
    } else if (pJson.is_number_float()) {
      const double v = pJson.get<double>();
      // Whole values only; the bounds are exact powers of two, so the comparisons are exact.
      // The range is checked before any cast: casting a double outside the target's range is
      // undefined.
      if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
            v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0) ||
          std::trunc(v) != v) {
        OutOfRange(pJson);
      }
      pValue = static_cast<T>(v);
    } else {
      throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as an integer.");
    }
  }
  [[noreturn]] static void OutOfRange(const Json& pJson) {
    throw JsonContractError("Value " + DescribeJsonValue(pJson) + " does not fit the integer member.");
  }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Write(T pValue, JsonWriter& pWriter) {
    if constexpr (std::is_same_v<T, float>) {
      pWriter.Float(pValue);
    } else {
      pWriter.Double(static_cast<double>(pValue));
    }
  }
  static void Read(const Json& pJson, T& pValue) {
    if (!pJson.is_number()) throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a number.");
    pValue = static_cast<T>(pJson.get<double>());
  }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static void Write(T pValue, JsonWriter& pWriter) { JsonTraits<U>::Write(static_cast<U>(pValue), pWriter); }
  static void Read(const Json& pJson, T& pValue) {
    U raw{};
    JsonTraits<U>::Read(pJson, raw);
    pValue = static_cast<T>(raw);
  }
};

template <>
struct JsonTraits<std::string> {
  static void Write(const std::string& pValue, JsonWriter& pWriter) { pWriter.String(pValue); }
  static void Read(const Json& pJson, std::string& pValue) {
    if (pJson.is_null()) {
      pValue.clear();
    } else if (pJson.is_string()) {
      pValue = pJson.get_ref<const std::string&>();
    } else {
      throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a text.");
    }
  }
};

template <>
struct JsonTraits<RelativeTime> {
  static void Write(RelativeTime pValue, JsonWriter& pWriter) { pWriter.Int(pValue.Milliseconds); }
  static void Read(const Json& pJson, RelativeTime& pValue) {
    if (pJson.is_number_integer() && !pJson.is_number_unsigned()) {
      pValue = RelativeTime(pJson.get<int64_t>());
    } else if (pJson.is_number_unsigned() &&
               pJson.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      pValue = RelativeTime(static_cast<int64_t>(pJson.get<uint64_t>()));
    } else {
      throw JsonContractError("Cannot convert " + DescribeJsonValue(pJson) + " value to Timestamp.");
    }
  }
};

template <>
struct JsonTraits<Json> {
  static void Write(const Json& pValue, JsonWriter& pWriter) { pWriter.RawValue(pValue.dump()); }
  static void Read(const Json& pJson, Json& pValue) { pValue = pJson; }
};

template <class T>
struct JsonTraits<std::vector<T>> {
  static void Write(const std::vector<T>& pValue, JsonWriter& pWriter) {
    pWriter.BeginArray();
    for (const T& element : pValue) JsonTraits<T>::Write(element, pWriter);
    pWriter.EndArray();
  }
  static void Read(const Json& pJson, std::vector<T>& pValue) {
    pValue.clear();
    if (pJson.is_null()) return;
    if (!pJson.is_array()) throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a list.");
    pValue.reserve(pJson.size());
    for (const Json& element : pJson) {
      T item{};
      JsonTraits<T>::Read(element, item);
      pValue.push_back(std::move(item));
    }
  }
};

template <class T>
struct JsonTraits<std::optional<T>> {
  static void Write(const std::optional<T>& pValue, JsonWriter& pWriter) {
    if (pValue) {
      JsonTraits<T>::Write(*pValue, pWriter);
    } else {
      pWriter.Null();
    }
  }
  static void Read(const Json& pJson, std::optional<T>& pValue) {
    if (pJson.is_null()) {
      pValue.reset();
      return;
    }
    T item{};
    JsonTraits<T>::Read(pJson, item);
    pValue = std::move(item);
  }
};

template <class T>
struct JsonTraits<std::map<std::string, T>> {
  static void Write(const std::map<std::string, T>& pValue, JsonWriter& pWriter) {
    pWriter.BeginObject();
    for (const auto& [key, value] : pValue) {
      pWriter.Key(key);
      JsonTraits<T>::Write(value, pWriter);
    }
    pWriter.EndObject();
  }
  static void Read(const Json& pJson, std::map<std::string, T>& pValue) {
    pValue.clear();
    if (pJson.is_null()) return;
    if (!pJson.is_object()) {
      throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a dictionary.");
    }
    for (auto it = pJson.begin(); it != pJson.end(); ++it) {
      T item{};
      JsonTraits<T>::Read(it.value(), item);
      pValue.insert_or_assign(it.key(), std::move(item));
    }
  }
};

// A record held by value: always an object.
template <JsonRecord T>
struct JsonTraits<T> {
  using Root = typename T::JsonRoot;
  static void Write(const T& pValue, JsonWriter& pWriter) {
    pWriter.BeginObject();
    WriteMembers<Root>(T::JsonDescriptor(), static_cast<const Root&>(pValue), pWriter);
    pWriter.EndObject();
  }
  static void Read(const Json& pJson, T& pValue) {
    ReadMembers<Root>(T::JsonDescriptor(), static_cast<Root&>(pValue), pJson);
  }
};

// A record held by reference: null or an object.
template <JsonRecord T>
struct JsonTraits<std::shared_ptr<T>> {
  static void Write(const std::shared_ptr<T>& pValue, JsonWriter& pWriter) {
    if (pValue) {
      JsonTraits<T>::Write(*pValue, pWriter);
    } else {
      pWriter.Null();
    }
  }
  static void Read(const Json& pJson, std::shared_ptr<T>& pValue) {
    if (pJson.is_null()) {
      pValue.reset();
      return;
    }
    auto item = std::make_shared<T>();
    JsonTraits<T>::Read(pJson, *item);
    pValue = std::move(item);
  }
};

// --- building descriptors -----------------------------------------------------------------

template <class M>
struct MemberOptions {
  // The declared wire name (before the first letter is lower-cased), if any.
  std::optional<std::string_view> wireName{};
  // The declared default, used when the JSON lacks the member.
  std::optional<M> defaultValue{};
  MemberFlags flags = MemberFlags::None;
};

// One member of class C, described for C's hierarchy root.
template <class C, class M>
MemberDescriptor<typename C::JsonRoot> JsonMember(std::string_view pName, M C::*pField,
                                                  MemberOptions<M> pOptions = {}) {
  using Root = typename C::JsonRoot;
  MemberDescriptor<Root> member;
  member.name = std::string(pName);
  member.wireName = WireNameOf(pOptions.wireName ? *pOptions.wireName : pName);
  member.flags = pOptions.flags;
  member.write = [pField](const Root& pObject, JsonWriter& pWriter) {
    JsonTraits<M>::Write(static_cast<const C&>(pObject).*pField, pWriter);
  };
  member.read = [pField](Root& pObject, const Json& pJson) {
    JsonTraits<M>::Read(pJson, static_cast<C&>(pObject).*pField);
  };
  member.setDefault = [pField, fallback = pOptions.defaultValue](Root& pObject) {
    static_cast<C&>(pObject).*pField = fallback ? *fallback : M{};
  };
  return member;
}

// The descriptor of class C; pBase is the base class's descriptor (null at the root).
template <class C>
ClassDescriptor<typename C::JsonRoot> MakeClassDescriptor(
    std::string_view pTypeName, const ClassDescriptor<typename C::JsonRoot>* pBase,
    std::vector<MemberDescriptor<typename C::JsonRoot>> pMembers) {
  using Root = typename C::JsonRoot;
  ClassDescriptor<Root> descriptor;
  descriptor.typeName = std::string(pTypeName);
  descriptor.base = pBase;
  descriptor.members = std::move(pMembers);
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
    descriptor.factory = [] { return std::shared_ptr<Root>(std::make_shared<C>()); };
  }
  return descriptor;
}

}  // namespace vyk::quillon::network
