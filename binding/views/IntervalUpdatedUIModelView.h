#pragma once
// IntervalUpdatedUIModelView<T>: a bound view that can also refresh itself (HandleContextChanged)
// every 0.1 s of the process-wide time while SetIntervalUpdate(true) holds. The timer is made
// when the component is created (started at once when the refresh was already asked for) and
// disposed before the view's own destruction.
//
// Main thread only.

#include <memory>

#include "app/runtime/Time.h"
#include "app/runtime/Timer.h"
#include "binding/views/UIModelView.h"

namespace vyk::quillon {

template <class T = UIModelContextBase>
class IntervalUpdatedUIModelView : public UIModelView<T> {
 public:
  static constexpr float UPDATE_INTERVAL = 0.1f;

  IntervalUpdatedUIModelView() = default;
  // A copy asks for the same refresh and makes its own timer at its creation.
  IntervalUpdatedUIModelView(const IntervalUpdatedUIModelView& pOther)
      : UIModelView<T>(pOther), timerIsActive(pOther.timerIsActive) {}
  IntervalUpdatedUIModelView& operator=(const IntervalUpdatedUIModelView&) = delete;

  void SetIntervalUpdate(bool pIsUpdating) {
    if (updateTimer && pIsUpdating != timerIsActive) {
      if (pIsUpdating) {
        updateTimer->Start();
      } else {
        updateTimer->Stop();
      }
    }
    timerIsActive = pIsUpdating;
  }
  bool IsIntervalUpdating() const { return timerIsActive; }

 protected:
  void Awake() override {
    UIModelView<T>::Awake();
    std::shared_ptr<library::IMainLoopUtility> loop;
    if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) loop = systems->MainLoopUtility();
    if (!loop) return;  // no main loop yet: no interval refresh
    updateTimer = std::make_unique<library::Timer>(UPDATE_INTERVAL, library::Time::Default(), loop);
    updateTimer->SubscribeElapsed(library::Timer::TimerElapsed::From(this, &IntervalUpdatedUIModelView::OnElapsed));
    if (timerIsActive) updateTimer->Start();
  }
  void OnDestroy() override {
    if (updateTimer) updateTimer->Dispose();
    updateTimer.reset();
    UIModelView<T>::OnDestroy();
  }

 private:
  void OnElapsed(library::Timer&) { this->HandleContextChanged(); }

  std::unique_ptr<library::Timer> updateTimer;
  bool timerIsActive = false;
};

}  // namespace vyk::quillon
