#pragma once
// AshveldScheduler: the application's delayed-call service (IScheduler). It wraps one
// DefaultScheduler on the main-loop utility and drops every pending call, freeing every
// tag, when the session or the game is reset.
//
// Reset is the service's reset callback for both resets (RESET_FLAGS 3) with the largest
// priority, so it runs after every other reset callback; the start-up manager registers it
// with RESET_FLAGS and RESET_PRIORITY.
//
// Main thread only.

#include <cstdint>
#include <limits>
#include <memory>

#include "app/DefaultScheduler.h"

namespace vyk::quillon {

class AshveldScheduler : public library::IScheduler {
 public:
  // Session reset (1) and game reset (2).
  static constexpr int32_t RESET_FLAGS = 3;
  static constexpr int32_t RESET_PRIORITY = std::numeric_limits<int32_t>::max();

  explicit AshveldScheduler(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                            library::ITime* pTime = nullptr)
      : scheduler(std::move(pMainLoopUtility), pTime) {}

  void Schedule(float pSeconds, Callback pCallback, std::optional<std::string> pTag = std::nullopt) override {
    scheduler.Schedule(pSeconds, std::move(pCallback), std::move(pTag));
  }
  void Schedule(float pSeconds, std::any pParameter, ParameterCallback pCallback,
                std::optional<std::string> pTag = std::nullopt) override {
    scheduler.Schedule(pSeconds, std::move(pParameter), std::move(pCallback), std::move(pTag));
  }
  void Cancel(const std::optional<std::string>& pTag) override { scheduler.Cancel(pTag); }

  void Reset() { scheduler.Clear(); }

  const library::DefaultScheduler& Scheduler() const { return scheduler; }

 private:
  library::DefaultScheduler scheduler;
};

}  // namespace vyk::quillon
