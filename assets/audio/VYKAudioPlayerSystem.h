#pragma once
// VYKAudioPlayerSystem: the base of the category players of the audio service. It binds a player
// to its mixer group (the first group of the mixer matching `mixer`) and watches its volume
// variable: the player counts as disabled while the value is below DISABLED_BELOW, and
// OnDisabledUpdate hears each change of that state. The base plays nothing (only derived players
// are registered; its PlayEvent operations throw std::logic_error).
//
// Main thread only.

#include <memory>
#include <string>

#include "assets/audio/IVYKAudioSystem.h"
#include "core/ScriptableVariable.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class VYKAudioPlayerSystem : public engine::Component, public iVYKAudioSystem, public iVYKAudioPlayer {
 public:
  // "Will not play if this variable is less than 0.1".
  static constexpr float DISABLED_BELOW = 0.1f;

  SoundCategory Category() const override { return SoundCategory::Undefined; }
  void Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) override;
  void Dispose() override;
  void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) override;
  VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Vector3 pPosition) override;
  VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform* pTarget,
                            engine::Vector3 pOffset) override;
  void Reset() override {}

  bool disabled() const { return disabled_; }
  const std::shared_ptr<engine::AudioMixerGroup>& mixerGroup() const { return _mixerGroup; }

  // Set in the scene.
  std::string mixer;
  std::shared_ptr<library::FloatScriptableVariable> volumeVariable;

 protected:
  virtual void OnDisabledUpdate(bool /*pIsDisabled*/) {}
  void UpdateFromMusicVariable();

  bool disabled_ = false;
  std::shared_ptr<engine::AudioMixerGroup> _mixerGroup;

 private:
  bool subscribed = false;
};

}  // namespace vyk::quillon
