/*
 * Both escapes copy the text byte by byte and add a word joiner behind a "<", differing only in
 * which "<" they pick.
 */
#include "core/TextMarkup.h"

#include <cctype>

namespace vyk::library {

namespace {
// pPrefix must be lower case, as only the text is folded; pAt must not exceed pText.size(), or the
// unsigned subtraction wraps.
bool StartsWithCaseless(std::string_view pText, size_t pAt, std::string_view pPrefix) {
  if (pText.size() - pAt < pPrefix.size()) return false;
  for (size_t i = 0; i < pPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(pText[pAt + i])) != pPrefix[i]) return false;
  }
  return true;
}
}  // namespace

std::string TextMarkup::EscapeLinks(std::string_view pText) {
  std::string out;
  out.reserve(pText.size());
  for (size_t i = 0; i < pText.size(); ++i) {
    out.push_back(pText[i]);
    if (pText[i] == '<' && (StartsWithCaseless(pText, i + 1, "hyperlink:") || StartsWithCaseless(pText, i + 1, "/hyperlink>"))) {
      out.append(WORD_JOINER);
    }
  }
  return out;
}

std::string TextMarkup::EscapeTags(std::string_view pText) {
  std::string out;
  out.reserve(pText.size());
  for (size_t i = 0; i < pText.size(); ++i) {
    out.push_back(pText[i]);
    // A "<" that ends the text gets a joiner too, because substr at size() yields an empty view.
    if (pText[i] == '<' && pText.substr(i + 1, WORD_JOINER.size()) != WORD_JOINER) out.append(WORD_JOINER);
  }
  return out;
}

}  // namespace vyk::library
