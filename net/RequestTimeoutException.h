#pragma once
// RequestTimeoutException: the failure of a request made as a task that got no reply within
// the connection's maximum request life.

#include <stdexcept>
#include <string>

namespace vyk::quillon::network {

class RequestTimeoutException : public std::runtime_error {
 public:
  explicit RequestTimeoutException(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

}  // namespace vyk::quillon::network
