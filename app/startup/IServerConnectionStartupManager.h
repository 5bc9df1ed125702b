#pragma once
// IServerConnectionStartupManager and ILiveUpdateManager: the connect sequence as the loading
// feedback, the login and the features that leave the game for the account platform see it
// (the platform's application configuration, the count of connection attempts, a reconnect,
// the restart on a dropped connection), and the live asset update service (its state and
// bundle counts).
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "platform/engine/Routine.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::quillon {

class IServerConnectionStartupManager {
 public:
  virtual ~IServerConnectionStartupManager() = default;
  // The account platform's application configuration of the last fetch, or none.
  virtual const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const = 0;
  virtual int32_t ConnectionTryCount() const = 0;
  // Disposes the connection's transport and returns a new connect sequence for the caller to
  // run; the connection keeps its watchdog and its malformed-frame route for the next connect.
  virtual engine::Routine ReconnectToServer() = 0;
  // Off: a dropped connection does not restart the start-up (while the platform's own screens
  // are up).
  virtual void SetRestartOnDisconnect(bool pRestart) = 0;
};

enum class LiveUpdateState : int32_t { Preparing = 0, Caching = 1, Downloading = 2, Done = 3 };

class ILiveUpdateManager {
 public:
  virtual ~ILiveUpdateManager() = default;
  virtual LiveUpdateState InternalState() const = 0;
  virtual int32_t TotalBundlesToProcess() const = 0;
  virtual int32_t CurrentProcessedBundles() const = 0;
};

}  // namespace vyk::quillon
