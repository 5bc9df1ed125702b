#pragma once
// VYKAudioEvent: one sound of the game as data: which clips it may play and how it picks them,
// at what volume, with which effects and delays, how many copies may sound at once and its
// category. Events are addressed by their name, which is also their clip preload id: every event
// of one name shares one clip record and one instance-limit key.
//
//   VYKAudioGroup        the clips of an event: weighted random (Shuffle) or in turn
//                        (Sequential) choice, loaded and released together under the event's name.
//   VYKAudioEffect       changes a source before a clip plays and undoes it at clean-up;
//                        PitchRangeEffect draws a pitch in [pitchMin, pitchMax].
//
// Random draws (shuffle choice, delays, pitches) come from the audio service's IRandom.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/Audio.h"

namespace vyk::quillon {

enum class SoundCategory : int32_t { Undefined = 0, Music = 1, Ambience = 2, SFX = 3 };

using PreloadResultCallback = std::function<void(bool)>;

// What the authoring tool offers on an event kind that declares it (the one-shot: neither, the
// multishot: delays, the ambient music: effects). The client itself never reads it.
struct AudioEventSupport {
  bool SupportsEffects = false;
  bool SupportsDelay = false;
};

class VYKAudioEffect {
 public:
  virtual ~VYKAudioEffect() = default;
  virtual void Apply(engine::AudioSource* /*pSource*/) {}
  virtual void Remove(engine::AudioSource* /*pSource*/) {}
};

class PitchRangeEffect final : public VYKAudioEffect {
 public:
  void Apply(engine::AudioSource* pSource) override;
  void Remove(engine::AudioSource* pSource) override;
  float pitchMin = 1;
  float pitchMax = 1;
};

class VYKAudioEffectGroup {
 public:
  void Apply(engine::AudioSource* pSource) const;
  void Remove(engine::AudioSource* pSource) const;
  std::vector<std::shared_ptr<VYKAudioEffect>> effects;
};

class VYKAudioGroup {
 public:
  enum class PlayMode : int32_t { Shuffle = 0, Sequential = 1 };
  struct AudioEntry {
    IndirectAudioClip clip;
    float volume = 1;
    float weight = 1;
  };

  // The next entry by the play mode; none for an empty group (or a shuffle walk that ends first).
  const AudioEntry* GetEntry();
  void CalculateTotalWeight();
  // The last clip is loaded (clips load first to last); false for an empty group.
  bool isPreloaded() const;
  float maxLength();
  void Preload(const std::string& pId, PreloadResultCallback pCallback) const;
  void Unload(const std::string& pId) const;

  PlayMode playmode = PlayMode::Shuffle;
  std::vector<AudioEntry> entries;

 private:
  float _totalWeight = 0;
  int32_t _lastPlayed = -1;
  float _maxLength = 0;
};

class VYKAudioEvent : public std::enable_shared_from_this<VYKAudioEvent> {
 public:
  explicit VYKAudioEvent(std::string pName) : name_(std::move(pName)) {}
  virtual ~VYKAudioEvent() = default;

  // The asset name, the event's id everywhere.
  const std::string& name() const { return name_; }
  void SetName(std::string pName) { name_ = std::move(pName); }
  // The kind's type name ("VYKOneShotEvent").
  virtual const char* KindName() const = 0;

  virtual SoundCategory Category() const { return SoundCategory::Undefined; }
  virtual void Play(engine::AudioSource* pSource);
  virtual void Cleanup(engine::AudioSource* pSource);
  virtual void Preload(PreloadResultCallback /*pCallback*/) {}
  virtual void Unload() {}
  virtual void PlayClip(engine::AudioSource* pSource, const VYKAudioGroup::AudioEntry* pAudioEntry);
  virtual bool IsPreloaded() const { return false; }
  virtual bool isDone() const { return false; }
  virtual AssetSourceType LoadType() const { return AssetSourceType::AssetBundle; }
  // A kind that keeps state per play copies itself for each play; others give none.
  virtual std::shared_ptr<VYKAudioEvent> Copy() const { return nullptr; }
  // Persistent kinds: one step per frame while a source plays them.
  virtual void Update() {}
  bool IsPersistent() const { return isPersistent; }

  // The name, or path + "/" + name: the key of the instance limit.
  std::string GetPathName() const;

  int32_t priority = 128;
  // "Should this event be preloaded at startup?"
  bool loadAtStartup = false;
  VYKAudioEffectGroup effects;
  float minDelay = 0;
  float maxDelay = 0;
  std::string path;
  int32_t maxInstances = 0;

 protected:
  bool isPersistent = false;

 private:
  std::string name_;
};

// The kinds that choose from a clip group.
class VYKGroupAudioEvent : public VYKAudioEvent {
 public:
  using VYKAudioEvent::VYKAudioEvent;
  void Preload(PreloadResultCallback pCallback) override { clips.Preload(name(), std::move(pCallback)); }
  void Unload() override { clips.Unload(name()); }
  bool IsPreloaded() const override { return clips.isPreloaded(); }
  VYKAudioGroup clips;
};

class VYKOneShotEvent final : public VYKGroupAudioEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/SFX/One Shot";
  static constexpr AudioEventSupport SUPPORT{false, false};
  using VYKGroupAudioEvent::VYKGroupAudioEvent;
  const char* KindName() const override { return "VYKOneShotEvent"; }
  SoundCategory Category() const override { return SoundCategory::SFX; }
  void Play(engine::AudioSource* pSource) override;

 private:
  void PlayEntry(engine::AudioSource* pSource);
};

class VYKSimpleSoundEvent : public VYKGroupAudioEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/SFX/Simple Sound";
  using VYKGroupAudioEvent::VYKGroupAudioEvent;
  const char* KindName() const override { return "VYKSimpleSoundEvent"; }
  SoundCategory Category() const override { return SoundCategory::SFX; }
  void Play(engine::AudioSource* pSource) override;

 protected:
  void PlayGroup(engine::AudioSource* pSource, bool pLoop);
};

class VYKLoopingSoundEvent final : public VYKSimpleSoundEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/SFX/Looping Sound Event";
  using VYKSimpleSoundEvent::VYKSimpleSoundEvent;
  const char* KindName() const override { return "VYKLoopingSoundEvent"; }
  void Play(engine::AudioSource* pSource) override { PlayGroup(pSource, true); }
  void Cleanup(engine::AudioSource* pSource) override;
};

class VYKSimpleMusicEvent final : public VYKAudioEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/Music/Simple";
  using VYKAudioEvent::VYKAudioEvent;
  const char* KindName() const override { return "VYKSimpleMusicEvent"; }
  SoundCategory Category() const override { return SoundCategory::Music; }
  void Play(engine::AudioSource* pSource) override;
  void Preload(PreloadResultCallback pCallback) override;
  void Unload() override;
  AssetSourceType LoadType() const override { return clip.MyAssetSource(); }
  IndirectAudioClip clip;
};

}  // namespace vyk::quillon
