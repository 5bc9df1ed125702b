#pragma once
// Checks of a converter's display dictionary: one expected key per case, with its stored kind
// and value, or its absence; and the keys in their order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "records/DisplayPackageData.h"

namespace vyk::quillon::testing {

struct KeyCase {
  std::string key;
  library::Value::Kind kind;
  library::Value value;  // null: any value
  bool present = true;
  bool contentsView = false;  // the value is a display package's contents view
};

// A key that holds a display package's contents (the read-only view of its texts).
inline KeyCase ContentsKey(std::string pKey) {
  return KeyCase{std::move(pKey), library::Value::Kind::Record, library::Value(), true, true};
}

// The text under pKey of a display package's contents view; none when pValue is no such
// view or the key is absent (an absent text reads as empty).
inline std::optional<std::string> ContentsText(const library::Value& pValue, const std::string& pKey) {
  const data::DisplayPackageTexts* texts = data::DisplayPackageData::TextsOf(pValue);
  if (texts == nullptr) return std::nullopt;
  auto found = texts->find(pKey);
  if (found == texts->end()) return std::nullopt;
  return found->second.value_or(std::string());
}

inline void ExpectKeys(const library::ValueDictionary& pEntry, const std::vector<KeyCase>& pCases,
                       const std::string& pWhat) {
  for (const KeyCase& c : pCases) {
    const library::Value* found = pEntry.TryGet(c.key);
    if (!c.present) {
      EXPECT_EQ(found, nullptr) << pWhat << ": " << c.key;
      continue;
    }
    ASSERT_NE(found, nullptr) << pWhat << ": " << c.key;
    EXPECT_EQ(found->GetKind(), c.kind) << pWhat << ": " << c.key;
    if (c.contentsView) {
      EXPECT_NE(data::DisplayPackageData::TextsOf(*found), nullptr) << pWhat << ": " << c.key << " is no contents view";
    }
    if (!c.value.IsNull()) {
      EXPECT_EQ(*found, c.value) << pWhat << ": " << c.key;
    }
  }
}

inline std::vector<std::string> KeysOf(const library::ValueDictionary& pEntry) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : pEntry) keys.push_back(key);
  return keys;
}

}  // namespace vyk::quillon::testing
