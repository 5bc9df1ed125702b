#pragma once
// IServerTimeManager: the server clock as features read it: server epoch milliseconds now,
// and conversions between server time stamps and the device's time. See
// net/startup/ServerTimeManager.h.
//
// Main thread only.

#include <chrono>
#include <cstdint>

#include "core/LightweightAction.h"

namespace vyk::quillon::servertime {

class IServerTimeManager {
 public:
  using Clock = std::chrono::system_clock;
  using TimeUpdatedEvent = library::LightweightAction<IServerTimeManager&>;

  virtual ~IServerTimeManager() = default;
  virtual void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate& d) = 0;
  virtual void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate& d) = 0;
  virtual Clock::time_point GetCurrentServerTime() const = 0;
  virtual int64_t GetCurrentServerEpochTime() const = 0;
  virtual Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const = 0;
  virtual std::chrono::milliseconds GetClientServerTimeDifference() const = 0;
};

}  // namespace vyk::quillon::servertime
