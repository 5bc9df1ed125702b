/*
 * Drives progress between 0 and 1 from frame updates. Play arms the state, Update spends the delay
 * and then moves progress according to the style, and SetProgress passes the result to Sample,
 * which derived tweens override. In Update only style Once leads to Finish, which disables the
 * tween and then runs the callbacks.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace vyk::tween {

// finished_ and nextCallbackId_ are left at their defaults, so ids handed out by the original mean
// nothing to the copy.
Tween::Tween(const Tween& pOther)
    : Cloneable(pOther),
      delay(pOther.delay),
      duration(pOther.duration),
      style(pOther.style),
      tweenGroup(pOther.tweenGroup),
      progress_(pOther.progress_),
      delayLeft_(pOther.delayLeft_),
      playing_(pOther.playing_),
      forward_(pOther.forward_) {}

void Tween::SetProgress(float pValue) {
  progress_ = std::clamp(pValue, 0.0f, 1.0f);
  Sample(progress_);
}

void Tween::ResetToBeginning() {
  delayLeft_ = delay;
  SetProgress(forward_ ? 0.0f : 1.0f);
}

void Tween::SetToEnd() {
  playing_ = false;
  SetProgress(1.0f);
}

void Tween::Complete() {
  if (!playing_) return;
  SetProgress(forward_ ? 1.0f : 0.0f);
  Finish();
}

int Tween::AddOnFinished(FinishedCallback pCallback) {
  if (!pCallback) return 0;
  const int id = nextCallbackId_++;
  finished_.emplace_back(id, std::move(pCallback));
  return id;
}

void Tween::RemoveOnFinished(int pId) {
  std::erase_if(finished_, [pId](const auto& pEntry) { return pEntry.first == pId; });
}

void Tween::Play(bool pForward) {
  forward_ = pForward;
  playing_ = true;
  delayLeft_ = delay;
  SetEnabled(true);
}

void Tween::Finish() {
  // Cleared before the callbacks run, so that one which calls Play leaves the tween enabled and
  // playing.
  playing_ = false;
  SetEnabled(false);
  // A callback may add, remove or replay: the walk goes over a copy, and the tween may be gone.
  const auto callbacks = finished_;
  const engine::Ref<Tween> self(this);
  for (const auto& entry : callbacks) {
    if (self.Get() == nullptr) return;
    entry.second();
  }
}

void Tween::Update() {
  if (!playing_) return;
  const float deltaTime = gameObject()->engine().time().deltaTime();
  if (delayLeft_ > 0) {
    delayLeft_ = std::max(0.0f, delayLeft_ - deltaTime);
    return;
  }
  const float target = forward_ ? 1.0f : 0.0f;
  if (duration <= 0) {
    // Loop and PingPong leave here, ahead of the division by duration.
    if (style != Style::Once) return;
    SetProgress(target);
    Finish();
    return;
  }
  const float step = deltaTime / duration;
  switch (style) {
    case Style::Once: {
      SetProgress(forward_ ? progress_ + step : progress_ - step);
      // Exact comparison works because the clamp in SetProgress returns the bound itself once a
      // step passes it.
      if (progress_ == target) Finish();
      return;
    }
    case Style::Loop: {
      float next = forward_ ? progress_ + step : progress_ - step;
      // Keeps the part past the end: 1.25 becomes 0.25, and -0.25 becomes 0.75.
      if (next > 1.0f || next < 0.0f) next -= std::floor(next);
      SetProgress(next);
      return;
    }
    case Style::PingPong: {
      // Walk an unfolded path: u in [0, 1] rises with progress, u in (1, 2) falls back.
      const float u = (forward_ ? progress_ : 2.0f - progress_) + step;
      // Brings u back into [0, 2) even after a long frame. Forwards from 0.9 with step 0.3, u is
      // 1.2, so the tween turns and progress becomes 0.8.
      const float folded = u - 2.0f * std::floor(u / 2.0f);
      if (folded <= 1.0f) {
        forward_ = true;
        SetProgress(folded);
      } else {
        forward_ = false;
        SetProgress(2.0f - folded);
      }
      return;
    }
  }
}

}  // namespace vyk::tween
