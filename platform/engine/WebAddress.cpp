/*
 * Takes web addresses apart by hand to tell which scheme they carry, which host they name and
 * whether that host is this machine. Host and IsLoopback both go through IsHttp first, which
 * guarantees the "//" they search for, then cut the authority at the first '/', '?' or '#'. An
 * address that fails a check gives false or an empty host, never an exception. No state is kept
 * between calls.
 */
#include "platform/engine/WebAddress.h"

namespace vyk::engine {

namespace {

// Folds only the ASCII letters A to Z, so the result does not depend on the locale and every other
// byte passes unchanged.
char Lower(char pCharacter) {
  return pCharacter >= 'A' && pCharacter <= 'Z' ? static_cast<char>(pCharacter - 'A' + 'a') : pCharacter;
}

// Only pText is folded: pLowerCase must already be lower case, since a capital in it could never
// match.
bool EqualsCaseless(std::string_view pText, std::string_view pLowerCase) {
  if (pText.size() != pLowerCase.size()) return false;
  for (size_t i = 0; i < pText.size(); ++i) {
    if (Lower(pText[i]) != pLowerCase[i]) return false;
  }
  return true;
}

bool IsDigits(std::string_view pText) {
  if (pText.empty()) return false;
  for (char c : pText) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Four decimal numbers 0..255 without leading zeros (which some readers take for octal), the
// first 127.
bool IsLoopbackIPv4(std::string_view pHost) {
  int parts = 0;
  bool firstIs127 = false;
  while (true) {
    const size_t dot = pHost.find('.');
    const std::string_view part = pHost.substr(0, dot);
    // The length is checked before the conversion, so value never exceeds 999. An empty part, as
    // in "127..1" or after a trailing dot, fails IsDigits.
    if (!IsDigits(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
    int value = 0;
    for (char c : part) value = value * 10 + (c - '0');
    if (value > 255) return false;
    if (parts == 0) firstIs127 = value == 127;
    ++parts;
    if (dot == std::string_view::npos) break;
    pHost.remove_prefix(dot + 1);
  }
  // The count refuses short forms: "127.1" has two valid parts and still is not loopback.
  return parts == 4 && firstIs127;
}

}  // namespace

bool WebAddress::HasScheme(std::string_view pAddress, std::string_view pScheme) {
  return pAddress.size() > pScheme.size() && pAddress[pScheme.size()] == ':' &&
         EqualsCaseless(pAddress.substr(0, pScheme.size()), pScheme);
}

// HasScheme has proved the address longer than the scheme, so offset 5, just past "http:", lies
// within it or at its end and substr cannot throw.
bool WebAddress::IsHttp(std::string_view pAddress) {
  return (HasScheme(pAddress, "http") && HasSlashes(pAddress, 5)) || IsHttps(pAddress);
}

std::string WebAddress::Host(std::string_view pAddress) {
  if (!IsHttp(pAddress)) return {};
  std::string_view rest = pAddress.substr(pAddress.find("//") + 2);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // User information, or a backslash some readers take for a slash: no host we would trust.
  if (authority.find_first_of("@\\") != std::string_view::npos) return {};
  std::string_view host = authority;
  if (host.starts_with("[")) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return {};
    // For "[::1]:80" the bracket closes at 4, so three characters from 1 give "::1".
    host = host.substr(1, close - 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  std::string lower;
  lower.reserve(host.size());
  for (char c : host) lower.push_back(Lower(c));
  return lower;
}

bool WebAddress::IsLoopback(std::string_view pAddress) {
  if (!IsHttp(pAddress)) return false;
  std::string_view rest = pAddress.substr(pAddress.find("//") + 2);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // A backslash needs no test of its own here: it would land in the host or the port, and both are
  // matched strictly below.
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with("[")) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    port = host.substr(close + 1);
    host = host.substr(1, close - 1);
    if (host != "::1") return false;
  } else {
    const size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    if (!EqualsCaseless(host, "localhost") && !IsLoopbackIPv4(host)) return false;
  }
  // The port still carries its colon, so the limit of 6 means five digits. A lone ":" is refused
  // because IsDigits fails on empty text, and so is other text after the closing bracket.
  if (!port.empty()) {
    if (port[0] != ':' || port.size() > 6 || !IsDigits(port.substr(1))) return false;
  }
  return true;
}

}  // namespace vyk::engine
