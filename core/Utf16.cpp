#include "core/Utf16.h"

#include <algorithm>
#include <stdexcept>

#include <utf8cpp/utf8.h>

namespace vyk::library {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  // Delegates the validity rules (overlong forms, surrogates, range) to utfcpp; an invalid
  // sequence is replaced by one U+FFFD and skipped as utfcpp's replace_invalid skips it:
  // the lead byte and the continuation bytes that follow it.
  const char* begin = text.data() + pos;
  const char* end = text.data() + std::min(text.size(), pos + 4);
  if (utf8::find_invalid(begin, end) != begin) {
    const char* it = begin;
    uint32_t cp = utf8::unchecked::next(it);
    pos += static_cast<std::size_t>(it - begin);
    return static_cast<char32_t>(cp);
  }
  ++pos;
  while (pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos]))) ++pos;
  return kReplacement;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  ForEachUtf16UnitInline(utf8, [&](char16_t) { ++n; });
  return n;
}

void ForEachUtf16Unit(std::string_view utf8, const std::function<void(char16_t)>& unit) {
  ForEachUtf16UnitInline(utf8, unit);
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  ForEachUtf16UnitInline(utf8, [&](char16_t u) { out.push_back(u); });
  return out;
}

std::string FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  auto put = [&](char32_t cp) { utf8::append(static_cast<uint32_t>(cp), std::back_inserter(out)); };
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char16_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
        put(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
        ++i;
      } else {
        put(kReplacement);
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      put(kReplacement);
    } else {
      put(u);
    }
  }
  return out;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t count) {
  std::u16string units = ToUtf16(utf8);
  if (start > units.size() || count > units.size() - start) {
    throw std::out_of_range("Utf16Substring: index and length must refer to a location within the string");
  }
  return FromUtf16(std::u16string_view(units).substr(start, count));
}

std::string Utf16Substring(std::string_view utf8, std::size_t start) {
  std::u16string units = ToUtf16(utf8);
  if (start > units.size()) {
    throw std::out_of_range("Utf16Substring: start index is beyond the length of the string");
  }
  return FromUtf16(std::u16string_view(units).substr(start));
}

namespace {
// Reads UTF-16 units one at a time out of UTF-8.
class UnitCursor {
 public:
  explicit UnitCursor(std::string_view text) : text_(text) {}
  bool Next(char16_t& unit) {
    if (pending_ != 0) {
      unit = pending_;
      pending_ = 0;
      return true;
    }
    if (pos_ >= text_.size()) return false;
    char32_t cp = DecodeUtf8(text_, pos_);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit = static_cast<char16_t>(0xD800 + (cp >> 10));
      pending_ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      unit = static_cast<char16_t>(cp);
    }
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  char16_t pending_ = 0;
};
}  // namespace

int CompareOrdinal(std::string_view a, std::string_view b) {
  // Identical prefixes compare equal in either encoding; start at the first differing
  // character boundary to keep the common case cheap.
  std::size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  auto continuation_at = [](std::string_view s, std::size_t i) {
    return i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]));
  };
  // Every byte that is not a continuation byte starts a decoded sequence, so decoding from
  // such a byte inside the shared prefix gives the same units as decoding from the start.
  while (common > 0 && (continuation_at(a, common) || continuation_at(b, common))) --common;
  UnitCursor ca(a.substr(common));
  UnitCursor cb(b.substr(common));
  while (true) {
    char16_t ua = 0;
    char16_t ub = 0;
    bool ha = ca.Next(ua);
    bool hb = cb.Next(ub);
    if (!ha || !hb) return ha ? 1 : (hb ? -1 : 0);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
}

std::string ToUpperInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace vyk::library
