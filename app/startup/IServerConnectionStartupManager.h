#pragma once
// IServerConnectionStartupManager and ILiveUpdateManager: the least the loading feedback
// reads of the connect sequence (its count of connection attempts) and of the live asset
// update service (its state and bundle counts).
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon {

class IServerConnectionStartupManager {
 public:
  virtual ~IServerConnectionStartupManager() = default;
  virtual int32_t ConnectionTryCount() const = 0;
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
