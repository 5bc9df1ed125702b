#pragma once
// Timer: a repeating timer on scaled time, stepped by the main-loop utility's update list
// while started.
//
// Each step (at most one per frame in which the source's scaled time advanced) takes the
// frame's delta off the remaining time; when the remaining time is at or below 0 the timer
// fires Elapsed (when it has subscribers) and then adds the interval back once. After a
// long frame it therefore fires once per step until it has caught up. A subscriber that
// throws leaves the remaining time at or below 0, so the timer fires again next step.
//
// Lifecycle: created disabled -> Start -> Pause (keeps progress) or Stop (resets) ->
// Dispose (no source, no subscribers). A timer is subscribed to the update list at most
// once however often Start is called, and its destructor unsubscribes it.
//
// Main thread only.

#include <memory>

#include "app/runtime/ITime.h"
#include "app/runtime/MulticastDelegate.h"

namespace vyk::library {

class IMainLoopUtility;

class Timer {
 public:
  using TimerElapsed = Delegate<void(Timer&)>;

  // An absent utility means MainLoopUtility::Instance().
  Timer(float pIntervalSeconds, ITime& pTime, std::shared_ptr<IMainLoopUtility> pMainLoopUtility = nullptr);
  explicit Timer(float pIntervalSeconds, std::shared_ptr<IMainLoopUtility> pMainLoopUtility = nullptr);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SubscribeElapsed(const TimerElapsed& pCallback) { Elapsed.Subscribe(pCallback); }
  void UnsubscribeElapsed(const TimerElapsed& pCallback) { Elapsed.Unsubscribe(pCallback); }

  void Start();
  void Pause();
  void Stop();
  void Dispose();

  bool IsEnabled() const { return isEnabled; }
  float IntervalSeconds() const { return timeIntervalSeconds; }
  // Moves the remaining time by the difference and checks for an elapse at once.
  void SetIntervalSeconds(float pSeconds);
  // Scaled seconds since the last reported elapse (or the first Start); -1 when none.
  float TimeElapsed() const;
  float GetTimeActiveStartToStop() const { return timeActiveStartToStop; }
  float TimeRemainingUntilElapsed() const { return timeRemainingUntilElapsed; }

 private:
  void Step();
  void CheckElapsed();
  void Subscribe();
  void Unsubscribe();

  ITime* time;
  std::shared_ptr<IMainLoopUtility> mainLoopUtility;
  float timeIntervalSeconds;
  float timeActiveStartToStop = 0;
  float timeRemainingUntilElapsed;
  float lastUpdateTime = 0;
  bool isEnabled = false;
  bool subscribed = false;
  MulticastDelegate<Timer&> Elapsed;
  float lastElapsedCallbackTime = -1;
};

}  // namespace vyk::library
