/*
 * Chooses the clip references a group plays, and runs one clip on a component through to
 * completion. Play stores the callback, sets up the source and starts PlayRoutine, which waits for
 * the clip and the post-delay and then calls Stop. Stop clears the clip and reports completion,
 * whether the routine or a caller invokes it.
 */
#include "assets/audio/AudioGroup.h"

#include <algorithm>

#include "assets/audio/VYKAudio.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

std::vector<const AudioReference*> AudioGroup::GetAudioReferences() const {
  std::vector<const AudioReference*> out;
  switch (playType) {
    case PlayType::PlayRandom:
      out.push_back(GetRandomAudioReference());
      break;
    case PlayType::PlayAll:
      for (const auto& reference : audioReferences) out.push_back(&reference);
      break;
  }
  return out;
}

// Walks the weights from a random point until it falls to zero or below. With weights 1 and 3 and
// a draw of 2.5, the first leaves 1.5 and the second -1.5, so the second is chosen.
const AudioReference* AudioGroup::GetRandomAudioReference() const {
  if (audioReferences.empty()) return nullptr;
  float sum = 0;
  for (const auto& reference : audioReferences) sum += reference.weight;
  float r = VYKAudio::Random().Range(0.0f, sum);
  for (const auto& reference : audioReferences) {
    r -= reference.weight;
    if (r <= 0) return &reference;
  }
  return nullptr;
}

void AudioInstance::Play(std::shared_ptr<engine::AudioClip> pAudioClip, const AudioReference& pAudioReference, bool pLoop,
                         Callback pOnPlayComplete, const RoutineRunner& pRoutineRunner) {
  onCurrentPlayCompleteCallback = std::move(pOnPlayComplete);
  if (!localAudioSource) localAudioSource = gameObject()->GetComponent<engine::AudioSource>();
  const float pitch = minPitch == maxPitch ? minPitch : std::clamp(VYKAudio::Random().Range(minPitch, maxPitch), -3.0f, 3.0f);
  if (localAudioSource) {
    localAudioSource->SetPitch(pitch);
    localAudioSource->SetVolume(pAudioReference.volume);
    localAudioSource->SetLoop(pLoop);
    localAudioSource->SetClip(std::move(pAudioClip));
  }
  engine::Routine routine = PlayRoutine(pAudioReference.preDelay, pAudioReference.postDelay);
  if (pRoutineRunner) {
    pRoutineRunner(std::move(routine));
  } else {
    StartCoroutine(std::move(routine));
  }
}

engine::Routine AudioInstance::PlayRoutine(uint64_t pPreDelay, uint64_t pPostDelay) {
  // Converts samples to seconds: a preDelay of 24000 gives 0.5.
  if (localAudioSource) localAudioSource->PlayDelayed(static_cast<float>(static_cast<double>(pPreDelay) / OUTPUT_SAMPLE_RATE));
  while (localAudioSource && localAudioSource->isPlaying()) co_await engine::WaitForNextFrame{};
  if (pPostDelay > 0) co_await engine::WaitForSeconds{static_cast<float>(pPostDelay)};
  Stop();
}

void AudioInstance::Stop() {
  if (localAudioSource) localAudioSource->SetClip(nullptr);
  if (onCurrentPlayCompleteCallback) {
    // The member is emptied before the call, so a callback that starts another Play on this
    // instance does not lose the new callback.
    auto callback = std::move(onCurrentPlayCompleteCallback);
    onCurrentPlayCompleteCallback = nullptr;
    callback(this);
  }
  if (onPlayCompleteCallbacks) onPlayCompleteCallbacks(this);
}

}  // namespace vyk::quillon
