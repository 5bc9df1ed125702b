#pragma once
// StringExtensions: capitalising a word, and emptying and prefix-testing a
// string builder (a std::string reused across calls).
//
// Letters are changed and compared by the invariant (ASCII) rules; other
// characters, including every non-ASCII UTF-8 byte, are left as they are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyk::library {

struct StringExtensions {
  // First character upper-cased, the rest lower-cased; empty for an absent or empty value.
  static std::string Capitalize(const std::optional<std::string>& pValue);
  // Length 0, capacity kept.
  static void Clear(std::string& pBuilder) { pBuilder.clear(); }
  // Whether the builder holds the whole of pText from pStartIndex on; an empty text gives true.
  static bool StartsWith(const std::string& pBuilder, int32_t pStartIndex, std::string_view pText, bool pIgnoreCase);
  // Replaces every occurrence of pFrom (ordinal, left to right, never inside a replacement); an
  // empty pFrom changes nothing.
  static void ReplaceAll(std::string& pText, std::string_view pFrom, std::string_view pTo);
};

}  // namespace vyk::library
