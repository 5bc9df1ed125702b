/*
 * Takes an event from a play request to sound on an audio source. Simple and looping sounds draw
 * an entry from their clip group and pass it to PlayClip, which sets up effects, clip, volume and
 * delay, while one-shots and music drive the source directly. When clips still have to load, the
 * play continues in a preload callback that first checks that both the source and the event still
 * exist. Cleanup is the counterpart of a play: it undoes the effects and gives up the clip
 * reference through Unload.
 */
#include "assets/audio/VYKAudioEvent.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/audio/VYKAudio.h"

namespace vyk::quillon {

namespace {

float Draw(float pMin, float pMax) { return VYKAudio::Random().Range(pMin, pMax); }

}  // namespace

// --- effects ------------------------------------------------------------------------------------

void PitchRangeEffect::Apply(engine::AudioSource* pSource) {
  if (pSource) pSource->SetPitch(Draw(pitchMin, pitchMax));
}

void PitchRangeEffect::Remove(engine::AudioSource* pSource) {
  // Returns to the neutral pitch 1, not to the pitch the source had before Apply.
  if (pSource) pSource->SetPitch(1);
}

void VYKAudioEffectGroup::Apply(engine::AudioSource* pSource) const {
  if (!pSource) return;
  for (const auto& effect : effects) {
    if (effect) effect->Apply(pSource);
  }
}

void VYKAudioEffectGroup::Remove(engine::AudioSource* pSource) const {
  if (!pSource) return;
  for (const auto& effect : effects) {
    if (effect) effect->Remove(pSource);
  }
}

// --- group --------------------------------------------------------------------------------------

const VYKAudioGroup::AudioEntry* VYKAudioGroup::GetEntry() {
  if (entries.empty()) return nullptr;
  switch (playmode) {
    case PlayMode::Sequential:
      // The index starts at -1, so the first call gives entry 0. With three entries the calls give
      // 0, 1, 2, 0; the test also brings a stale index back into range after the list has shrunk.
      _lastPlayed = _lastPlayed + 1 >= static_cast<int32_t>(entries.size()) ? 0 : _lastPlayed + 1;
      return &entries[static_cast<size_t>(_lastPlayed)];
    case PlayMode::Shuffle: {
      // The total is kept after the first draw, so changing weights or entries later needs another
      // CalculateTotalWeight.
      if (_totalWeight == 0) CalculateTotalWeight();
      // Each entry owns a stretch of the total as long as its weight. With weights 1 and 3 a draw
      // of 2.5 leaves 1.5 after the first entry and -1.5 after the second, so the second is
      // chosen.
      float r = Draw(0, _totalWeight);
      for (const auto& entry : entries) {
        r -= entry.weight;
        if (r <= 0) return &entry;
      }
      // Reached when the draw outlasts the weights, for example through rounding; both PlayEntry
      // and PlayClip take null as nothing to play.
      return nullptr;
    }
  }
  return nullptr;
}

void VYKAudioGroup::CalculateTotalWeight() {
  _totalWeight = 0;
  for (const auto& entry : entries) _totalWeight += entry.weight;
}

bool VYKAudioGroup::isPreloaded() const { return !entries.empty() && entries.back().clip.LoadedAsset() != nullptr; }

float VYKAudioGroup::maxLength() {
  // Measured only once the group counts as loaded, then cached while non-zero; before that the
  // result is 0.
  if (_maxLength == 0 && isPreloaded()) {
    for (const auto& entry : entries) {
      if (auto clip = entry.clip.LoadedAsset()) _maxLength = std::max(_maxLength, clip->length());
    }
  }
  return _maxLength;
}

void VYKAudioGroup::Preload(const std::string& pId, PreloadResultCallback pCallback) const {
  VYKAudio* audio = VYKAudio::instance();
  // Without the audio service the callback is dropped uncalled, so a play waiting on it never
  // starts.
  if (!audio) return;
  std::vector<IndirectAudioClip> clips;
  clips.reserve(entries.size());
  for (const auto& entry : entries) clips.push_back(entry.clip);
  audio->ClipPreloader().LoadClips(pId, std::move(pCallback), std::move(clips));
}

void VYKAudioGroup::Unload(const std::string& pId) const {
  if (VYKAudio* audio = VYKAudio::instance()) audio->ClipPreloader().RemoveReference(pId);
}

// --- event base ---------------------------------------------------------------------------------

void VYKAudioEvent::Play(engine::AudioSource* pSource) {
  if (!pSource) return;
  // Clears the loop flag an earlier event may have left on the source; looping kinds set it again
  // after this call.
  pSource->SetLoop(false);
  pSource->SetPriority(priority);
}

void VYKAudioEvent::Cleanup(engine::AudioSource* pSource) {
  effects.Remove(pSource);
  Unload();
}

void VYKAudioEvent::PlayClip(engine::AudioSource* pSource, const VYKAudioGroup::AudioEntry* pAudioEntry) {
  // The source may have been disabled while the clips were loading, and GetEntry may have found no
  // entry.
  if (!pSource || !pSource->isActiveAndEnabled() || !pAudioEntry) return;
  effects.Apply(pSource);
  pSource->SetClip(pAudioEntry->clip.LoadedAsset());
  pSource->SetVolume(pAudioEntry->volume);
  // Only when both bounds are 0 does the clip start at once; otherwise bounds of 0.5 and 1.5 start
  // it after a random time between them.
  if (minDelay == 0 && maxDelay == 0) {
    pSource->Play();
  } else {
    pSource->PlayDelayed(Draw(minDelay, maxDelay));
  }
}

std::string VYKAudioEvent::GetPathName() const { return path.empty() ? name_ : fmt::format("{}/{}", path, name_); }

// --- single-sound kinds -------------------------------------------------------------------------

void VYKOneShotEvent::PlayEntry(engine::AudioSource* pSource) {
  const VYKAudioGroup::AudioEntry* entry = clips.GetEntry();
  if (!pSource || !entry) return;
  effects.Apply(pSource);
  // The volume goes with the shot, so the source's own clip and volume stay untouched. The event's
  // delays and priority are not used on this path.
  pSource->PlayOneShot(entry->clip.LoadedAsset(), entry->volume);
}

void VYKOneShotEvent::Play(engine::AudioSource* pSource) {
  if (clips.isPreloaded()) {
    PlayEntry(pSource);
    return;
  }
  engine::Ref<engine::AudioSource> source(pSource);
  // The event may be gone (its database unloaded) when the clips arrive.
  std::weak_ptr<VYKAudioEvent> self = weak_from_this();
  // The weak pointer is tested before PlayEntry touches the captured this. It is empty for an
  // event not owned by a shared_ptr, so such an event would never sound after loading.
  Preload([this, self, source](bool pSuccess) {
    if (pSuccess && source && !self.expired()) PlayEntry(source.Get());
  });
}

void VYKSimpleSoundEvent::Play(engine::AudioSource* pSource) { PlayGroup(pSource, false); }

void VYKSimpleSoundEvent::PlayGroup(engine::AudioSource* pSource, bool pLoop) {
  VYKAudioEvent::Play(pSource);
  if (!pSource) return;
  // Must follow the base Play, which switches looping off.
  pSource->SetLoop(pLoop);
  engine::Ref<engine::AudioSource> source(pSource);
  std::weak_ptr<VYKAudioEvent> self = weak_from_this();
  Preload([this, self, source](bool pSuccess) {
    // The entry is drawn only after loading succeeds, so a failed load does not advance a
    // Sequential group.
    if (pSuccess && source && !self.expired()) PlayClip(source.Get(), clips.GetEntry());
  });
}

void VYKLoopingSoundEvent::Cleanup(engine::AudioSource* pSource) {
  // One-shots do not reset the loop flag when they play, so it must not stay set on a reused
  // source.
  if (pSource) pSource->SetLoop(false);
  VYKAudioEvent::Cleanup(pSource);
}

void VYKSimpleMusicEvent::Play(engine::AudioSource* pSource) {
  engine::Ref<engine::AudioSource> source(pSource);
  std::weak_ptr<VYKAudioEvent> self = weak_from_this();
  // Shared by the immediate and the deferred path. It bypasses the base Play and PlayClip, so
  // priority, effects and delays have no influence on music.
  auto start = [this, self, source](bool pSuccess) {
    engine::AudioSource* live = source.Get();
    if (!pSuccess || !live || self.expired()) return;
    live->SetClip(clip.LoadedAsset());
    live->SetLoop(true);
    live->Play();
  };
  if (clip.LoadedAsset()) {
    start(true);
  } else {
    Preload(start);
  }
}

void VYKSimpleMusicEvent::Preload(PreloadResultCallback pCallback) {
  if (VYKAudio* audio = VYKAudio::instance()) audio->ClipPreloader().LoadClips(name(), std::move(pCallback), {clip});
}

void VYKSimpleMusicEvent::Unload() {
  if (VYKAudio* audio = VYKAudio::instance()) audio->ClipPreloader().RemoveReference(name());
}

}  // namespace vyk::quillon
