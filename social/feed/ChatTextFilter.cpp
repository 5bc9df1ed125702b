#include "social/feed/ChatTextFilter.h"

#include <algorithm>

#include "core/BadWordFilter.h"
#include "core/TextMarkup.h"
#include "core/UnassignedCharacters.h"
#include "core/Utf16.h"

namespace vyk::quillon::feed {

std::string ChatTextFilter::RemoveBBCode(std::string_view pText) {
  if (pText.find("size") == std::string_view::npos) return std::string(pText);
  static constexpr std::string_view OPEN = "<size=";
  std::string out;
  size_t at = 0;
  while (at < pText.size()) {
    const size_t tag = pText.find(OPEN, at);
    if (tag == std::string_view::npos) break;
    size_t digits = tag + OPEN.size();
    size_t end = digits;
    while (end < pText.size() && pText[end] >= '0' && pText[end] <= '9') ++end;
    if (end == digits || end >= pText.size() || pText[end] != '>') {
      out.append(pText.substr(at, digits - at));
      at = digits;
      continue;
    }
    // Long digit runs are clamped without being parsed.
    long value = end - digits > 4 ? 80 : std::stol(std::string(pText.substr(digits, end - digits)));
    value = std::clamp(value, 30L, 80L);
    out.append(pText.substr(at, tag - at));
    out.append("<size=").append(std::to_string(value)).append(">");
    at = end + 1;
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
