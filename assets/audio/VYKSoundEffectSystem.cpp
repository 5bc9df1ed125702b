/*
 * Plays sound effects along two paths. A one-shot goes through PreloadOneShot, which keeps the
 * loaded events in order of last use, and then sounds on the shared source. Other events pass the
 * instance limit in AllowEvent, take a source from SpawnSource and play there until the finished
 * handler gives back both source and count. New sources are added at the end of _spawnedSources,
 * so its front is the oldest and the one to steal. Play calls do nothing before Initialize or
 * after Dispose.
 */
#include "assets/audio/VYKSoundEffectSystem.h"

#include <algorithm>

#include "assets/audio/VYKAudio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

VYKSoundEffectSystem::~VYKSoundEffectSystem() = default;

void VYKSoundEffectSystem::Start() {
  // A negative limit is clamped to 0, since the cast to size_t would make it a huge number and
  // reserve would throw.
  _spawnedSources.reserve(static_cast<size_t>(std::max(maxAudioSources, 0)));
  _oneShotsLoaded.reserve(static_cast<size_t>(std::max(maxLoadedOneshots, 0)));
}

void VYKSoundEffectSystem::Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) {
  VYKAudioPlayerSystem::Initialize(pRootMixer);
  // A repeated call keeps the one-shot source and the pool and just hands over the mixer group
  // again. Without a template there is no pool, and placed events other than one-shots then return
  // null.
  if (!_oneShotSource) {
    engine::GameObject* oneShot = engine::GameObject::Create(ONE_SHOT_OBJECT_NAME);
    oneShot->transform()->SetParent(transform(), false);
    oneShot->transform()->SetLocalPosition(engine::Vector3::zero());
    auto* source = oneShot->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetMinDistance(10);
    source->SetMaxDistance(100);
    source->SetPriority(0);
    _oneShotSource = source;
  }
  _oneShotSource->SetOutputAudioMixerGroup(_mixerGroup);
  if (!_sourcePool && audioSourceTemplate) {
    _sourcePool = std::make_unique<SingleSceneObjectPool>(audioSourceTemplate, transform(), maxAudioSources);
  }
  isInitialized_ = true;
}

// --- one-shots ----------------------------------------------------------------------------------

void VYKSoundEffectSystem::PreloadOneShot(const std::shared_ptr<VYKAudioEvent>& pAudioEvent,
                                          PreloadResultCallback pCallback) {
  // The list runs from least to most recently used: with A, B, C loaded, a request for A makes it
  // B, C, A, so B is the next to be dropped.
  auto listed = std::find(_oneShotsLoaded.begin(), _oneShotsLoaded.end(), pAudioEvent);
  if (listed != _oneShotsLoaded.end()) {
    // The most recently used goes last.
    std::rotate(listed, listed + 1, _oneShotsLoaded.end());
    if (pAudioEvent->IsPreloaded()) {
      pCallback(true);
      return;
    }
    // An extra request that lasts only until the load is done.
    std::weak_ptr<VYKAudioEvent> weak = pAudioEvent;
    pAudioEvent->Preload([pCallback = std::move(pCallback), weak](bool pSuccess) {
      pCallback(pSuccess);
      if (auto event = weak.lock()) event->Unload();
    });
    return;
  }
  if (maxLoadedOneshots > 0 && static_cast<int32_t>(_oneShotsLoaded.size()) >= maxLoadedOneshots) {
    // The copied pointer keeps the event alive between its removal from the list and Unload. With
    // a limit of 20 and 20 entries the front goes first and the size stays 20; a limit of 0 or
    // less switches the eviction off.
    auto oldest = _oneShotsLoaded.front();
    _oneShotsLoaded.erase(_oneShotsLoaded.begin());
    oldest->Unload();
  }
  _oneShotsLoaded.push_back(pAudioEvent);
  pAudioEvent->Preload(std::move(pCallback));
}

void VYKSoundEffectSystem::PlayOneShotAt(const std::shared_ptr<VYKAudioEvent>& pAudioEvent,
                                         std::optional<engine::Vector3> pWorldPosition) {
  // The load may end much later, so the callback holds the event weakly and looks up the player
  // again; if either is gone, nothing plays.
  engine::Ref<VYKSoundEffectSystem> self(this);
  std::weak_ptr<VYKAudioEvent> weak = pAudioEvent;
  PreloadOneShot(pAudioEvent, [self, weak, pWorldPosition](bool pSuccess) {
    VYKSoundEffectSystem* live = self.Get();
    auto event = weak.lock();
    if (!pSuccess || !live || !event) return;
    engine::AudioSource* source = live->_oneShotSource.Get();
    if (!source) return;
    // The shared source keeps the blend of the previous one-shot, so both branches set it: 1 for a
    // sound in the world, 0 for a flat one.
    if (pWorldPosition) {
      source->SetSpatialBlend(1);
      source->transform()->SetPosition(*pWorldPosition);
    } else {
      source->SetSpatialBlend(0);
      engine::AudioListener* listener = VYKAudio::audioListener();
      source->transform()->SetLocalPosition(listener ? listener->transform()->position() : engine::Vector3::zero());
    }
    event->Play(source);
  });
}

void VYKSoundEffectSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) {
  if (!isInitialized_ || !pAudioEvent) return;
  // Only one-shots play without a position.
  if (!dynamic_cast<VYKOneShotEvent*>(pAudioEvent.get())) return;
  PlayOneShotAt(pAudioEvent, std::nullopt);
}

VYKAudioSource* VYKSoundEffectSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent,
                                                engine::Vector3 pPosition) {
  return PlayPlaced(pAudioEvent, nullptr, pPosition);
}

