/*
 * Gives a readable spelling of a mangled name through the C++ ABI's demangler, falling back to the
 * name as passed in.
 */
#include "log/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vyk {

std::string Demangle(const char* pMangled) {
  if (pMangled == nullptr) return {};
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(pMangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(pMangled);
}

}  // namespace vyk
