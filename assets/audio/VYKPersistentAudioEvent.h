#pragma once
// The event kinds that keep state while they play. A source plays a copy of such an event per
// play (the copy keeps the name, so it shares the event's clips and instance limit) and steps it
// every frame:
//
//   VYKMultishotEvent         a timed sequence of other events (each entry's delay counts from
//                             the previous one), after a random initial delay; done after the last.
//   VYKMusicProgressionEvent  synchronised music stems chosen by a driver value: the stem of the
//                             greatest threshold not above the value; a switch keeps the position.
//   VYKAmbienceEvent          random clips with random pauses between them, never done.
//   VYKAmbientMusicEvent      random tracks with long random silences, never done.
//
// Main thread only.

#include <memory>
#include <vector>

#include "assets/audio/VYKAudioEvent.h"
#include "core/ScriptableVariable.h"

namespace vyk::quillon {

class VYKAudioSource;

class VYKPersistentAudioEvent : public VYKAudioEvent {
 public:
  explicit VYKPersistentAudioEvent(std::string pName) : VYKAudioEvent(std::move(pName)) { isPersistent = true; }
  void Play(engine::AudioSource* pSource) override { _source = pSource; }
  void Cleanup(engine::AudioSource* pSource) override {
    VYKAudioEvent::Cleanup(pSource);
    _source = {};
  }

 protected:
  static float DeltaTime();
  engine::Ref<engine::AudioSource> _source;
};

class VYKMultishotEvent final : public VYKPersistentAudioEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/SFX/Multi Shot";
  static constexpr AudioEventSupport SUPPORT{false, true};
  struct EventAndDelay {
    std::shared_ptr<VYKAudioEvent> audioEvent;
    float delay = 0;
  };
  using VYKPersistentAudioEvent::VYKPersistentAudioEvent;
  const char* KindName() const override { return "VYKMultishotEvent"; }
  SoundCategory Category() const override { return SoundCategory::SFX; }
  std::shared_ptr<VYKAudioEvent> Copy() const override { return std::make_shared<VYKMultishotEvent>(*this); }
  void Play(engine::AudioSource* pSource) override;
  void Preload(PreloadResultCallback pCallback) override;
  void Unload() override;
  void Update() override;
  bool isDone() const override { return _sequenceIndex == static_cast<int32_t>(events.size()); }
  bool IsPreloaded() const override { return _preloaded; }

  std::vector<EventAndDelay> events;

 private:
  void PreloadFrom(size_t pIndex, PreloadResultCallback pDone);

  bool _preloaded = false;
  int32_t _sequenceIndex = 0;
  float _timeElapsedSinceLast = 0;
  int32_t _loadedIndex = -1;
  engine::Ref<VYKAudioSource> _myAudioSource;
  float _initialDelay = 0;
};

class VYKMusicProgressionEvent final : public VYKPersistentAudioEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/Music/Progression";
  struct ClipValuePair {
    IndirectAudioClip clip;
    float value = 0;
  };
  using VYKPersistentAudioEvent::VYKPersistentAudioEvent;
  const char* KindName() const override { return "VYKMusicProgressionEvent"; }
  SoundCategory Category() const override { return SoundCategory::Music; }
  std::shared_ptr<VYKAudioEvent> Copy() const override;
  void Play(engine::AudioSource* pSource) override;
  void Preload(PreloadResultCallback pCallback) override;
  void Unload() override;
  using VYKAudioEvent::PlayClip;
  void PlayClip();
  int32_t ClipIndex() const { return _clipIndex; }

  std::vector<ClipValuePair> clipValues;
  std::shared_ptr<library::FloatScriptableVariable> driver;

 private:
  library::ScriptableVariableBase::Listener DriverListener() {
    return library::ScriptableVariableBase::Listener::From(
        this, static_cast<void (VYKMusicProgressionEvent::*)()>(&VYKMusicProgressionEvent::PlayClip));
  }
  int32_t _clipIndex = -1;
  bool _isAllLoaded = false;
  bool subscribed = false;
};

class VYKAmbienceEvent final : public VYKPersistentAudioEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/Ambience/Basic";
  using VYKPersistentAudioEvent::VYKPersistentAudioEvent;
  const char* KindName() const override { return "VYKAmbienceEvent"; }
  SoundCategory Category() const override { return SoundCategory::Ambience; }
  std::shared_ptr<VYKAudioEvent> Copy() const override { return std::make_shared<VYKAmbienceEvent>(*this); }
  void Play(engine::AudioSource* pSource) override;
  void Preload(PreloadResultCallback pCallback) override { clips.Preload(name(), std::move(pCallback)); }
  void Unload() override { clips.Unload(name()); }
  bool IsPreloaded() const override { return clips.isPreloaded(); }
  void Update() override;
  float NextPlay() const { return _nextPlay; }

  VYKAudioGroup clips;
  float minNextClipDelay = 10;
  float maxNextClipDelay = 30;
  float minDistance = 3;
  float maxDistance = 20;

 private:
  void PlayNext();
  float _nextPlay = 0;
};

class VYKAmbientMusicEvent final : public VYKPersistentAudioEvent {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/Music/Ambient Music";
  static constexpr AudioEventSupport SUPPORT{true, false};
  using VYKPersistentAudioEvent::VYKPersistentAudioEvent;
  const char* KindName() const override { return "VYKAmbientMusicEvent"; }
  SoundCategory Category() const override { return SoundCategory::Music; }
  std::shared_ptr<VYKAudioEvent> Copy() const override { return std::make_shared<VYKAmbientMusicEvent>(*this); }
  void Play(engine::AudioSource* pSource) override;
  void Preload(PreloadResultCallback pCallback) override { clips.Preload(name(), std::move(pCallback)); }
  void Unload() override { clips.Unload(name()); }
  bool IsPreloaded() const override { return clips.isPreloaded(); }
  void Update() override;
  void Cleanup(engine::AudioSource* pSource) override;
  float TimeToNextPlay() const { return _timeToNextPlay; }

  VYKAudioGroup clips;
  float minTimeBetween = 30;
  float maxTimeBetween = 60;

 public:
  using VYKAudioEvent::PlayClip;

 private:
  void PlayClip();
  float _timeToNextPlay = 0;
  const VYKAudioGroup::AudioEntry* _currentClip = nullptr;
};

}  // namespace vyk::quillon
