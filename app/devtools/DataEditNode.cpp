#include "app/devtools/DataEditNode.h"

#if defined(VYK_DEBUG)

#include <cxxabi.h>

#include <cstdlib>

namespace vyk::quillon::type_display_detail {

std::string ShortName(std::string_view pFullName, char pSeparator) {
  const size_t at = pFullName.rfind(pSeparator);
  return std::string(at == std::string_view::npos ? pFullName : pFullName.substr(at + 1));
}

std::string Demangled(const char* pMangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(pMangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && readable != nullptr) ? readable : pMangled;
  std::free(readable);
  return out;
}

}  // namespace vyk::quillon::type_display_detail

#endif  // VYK_DEBUG
