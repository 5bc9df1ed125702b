/*
 * Runs a text's UTF-16 units through HashBody and closes with HashEnd, whichever overload is
 * called.
 */
#include "data/StringUtil.h"

#include <algorithm>

#include "core/Utf16.h"

namespace vyk::quillon {

int32_t StringUtil::GetStringHash(std::string_view pString) {
  int32_t h = 0;
  library::ForEachUtf16UnitInline(pString, [&h](char16_t c) { h = HashBody(h, c); });
  return HashEnd(h);
}

int32_t StringUtil::GetStringHash(std::u16string_view pString) {
  int32_t h = 0;
  for (char16_t c : pString) h = HashBody(h, c);
  return HashEnd(h);
}

int32_t StringUtil::GetStringHash(std::u16string_view pString, int32_t pStart, int32_t pEnd) {
  const auto length = static_cast<int64_t>(pString.size());
  const int64_t start = std::clamp<int64_t>(pStart, 0, length);
  // The end is clamped against the clamped start, so the length below cannot be negative: with 5
  // units, the range 4 to 2 becomes 4 to 4, which hashes to 0.
  const int64_t end = std::clamp<int64_t>(pEnd, start, length);
  return GetStringHash(pString.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

}  // namespace vyk::quillon
