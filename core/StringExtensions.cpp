/*
 * Builds and compares text by plain ASCII rules that do not depend on the locale. ToLower and
 * ToUpper pass bytes outside A-Z and a-z through, so the bytes of a UTF-8 sequence stay intact.
 */
#include "core/StringExtensions.h"

namespace vyk::library {

namespace {
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string StringExtensions::Capitalize(const std::optional<std::string>& pValue) {
  if (!pValue || pValue->empty()) return {};
  std::string out = *pValue;
  out[0] = ToUpper(out[0]);
  for (size_t i = 1; i < out.size(); ++i) out[i] = ToLower(out[i]);
  return out;
}

void StringExtensions::ReplaceAll(std::string& pText, std::string_view pFrom, std::string_view pTo) {
  // An empty pattern matches at any position, so without this return the loop below would never
  // end.
  if (pFrom.empty()) return;
  for (size_t at = pText.find(pFrom); at != std::string::npos; at = pText.find(pFrom, at + pTo.size())) {
    pText.replace(at, pFrom.size(), pTo);
  }
}

bool StringExtensions::StartsWith(const std::string& pBuilder, int32_t pStartIndex, std::string_view pText,
                                  bool pIgnoreCase) {
  if (pText.empty()) return true;
  if (pStartIndex < 0) return false;
  const size_t start = static_cast<size_t>(pStartIndex);
  // The start is checked first, because the unsigned subtraction would wrap if it were past the
  // end.
  if (start > pBuilder.size() || pBuilder.size() - start < pText.size()) return false;
  for (size_t i = 0; i < pText.size(); ++i) {
    char a = pBuilder[start + i];
    char b = pText[i];
    if (pIgnoreCase) {
      a = ToLower(a);
      b = ToLower(b);
    }
    if (a != b) return false;
  }
  return true;
}

}  // namespace vyk::library
