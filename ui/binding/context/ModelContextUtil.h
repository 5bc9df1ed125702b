#pragma once
// ModelContextUtil: the model context's "/" path walk over a dictionary that belongs to no
// context, and the walk itself, shared with the contexts (which pass their own scratch).
//
// The walk splits the key at every '/' (empty segments kept). A segment the current
// dictionary lacks is joined with the next one ("a" + "/" + "b") while segments remain, so a
// key that itself holds '/' is found when the shorter key is absent. An object dictionary
// found on the way becomes the current one; a text dictionary is entered through an object
// copy of it; any other value leaves the current dictionary as it was. The last value found
// goes through the caller's sink (a conversion). Nothing throws.
//
//   ValueDictionary menu = ...;   // {"Display": {"icon": "sword"}}
//   std::string icon;
//   ModelContextUtil::SearchDictionaryWithPath("Display/icon", icon, &menu);  // true, "sword"
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "ui/binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class ModelContextUtil {
 public:
  // The scratch one walk needs; a context keeps one so that its walks allocate nothing.
  struct PathScratch {
    std::vector<std::string>& segments;
    std::string& segment;
    library::ValueDictionary& textCopy;
  };

  // Splits at every '/' into the first parts of pParts (empty parts kept), reusing the
  // strings it holds (it never shrinks); the number of parts.
  static size_t SplitPath(std::string_view pKey, std::vector<std::string>& pParts);

  // The path walk of pKey from pData; see the top of this file.
  static bool WalkPath(std::string_view pKey, const ValueSink& pSink, const library::ValueDictionary& pData,
                       const PathScratch& pScratch);

  // The walk with scratch of its own; no dictionary answers false (T's default in pReturn).
  template <class T>
  static bool SearchDictionaryWithPath(std::string_view pKey, T& pReturn, const library::ValueDictionary* pBlackboard) {
    pReturn = T{};
    if (pBlackboard == nullptr) return false;
    return SearchDictionaryWithPathInto(pKey, ValueSink::For(pReturn), *pBlackboard);
  }
  static bool SearchDictionaryWithPathInto(std::string_view pKey, const ValueSink& pSink,
                                           const library::ValueDictionary& pBlackboard);
};

}  // namespace vyk::quillon
