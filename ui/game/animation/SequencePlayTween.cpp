/*
 * Plays a tween and then a tween group, one after the other, in the chosen direction. Each part is
 * put at its starting end, its object is activated, and the step waits a computed time instead of
 * listening for completion. Resets and skips place both parts directly, without playing them.
 */
#include "ui/game/animation/SequencePlayTween.h"

#include "core/StringFormat.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

SequencePlayTween::SequencePlayTween(const SequencePlayTween& pOther)
    : Cloneable(pOther),
      tween(pOther.tween),
      tweenGroup(pOther.tweenGroup),
      playForward(pOther.playForward),
      maxDuration(pOther.maxDuration) {
  RemapWhenCopied(tween);
  RemapWhenCopied(tweenGroup);
}

std::string SequencePlayTween::GetDefaultDisplayName() const {
  if (const TweenGroup* group = tweenGroup.Get()) return library::StringFormat::Format("Play Tween {0}s", group->name());
  if (const tween::Tween* single = tween.Get()) return library::StringFormat::Format("Play Tween {0}s", single->name());
  return {};
}

float SequencePlayTween::GetTimeNeeded() const {
  if (const tween::Tween* single = tween.Get()) return single->duration;
  if (const TweenGroup* group = tweenGroup.Get()) return group->GetLongestPossibleDuration();
  return 0;
}

engine::Routine SequencePlayTween::Execution() {
  // The value -1 turns the extra wait off. Otherwise it adds to the others: with delay 0.2,
  // duration 0.5, a group of 1 second and maxDuration 3, the step lasts about 4.7 seconds.
  const bool waitForTweens = maxDuration == -1;
  if (tween::Tween* single = tween.Get()) {
    if (playForward) {
      single->SetDirection(tween::Direction::Forward);
      single->ResetToBeginning();
    } else {
      single->SetToEnd();
    }
    // Activated only after the tween has been placed, so the object does not appear in the state
    // an earlier run left.
    single->gameObject()->SetActive(true);
    if (playForward) {
      single->PlayForward();
    } else {
      single->PlayReverse();
    }
    co_await engine::WaitForSeconds{single->delay + single->duration};
  }
  if (TweenGroup* group = tweenGroup.Get()) {
    group->ResetTweens(playForward);
    group->gameObject()->SetActive(true);
    if (playForward) {
      group->PlayTweens();
    } else {
      group->PlayTweensReversed();
    }
    co_await engine::WaitForSeconds{group->GetLongestPossibleDuration()};
  }
  if (!waitForTweens) {
    co_await engine::WaitForSeconds{maxDuration};
    // Both refs are read again, since either object may have gone during the waits; pointers taken
    // before them could dangle.
    if (tween::Tween* single = tween.Get()) {
      single->SetEnabled(false);
      single->SetProgress(0);
    }
    if (TweenGroup* group = tweenGroup.Get()) group->ResetTweens(playForward);
  }
  OnEnd();
}

void SequencePlayTween::OnReset() {
  SequenceAction::OnReset();
  if (tween::Tween* single = tween.Get()) {
    if (playForward) {
      single->SetDirection(tween::Direction::Forward);
      single->ResetToBeginning();
    } else {
      single->SetToEnd();
      single->SetDirection(tween::Direction::Reverse);
    }
  }
  if (TweenGroup* group = tweenGroup.Get()) group->ResetTweens(playForward);
}

void SequencePlayTween::Skip() {
  SequenceAction::Skip();
  TweenGroup* group = tweenGroup.Get();
  tween::Tween* single = tween.Get();
  // Progress ignores direction, so a finished reverse run means progress 0. The tween is disabled
  // after it is placed, so that it does not move on from there.
  if (playForward) {
    if (group) group->SetToEnd();
    if (single) {
      single->SetToEnd();
      single->SetEnabled(false);
    }
  } else {
    if (group) group->SetToBeginning();
    if (single) {
      single->SetProgress(0);
      single->SetEnabled(false);
    }
  }
}

void SequencePlayTween::SkipWithExecution() {
  SequenceAction::SkipWithExecution();
  // Skip places both parts at their final state, so a skip with execution looks the same as a
  // plain one and starts no tween.
  Skip();
}

}  // namespace vyk::quillon
