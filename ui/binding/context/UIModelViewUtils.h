#pragma once
// UIModelViewUtils: converters from game objects to the display dictionaries list items and
// panels put into their model contexts ("Context" the object, "Display" its presentation data),
// and small dictionary helpers.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/Value.h"
#include "data/Obtainable.h"

namespace vyk::quillon {

class DisplayPackageGameData;

struct UIModelViewUtils {
  // The obtainable's members, "Display" (the package of its type and subtype, converted) and
  // "Context" (the record). Without game data, no "Display".
  static library::ValueDictionaryPtr ToModelViewContent(const std::shared_ptr<data::Obtainable>& pObtainable,
                                                        const DisplayPackageGameData* pPackages);
  // One entry per state: pStateKey + "/" + state -> state. The states must be distinct.
  static library::ValueDictionaryPtr ToAvailbleStatesContent(const std::string& pStateKey,
                                                             const std::vector<std::string>& pStates);
  // The value at a "/" path inside nested dictionaries (text dictionaries are read as their
  // entries); null when a part is missing or cannot be descended into.
  static library::Value GetValueFromContextWithNestedKey(const std::string& pKey, const library::ValueDictionary& pDictionary);
  // Copies every entry of pOther into pSource, replacing existing keys.
  static void Add(library::ValueDictionary& pSource, const library::ValueDictionary& pOther);

  // For each dictionary, its "Context" when that is an Obtainable; others are skipped.
  static std::vector<std::shared_ptr<data::Obtainable>> ExtractObtainablesFromDisplayableList(
      const library::ValueList& pList);
  // One dictionary per combat category in order: "Display" (the package of the category's
  // name, converted), "CategoryRatio" (64-bit), "SliderValue" (the square root as a 32-bit float).
  static library::ValueListPtr ToCategoryRatioList(const library::OrderedMap<std::string, double>& pRatios,
                                                   const DisplayPackageGameData* pPackages);
};

}  // namespace vyk::quillon
