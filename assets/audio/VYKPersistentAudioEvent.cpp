/*
 * Implements events that go on making decisions while they play. Play asks for the clips and sound
 * starts only after a successful load; from then on the frame updates or a driver variable choose
 * what follows. The multishot event hands its entries to VYKAudio, while the others drive the
 * engine source directly. Load callbacks carry a weak pointer and do nothing once the event is
 * gone, so these objects must be owned by a shared_ptr: otherwise that pointer is empty and every
 * callback is ignored.
 */
#include "assets/audio/VYKPersistentAudioEvent.h"

#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKAudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {

float Draw(float pMin, float pMax) { return VYKAudio::Random().Range(pMin, pMax); }

}  // namespace

float VYKPersistentAudioEvent::DeltaTime() {
  // Without a current engine the step is 0, so the timers stand still.
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->time().deltaTime() : 0;
}

// --- multishot ----------------------------------------------------------------------------------

void VYKMultishotEvent::Play(engine::AudioSource* pSource) {
  VYKPersistentAudioEvent::Play(pSource);
  _myAudioSource = pSource ? pSource->gameObject()->GetComponent<VYKAudioSource>() : nullptr;
  if (!_preloaded) Preload([](bool) {});
}

void VYKMultishotEvent::Preload(PreloadResultCallback pCallback) {
  std::weak_ptr<VYKAudioEvent> weak = weak_from_this();
  PreloadFrom(0, [this, weak, pCallback = std::move(pCallback)](bool pSuccess) {
    if (weak.expired()) return;
    // Update does nothing while this is false, so a failed load plays no entries. The counters
    // below are set when loading ends, which keeps loading time out of the initial delay.
    _preloaded = pSuccess;
    if (pCallback) pCallback(pSuccess);
    _timeElapsedSinceLast = 0;
    _sequenceIndex = 0;
    _initialDelay = Draw(minDelay, maxDelay);
  });
}

// Loads the entries one after another: each success calls this method for the next index, and the
// first failure or empty entry ends the chain. An empty list succeeds at once.
void VYKMultishotEvent::PreloadFrom(size_t pIndex, PreloadResultCallback pDone) {
  if (pIndex >= events.size()) {
    pDone(true);
    return;
  }
  // Recorded before the request, so Unload also covers an entry that is still loading or has
  // failed. If the second of three fails, this is 1, and Unload gives back entries 1 and 0 but not
  // 2.
  _loadedIndex = static_cast<int32_t>(pIndex);
  const auto& sub = events[pIndex].audioEvent;
  if (!sub) {
    pDone(false);
    return;
  }
  std::weak_ptr<VYKAudioEvent> weak = weak_from_this();
  sub->Preload([this, weak, pIndex, pDone](bool pSuccess) {
    if (weak.expired()) return;
    if (pSuccess) {
      PreloadFrom(pIndex + 1, pDone);
    } else {
      pDone(false);
    }
  });
}

void VYKMultishotEvent::Unload() {
  for (int32_t i = _loadedIndex; i >= 0; --i) {
    if (const auto& sub = events[static_cast<size_t>(i)].audioEvent) sub->Unload();
  }
  // Makes a repeated Unload do nothing.
  _loadedIndex = -1;
}

void VYKMultishotEvent::Update() {
  if (!_preloaded) return;
  const float dt = DeltaTime();
  _initialDelay -= dt;
  if (_initialDelay > 0) return;
  _timeElapsedSinceLast += dt;
  VYKAudioSource* own = _myAudioSource.Get();
  // Each delay counts from the previous entry, as the timer returns to 0 after every shot. With
  // delays 0, 0.5 and 0, the first plays at once, the second half a second later and the third in
  // the same frame as the second.
  while (_sequenceIndex < static_cast<int32_t>(events.size()) &&
         _timeElapsedSinceLast >= events[static_cast<size_t>(_sequenceIndex)].delay) {
    const auto& entry = events[static_cast<size_t>(_sequenceIndex)];
    // When the source is attached to a target, the shot gets the same parent and offset; otherwise
    // it gets a fixed world position.
    if (own && own->IsFollowingTarget()) {
      VYKAudio::PlayEvent(entry.audioEvent, own->transform()->parent(), own->transform()->localPosition());
    } else if (own) {
      VYKAudio::PlayEvent(entry.audioEvent, own->transform()->position());
    } else if (engine::AudioSource* source = _source.Get()) {
      VYKAudio::PlayEvent(entry.audioEvent, source->transform()->position());
    }
    ++_sequenceIndex;
    _timeElapsedSinceLast = 0;
  }
}

