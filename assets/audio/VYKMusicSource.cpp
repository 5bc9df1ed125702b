/*
 * Runs the music as a small state machine: PlayEvent only picks the pending event and the state,
 * while Update moves the volume and performs the swap. Both fades share _runTime and _fadetime.
 * Clip requests are counted by hand here, so every path that drops an event must give its request
 * back once; releasedByPause records that Pause has already done so for the current one.
 */
#include "assets/audio/VYKMusicSource.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

float VYKMusicSource::GetFadeTime(const engine::AnimationCurve& pCurve) {
  // Takes the last key as the latest. An empty curve gives 0, which makes the fade end on the next
  // Update.
  return pCurve.keys().empty() ? 0 : pCurve.keys().back().time;
}

void VYKMusicSource::SetVolume(float pVolume) {
  if (engine::AudioSource* source = _source.Get()) source->SetVolume(pVolume);
}

void VYKMusicSource::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, bool pInstantiate) {
  TakeSource();
  if (_isPaused) {
    currentEvent_ = pAudioEvent;
    return;
  }
  if (!currentEvent_) {
    SetVolume(1);
    releasedByPause = false;
    VYKAudioSource::PlayEvent(pAudioEvent, pInstantiate);
    _currentMusicState = MusicState::Playing;
    return;
  }
  if (pAudioEvent == currentEvent_) {
    if (nextEvent) {
      nextEvent->Unload();
      nextEvent.reset();
    }
    _currentMusicState = MusicState::FadeIn;
    return;
  }
  // A request during a fade-out replaces only the pending event. With a 2 s fade, a new request at
  // 0.8 s still swaps at 2 s.
  if (_currentMusicState != MusicState::FadeOut) _runTime = 0;
  if (nextEvent) nextEvent->Unload();
  nextEvent = pAudioEvent;
  if (nextEvent && nextEvent->IsPersistent()) {
    // Copied before the preload, so that the object that loads is the one that will play; the swap
    // in Update therefore passes false.
    if (auto copy = nextEvent->Copy()) nextEvent = copy;
  }
  if (nextEvent) nextEvent->Preload([](bool) {});
  _currentMusicState = MusicState::FadeOut;
  _fadetime = GetFadeTime(FadeOutCurve);
}

void VYKMusicSource::Update() {
  VYKAudioSource::Update();
  _runTime += gameObject()->engine().time().deltaTime();
  switch (_currentMusicState) {
    case MusicState::FadeOut:
      if (_runTime < _fadetime) {
        SetVolume(FadeOutCurve.Evaluate(_runTime));
        break;
      }
      if (auto playing = playingEvent()) playing->Unload();
      {
        // The next event is already the per-play copy.
        auto next = std::move(nextEvent);
        nextEvent.reset();
        currentEvent_.reset();
        VYKAudioSource::PlayEvent(next, false);
      }
      // Set after the play call, so the fade-in starts from silence whatever volume that call
      // left.
      SetVolume(0);
      _currentMusicState = MusicState::FadeIn;
      _runTime = 0;
      _fadetime = GetFadeTime(FadeInCurve);
      break;
    case MusicState::FadeIn:
      if (_runTime < _fadetime) {
        SetVolume(FadeInCurve.Evaluate(_runTime));
      } else {
        SetVolume(1);
        _currentMusicState = MusicState::Playing;
      }
      break;
    case MusicState::Playing:
    case MusicState::Nothing:
      break;
  }
}

void VYKMusicSource::Stop(bool pTriggerOnFinished) {
  if (nextEvent) {
    nextEvent->Unload();
    nextEvent.reset();
  }
  _currentMusicState = MusicState::Nothing;
  if (releasedByPause) {
    // Nothing of the current event is held any more: stop without giving it back again.
    releasedByPause = false;
    if (engine::AudioSource* source = _source.Get()) source->Stop();
    if (auto playing = playingEvent()) playing->effects.Remove(_source.Get());
    _currentPersistentEvent.reset();
    auto played = std::move(currentEvent_);
    currentEvent_.reset();
    if (pTriggerOnFinished) RaiseFinished(played);
    return;
  }
  VYKAudioSource::Stop(pTriggerOnFinished);
}

void VYKMusicSource::Pause() {
  VYKAudioSource::Pause();
  _isPaused = true;
  // The flag keeps a second Pause from giving the same request back again. It also covers a
  // pending event made current below, which is unloaded there.
  if (currentEvent_ && !releasedByPause) playingEvent()->Unload();
  releasedByPause = true;
  if (nextEvent) {
    nextEvent->Unload();
    currentEvent_ = nextEvent;
    _currentPersistentEvent.reset();
    nextEvent.reset();
  }
}

void VYKMusicSource::Resume() {
  VYKAudioSource::Resume();
  _isPaused = false;
  // Kept in a local because the Stop after a pause clears currentEvent_. With no current event
  // left, PlayEvent then starts at full volume without a fade; _isPaused must already be false, or
  // it would merely record the event.
  auto remembered = currentEvent_;
  Stop(true);
  if (remembered) PlayEvent(remembered, true);
}

void VYKMusicSource::CancelNextEvent() {
  if (!nextEvent) return;
  nextEvent->Unload();
  nextEvent.reset();
  if (currentEvent_ && _currentMusicState == MusicState::FadeOut) _currentMusicState = MusicState::FadeIn;
}

}  // namespace vyk::quillon
