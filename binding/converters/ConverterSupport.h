#pragma once
// The small pieces every game-object converter writes its display dictionaries with.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/TextMarkup.h"
#include "core/Value.h"
#include "records/DisplayPackageData.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::converter_support {

// A new display dictionary with room for a converter's keys.
inline library::ValueDictionaryPtr NewDictionary() {
  auto made = std::make_shared<library::ValueDictionary>();
  made->reserve(16);
  return made;
}

inline void Put(library::ValueDictionary& pTarget, std::string_view pKey, library::Value pValue) {
  pTarget.insert_or_assign(std::string(pKey), std::move(pValue));
}

// A text a player wrote (a name, a tag, an alliance's name): written literal with its tags escaped
// (library::TextMarkup::EscapeTags), so no view looks it up as a text id or runs mark-up or a link
// from it, wherever the dictionary is shown; it reads as the player wrote it.
inline void PutText(library::ValueDictionary& pTarget, std::string_view pKey, std::string_view pText) {
  pTarget.insert_or_assign(std::string(pKey), library::Value::Literal(library::TextMarkup::EscapeTags(pText)));
}

// A package's contents (the read-only view that shares its texts).
inline library::Value Contents(const data::DisplayPackageData& pPackage) {
  return UIModelContextBase::RawContents(pPackage);
}

inline const data::DisplayPackageData& NoPackage() {
  static const data::DisplayPackageData empty;
  return empty;
}

}  // namespace vyk::quillon::converter_support
