#pragma once
// VYKMusicSystem: the player of the Music category. Every request goes to the VYKMusicSource on
// its object (places are ignored: music has none). Requests before initialisation are
// remembered, the last one winning. The music pauses (silent, unloaded) while the volume
// variable is below 0.1 and restarts when it rises again. A game reset stops music that came from
// an asset bundle (built-in music pending then starts at once) and keeps built-in music playing.
//
// Main thread only.

#include <memory>

#include "assets/audio/VYKAudioPlayerSystem.h"
#include "assets/audio/VYKMusicSource.h"

namespace vyk::quillon {

class VYKMusicSystem final : public VYKAudioPlayerSystem {
 public:
  SoundCategory Category() const override { return SoundCategory::Music; }
  void Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) override;
  void Dispose() override;
  void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) override;
  VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Vector3 pPosition) override;
  VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform* pTarget,
                            engine::Vector3 pOffset) override;
  void Reset() override;

  VYKMusicSource* Source() const { return _source.Get(); }

 protected:
  void OnDisabledUpdate(bool pIsDisabled) override;

 private:
  engine::Ref<VYKMusicSource> _source;
  std::shared_ptr<VYKAudioEvent> _nextEvent;
  bool _initialized = false;
};

}  // namespace vyk::quillon
