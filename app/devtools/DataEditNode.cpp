/*
 * Holds the non-template helpers of the type display names, so that the header's templates need
 * not include the demangler.
 */
#include "app/devtools/DataEditNode.h"

#if defined(VYK_DEBUG)

#include <cstdlib>

#include "log/Demangle.h"

namespace vyk::quillon::type_display_detail {

// With ':' as separator "a::B" gives "B"; a name without the separator comes back whole.
std::string ShortName(std::string_view pFullName, char pSeparator) {
  const size_t at = pFullName.rfind(pSeparator);
  return std::string(at == std::string_view::npos ? pFullName : pFullName.substr(at + 1));
}

std::string Demangled(const char* pMangled) { return Demangle(pMangled); }

}  // namespace vyk::quillon::type_display_detail

#endif  // VYK_DEBUG
