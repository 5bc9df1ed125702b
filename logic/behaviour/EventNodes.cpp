/*
 * Raises the event on a key press seen in a tick, unless already Processing.
 */
#include "logic/behaviour/EventNodes.h"

namespace vyk::quillon::behaviourtree {

void OnKeyPress::Tick(float /*pDeltaTime*/) {
  if (engine::Input::GetKeyDown(Key) && CurrentExecutionState != ExecutionState::Processing) OnEventWasThrown();
}

}  // namespace vyk::quillon::behaviourtree
