#pragma once
// VYKMusicSource: the one source of the music. A request for another event fades the current one
// out along FadeOutCurve while the new one preloads, swaps them, and fades the new one in along
// FadeInCurve; each curve's last key is its length. Requesting the current event again during its
// fade-out drops the pending one and fades back in. Paused, the music is silent and unloaded;
// Resume restarts the remembered event (the pending one, when one was coming) from its start.
//
// Main thread only.

#include <memory>

#include "assets/audio/VYKAudioSource.h"
#include "platform/engine/AnimationCurve.h"

namespace vyk::quillon {

class VYKMusicSource final : public VYKAudioSource {
 public:
  enum class MusicState : int32_t { Nothing = 0, FadeIn = 1, FadeOut = 2, Playing = 3 };

  using VYKAudioSource::PlayEvent;
  void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, bool pInstantiate) override;
  void Resume() override;
  void Pause() override;
  void Stop(bool pTriggerOnFinished) override;
  void CancelNextEvent();
  static float GetFadeTime(const engine::AnimationCurve& pCurve);

  const std::shared_ptr<VYKAudioEvent>& NextEvent() const { return nextEvent; }
  MusicState State() const { return _currentMusicState; }
  bool IsPaused() const { return _isPaused; }

  // Set in the scene.
  engine::AnimationCurve FadeInCurve;
  engine::AnimationCurve FadeOutCurve;

 protected:
  void Update() override;

 private:
  void SetVolume(float pVolume);

  std::shared_ptr<VYKAudioEvent> nextEvent;
  MusicState _currentMusicState = MusicState::Nothing;
  float _fadetime = 0;
  float _runTime = 0;
  bool _isPaused = false;
  // The current event's clip request was given back by Pause (or never made while paused): the
  // stop that follows must not give it back a second time.
  bool releasedByPause = false;
};

}  // namespace vyk::quillon
