/*
 * Advances clip weights and playing time by the frame's game time, and starts the next queued clip
 * when a clip that does not loop reaches its end. CrossFade, CrossFadeQueued and Blend record fade
 * targets and choose or queue a clip; Update moves the weights on later frames. Weights are kept
 * apart from playback, so Play and Stop leave them unchanged.
 */
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

void Animation::Update() {
  const float delta = gameObject()->engine().time().deltaTime();
  for (auto& [name, fade] : fades_) {
    // The min and max below land exactly on the target, so this equality ends a fade. Fades run
    // before the playing check and go on while nothing plays.
    if (fade.weight == fade.target) continue;
    const float step = fade.speed > 0 ? fade.speed * delta : std::abs(fade.target - fade.weight);
    fade.weight = fade.weight < fade.target ? std::min(fade.target, fade.weight + step) : std::max(fade.target, fade.weight - step);
  }
  if (!playing_ || !current_) return;
  time_ += delta;
  const bool loops = wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong ||
                     (wrapMode == WrapMode::Default && current_->loop);
  // A looping clip never enters this branch: time_ grows past its length and queued names keep
  // waiting.
  if (!loops && time_ >= current_->length) {
    time_ = current_->length;
    playing_ = false;
    if (!queued_.empty()) {
      // Copied out because the erase would leave a reference dangling. The new clip starts at 0;
      // time past the old clip's end is not carried over.
      auto [name, length] = queued_.front();
      queued_.erase(queued_.begin());
      auto it = clips_.find(name);
      if (it != clips_.end()) StartFromBeginning(it->first, it->second, length);
    }
  }
}

void Animation::FadeTo(const std::string& pName, float pTarget, float pLength) {
  Fade& fade = fades_[pName];
  fade.target = pTarget;
  // The speed makes the fade last pLength from the present weight: 0.25 to 1 in 0.3 seconds gives
  // 2.5 per second.
  fade.speed = pLength > 0 ? std::abs(pTarget - fade.weight) / pLength : 0;
  if (pLength <= 0) fade.weight = pTarget;
}

void Animation::StartFromBeginning(const std::string& pName, const std::shared_ptr<AnimationClip>& pClip, float pFadeLength) {
  for (auto& [name, fade] : fades_) {
    // The name is already a key here, so FadeTo inserts nothing into the map being walked.
    if (name != pName) FadeTo(name, 0, pFadeLength);
  }
  FadeTo(pName, 1, pFadeLength);
  currentName_ = pName;
  current_ = pClip;
  time_ = 0;
  playing_ = true;
}

bool Animation::CrossFade(const std::string& pName, float pFadeLength) {
  auto it = clips_.find(pName);
  if (it == clips_.end()) return false;
  queued_.clear();
  StartFromBeginning(it->first, it->second, pFadeLength);
  return true;
}

bool Animation::CrossFadeQueued(const std::string& pName, float pFadeLength) {
  auto it = clips_.find(pName);
  if (it == clips_.end()) return false;
  if (!playing_) {
    StartFromBeginning(it->first, it->second, pFadeLength);
  } else {
    queued_.emplace_back(pName, pFadeLength);
  }
  return true;
}

bool Animation::Blend(const std::string& pName, float pTargetWeight, float pFadeLength) {
  auto it = clips_.find(pName);
  if (it == clips_.end()) return false;
  // A clip already playing keeps its time; otherwise it takes over at 0, while queued names stay.
  if (!IsPlaying(pName)) {
    currentName_ = pName;
    current_ = it->second;
    time_ = 0;
    playing_ = true;
  }
  FadeTo(pName, pTargetWeight, pFadeLength);
  return true;
}

float Animation::Weight(const std::string& pName) const {
  auto it = fades_.find(pName);
  return it != fades_.end() ? it->second.weight : 0;
}

float Animation::TargetWeight(const std::string& pName) const {
  auto it = fades_.find(pName);
  return it != fades_.end() ? it->second.target : 0;
}

std::vector<std::string> Animation::Queued() const {
  std::vector<std::string> names;
  for (const auto& [name, length] : queued_) names.push_back(name);
  return names;
}

bool Animation::SampleClip(const std::string& pName, float pTime) {
  auto it = clips_.find(pName);
  if (it == clips_.end()) return false;
  sampledClip_ = pName;
  sampledTime_ = std::clamp(pTime, 0.0F, it->second->length);
  ++samples_;
  return true;
}

}  // namespace vyk::engine
