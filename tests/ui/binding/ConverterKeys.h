#pragma once
// Checks of a converter's display dictionary: one expected key per case, with its stored kind
// and value, or its absence; and the keys in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Value.h"

namespace vyk::quillon::testing {

struct KeyCase {
  std::string key;
  library::Value::Kind kind;
  library::Value value;  // null: any value
  bool present = true;
};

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
