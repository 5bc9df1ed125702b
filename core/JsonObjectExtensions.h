#pragma once
// JsonObjectExtensions: parsed JSON objects and arrays turned into the program's plain
// dictionaries and lists (core/Value.h), recursively, so that no parsed JSON container is left
// anywhere in the result. Integers become 64-bit values, other numbers doubles; null,
// booleans and strings stay as they are. Member order is kept.
//
// Stateless; any thread.

#include <nlohmann/json.hpp>

#include "core/Value.h"

namespace vyk::library {

struct JsonObjectExtensions {
  // Throws JsonSettingsError when pObject is not an object.
  static ValueDictionaryPtr ToDictionary(const nlohmann::ordered_json& pObject);
  // Throws JsonSettingsError when pArray is not an array.
  static ValueListPtr ToArray(const nlohmann::ordered_json& pArray);
  // Any parsed JSON value as a Value.
  static Value ToValue(const nlohmann::ordered_json& pJson);
};

}  // namespace vyk::library
