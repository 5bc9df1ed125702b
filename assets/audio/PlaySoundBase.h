#pragma once
// PlaySoundBase: the sound component of the library sound system, configured by name (a sound
// of the definition "SoundDefinition") and by the settings a bound view copies into it
// (UIModelPlaySoundView). In this client it plays nothing: only the sound name is kept; every
// other operation does nothing. PlaySound is its playing kind, which does nothing either.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class PlaySoundBase : public engine::Component {
 public:
  enum class SoundAttributeType : int32_t {
    SoundName = 0,
    Pitch = 1,
    MixerGroupOverride = 2,
    AudioSourceOverride = 3,
    StartDelay = 4,
    FadeInDuration = 5,
    Duration = 6,
    EndDelay = 7,
    FadeOutDuration = 8,
  };

  virtual void Play() {}
  virtual void SetSoundName(const std::string& pClipName) { SoundName = pClipName; }
  virtual void SetPitch(float /*pPitch*/) {}
  virtual void SetMixerGroupOverride(const std::string& /*pMixerName*/) {}
  virtual void SetAudioSourceOverride(engine::AudioSource* /*pSource*/) {}
  virtual void SetStartDelay(float /*pDelay*/) {}
  virtual void SetFadeInDuration(float /*pDuration*/) {}
  virtual void SetDuration(float /*pDuration*/) {}
  virtual void SetEndDelay(float /*pDelay*/) {}
  virtual void SetFadeOutDuration(float /*pDuration*/) {}
  void PlaySound() {}
  void Reset() {}

  // Set in the scene: a sound of the definition.
  std::string SoundName;
};

class PlaySound final : public engine::Cloneable<PlaySound, PlaySoundBase> {
 public:
  void Play() override {}
};

}  // namespace vyk::quillon
