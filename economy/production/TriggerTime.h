#pragma once
// TriggerTime: calls an action once when a moment of the client clock (the real time of the
// default time source) has been reached, checking four times a second instead of every frame.
//
//   - A fresh trigger is stopped. SetTrigger(t) with t >= 0 arms it for now + t and restarts
//     the 0.25 s check interval; a negative t stops it and keeps the moment it had.
//   - A check at or after the moment calls the action (when there is one) and then stops the
//     trigger, so an action that arms the same trigger again is undone by that stop.
//   - SetTrigger(0) therefore fires at the first check, a quarter second later, never at once.
//   - Dispose leaves the main loop for good; the trigger is unusable afterwards. The action may
//     dispose its own trigger, but must not destroy it: the owner keeps the object until the
//     tick that called the action has returned.
//
// Main thread only: the check runs from the main loop's timers.
//
//   TriggerTime expiry([this] { OnExpired(); });
//   expiry.SetTrigger(remainingSeconds);

#include <functional>
#include <memory>

#include "app/runtime/ITime.h"
#include "app/runtime/Timer.h"

namespace vyk::quillon {

class TriggerTime {
 public:
  static constexpr float CHECK_INTERVAL = 0.25F;

  // An absent utility means the process-wide main-loop utility; an absent time source the
  // default one.
  explicit TriggerTime(std::function<void()> pCallback,
                       std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility = nullptr,
                       library::ITime* pTime = nullptr);
  ~TriggerTime();
  TriggerTime(const TriggerTime&) = delete;
  TriggerTime& operator=(const TriggerTime&) = delete;

  void SetTrigger(float pTime);
  void Stop();
  void Dispose();

  float TriggerTimeStamp() const { return triggerTimeStamp; }
  bool IsRunning() const { return !disposed && timer->IsEnabled(); }

 private:
  void Check(library::Timer& pTimer);

  library::ITime* time;
  std::unique_ptr<library::Timer> timer;
  std::function<void()> callback;
  float triggerTimeStamp = 0;
  bool disposed = false;
};

}  // namespace vyk::quillon
