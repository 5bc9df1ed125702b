/*
 * Hands out one process-wide clock object over std::chrono::steady_clock, built on the first
 * request and shared by all later callers.
 */
#include "net/IMonotonicClock.h"

namespace vyk::quillon::network {

namespace {
class SteadyClock final : public IMonotonicClock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};
}  // namespace

std::shared_ptr<IMonotonicClock> IMonotonicClock::Steady() {
  static const auto clock = std::make_shared<SteadyClock>();
  return clock;
}

}  // namespace vyk::quillon::network