// --- music progression --------------------------------------------------------------------------

std::shared_ptr<VYKAudioEvent> VYKMusicProgressionEvent::Copy() const {
  auto copy = std::make_shared<VYKMusicProgressionEvent>(name());
  // Assigns only the base part. Load state, clip index and the subscribed flag are left out on
  // purpose: a copied true flag would keep the copy from registering its own listener.
  static_cast<VYKAudioEvent&>(*copy) = static_cast<const VYKAudioEvent&>(*this);
  copy->clipValues = clipValues;
  copy->driver = driver;
  return copy;
}

void VYKMusicProgressionEvent::Play(engine::AudioSource* pSource) {
  VYKPersistentAudioEvent::Play(pSource);
  if (pSource) pSource->SetLoop(true);
  std::weak_ptr<VYKAudioEvent> weak = weak_from_this();
  Preload([this, weak](bool pSuccess) {
    if (pSuccess && !weak.expired()) PlayClip();
  });
  // The flag keeps a second Play from registering twice. Registration does not wait for the clips,
  // since PlayClip returns until they are loaded.
  if (driver && !subscribed) {
    driver->RegisterVariableChangeListener(DriverListener());
    subscribed = true;
  }
}

void VYKMusicProgressionEvent::Preload(PreloadResultCallback pCallback) {
  VYKAudio* audio = VYKAudio::instance();
  if (!audio) return;
  std::vector<IndirectAudioClip> clips;
  for (const auto& pair : clipValues) clips.push_back(pair.clip);
  std::weak_ptr<VYKAudioEvent> weak = weak_from_this();
  // The whole set is requested under the event's name, and Unload gives it back by that name, so
  // the name must not change in between.
  audio->ClipPreloader().LoadClips(
      name(),
      [this, weak, pCallback = std::move(pCallback)](bool pSuccess) {
        if (weak.expired()) return;
        _isAllLoaded = pSuccess;
        if (pCallback) pCallback(pSuccess);
      },
      std::move(clips));
}

void VYKMusicProgressionEvent::PlayClip() {
  engine::AudioSource* source = _source.Get();
  if (!_isAllLoaded || !source || clipValues.empty()) return;
  const float v = driver ? driver->Value() : 0;
  const int32_t count = static_cast<int32_t>(clipValues.size());
  // Picks the last clip whose threshold is not above the value; thresholds must ascend. With 0, 10
  // and 20, a value of 15 stops at 20 and steps back to index 1, while 10 matches index 1 exactly.
  // A value of 25 finds no stop and is clamped from 3 to 2; -5 gives -1, clamped to 0.
  int32_t index = count;
  for (int32_t i = 0; i < count; ++i) {
    const float threshold = clipValues[static_cast<size_t>(i)].value;
    if (threshold >= v) {
      index = threshold == v ? i : i - 1;
      break;
    }
  }
  index = index < 0 ? 0 : (index > count - 1 ? count - 1 : index);
  // The same choice leaves the running clip alone instead of restarting it.
  if (index == _clipIndex) return;
  _clipIndex = index;
  const auto clip = clipValues[static_cast<size_t>(index)].clip.LoadedAsset();
  // Read before the clip is replaced, so the new one can go on from the same sample. Two seconds
  // at 44100 Hz is sample 88200, which in a 48000 Hz clip is 1.8375 s. A clip too short for that
  // sample starts at 0.
  const int oldSamples = source->clip() ? static_cast<int>(static_cast<double>(source->time()) * source->clip()->frequency()) : 0;
  source->SetTime(0);
  source->SetClip(clip);
  if (clip && oldSamples < clip->samples() && clip->frequency() > 0) {
    source->SetTime(static_cast<float>(static_cast<double>(oldSamples) / clip->frequency()));
  }
  source->Play();
}

