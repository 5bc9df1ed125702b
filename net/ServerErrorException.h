#pragma once
// ServerErrorException: a failure that carries a server error code. Raised by the reply checks
// for an error reply (the reply's code) or for a reply of an unexpected class (-1), and by
// the login for unexpected login replies (-2). Tasks carry it as a std::exception_ptr.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vyk::quillon {

class ServerErrorException : public std::runtime_error {
 public:
  // The platform's default exception text, used when no message is given.
  static constexpr const char* DEFAULT_MESSAGE = "Exception of type 'VYK.Quillon.ServerErrorException' was thrown.";

  ServerErrorException(int32_t pErrorId, const std::string& pMessage)
      : std::runtime_error(pMessage), errorId(pErrorId) {}
  explicit ServerErrorException(int32_t pErrorId) : ServerErrorException(pErrorId, DEFAULT_MESSAGE) {}

  int32_t ErrorId() const { return errorId; }
  void SetErrorId(int32_t pErrorId) { errorId = pErrorId; }

 private:
  int32_t errorId;
};

}  // namespace vyk::quillon
