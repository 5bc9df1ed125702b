#pragma once
// Audio: the headless audio layer of the engine. Nothing is heard: sources keep their settings
// and play position so that callers (and tests, frame by frame) can read what sounds where.
//
//   AudioMixerGroup  one group of an AudioMixer (Asset.h), named by its path ("Master/Music").
//   AudioSource      a component that plays one clip (Play, PlayDelayed), any number of
//                    one-shots over it (PlayOneShot), with volume, pitch, loop, spatial blend,
//                    distances, priority and an output group. Its Update advances the play
//                    position by deltaTime x pitch; a clip that reaches its end stops unless it
//                    loops (then it wraps). A delayed start waits deltaTime seconds, not pitched.
//                    Disabling the component or its object stops it.
//   AudioListener    the ears of the scene (a marker component).
//   SphereCollider   the shape with which trigger volumes find the listener (bodies and the
//                    trigger listener are in Physics.h).
//
// Main thread only, like every engine object.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Physics.h"

namespace vyk::engine {

// pValue limited to [0, 1] (NaN gives 0).
inline float ClampUnit(float pValue) { return pValue > 0 ? (pValue < 1 ? pValue : 1) : 0; }

class AudioMixerGroup {
 public:
  explicit AudioMixerGroup(std::string pPath);
  // The full path ("Master/SFX").
  const std::string& path() const { return path_; }
  // The last segment of the path ("SFX").
  const std::string& name() const { return name_; }

 private:
  std::string path_;
  std::string name_;
};

class AudioSource final : public Cloneable<AudioSource> {
 public:
  // One sound played over the main clip.
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;
  };

  std::shared_ptr<AudioClip> clip() const { return clip_; }
  // Changing the clip stops the main voice.
  void SetClip(std::shared_ptr<AudioClip> pClip);
  float volume() const { return volume_; }
  void SetVolume(float pValue) { volume_ = ClampUnit(pValue); }
  float pitch() const { return pitch_; }
  void SetPitch(float pValue) { pitch_ = pValue; }
  bool loop() const { return loop_; }
  void SetLoop(bool pValue) { loop_ = pValue; }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float pValue) { spatialBlend_ = ClampUnit(pValue); }
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float pValue) { minDistance_ = pValue; }
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float pValue) { maxDistance_ = pValue; }
  // 0 (highest) to 256 (lowest).
  int priority() const { return priority_; }
  void SetPriority(int pValue) { priority_ = pValue < 0 ? 0 : (pValue > 256 ? 256 : pValue); }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool pValue) { playOnAwake_ = pValue; }
  bool mute() const { return mute_; }
  void SetMute(bool pValue) { mute_ = pValue; }
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> pGroup) { output_ = std::move(pGroup); }

  // The main voice plays (or waits for its delayed start) and is not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // Seconds of a delayed start still to wait.
  float pendingDelay() const { return delay_; }
  // Play position of the main voice, seconds.
  float time() const { return time_; }
  void SetTime(float pSeconds);
  // The play position in samples of the clip's rate (0 without a clip).
  int timeSamples() const;
  void SetTimeSamples(int pSamples);

  // From the start (or the position set by SetTime while stopped); nothing without a clip.
  void Play();
  void PlayDelayed(float pDelay);
  // Mixed over the main voice; nothing for a missing clip.
  void PlayOneShot(std::shared_ptr<AudioClip> pClip, float pVolumeScale = 1);
  // Stops the main voice and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // The clip names started on this source (Play and PlayOneShot), oldest first.
  const std::vector<std::string>& history() const { return history_; }

  // Advances the voices by pDelta seconds of game time (what Update does with deltaTime).
  void Advance(float pDelta);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> output_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  int priority_ = 128;
  bool playOnAwake_ = true;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float delay_ = 0;
  float time_ = 0;
  std::vector<OneShot> oneShots_;
  std::vector<std::string> history_;
};

class AudioListener final : public Cloneable<AudioListener> {};

// A sphere at the object's position plus center. A trigger sphere checks in each frame's update
// which other enabled spheres on objects with a Rigidbody overlap it (centres closer than the sum
// of the radii) and tells the ITriggerListener components of its object who entered and who left.
class SphereCollider final : public Cloneable<SphereCollider> {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider& pOther) : Cloneable(pOther), radius_(pOther.radius_), center_(pOther.center_), isTrigger_(pOther.isTrigger_) {}
  Vector3 WorldCenter() const;
  // The colliders inside this trigger, oldest first.
  std::vector<SphereCollider*> Inside() const;
  // Every enabled sphere on an active object, in the order they were enabled (ray casts read it).
  static const std::vector<SphereCollider*>& Enabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Tell(SphereCollider* pOther, bool pEntered);
  std::vector<Ref<SphereCollider>> inside_;

 public:
  float radius() const { return radius_; }
  void SetRadius(float pValue) { radius_ = pValue; }
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 pValue) { center_ = pValue; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool pValue) { isTrigger_ = pValue; }

 private:
  float radius_ = 0.5f;
  Vector3 center_;
  bool isTrigger_ = false;
};


}  // namespace vyk::engine
