#pragma once
// ModelContextUtil: the model context's "/" path walk over a dictionary that belongs to no
// context, and the walk itself, shared with the contexts. The walk allocates nothing.
//
// The walk splits the key at every '/' (empty segments kept). A segment the current
// dictionary lacks is joined with the next one ("a" + "/" + "b") while segments remain, so a
// key that itself holds '/' is found when the shorter key is absent. An object dictionary
// found on the way becomes the current one; a text dictionary (a string dictionary or a
// display package's contents view) becomes the current one too and is read in place, its
// texts handed on as strings (an absent text as an empty one); any other value leaves the
// current dictionary as it was. The last value found goes through the caller's sink (a
// conversion). Nothing throws.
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
#include "records/DisplayPackageData.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

// The texts of a text dictionary value, read in place: a string dictionary, or the contents
// view of a display package (whose absent texts read as empty). Empty (false) for any other
// value. It refers to the value's dictionary: keep the value alive while it is used.
class TextEntries {
 public:
  static TextEntries Of(const library::Value& pValue) {
    TextEntries entries;
    if (const auto& strings = pValue.AsStringDictionary()) {
      entries.strings = strings.get();
    } else {
      entries.texts = data::DisplayPackageData::TextsOf(pValue);
    }
    return entries;
  }

  explicit operator bool() const noexcept { return strings != nullptr || texts != nullptr; }

  // The text under pKey, null when the key is absent.
  const std::string* Find(std::string_view pKey) const {
    if (strings != nullptr) {
      auto found = strings->find(pKey);
      return found == strings->end() ? nullptr : &found->second;
    }
    if (texts != nullptr) {
      auto found = texts->find(pKey);
      if (found == texts->end()) return nullptr;
      return found->second ? &*found->second : &EmptyText();
    }
    return nullptr;
  }

  size_t size() const noexcept { return strings ? strings->size() : texts ? texts->size() : 0; }

  // pVisit(key, text) for every entry in order.
  template <class F>
  void ForEach(F&& pVisit) const {
    if (strings != nullptr) {
      for (const auto& [key, text] : *strings) pVisit(key, text);
    } else if (texts != nullptr) {
      for (const auto& [key, text] : *texts) pVisit(key, text ? *text : EmptyText());
    }
  }

 private:
  static const std::string& EmptyText() {
    static const std::string empty;
    return empty;
  }

  const library::StringDictionary* strings = nullptr;
  const data::DisplayPackageTexts* texts = nullptr;
};

class ModelContextUtil {
 public:
  // Splits at every '/' into the first parts of pParts (empty parts kept), reusing the
  // strings it holds (it never shrinks); the number of parts.
  static size_t SplitPath(std::string_view pKey, std::vector<std::string>& pParts);

  // The path walk of pKey from pData; see the top of this file.
  static bool WalkPath(std::string_view pKey, const ValueSink& pSink, const library::ValueDictionary& pData);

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
