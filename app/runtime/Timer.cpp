/*
 * Runs a repeating countdown: Start hooks Step into the main loop's update list, Step takes frame
 * deltas off the remaining time, and CheckElapsed notifies subscribers and refills it. A null time
 * source marks a disposed timer, which Start and Step then ignore.
 */
#include "app/runtime/Timer.h"

#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/Time.h"

namespace vyk::library {

Timer::Timer(float pIntervalSeconds, ITime& pTime, std::shared_ptr<IMainLoopUtility> pMainLoopUtility)
    : time(&pTime),
      mainLoopUtility(pMainLoopUtility ? std::move(pMainLoopUtility) : MainLoopUtility::Instance()),
      timeIntervalSeconds(pIntervalSeconds),
      timeRemainingUntilElapsed(pIntervalSeconds) {}

Timer::Timer(float pIntervalSeconds, std::shared_ptr<IMainLoopUtility> pMainLoopUtility)
    : Timer(pIntervalSeconds, Time::Default(), std::move(pMainLoopUtility)) {}

Timer::~Timer() { Unsubscribe(); }

void Timer::Subscribe() {
  if (subscribed || !mainLoopUtility) return;
  mainLoopUtility->SubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &Timer::Step));
  subscribed = true;
}

void Timer::Unsubscribe() {
  if (!subscribed) return;
  mainLoopUtility->UnsubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &Timer::Step));
  subscribed = false;
}

void Timer::Start() {
  if (!time) return;  // disposed
  if (lastElapsedCallbackTime == -1) lastElapsedCallbackTime = time->Time();
  lastUpdateTime = time->Time();
  isEnabled = true;
  Subscribe();
}

void Timer::Pause() {
  isEnabled = false;
  Unsubscribe();
}

void Timer::Stop() {
  isEnabled = false;
  Unsubscribe();
  lastElapsedCallbackTime = -1;
  timeRemainingUntilElapsed = timeIntervalSeconds;
  timeActiveStartToStop = 0;
}

void Timer::Dispose() {
  isEnabled = false;
  Unsubscribe();
  time = nullptr;
  Elapsed.Clear();
}

void Timer::SetIntervalSeconds(float pSeconds) {
  // With interval 10 and 4 left, a change to 6 gives 4 + (6 - 10) = 0, so the check below fires at
  // once and refills to 6.
  timeRemainingUntilElapsed += pSeconds - timeIntervalSeconds;
  timeIntervalSeconds = pSeconds;
  CheckElapsed();
}

float Timer::TimeElapsed() const {
  if (lastElapsedCallbackTime == -1 || !time) return -1;
  return time->Time() - lastElapsedCallbackTime;
}

void Timer::Step() {
  if (!isEnabled || !time) return;
  const float now = time->Time();
  // Without this test, a step at unchanged scaled time would subtract the same frame's delta
  // again.
  if (!(now > lastUpdateTime)) return;
  lastUpdateTime = now;
  const float delta = time->DeltaTime();
  timeRemainingUntilElapsed -= delta;
  timeActiveStartToStop += delta;
  CheckElapsed();
}

void Timer::CheckElapsed() {
  if (timeRemainingUntilElapsed > 0) return;
  if (Elapsed.HasSubscribers()) {
    Elapsed.Invoke(*this);
    // A subscriber may have disposed the timer during Invoke, so the source is tested again.
    if (time) lastElapsedCallbackTime = time->Time();
  }
  // Tested again because a subscriber may have called Stop, which already restored the full
  // interval. With interval 1, a remainder of -2.5 becomes -1.5 and fires again next step.
  if (timeRemainingUntilElapsed <= 0) timeRemainingUntilElapsed += timeIntervalSeconds;
}

}  // namespace vyk::library
