#include "social/feed/ChatTextFilter.h"

#include <algorithm>
#include <cstdint>

#include "core/BadWordFilter.h"
#include "core/TextMarkup.h"
#include "core/UnassignedCharacters.h"
#include "core/Utf16.h"

namespace vyk::quillon::feed {

namespace {

bool IsBlank(char pChar) { return pChar == ' ' || (pChar >= '\t' && pChar <= '\r'); }

// A size tag's number as the platform's integer parse reads it: blanks around, an optional sign,
// decimal digits, within 32 bits; anything else reads as 0.
int64_t ParseSize(std::string_view pText) {
  size_t at = 0;
  size_t end = pText.size();
  while (at < end && IsBlank(pText[at])) ++at;
  while (end > at && IsBlank(pText[end - 1])) --end;
  bool negative = false;
  if (at < end && (pText[at] == '+' || pText[at] == '-')) negative = pText[at++] == '-';
  if (at == end) return 0;
  int64_t value = 0;
  for (; at < end; ++at) {
    if (pText[at] < '0' || pText[at] > '9') return 0;
    value = value * 10 + (pText[at] - '0');
    if (value > int64_t{INT32_MAX} + 1) return 0;
  }
  if (negative) value = -value;
  return value < INT32_MIN || value > INT32_MAX ? 0 : value;
}

}  // namespace

std::string ChatTextFilter::RemoveBBCode(std::string_view pText) {
  if (pText.find("size") == std::string_view::npos) return std::string(pText);
  static constexpr std::string_view OPEN = "<size";
  std::string out;
  size_t at = 0;
  while (at < pText.size()) {
    const size_t tag = pText.find(OPEN, at);
    if (tag == std::string_view::npos) break;
    const size_t after = tag + OPEN.size();
    // "<size>", or "<size=" and the shortest text up to the next ">" on the same line.
    size_t close = std::string_view::npos;
    if (after < pText.size() && pText[after] == '>') {
      close = after;
    } else if (after < pText.size() && pText[after] == '=') {
      const size_t found = pText.find_first_of(">\n", after + 1);
      if (found != std::string_view::npos && pText[found] == '>') close = found;
    }
    if (close == std::string_view::npos) {
      out.append(pText.substr(at, after - at));
      at = after;
      continue;
    }
    const int64_t value = close == after ? 0 : ParseSize(pText.substr(after + 1, close - after - 1));
    out.append(pText.substr(at, tag - at));
    out.append("<size=").append(std::to_string(std::clamp<int64_t>(value, 30, 80))).append(">");
    at = close + 1;
  }
  out.append(pText.substr(std::min(at, pText.size())));
  return out;
}

std::string ChatTextFilter::RemoveEmojis(std::string_view pText) {
  static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(pText.size());
  size_t pos = 0;
  while (pos < pText.size()) {
    const size_t at = pos;
    // ED A0..BF xx: a surrogate on its own, as a UTF-16 text carries a lone one.
    if (static_cast<unsigned char>(pText[at]) == 0xED && at + 2 < pText.size() &&
        static_cast<unsigned char>(pText[at + 1]) >= 0xA0 && static_cast<unsigned char>(pText[at + 1]) <= 0xBF &&
        (static_cast<unsigned char>(pText[at + 2]) & 0xC0) == 0x80) {
      pos += 3;
      continue;
    }
    const char32_t codePoint = library::DecodeUtf8(pText, pos);
    // Above U+FFFF a character is a surrogate pair in UTF-16.
    if (codePoint > 0xFFFF || library::IsUnassignedInBasicPlane(codePoint)) continue;
    // Bytes that are not UTF-8 read as U+FFFD, as every UTF-16 view of this program reads them.
    if (codePoint == 0xFFFD) {
      out.append(REPLACEMENT);
    } else {
      out.append(pText.substr(at, pos - at));
    }
  }
  return out;
}

namespace {

// A size tag as RemoveBBCode leaves it, or its end; pText starts after the "<".
bool IsSizeTag(std::string_view pText) {
  if (pText.starts_with("/size>")) return true;
  if (!pText.starts_with("size=")) return false;
  size_t end = 5;
  while (end < pText.size() && pText[end] >= '0' && pText[end] <= '9') ++end;
  return end > 5 && end < pText.size() && pText[end] == '>';
}

}  // namespace

std::string ChatTextFilter::CleanReceived(std::string_view pText) {
  using library::TextMarkup;
  const std::string sized = RemoveBBCode(pText);
  const std::string_view text = sized;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] != '<') continue;
    const std::string_view rest = text.substr(i + 1);
    if (!rest.starts_with(TextMarkup::WORD_JOINER) && !IsSizeTag(rest)) out.append(TextMarkup::WORD_JOINER);
  }
  return out;
}

std::string ChatTextFilter::Sanitize(std::string_view pText) {
  return library::TextMarkup::EscapeLinks(RemoveEmojis(RemoveBBCode(library::BadWordFilter::ReplaceBadWords(pText))));
}

}  // namespace vyk::quillon::feed
