/*
 * Plays one event at a time on the AudioSource of its own object and reports when it ends.
 * PlayEvent starts the event, Update watches for its end, and Stop cleans up and tells the
 * listeners. Persistent events are stepped each frame and decide themselves when they are done;
 * for the others the end is read from the source.
 */
#include "assets/audio/VYKAudioSource.h"

#include <algorithm>

#include "assets/audio/VYKAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void VYKAudioSource::TakeSource() {
  // Looked up on first use and kept, so later calls cost nothing.
  if (_source) return;
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) {
    source->SetPlayOnAwake(false);
    _source = source;
  }
}

void VYKAudioSource::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent,
                               std::shared_ptr<engine::AudioMixerGroup> pMixerGroup) {
  TakeSource();
  if (engine::AudioSource* source = _source.Get()) {
    source->SetMinDistance(10);
    source->SetOutputAudioMixerGroup(std::move(pMixerGroup));
  }
  PlayEvent(pAudioEvent, true);
  SetEnabled(true);
}

void VYKAudioSource::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, bool pInstantiate) {
  TakeSource();
  // Keeps the event as requested even if a copy is played below, so finished listeners receive the
  // original.
  currentEvent_ = pAudioEvent;
  std::shared_ptr<VYKAudioEvent> toPlay = pAudioEvent;
  // A persistent event of an earlier play must not be stepped along with this one.
  _currentPersistentEvent.reset();
  if (pAudioEvent && pAudioEvent->IsPersistent()) {
    if (pInstantiate) {
      // Copy may return null, in which case the shared event itself is played and stepped.
      if (auto copy = pAudioEvent->Copy()) toPlay = copy;
    }
    _currentPersistentEvent = toPlay;
  }
  if (toPlay) toPlay->Play(_source.Get());
  _runningTime = 0;
}

void VYKAudioSource::Update() {
  engine::AudioSource* source = _source.Get();
  if (!source) return;
  _runningTime += gameObject()->engine().time().deltaTime();
  if (_currentPersistentEvent) {
    _currentPersistentEvent->Update();
    // Tested again because the event's own Update may have led to a Stop that cleared it.
    if (_currentPersistentEvent && _currentPersistentEvent->isDone()) Stop(true);
    return;
  }
  // A silent source alone does not mean the end: the clips may still be loading, which IsPreloaded
  // rules out, and a looping source ends only through an explicit Stop.
  if (currentEvent_ && currentEvent_->IsPreloaded() && !source->loop() && source->clip() && !source->isPlaying()) {
    Stop(true);
  }
}

// The source is silenced first, then the event that really played is cleaned up, which for a
// persistent one is the copy. With nothing playing, listeners are still called if asked for, with
// a null event.
void VYKAudioSource::Stop(bool pTriggerOnFinished) {
  engine::AudioSource* source = _source.Get();
  if (source) source->Stop();
  if (_currentPersistentEvent) {
    // Moved out first, so a Stop called from within Cleanup does not clean the same event twice.
    auto persistent = std::move(_currentPersistentEvent);
    _currentPersistentEvent.reset();
    persistent->Cleanup(source);
  } else if (currentEvent_) {
    currentEvent_->Cleanup(source);
  }
  // Cleared before the listeners run, so one of them can start a new event here, or disable this
  // component without OnDisable stopping it a second time.
  auto played = std::move(currentEvent_);
  currentEvent_.reset();
  if (pTriggerOnFinished) RaiseFinished(played);
}

void VYKAudioSource::RaiseFinished(const std::shared_ptr<VYKAudioEvent>& pPlayedEvent) {
  // Iterates over a copy because a listener may add or remove listeners while being called.
  auto listeners = finishedListeners;
  for (const auto& listener : listeners) listener(this, pPlayedEvent);
}

void VYKAudioSource::Pause() {
  if (engine::AudioSource* source = _source.Get()) source->Pause();
}

void VYKAudioSource::Resume() {
  if (engine::AudioSource* source = _source.Get()) {
    if (source->isPaused()) {
      source->UnPause();
    } else {
      // A source that is not paused starts its clip instead of continuing it.
      source->Play();
    }
  }
}

void VYKAudioSource::OnDisable() {
  if (currentEvent_) Stop(true);
}

bool VYKAudioSource::IsFollowingTarget() const {
  engine::Transform* parent = transform()->parent();
  if (!parent) return false;
  // The players (and their pools) are the audio service's object or its children.
  VYKAudio* audio = VYKAudio::instance();
  // Without the audio service any parent counts as a target.
  return !audio || !parent->IsChildOf(audio->transform());
}

void VYKAudioSource::AddFinishedListener(const FinishedListener& pListener) { finishedListeners.push_back(pListener); }

void VYKAudioSource::RemoveFinishedListener(const FinishedListener& pListener) {
  // Removes one match only, so a listener added twice has to be removed twice.
  auto found = std::find(finishedListeners.begin(), finishedListeners.end(), pListener);
  if (found != finishedListeners.end()) finishedListeners.erase(found);
}

}  // namespace vyk::quillon
