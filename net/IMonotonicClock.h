#pragma once
// IMonotonicClock: the clock of the connection's ages and throttle (request life, send
// bursts, latency, retry delays). Monotonic, so a change of the wall clock never ages or
// revives a request; injectable, so tests drive it by hand.
//
// Thread safety: Now() may be called from any thread.

#include <chrono>
#include <memory>

namespace vyk::quillon::network {

class IMonotonicClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~IMonotonicClock() = default;
  virtual TimePoint Now() const = 0;

  // The process's steady clock.
  static std::shared_ptr<IMonotonicClock> Steady();
};

}  // namespace vyk::quillon::network
