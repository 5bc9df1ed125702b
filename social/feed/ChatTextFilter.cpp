#include "social/feed/ChatTextFilter.h"

#include <algorithm>

#include "core/BadWordFilter.h"
#include "core/TextMarkup.h"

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
  std::string out;
  out.reserve(pText.size());
  size_t i = 0;
  while (i < pText.size()) {
    const auto lead = static_cast<unsigned char>(pText[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= pText.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(pText[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      ++i;
      continue;
    }
    // Four-byte sequences are the characters beyond the basic plane; ED A0..ED BF are lone
    // surrogates.
    const bool surrogate = length == 3 && lead == 0xED && static_cast<unsigned char>(pText[i + 1]) >= 0xA0;
    if (length < 4 && !surrogate) out.append(pText.substr(i, length));
    i += length;
  }
  return out;
}

std::string ChatTextFilter::Sanitize(std::string_view pText) {
  return library::TextMarkup::EscapeLinks(RemoveEmojis(RemoveBBCode(library::BadWordFilter::ReplaceBadWords(pText))));
}

}  // namespace vyk::quillon::feed
