/*
 * Takes sound settings through the setter overrides of PlaySoundBase and stores each one unchanged
 * in a public field, with no range check. Nothing here reads the fields back, so the setters may
 * be called in any order, before or after Play. The defaults describe an unaltered sound: pitch 1,
 * with no delay and no fade.
 */
#pragma once
// Sound components of the scenery that only keep their settings (playing does nothing), and the
// coin spray trigger, which has no behaviour.
//
// Main thread only.

#include <string>

#include "assets/audio/PlaySoundBase.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

// Overrides the duration and fade-out setters too, which PlayOneShot leaves to the base.
class PlayForSeconds final : public engine::Cloneable<PlayForSeconds, PlaySoundBase> {
 public:
  float Duration = 1;
  float Pitch = 1;
  float StartDelay = 0;
  float FadeInDuration = 0;
  float FadeOutDuration = 0;
  std::string MixerGroupOverride;
  engine::Ref<engine::AudioSource> AudioSourceOverride;

  void Play() override {}
  void SetDuration(float pDuration) override { Duration = pDuration; }
  void SetPitch(float pPitch) override { Pitch = pPitch; }
  void SetStartDelay(float pDelay) override { StartDelay = pDelay; }
  void SetFadeInDuration(float pDuration) override { FadeInDuration = pDuration; }
  void SetFadeOutDuration(float pDuration) override { FadeOutDuration = pDuration; }
  void SetMixerGroupOverride(const std::string& pMixerName) override { MixerGroupOverride = pMixerName; }
  void SetAudioSourceOverride(engine::AudioSource* pSource) override { AudioSourceOverride = pSource; }
};

// Has no field for a duration or a fade-out, so those two setters do whatever PlaySoundBase
// defines and change none of the fields below.
class PlayOneShot final : public engine::Cloneable<PlayOneShot, PlaySoundBase> {
 public:
  float Pitch = 1;
  float StartDelay = 0;
  float FadeInDuration = 0;
  std::string MixerGroupOverride;
  engine::Ref<engine::AudioSource> AudioSourceOverride;

  void Play() override {}
  void SetPitch(float pPitch) override { Pitch = pPitch; }
  void SetStartDelay(float pDelay) override { StartDelay = pDelay; }
  void SetFadeInDuration(float pDuration) override { FadeInDuration = pDuration; }
  void SetMixerGroupOverride(const std::string& pMixerName) override { MixerGroupOverride = pMixerName; }
  void SetAudioSourceOverride(engine::AudioSource* pSource) override { AudioSourceOverride = pSource; }
};

// Adds no fields and overrides nothing, so its presence on an object is all it contributes.
class TriggerGoldCoinSpray final : public engine::Cloneable<TriggerGoldCoinSpray> {};

}  // namespace vyk::quillon
