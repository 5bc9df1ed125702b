/*
 * Awaits the rig's own move before ending the step, while a skip places the rig directly.
 */
#include "ui/game/animation/SequenceCameraDolly.h"

namespace vyk::quillon {

engine::Routine SequenceCameraDolly::Execution() {
  if (CameraDolly* rig = Camera.Get()) co_await rig->DollyToRoutine(CameraReferenceName, Time);
  // Without a rig nothing is awaited and the step ends at once.
  OnEnd();
}

void SequenceCameraDolly::Skip() {
  SequenceAction::Skip();
  if (CameraDolly* rig = Camera.Get()) rig->SetAs(CameraReferenceName);
}

}  // namespace vyk::quillon
