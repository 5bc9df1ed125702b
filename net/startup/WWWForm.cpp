/*
 * Builds a form body by escaping names and values byte by byte and joining them with separators
 * that stay unescaped.
 */
#include "net/startup/WWWForm.h"

namespace vyk::library {

namespace {

void AppendEncoded(std::string& pOut, const std::string& pText) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  for (const char c : pText) {
    // Where char is signed, a byte above 0x7F would be negative and the shift below would give a
    // bad index. The UTF-8 bytes C3 A9 become "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                            byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      pOut += c;
    } else {
      pOut += '%';
      pOut += HEX[byte >> 4];
      pOut += HEX[byte & 0x0F];
    }
  }
}

}  // namespace

std::string WWWForm::Escape(const std::string& pText) {
  std::string out;
  AppendEncoded(out, pText);
  return out;
}

std::string WWWForm::EncodedBody() const {
  std::string body;
  for (const auto& [name, value] : fields) {
    // The '=' makes the body non-empty after the first field even if its name and value are empty:
    // two such fields give "=&=".
    if (!body.empty()) body += '&';
    AppendEncoded(body, name);
    body += '=';
    AppendEncoded(body, value);
  }
  return body;
}

}  // namespace vyk::library
