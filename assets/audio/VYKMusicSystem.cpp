/*
 * Passes music requests to the single VYKMusicSource and keeps the latest one in _nextEvent, which
 * Initialize plays once the source has been found. The overloads with a place or target share the
 * plain PlayEvent and return that same source, which is null before Initialize.
 */
#include "assets/audio/VYKMusicSystem.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void VYKMusicSystem::Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) {
  VYKAudioPlayerSystem::Initialize(pRootMixer);
  _source = gameObject()->GetComponent<VYKMusicSource>();
  // Must be set before the remembered event is played, because PlayEvent tests it.
  _initialized = true;
  if (_nextEvent) PlayEvent(_nextEvent);
}

void VYKMusicSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) {
  // A null request is stored too: it forgets the remembered event but does not stop music already
  // playing.
  _nextEvent = pAudioEvent;
  VYKMusicSource* source = _source.Get();
  if (_initialized && pAudioEvent && source) source->PlayEvent(pAudioEvent, _mixerGroup);
}

VYKAudioSource* VYKMusicSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Vector3) {
  PlayEvent(pAudioEvent);
  return _source.Get();
}

VYKAudioSource* VYKMusicSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform*,
                                          engine::Vector3) {
  PlayEvent(pAudioEvent);
  return _source.Get();
}

void VYKMusicSystem::OnDisabledUpdate(bool pIsDisabled) {
  VYKMusicSource* source = _source.Get();
  if (!source) return;
  if (pIsDisabled) {
    source->Pause();
  } else {
    source->Resume();
  }
}

void VYKMusicSystem::Dispose() {
  VYKAudioPlayerSystem::Dispose();
  _nextEvent.reset();
  if (VYKMusicSource* source = _source.Get()) source->Stop(true);
  _initialized = false;
}

void VYKMusicSystem::Reset() {
  VYKMusicSource* source = _source.Get();
  if (!source) return;
  const auto& current = source->currentEvent();
  const auto& next = source->NextEvent();
  const bool nextBuiltIn = next && next->LoadType() == AssetSourceType::Resources;
  if (!current || current->LoadType() == AssetSourceType::Resources) {
    if (nextBuiltIn) source->CancelNextEvent();
    return;
  }
  // A copy is needed because next refers to the source's own member, which Stop empties.
  std::shared_ptr<VYKAudioEvent> remembered = nextBuiltIn ? next : nullptr;
  source->Stop(true);
  if (remembered) PlayEvent(remembered);
}

}  // namespace vyk::quillon
