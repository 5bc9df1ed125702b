#pragma once
// UTF-16 views of the program's UTF-8 strings, for every result that depends on UTF-16 code
// units: lengths, unit indexes and substrings, unit-wise hashes and ordinal order.
//
// Guarantees:
//   - Every function accepts any byte string. Invalid UTF-8 (stray continuation bytes,
//     truncated or overlong sequences, surrogates, code points above U+10FFFF) is read as
//     U+FFFD, one replacement per maximal invalid sequence (as utfcpp's replace_invalid
//     does), so lengths, walks and comparisons agree with each other on such input.
//   - A supplementary character (above U+FFFF) is two units, a surrogate pair.
//   - Converting UTF-16 back to UTF-8 turns an unpaired surrogate into U+FFFD.
//   - CompareOrdinal orders by UTF-16 unit values (string.CompareOrdinal), which differs from
//     UTF-8 byte order: a supplementary character (units D800..DBFF first) sorts before
//     U+E000..U+FFFF here, after them in byte order.
//   - The case helpers change ASCII letters only; every other character is left as it is.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vyk::library {

// Number of UTF-16 code units of the text.
std::size_t Utf16Length(std::string_view utf8);

// Calls unit(u) for every UTF-16 code unit of the text, in order.
void ForEachUtf16Unit(std::string_view utf8, const std::function<void(char16_t)>& unit);

// The same walk without a type-erased callback, for hot loops.
template <class F>
void ForEachUtf16UnitInline(std::string_view utf8, F&& unit);

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);

// The substring of count units starting at unit start (string.Substring). Throws
// std::out_of_range when start or start + count is beyond the length. A cut through a
// surrogate pair leaves an unpaired surrogate, which becomes U+FFFD.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t count);
// The rest of the text from unit start.
std::string Utf16Substring(std::string_view utf8, std::size_t start);

// < 0, 0 or > 0 as a orders before, equal to or after b by UTF-16 unit values.
int CompareOrdinal(std::string_view a, std::string_view b);

// ASCII-only invariant case mapping.
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);

// Decodes one code point at text[pos], advancing pos; invalid sequences give U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

template <class F>
void ForEachUtf16UnitInline(std::string_view utf8, F&& unit) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {
      ++pos;
      unit(static_cast<char16_t>(c));
      continue;
    }
    char32_t cp = DecodeUtf8(utf8, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
      unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(cp));
    }
  }
}

}  // namespace vyk::library