VYKAudioSource* VYKSoundEffectSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent,
                                                engine::Transform* pTarget, engine::Vector3 pOffset) {
  // The offset is added along the world axes; the target's rotation does not turn it.
  return PlayPlaced(pAudioEvent, pTarget, pTarget ? pTarget->position() + pOffset : pOffset);
}

VYKAudioSource* VYKSoundEffectSystem::PlayPlaced(const std::shared_ptr<VYKAudioEvent>& pAudioEvent,
                                                 engine::Transform* pTarget, engine::Vector3 pWorldPosition) {
  if (!isInitialized_ || !pAudioEvent) return nullptr;
  if (dynamic_cast<VYKOneShotEvent*>(pAudioEvent.get())) {
    PlayOneShotAt(pAudioEvent, pWorldPosition);
    return nullptr;
  }
  // The limit is checked before a source is taken, so a refused event cannot steal one. AllowEvent
  // has already counted the event, hence the count is returned when no source is found.
  if (!AllowEvent(pAudioEvent)) return nullptr;
  VYKAudioSource* source = SpawnSource();
  if (!source) {
    RemoveInstanceTracking(pAudioEvent);
    return nullptr;
  }
  if (pTarget) source->transform()->SetParent(pTarget, true);
  source->transform()->SetPosition(pWorldPosition);
  source->PlayEvent(pAudioEvent, _mixerGroup);
  return source;
}

// --- instances and sources ----------------------------------------------------------------------

bool VYKSoundEffectSystem::AllowEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) {
  // Events without a limit are not counted at all; RemoveInstanceTracking later finds no entry for
  // them and returns.
  if (pAudioEvent->maxInstances == 0) return true;
  const std::string key = pAudioEvent->GetPathName();
  int32_t& count = _instancesPlaying[key];
  if (count >= pAudioEvent->maxInstances) {
    // operator[] has just made a zero entry if the key was new. A negative limit refuses even the
    // first play, and the empty entry is removed again.
    if (count == 0) _instancesPlaying.erase(key);
    return false;
  }
  ++count;
  return true;
}

void VYKSoundEffectSystem::RemoveInstanceTracking(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) {
  if (!pAudioEvent) return;
  auto found = _instancesPlaying.find(pAudioEvent->GetPathName());
  if (found == _instancesPlaying.end()) return;
  // An entry is dropped when its count reaches 0, so the map holds just the events that are
  // playing.
  if (--found->second < 1) _instancesPlaying.erase(found);
}

int32_t VYKSoundEffectSystem::InstancesPlaying(const std::string& pKey) const {
  auto found = _instancesPlaying.find(pKey);
  return found == _instancesPlaying.end() ? 0 : found->second;
}

VYKAudioSource* VYKSoundEffectSystem::SpawnSource() {
  VYKAudioSource* source = nullptr;
  if (static_cast<int32_t>(_spawnedSources.size()) < maxAudioSources) {
    engine::GameObject* object = _sourcePool ? _sourcePool->AcquireActivated() : nullptr;
    source = object ? object->GetComponent<VYKAudioSource>() : nullptr;
    if (!source) return nullptr;
    source->AddFinishedListener(FinishedHandler());
  } else {
    if (_spawnedSources.empty()) return nullptr;
    // Every source is busy: the oldest is reused at once, without its finished notice.
    source = _spawnedSources.front();
    // Stop(false) gives no finished notice, so the handler will not lower the count of the stolen
    // event; it is done here while currentEvent still names it. The finished listener from the
    // first spawn stays attached and is not added twice.
    RemoveInstanceTracking(source->currentEvent());
    source->Stop(false);
    source->transform()->SetParent(transform(), false);
    _spawnedSources.erase(_spawnedSources.begin());
  }
  _spawnedSources.push_back(source);
  return source;
}

void VYKSoundEffectSystem::Handle_AudioSourceFinished(VYKAudioSource* pSource,
                                                      const std::shared_ptr<VYKAudioEvent>& pPlayedEvent) {
  auto found = std::find(_spawnedSources.begin(), _spawnedSources.end(), pSource);
  // A source that is no longer listed is accepted; the remaining steps still run.
  if (found != _spawnedSources.end()) _spawnedSources.erase(found);
  pSource->RemoveFinishedListener(FinishedHandler());
  RemoveInstanceTracking(pPlayedEvent);
  if (pSource->isActiveAndEnabled() && _sourcePool) {
    _sourcePool->RecycleItem(pSource->gameObject());
  } else {
    _dirtySources.emplace_back(pSource);
  }
}

void VYKSoundEffectSystem::LateUpdate() {
  // Sources that finished while disabled are recycled here. The weak reference skips those
  // destroyed in the meantime.
  while (!_dirtySources.empty()) {
    engine::Ref<VYKAudioSource> source = _dirtySources.front();
    _dirtySources.pop_front();
    if (VYKAudioSource* live = source.Get(); live && _sourcePool) _sourcePool->RecycleItem(live->gameObject());
  }
}

void VYKSoundEffectSystem::Reset() {
  for (auto it = _oneShotsLoaded.rbegin(); it != _oneShotsLoaded.rend(); ++it) (*it)->Unload();
  _oneShotsLoaded.clear();
  // The finished handler erases from _spawnedSources, which would invalidate the iterators, so the
  // loop walks a copy.
  auto spawned = _spawnedSources;
  for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) (*it)->Stop(true);
}

void VYKSoundEffectSystem::Dispose() {
  VYKAudioPlayerSystem::Dispose();
  if (_sourcePool) _sourcePool->Dispose(true);
  // Dropping the pool lets a later Initialize build a new one; the one-shot source is kept.
  _sourcePool.reset();
  isInitialized_ = false;
}

}  // namespace vyk::quillon
