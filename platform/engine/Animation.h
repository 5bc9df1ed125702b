#pragma once
// Animation and AnimationClip: a headless animation player. A player holds clips by name, plays
// one at a time and advances its playing time with each frame's game time; a clip that is not
// looping stops at its end. A clip that takes over from another starts from its beginning. Sample applies the current time (a no-op here beyond counting), so
// Rewind + Play + Sample + Stop leaves the player on the first frame of its clip.
//
// Blending, kept as weights per clip name: CrossFade starts a clip from its beginning and fades
// its weight in (and every other clip's out) over the given seconds of game time;
// CrossFadeQueued does the same once the playing clip has stopped (at once when none plays);
// Blend moves one clip's weight toward a target over the given seconds, starting the clip when
// it is not playing, and leaves the others as they are. IsPlaying(name) is true while that clip
// plays. SampleClip puts the object in the pose of a clip at a time (clamped to the clip) without
// playing it: the clip and time are kept for readers (SampledClip, SampledTime).
//
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <cstdint>

#include "platform/engine/Component.h"

namespace vyk::engine {

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
};

// How a clip goes on at its end: Default follows the clip's own loop flag; Loop and PingPong go
// on; Once and ClampForever stop there.
enum class WrapMode : int32_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class Animation final : public Cloneable<Animation> {
 public:
  WrapMode wrapMode = WrapMode::Default;
  // The clip played by Play(); none when unset.
  std::shared_ptr<AnimationClip> clip;
  bool playAutomatically = false;

  void AddClip(std::shared_ptr<AnimationClip> pClip, const std::string& pName) {
    if (pClip) clips_[pName] = std::move(pClip);
  }
  bool HasClip(const std::string& pName) const { return clips_.count(pName) != 0; }
  // The clip of that name, none for an unknown name.
  const AnimationClip* GetClip(const std::string& pName) const {
    auto it = clips_.find(pName);
    return it != clips_.end() ? it->second.get() : nullptr;
  }
  // Plays the default clip; false without one.
  bool Play() { return clip ? Start(clip->name, clip) : false; }
  // Plays the clip of that name; false (nothing changes) for an unknown name.
  bool Play(const std::string& pName) {
    auto it = clips_.find(pName);
    return it != clips_.end() && Start(it->first, it->second);
  }
  void Stop() {
    playing_ = false;
    queued_.clear();
  }
  void Rewind() { time_ = 0; }
  void Sample() { ++samples_; }
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  void SetTime(float pTime) { time_ = pTime; }
  const std::string& playingClip() const { return current_ ? current_->name : empty_; }
  int samples() const { return samples_; }

  bool IsPlaying(const std::string& pName) const { return playing_ && current_ && currentName_ == pName; }
  // False (nothing changes) for an unknown name.
  bool CrossFade(const std::string& pName, float pFadeLength = 0.3F);
  bool CrossFadeQueued(const std::string& pName, float pFadeLength = 0.3F);
  bool Blend(const std::string& pName, float pTargetWeight = 1.0F, float pFadeLength = 0.3F);
  // The clip's weight now (0 for a clip never weighted) and where it is heading.
  float Weight(const std::string& pName) const;
  float TargetWeight(const std::string& pName) const;
  // The names waiting for the playing clip to stop, in order.
  std::vector<std::string> Queued() const;
  bool SampleClip(const std::string& pName, float pTime);
  const std::string& SampledClip() const { return sampledClip_; }
  float SampledTime() const { return sampledTime_; }

  void Start() override {
    if (playAutomatically) Play();
  }
  void Update() override;

 private:
  // A clip that takes over from another starts from its beginning; the current one (or the first
  // one played) goes on from the time set.
  bool Start(const std::string& pName, const std::shared_ptr<AnimationClip>& pClip) {
    if (current_ && current_ != pClip) time_ = 0;
    currentName_ = pName;
    current_ = pClip;
    playing_ = true;
    return true;
  }

  struct Fade {
    float weight = 0;
    float target = 0;
    float speed = 0;  // weight per second; 0 jumps
  };
  void FadeTo(const std::string& pName, float pTarget, float pLength);
  void StartFromBeginning(const std::string& pName, const std::shared_ptr<AnimationClip>& pClip, float pFadeLength);

  std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
  std::map<std::string, Fade> fades_;
  std::vector<std::pair<std::string, float>> queued_;
  std::string sampledClip_;
  float sampledTime_ = 0;
  std::shared_ptr<AnimationClip> current_;
  std::string currentName_;
  float time_ = 0;
  bool playing_ = false;
  int samples_ = 0;
  std::string empty_;
};

}  // namespace vyk::engine
