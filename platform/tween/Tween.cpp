#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace vyk::tween {

void Tween::SetProgress(float pValue) {
  progress_ = std::clamp(pValue, 0.0f, 1.0f);
  Sample(progress_);
}

void Tween::SetToEnd() {
  playing_ = false;
  SetProgress(1);
}

void Tween::Play(bool pForward) {
  forward_ = pForward;
  playing_ = true;
  delayLeft_ = delay;
  SetEnabled(true);
}

void Tween::Update() {
  if (!playing_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= gameObject()->engine().time().deltaTime();
    return;
  }
  const float target = forward_ ? 1.0f : 0.0f;
  float next = target;
  if (duration > 0) {
    const float step = gameObject()->engine().time().deltaTime() / duration;
    next = forward_ ? progress_ + step : progress_ - step;
  }
  SetProgress(next);
  if (progress_ == target) playing_ = false;
}

}  // namespace vyk::tween
