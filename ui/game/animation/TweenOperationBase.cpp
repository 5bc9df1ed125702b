/*
 * Turns a time position into a progress and hands it to the virtual SetTransition, which does the
 * visible work. UpdateTween picks the phase, and the start, end and in-progress setters each check
 * IsValid before writing. No position is remembered between calls, so times may jump or run
 * backwards.
 */
#include "ui/game/animation/TweenOperationBase.h"

#include <algorithm>
#include <cmath>

namespace vyk::quillon {

float TweenOperationBase::Repeat(float pValue, float pLength) { return pValue - std::floor(pValue / pLength) * pLength; }

// With a length of 2, the values 1, 2, 3 and 4 give 1, 2, 1 and 0.
float TweenOperationBase::PingPong(float pValue, float pLength) {
  return pLength - std::fabs(Repeat(pValue, 2 * pLength) - pLength);
}

void TweenOperationBase::UpdateTween(float pTime) {
  if (pTime < TransitionDelay) {
    SetStart();
  } else if (pTime < GetDuration()) {
    SetInprogress(pTime);
  } else if (TransitionMode == quillon::TransitionMode::PingPong && TransitionTime > 0) {
    // With delay 1 and time 2, t = 4 folds PingPong(3, 2) = 1 back to position 2, progress 0.5.
    // The TransitionTime test keeps Repeat from dividing by zero.
    SetInprogress(TransitionDelay + PingPong(pTime - TransitionDelay, TransitionTime));
  } else if (TransitionMode == quillon::TransitionMode::Repeat && TransitionTime > 0) {
    SetInprogress(TransitionDelay + Repeat(pTime - TransitionDelay, TransitionTime));
  } else {
    SetEnd();
  }
}

void TweenOperationBase::SetStart() {
  if (IsValid()) SetTransition(0);
}

void TweenOperationBase::SetEnd() {
  if (IsValid()) SetTransition(1);
}

void TweenOperationBase::SetInprogress(float pTime) {
  const float progress = TransitionTime == 0 ? 1.0f : std::clamp((pTime - TransitionDelay) / TransitionTime, 0.0f, 1.0f);
  if (IsValid()) SetTransition(progress);
}

std::string TweenTargetName(const engine::Object* pTarget, const std::string& pName) {
  return pTarget ? "[" + pName + "]" : "<No Target!>";
}

}  // namespace vyk::quillon
