#pragma once
// DictionaryJsonConverter: reads a JSON object as a string-keyed dictionary of plain values
// (nested objects as dictionaries of the same kind, arrays as lists), the shape free-form
// records keep. Reading only: writing is not supported.
//
// Text is parsed with the bounded reader (BoundedJson): nesting deeper than its limit, or text
// that is no JSON object, is an error naming why; nothing is returned half-read.

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Value.h"
#include "platform/di/TypeId.h"

namespace vyk::quillon {

class DictionaryJsonConverter {
 public:
  // True only for the dictionary type itself (library::ValueDictionaryPtr).
  static bool CanConvert(di::TypeId pType);
  static constexpr bool CanRead() { return true; }
  static constexpr bool CanWrite() { return false; }

  // The object converted (JsonObjectExtensions::ToDictionary); throws JsonSettingsError when
  // it is no object.
  static library::ValueDictionaryPtr ReadJson(const nlohmann::ordered_json& pObject);
  // Parses the text, then reads it; throws nlohmann::json::exception for malformed or too deep
  // text.
  static library::ValueDictionaryPtr ReadJsonText(std::string_view pText);

  // Always throws std::logic_error: the converter does not write.
  [[noreturn]] static void WriteJson(const library::ValueDictionaryPtr& pValue);
};

}  // namespace vyk::quillon
