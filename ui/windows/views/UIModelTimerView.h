#pragma once
// UIModelTimerView: drives a countdown timer widget from the countdown record (ElapsedTime)
// under its key: a running countdown of r seconds left of t becomes SetTimer(now + r - t,
// now + r) and Show; a finished or null record stops the widget; a missing key or a value of
// another kind leaves it as it is. "Now" is the widget's UTC clock. A copy made with its window
// or row drives the copied widget and listens to the copied context.
//
// Main thread only.

#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon {

class UIModelTimerView : public engine::Cloneable<UIModelTimerView, UIModelKeySearchView> {
 public:
  engine::Ref<UITimer> UITimerComponent;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(UITimerComponent, pMap); }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

}  // namespace vyk::quillon
