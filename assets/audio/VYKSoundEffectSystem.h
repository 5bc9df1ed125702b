#pragma once
// VYKSoundEffectSystem: the player of sound effects (and, as VYKAmbienceSystem, of ambience).
//
// One-shot events all play on one shared engine source (the child "OneShot"); at most
// maxLoadedOneshots of them stay loaded, least recently used first out. Every other kind plays
// on a VYKAudioSource of a pool of at most maxAudioSources: when all are busy the oldest is
// stolen (stopped without the finished notice) and reused. maxInstances of an event limits the
// copies playing at once (one-shots are not counted); a finished source goes back to the pool,
// after the frame when it finished while disabled.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/audio/VYKAudioPlayerSystem.h"
#include "assets/audio/VYKAudioSource.h"
#include "assets/render/SceneObjectPools.h"

namespace vyk::quillon {

class VYKSoundEffectSystem : public VYKAudioPlayerSystem {
 public:
  static constexpr const char* ONE_SHOT_OBJECT_NAME = "OneShot";

  ~VYKSoundEffectSystem() override;

  SoundCategory Category() const override { return SoundCategory::SFX; }
  void Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) override;
  void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) override;
  VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Vector3 pPosition) override;
  VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform* pTarget,
                            engine::Vector3 pOffset) override;
  void Reset() override;
  void Dispose() override;

  bool isInitialized() const { return isInitialized_; }
  engine::AudioSource* oneShotSource() const { return _oneShotSource.Get(); }
  const std::vector<VYKAudioSource*>& spawnedSources() const { return _spawnedSources; }
  const std::vector<std::shared_ptr<VYKAudioEvent>>& oneShotsLoaded() const { return _oneShotsLoaded; }
  // The running count of an event key (0 when none plays).
  int32_t InstancesPlaying(const std::string& pKey) const;
  int32_t PooledSources() const { return _sourcePool ? _sourcePool->ElementsAvailable() : 0; }

  // Set in the scene.
  int32_t maxAudioSources = 100;
  int32_t maxLoadedOneshots = 20;
  // The template of the pooled sources: an object carrying an AudioSource and a VYKAudioSource.
  engine::GameObject* audioSourceTemplate = nullptr;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void PreloadOneShot(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, PreloadResultCallback pCallback);
  // A one-shot on the shared source, anything else on a pooled source at the place (attached to
  // pTarget when given).
  VYKAudioSource* PlayPlaced(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform* pTarget,
                             engine::Vector3 pWorldPosition);
  void PlayOneShotAt(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, std::optional<engine::Vector3> pWorldPosition);
  bool AllowEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent);
  void RemoveInstanceTracking(const std::shared_ptr<VYKAudioEvent>& pAudioEvent);
  VYKAudioSource* SpawnSource();
  void Handle_AudioSourceFinished(VYKAudioSource* pSource, const std::shared_ptr<VYKAudioEvent>& pPlayedEvent);
  // Weak on this component's life: a pooled source that is disabled after the player is gone
  // (both are torn down with their scene) no longer calls into it.
  VYKAudioSource::FinishedListener FinishedHandler() {
    const std::shared_ptr<VYKSoundEffectSystem> self(LifeToken().lock(), this);
    return VYKAudioSource::FinishedListener::FromWeak(self, &VYKSoundEffectSystem::Handle_AudioSourceFinished);
  }

  bool isInitialized_ = false;
  engine::Ref<engine::AudioSource> _oneShotSource;
  std::unique_ptr<SingleSceneObjectPool> _sourcePool;
  std::deque<engine::Ref<VYKAudioSource>> _dirtySources;
  std::vector<VYKAudioSource*> _spawnedSources;
  std::vector<std::shared_ptr<VYKAudioEvent>> _oneShotsLoaded;
  std::unordered_map<std::string, int32_t> _instancesPlaying;
};

class VYKAmbienceSystem final : public VYKSoundEffectSystem {
 public:
  SoundCategory Category() const override { return SoundCategory::Ambience; }
};

}  // namespace vyk::quillon
