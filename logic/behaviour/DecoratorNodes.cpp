/*
 * Runs a child repeatedly by listening to its completion: Initialize registers once per entry,
 * Process counts and enters a run, Repeat decides whether to stop, and Finish drops the
 * registration.
 */
#include "logic/behaviour/DecoratorNodes.h"

namespace vyk::quillon::behaviourtree {

void Repeater::Initialize() {
  if (auto* child = Child()) child->AddOnDidFinish(RepeatCallback(), this);
  currentRepeatIndex = 0;
  repeatNextTick = false;
}

void Repeater::Process() {
  ++currentRepeatIndex;
  // Tells Repeat that the child ended inside this call, where calling Process again would recurse.
  processing = true;
  ActivateChildAndEnter();
  processing = false;
}

void Repeater::Repeat(NodeBase* pChild) {
  const bool succeeded = pChild->GetExecutionState() == ExecutionState::Succeeded;
  if (RepeatUntil != RepeateMode::Indefinitely) {
    // Tested before the child's result: with RepeateTimes 3, the third report finishes whatever it
    // was.
    if (currentRepeatIndex == RepeateTimes) {
      Finish(true);
      return;
    }
    if (!succeeded && RepeatUntil == RepeateMode::UntilFirstFail) {
      Finish(true);
      return;
    }
    if (succeeded && RepeatUntil == RepeateMode::UntilFirstSucceed) {
      Finish(true);
      return;
    }
  }
  if (processing) {
    repeatNextTick = true;  // the child ended inside this entry: go again next tick
    return;
  }
  Process();
}

void Repeater::Tick(float /*pDeltaTime*/) {
  if (!repeatNextTick) return;
  repeatNextTick = false;
  Process();
}

void Repeater::Finish(bool pDidSucceed) {
  // Removed before the base raises completion, as a re-entry from there registers again.
  if (auto* child = Child()) child->RemoveOnDidFinish(RepeatCallback());
  repeatNextTick = false;
  DecoratorNodeBase::Finish(pDidSucceed);
}

}  // namespace vyk::quillon::behaviourtree
