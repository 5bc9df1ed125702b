#pragma once
// Animation and AnimationClip: a headless animation player. A player holds clips by name, plays
// one at a time and advances its playing time with each frame's game time; a clip that is not
// looping stops at its end. Sample applies the current time (a no-op here beyond counting), so
// Rewind + Play + Sample + Stop leaves the player on the first frame of its clip.
//
// Main thread only.

#include <map>
#include <memory>
#include <string>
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
  bool Play() { return clip ? Start(clip) : false; }
  // Plays the clip of that name; false (nothing changes) for an unknown name.
  bool Play(const std::string& pName) {
    auto it = clips_.find(pName);
    return it != clips_.end() && Start(it->second);
  }
  void Stop() { playing_ = false; }
  void Rewind() { time_ = 0; }
  void Sample() { ++samples_; }
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  void SetTime(float pTime) { time_ = pTime; }
  const std::string& playingClip() const { return current_ ? current_->name : empty_; }
  int samples() const { return samples_; }

  void Start() override {
    if (playAutomatically) Play();
  }
  void Update() override;

 private:
  bool Start(const std::shared_ptr<AnimationClip>& pClip) {
    current_ = pClip;
    playing_ = true;
    return true;
  }

  std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
  std::shared_ptr<AnimationClip> current_;
  float time_ = 0;
  bool playing_ = false;
  int samples_ = 0;
  std::string empty_;
};

}  // namespace vyk::engine