void VYKMusicProgressionEvent::Unload() {
  if (VYKAudio* audio = VYKAudio::instance()) audio->ClipPreloader().RemoveReference(name());
  _isAllLoaded = false;
  if (driver && subscribed) driver->UnregisterVariableChangeListener(DriverListener());
  subscribed = false;
  // Without this the next PlayClip could take its choice for unchanged and start nothing.
  _clipIndex = -1;
}

// --- ambience -----------------------------------------------------------------------------------

void VYKAmbienceEvent::Play(engine::AudioSource* pSource) {
  VYKPersistentAudioEvent::Play(pSource);
  if (!pSource) return;
  // Looping must be off, because Update notices the end of a clip by the source no longer playing.
  pSource->SetLoop(false);
  pSource->SetMinDistance(3);
  std::weak_ptr<VYKAudioEvent> weak = weak_from_this();
  Preload([this, weak](bool pSuccess) {
    if (pSuccess && !weak.expired()) PlayNext();
  });
}

void VYKAmbienceEvent::PlayNext() {
  engine::AudioSource* source = _source.Get();
  if (!source) return;
  // Applied anew for every clip, not once per play.
  effects.Apply(source);
  const VYKAudioGroup::AudioEntry* entry = clips.GetEntry();
  if (!entry) return;
  source->SetClip(entry->clip.LoadedAsset());
  source->Play();
}

void VYKAmbienceEvent::Update() {
  // Before loading ends the source is silent as well, which would look like a finished clip.
  if (!clips.isPreloaded()) return;
  engine::AudioSource* source = _source.Get();
  // Above 0 the timer counts down a silence; otherwise a clip is playing or has just ended. If 4 s
  // is drawn at the end of a clip, the next one starts once those 4 s have been counted off.
  if (_nextPlay > 0) {
    _nextPlay -= DeltaTime();
    if (_nextPlay <= 0) PlayNext();
  } else if (source && !source->isPlaying()) {
    _nextPlay = Draw(minNextClipDelay, maxNextClipDelay);
  }
}

// --- ambient music ------------------------------------------------------------------------------

void VYKAmbientMusicEvent::Play(engine::AudioSource* pSource) {
  VYKPersistentAudioEvent::Play(pSource);
  std::weak_ptr<VYKAudioEvent> weak = weak_from_this();
  Preload([this, weak](bool pSuccess) {
    if (pSuccess && !weak.expired()) PlayClip();
  });
}

void VYKAmbientMusicEvent::PlayClip() {
  // Points into the clip group, and stays set through the silences so that Update keeps running.
  _currentClip = clips.GetEntry();
  engine::AudioSource* source = _source.Get();
  if (!source || !_currentClip) return;
  source->SetClip(_currentClip->clip.LoadedAsset());
  source->SetVolume(_currentClip->volume);
  source->SetLoop(false);
  source->Play();
}

void VYKAmbientMusicEvent::Update() {
  if (!_currentClip || !_currentClip->clip.LoadedAsset()) return;
  engine::AudioSource* source = _source.Get();
  if (_timeToNextPlay > 0) {
    _timeToNextPlay -= DeltaTime();
    if (_timeToNextPlay < 0) PlayClip();
  } else if (source && !source->isPlaying()) {
    // The source holds no clip during the silence; PlayClip assigns one again.
    source->SetClip(nullptr);
    _timeToNextPlay = Draw(minTimeBetween, maxTimeBetween);
  }
}

void VYKAmbientMusicEvent::Cleanup(engine::AudioSource* pSource) {
  VYKAudioEvent::Cleanup(pSource);
  // Undoes the entry's own volume set by PlayClip, so it does not carry over to what the source
  // plays next. Dropping the reference below makes a late load callback find no source to play on.
  if (pSource) pSource->SetVolume(1);
  _source = {};
}

}  // namespace vyk::quillon
