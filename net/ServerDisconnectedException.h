#pragma once
// ServerDisconnectedException: the failure of a request that was cut off because the
// connection was closed before its reply arrived.

#include <stdexcept>
#include <string>

namespace vyk::quillon {

class ServerDisconnectedException : public std::runtime_error {
 public:
  static constexpr const char* DEFAULT_MESSAGE = "Server disconnected";

  ServerDisconnectedException() : std::runtime_error(DEFAULT_MESSAGE) {}
  explicit ServerDisconnectedException(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

}  // namespace vyk::quillon
