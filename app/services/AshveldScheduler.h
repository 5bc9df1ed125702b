#pragma once
// AshveldScheduler: the application's delayed-call service (IScheduler). It wraps one
// DefaultScheduler on the main-loop utility and drops every pending call, freeing every
// tag, when the session or the game is reset.
//
// Reset is the service's reset callback for both resets (RESET_FLAGS 3) with the largest
// priority, so it runs after every other reset callback; its declaration is in
// StartupMethods and the start-up manager registers it when the service is injected.
//
// Main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/runtime/DefaultScheduler.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class AshveldScheduler : public BaseGameManager, public library::IScheduler {
 public:
  // Session reset (1) and game reset (2).
  static constexpr int32_t RESET_FLAGS = 3;
  static constexpr int32_t RESET_PRIORITY = std::numeric_limits<int32_t>::max();

  explicit AshveldScheduler(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                            library::ITime* pTime = nullptr)
      : scheduler(std::move(pMainLoopUtility), pTime) {}

  void Schedule(float pSeconds, library::IScheduler::Callback pCallback,
                std::optional<std::string> pTag = std::nullopt) override {
    scheduler.Schedule(pSeconds, std::move(pCallback), std::move(pTag));
  }
  void Schedule(float pSeconds, std::any pParameter, ParameterCallback pCallback,
                std::optional<std::string> pTag = std::nullopt) override {
    scheduler.Schedule(pSeconds, std::move(pParameter), std::move(pCallback), std::move(pTag));
  }
  void Cancel(const std::optional<std::string>& pTag) override { scheduler.Cancel(pTag); }

  void Reset() { scheduler.Clear(); }

  static const std::vector<MethodDeclaration<AshveldScheduler>>& StartupMethods() {
    static const std::vector<MethodDeclaration<AshveldScheduler>> table = {
        {"Reset", &AshveldScheduler::Reset, std::nullopt,
         ResettingMethodAttribute(static_cast<ResettingFlags>(RESET_FLAGS), RESET_PRIORITY)},
    };
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  const library::DefaultScheduler& Scheduler() const { return scheduler; }

 private:
  library::DefaultScheduler scheduler;
};
VYK_TYPE_NAME(AshveldScheduler, "VYK.Quillon.AshveldScheduler")

}  // namespace vyk::quillon
