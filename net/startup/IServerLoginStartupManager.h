#pragma once
// IServerLoginStartupManager: the login step of the start-up as other services see it: the
// authentication reply it kept (read by the version and maintenance check) and the log-out
// used by account switching. See net/startup/ServerLoginStartupManager.h.
//
// Main thread only.

#include <memory>

#include "net/BaseMessage.h"

namespace vyk::quillon::initialization {

class IServerLoginStartupManager {
 public:
  virtual ~IServerLoginStartupManager() = default;
  // The authentication reply of the last login step (AuthNetResponse or
  // MaintenanceNetResponse), or null.
  virtual const std::shared_ptr<network::servermessages::BaseResponseMessage>& LoginResponse() const = 0;
  virtual void LogoutUser() = 0;
};

}  // namespace vyk::quillon::initialization
