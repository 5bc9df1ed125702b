/*
 * Starts animator modes through one integer parameter and turns the end of a state into a
 * callback. SetMode raises the progress flag; UIStateBehaviour sees its state finish or be left
 * and calls OnEndOfState, which clears the flag so that the next SetMode is accepted.
 */
#include "ui/windows/widgets/UIAnimation.h"

namespace vyk::quillon {

void UIAnimation::SetMode(int32_t pModeID) {
  if (inProgress) return;
  if (engine::Animator* animator = UIAnimator.Get()) animator->SetInteger(MODE_PARAMETER, pModeID);
  uiMode = pModeID;
  inProgress = true;
}

void UIAnimation::Set(const std::string& pStateName, int32_t pMode, const std::string& altStateName, bool pInprogress,
                      int32_t pLayer) {
  engine::Animator* animator = UIAnimator.Get();
  if (animator == nullptr) return;
  const bool showing = animator->GetCurrentAnimatorStateInfo(pLayer).IsName(pStateName);
  animator->Play(showing && !altStateName.empty() ? altStateName : pStateName, pLayer);
  animator->SetInteger(MODE_PARAMETER, pMode);
  uiMode = pMode;
  inProgress = pInprogress;
}

void UIAnimation::OnEndOfState(int32_t pUIMode) {
  if (pUIMode != uiMode) return;
  // Cleared before the callback, so a subscriber can start the next mode from inside it.
  inProgress = false;
  ModeCallback.Invoke(pUIMode);
}

void UIAnimation::Update() {
  if (!Trigger) return;
  SetMode(Mode);
  // Cleared even when SetMode ignored the request: a trigger during a running mode is dropped, not
  // queued.
  Trigger = false;
}

void UIStateBehaviour::ReportEnd(engine::Animator& pAnimator) {
  // Cleared first, so leaving the state after it has played does not report a second time.
  inProgress = false;
  if (UIAnimation* animation = pAnimator.GetComponent<UIAnimation>()) animation->OnEndOfState(UIModeAtEnd);
}

void UIStateBehaviour::OnStateEntered(engine::Animator&, const engine::AnimatorStateInfo&, int) { inProgress = true; }

void UIStateBehaviour::OnStateUpdate(engine::Animator& pAnimator, const engine::AnimatorStateInfo& pInfo, int) {
  if (inProgress && pInfo.normalizedTime >= 1) ReportEnd(pAnimator);
}

void UIStateBehaviour::OnStateExited(engine::Animator& pAnimator, const engine::AnimatorStateInfo&, int) {
  if (inProgress) ReportEnd(pAnimator);
}

}  // namespace vyk::quillon
