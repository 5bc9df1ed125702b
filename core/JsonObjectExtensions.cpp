/*
 * Converts parsed JSON by mutual recursion: ToValue picks a case by the element's kind and hands
 * containers to ToDictionary or ToArray, which call ToValue for each member. The recursion goes as
 * deep as the JSON is nested.
 */
#include "core/JsonObjectExtensions.h"

#include "core/JsonSettings.h"

namespace vyk::library {

Value JsonObjectExtensions::ToValue(const nlohmann::ordered_json& pJson) {
  using Kind = nlohmann::ordered_json::value_t;
  switch (pJson.type()) {
    case Kind::object:
      return Value(ToDictionary(pJson));
    case Kind::array:
      return Value(ToArray(pJson));
    case Kind::boolean:
      return Value(pJson.get<bool>());
    case Kind::number_integer:
      return Value(pJson.get<int64_t>());
    case Kind::number_unsigned: {
      const uint64_t v = pJson.get<uint64_t>();
      // The parser stores non-negative integers as unsigned, so a plain 5 arrives here and becomes
      // int64 5. Above INT64_MAX the value turns into a double and may lose digits:
      // 18446744073709551615 becomes 18446744073709551616.
      if (v <= static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<int64_t>(v));
      return Value(static_cast<double>(v));
    }
    case Kind::number_float:
      return Value(pJson.get<double>());
    case Kind::string:
      return Value(pJson.get<std::string>());
    // Null lands here and gives an empty Value, as do the library's binary and discarded kinds.
    default:
      return Value();
  }
}

ValueDictionaryPtr JsonObjectExtensions::ToDictionary(const nlohmann::ordered_json& pObject) {
  if (!pObject.is_object()) throw JsonSettingsError("ToDictionary needs a JSON object.");
  auto dictionary = std::make_shared<ValueDictionary>();
  for (auto it = pObject.begin(); it != pObject.end(); ++it) (*dictionary)[it.key()] = ToValue(it.value());
  return dictionary;
}

ValueListPtr JsonObjectExtensions::ToArray(const nlohmann::ordered_json& pArray) {
  if (!pArray.is_array()) throw JsonSettingsError("ToArray needs a JSON array.");
  auto list = std::make_shared<ValueList>();
  list->reserve(pArray.size());
  for (const auto& element : pArray) list->push_back(ToValue(element));
  return list;
}

}  // namespace vyk::library
