#pragma once
// VYKAudioSource: plays one audio event on the engine audio source of its object, watches it
// every frame and reports when the play has finished (OnFinished). A persistent event (one that
// keeps state while it plays) is copied per play unless told otherwise; the copy keeps the
// event's name, so it shares the event's clips and instance limit.
//
// A play stops by itself (with the finished notice) when its persistent event says it is done,
// or when a non-looping source whose event's clips are loaded has a clip and no longer plays:
// looping sounds and music never stop by themselves. Disabling the component while it plays
// stops it with the notice.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "assets/audio/VYKAudioEvent.h"
#include "core/Delegate.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class VYKAudioSource : public engine::Cloneable<VYKAudioSource> {
 public:
  using FinishedListener = library::Delegate<void(VYKAudioSource*, const std::shared_ptr<VYKAudioEvent>&)>;

  VYKAudioSource() = default;
  VYKAudioSource(const VYKAudioSource& pOther) : Cloneable(pOther) {}

  // What the players call: the source's output group and minimum distance 10, then the event.
  void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, std::shared_ptr<engine::AudioMixerGroup> pMixerGroup);
  virtual void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, bool pInstantiate);
  virtual void Resume();
  virtual void Pause();
  virtual void Stop(bool pTriggerOnFinished);

  const std::shared_ptr<VYKAudioEvent>& currentEvent() const { return currentEvent_; }
  // The event that plays on the engine source (the per-play copy of a persistent event).
  std::shared_ptr<VYKAudioEvent> playingEvent() const { return _currentPersistentEvent ? _currentPersistentEvent : currentEvent_; }
  // Attached to something other than the audio service's object.
  bool IsFollowingTarget() const;
  float runningTime() const { return _runningTime; }
  engine::AudioSource* engineSource() const { return _source.Get(); }

  void AddFinishedListener(const FinishedListener& pListener);
  void RemoveFinishedListener(const FinishedListener& pListener);
  bool HasFinishedListeners() const { return !finishedListeners.empty(); }

 protected:
  void Update() override;
  void OnDisable() override;
  void TakeSource();
  void RaiseFinished(const std::shared_ptr<VYKAudioEvent>& pPlayedEvent);

  engine::Ref<engine::AudioSource> _source;
  std::shared_ptr<VYKAudioEvent> currentEvent_;
  std::shared_ptr<VYKAudioEvent> _currentPersistentEvent;
  float _runningTime = 0;

 private:
  std::vector<FinishedListener> finishedListeners;
};

}  // namespace vyk::quillon
