#pragma once
// AudioGroup and AudioInstance: the simpler sound pair of the battle replay. A group lists clip
// references (asset names with volume, weight and delays) and plays one weighted-random
// reference or all of them; an instance is a pooled component that plays one clip for one
// reference at a random pitch, waits for the clip and the post-delay, then reports completion.
// The caller loads the clips by asset name and recycles instances on completion.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class AudioInstance;

struct AudioReference {
  std::string assetName;
  std::string assetGUID;
  AudioInstance* audioEffectTemplate = nullptr;
  float volume = 1;
  std::string tag;
  // Start delay, in output samples.
  uint64_t preDelay = 0;
  // Seconds to wait after the clip before completion.
  uint64_t postDelay = 0;
  float weight = 1;
};

class AudioGroup {
 public:
  enum class PlayType : int32_t { PlayRandom = 0, PlayAll = 1 };

  // PlayRandom: the one random reference (none for an empty group); PlayAll: every reference.
  std::vector<const AudioReference*> GetAudioReferences() const;
  const AudioReference* GetRandomAudioReference() const;

  PlayType playType = PlayType::PlayRandom;
  bool loop = false;
  std::vector<AudioReference> audioReferences;
};

class AudioInstance final : public engine::Cloneable<AudioInstance> {
 public:
  AudioInstance() = default;
  // A copy (a pool's new instance) keeps the pitch range; it plays on its own object's source and
  // carries neither the owner's callback nor the current play's.
  AudioInstance(const AudioInstance& pOther)
      : Cloneable(pOther), minPitch(pOther.minPitch), maxPitch(pOther.maxPitch), localAudioSource(pOther.localAudioSource) {}
  AudioInstance& operator=(const AudioInstance&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) { localAudioSource = pMap.CopyOfAs(localAudioSource); }

  using Callback = std::function<void(AudioInstance*)>;
  // Runs the play routine (the instance runs it itself when none is given).
  using RoutineRunner = std::function<void(engine::Routine)>;
  // The output rate that preDelay counts in.
  static constexpr int OUTPUT_SAMPLE_RATE = 48000;

  void Play(std::shared_ptr<engine::AudioClip> pAudioClip, const AudioReference& pAudioReference, bool pLoop,
            Callback pOnPlayComplete, const RoutineRunner& pRoutineRunner = {});
  void Stop();

  float minPitch = 1;
  float maxPitch = 1;
  engine::AudioSource* localAudioSource = nullptr;
  Callback onPlayCompleteCallbacks;

 private:
  engine::Routine PlayRoutine(uint64_t pPreDelay, uint64_t pPostDelay);
  Callback onCurrentPlayCompleteCallback;
};

}  // namespace vyk::quillon
