/*
 * Feeds a timer widget from a countdown value, turning seconds left and total seconds into the
 * start and end instants that the widget takes.
 */
#include "ui/windows/views/UIModelTimerView.h"

#include <memory>

#include "app/runtime/ElapsedTime.h"
#include "data/text/TimeUtil.h"

namespace vyk::quillon {

void UIModelTimerView::QuickSetup() {
  if (UITimerComponent.Get() == nullptr) UITimerComponent = GetComponent<UITimer>();
}

void UIModelTimerView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UITimer* timer = UITimerComponent.Get();
  if (timer == nullptr || pEventData.eventType != UpdateValueEventType::Modified) return;
  std::shared_ptr<library::ElapsedTime> countdown;
  if (!pEventData.UnBoxValueAs(countdown)) return;
  if (!countdown || countdown->IsFinished()) {
    timer->Stop();
    return;
  }
  const auto remaining = TimeUtil::GetTimespanFromSeconds(countdown->Remaining());
  const auto total = TimeUtil::GetTimespanFromSeconds(countdown->Total());
  // The end comes first and the start is worked back from it: with 30 s left of 120 s, the start
  // lies 90 s in the past.
  const UITimer::TimePoint end = UITimer::UtcNow() + remaining;
  timer->SetTimer(end - total, end);
  timer->Show();
}

}  // namespace vyk::quillon
