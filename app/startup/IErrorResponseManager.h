#pragma once
// IErrorResponseManager: the one place where server failure replies and local errors become
// what the player sees. See app/startup/ErrorResponseManager.h.

#include <cstdint>
#include <string>

#include "app/startup/ErrorResponse.h"
#include "core/Delegate.h"

namespace vyk::quillon {

class IErrorResponseManager {
 public:
  using Callback = library::Delegate<void(const ErrorResponse&)>;
  virtual ~IErrorResponseManager() = default;
  // Handles a local error as if the server had sent it.
  virtual void Throw(int32_t pErrorCode, const std::string& pErrorMessage) = 0;
  virtual void RegisterCallback(const Callback& pCallback) = 0;
  virtual void UnregisterCallback(const Callback& pCallback) = 0;
};

}  // namespace vyk::quillon
