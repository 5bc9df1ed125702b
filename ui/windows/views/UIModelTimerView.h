#pragma once
// UIModelTimerView: drives a countdown timer widget from the countdown record (ElapsedTime)
// under its key: a running countdown of r seconds left of t becomes SetTimer(now + r - t,
// now + r) and Show; a finished or null record stops the widget; a missing key or a value of
// another kind leaves it as it is. "Now" is the widget's UTC clock.
//
// Main thread only.

#include "binding/views/UIModelView.h"
#include "platform/engine/Object.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon {

class UIModelTimerView : public UIModelKeySearchView {
 public:
  engine::Ref<UITimer> UITimerComponent;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

}  // namespace vyk::quillon
