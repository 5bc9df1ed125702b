/*
 * Turns a transition type into a list of tweens and a direction, then plays that list in a
 * coroutine. Initialize has to run first, since it sorts the tweens into the four lists; until
 * then each transition finds an empty list and completes at once. isTransitioning stays true from
 * the start of the coroutine until TransitionCompleted clears it and calls the callback.
 */
#include "ui/windows/stack/WindowUITweenTransitioner.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void WindowUITweenTransitioner::Initialize() {
  pushTweens.clear();
  popTweens.clear();
  leaveTweens.clear();
  returnTweens.clear();
  // The four tests are independent, not a chain. With the default settings all use group 1, so a
  // tween of that group lands in all four lists: Push plays it forward and Pop plays the same
  // tween in reverse.
  for (tween::Tween* found : gameObject()->GetComponentsInChildren<tween::Tween>(true)) {
    if (found->tweenGroup == PushSettings.tweenGroup) pushTweens.emplace_back(found);
    if (found->tweenGroup == PopSettings.tweenGroup) popTweens.emplace_back(found);
    if (found->tweenGroup == LeaveSettings.tweenGroup) leaveTweens.emplace_back(found);
    if (found->tweenGroup == ReturnedSettings.tweenGroup) returnTweens.emplace_back(found);
  }
}

const WindowUITweenTransitioner::TransitionSetting& WindowUITweenTransitioner::Setting(TransitionType pTransition) const {
  switch (pTransition) {
    case TransitionType::Pop:
      return PopSettings;
    case TransitionType::Leave:
      return LeaveSettings;
    case TransitionType::Return:
      return ReturnedSettings;
    case TransitionType::Push:
      break;
  }
  // Push ends here, as would a value outside the enum.
  return PushSettings;
}

const std::vector<engine::Ref<tween::Tween>>& WindowUITweenTransitioner::Tweens(TransitionType pTransition) const {
  switch (pTransition) {
    case TransitionType::Pop:
      return popTweens;
    case TransitionType::Leave:
      return leaveTweens;
    case TransitionType::Return:
      return returnTweens;
    case TransitionType::Push:
      break;
  }
  return pushTweens;
}

void WindowUITweenTransitioner::StartTransition(TransitionType pTransition) {
  const auto& tweens = Tweens(pTransition);
  if (tweens.empty()) {
    TransitionCompleted();
    return;
  }
  transitionState = pTransition;
  isTransitioning = true;
  StartCoroutine(Play(tweens, Setting(pTransition).forward));
}

// Takes the list by value because the coroutine outlives the call, and Initialize may clear the
// member lists while it is suspended.
engine::Routine WindowUITweenTransitioner::Play(std::vector<engine::Ref<tween::Tween>> pTweens, bool pForward) {
  for (auto it = pTweens.rbegin(); it != pTweens.rend(); ++it) {
    tween::Tween* live = it->Get();
    if (live == nullptr) continue;
    if (pForward) {
      live->SetProgress(0.0f);
    } else {
      live->SetToEnd();
    }
    live->SetEnabled(false);
  }
  if (TransitionDelay > 0) co_await engine::WaitForSeconds{TransitionDelay};
  for (auto it = pTweens.rbegin(); it != pTweens.rend(); ++it) {
    // Looked up again because a tween may have been destroyed during the delay.
    tween::Tween* live = it->Get();
    if (live == nullptr) continue;
    if (pForward) {
      live->PlayForward();
    } else {
      live->PlayReverse();
    }
  }
  // A tween counts as playing while it is enabled and moves: a one-shot tween disables itself at
  // its end, one set to its end by hand stops moving but stays enabled.
  const auto anyPlaying = [&] {
    for (const auto& tweenRef : pTweens) {
      // A destroyed tween counts as finished, so it cannot keep the transition open.
      if (const tween::Tween* live = tweenRef.Get(); live != nullptr && live->enabled() && live->isPlaying()) return true;
    }
    return false;
  };
  while (anyPlaying()) co_await engine::WaitForNextFrame{};
  co_await engine::WaitForNextFrame{};
  TransitionCompleted();
}

}  // namespace vyk::quillon
