#include "economy/production/TriggerTime.h"

#include "app/runtime/Time.h"

namespace vyk::quillon {

TriggerTime::TriggerTime(std::function<void()> pCallback, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                         library::ITime* pTime)
    : time(pTime != nullptr ? pTime : &library::Time::Default()),
      timer(std::make_unique<library::Timer>(CHECK_INTERVAL, *time, std::move(pMainLoopUtility))),
      callback(std::move(pCallback)) {
  timer->SubscribeElapsed(library::Timer::TimerElapsed::From(this, &TriggerTime::Check));
}

TriggerTime::~TriggerTime() { Dispose(); }

void TriggerTime::SetTrigger(float pTime) {
  if (disposed) return;
  timer->Stop();
  if (pTime < 0) return;
  triggerTimeStamp = time->RealTime() + pTime;
  timer->Start();
}

void TriggerTime::Stop() {
  if (!disposed) timer->Stop();
}

void TriggerTime::Dispose() {
  // The timer object stays until the destructor: Dispose may be called from the action while
  // the timer is still delivering its tick.
  if (disposed) return;
  disposed = true;
  timer->Dispose();
  callback = nullptr;
}

void TriggerTime::Check(library::Timer&) {
  if (triggerTimeStamp > time->RealTime()) return;
  auto action = callback;  // the action may dispose this trigger
  if (action) action();
  if (!disposed) timer->Stop();
}

}  // namespace vyk::quillon
