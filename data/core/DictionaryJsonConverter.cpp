/*
 * Converts JSON, given as text or already parsed, into a value dictionary. The text path parses
 * first and then joins the object path, so both convert by the same rules.
 */
#include "data/core/DictionaryJsonConverter.h"

#include <stdexcept>

#include "core/BoundedJson.h"
#include "core/JsonObjectExtensions.h"

namespace vyk::quillon {

bool DictionaryJsonConverter::CanConvert(di::TypeId pType) {
  return pType == di::TypeId::Of<library::ValueDictionaryPtr>();
}

library::ValueDictionaryPtr DictionaryJsonConverter::ReadJson(const nlohmann::ordered_json& pObject) {
  return library::JsonObjectExtensions::ToDictionary(pObject);
}

library::ValueDictionaryPtr DictionaryJsonConverter::ReadJsonText(std::string_view pText) {
  return ReadJson(library::BoundedJson::Parse(pText));
}

// CanWrite answers false, so a caller that checks it first never gets here.
void DictionaryJsonConverter::WriteJson(const library::ValueDictionaryPtr&) {
  throw std::logic_error("DictionaryJsonConverter does not write JSON");
}

}  // namespace vyk::quillon
