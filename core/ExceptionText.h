#pragma once
// ExceptionText: the message of a stored failure, for log lines: what() of a std::exception,
// pUnknown for anything else or for no failure at all.

#include <exception>
#include <string>
#include <string_view>

namespace vyk::library {

inline std::string ExceptionText(const std::exception_ptr& pFailure, std::string_view pUnknown = "unknown failure") {
  try {
    if (pFailure) std::rethrow_exception(pFailure);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
  }
  return std::string(pUnknown);
}

}  // namespace vyk::library
