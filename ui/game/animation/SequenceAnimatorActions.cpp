/*
 * Each routine applies its one change to the animator, if there is one, and calls OnEnd without
 * waiting in between, so a blocking step holds the sequence for no frame.
 */
#include "ui/game/animation/SequenceAnimatorState.h"
#include "ui/game/animation/SequenceAnimatorVariables.h"

namespace vyk::quillon {

engine::Routine SequenceAnimatorState::Execution() {
  if (engine::Animator* target = animator.Get()) target->Play(stateName);
  OnEnd();
  // With no co_await in the body, this statement is what makes the function a coroutine.
  co_return;
}

engine::Routine SequenceAnimatorVariables::Execution() {
  if (engine::Animator* target = animator.Get()) {
    switch (variableType) {
      case VariableType::Bool:
        target->SetBool(variableName, boolValue);
        break;
      case VariableType::Float:
        target->SetFloat(variableName, floatValue);
        break;
      case VariableType::Int:
        target->SetInteger(variableName, intValue);
        break;
    }
  }
  OnEnd();
  co_return;
}

}  // namespace vyk::quillon
