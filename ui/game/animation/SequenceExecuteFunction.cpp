/*
 * Calls the scene-wired event straight from the run, before OnEnd, so its listeners have returned
 * by then.
 */
#include "ui/game/animation/SequenceExecuteFunction.h"

namespace vyk::quillon {

engine::Routine SequenceExecuteFunction::Execution() {
  function.Invoke();
  OnEnd();
  co_return;
}

void SequenceExecuteFunction::SkipWithExecution() {
  SequenceAction::SkipWithExecution();
  function.Invoke();
}

}  // namespace vyk::quillon
