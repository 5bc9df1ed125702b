#pragma once
// The code a failed task's error carries: the server's code for a ServerErrorException, -2 for
// any other failure, 0 for none.

#include <cstdint>
#include <exception>

#include "net/ServerErrorException.h"

namespace vyk::quillon::maptest {

inline int32_t ServerErrorCodeOf(std::exception_ptr pError) {
  try {
    if (pError) std::rethrow_exception(pError);
  } catch (const ServerErrorException& error) {
    return error.ErrorId();
  } catch (...) {
    return -2;
  }
  return 0;
}

}  // namespace vyk::quillon::maptest
