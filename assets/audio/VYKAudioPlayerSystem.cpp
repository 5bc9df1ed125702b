/*
 * Ties a category player to its mixer group and turns the level of its volume variable into an
 * enabled or disabled state. Initialize reads the variable once and then listens for changes;
 * Dispose ends the listening.
 */
#include "assets/audio/VYKAudioPlayerSystem.h"

#include <stdexcept>

namespace vyk::quillon {

void VYKAudioPlayerSystem::Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) {
  if (pRootMixer) {
    auto groups = pRootMixer->FindMatchingGroups(mixer);
    if (!groups.empty()) _mixerGroup = groups.front();
  }
  // The state starts as enabled, so OnDisabledUpdate fires here only if the volume is already too
  // low.
  UpdateFromMusicVariable();
  // The flag keeps a repeated Initialize from registering the listener twice.
  if (volumeVariable && !subscribed) {
    volumeVariable->RegisterVariableChangeListener(
        library::ScriptableVariableBase::Listener::From(this, &VYKAudioPlayerSystem::UpdateFromMusicVariable));
    subscribed = true;
  }
}

void VYKAudioPlayerSystem::UpdateFromMusicVariable() {
  // A player without a variable is never disabled. A value of 0.05 disables, while exactly
  // DISABLED_BELOW does not.
  const bool isDisabled = volumeVariable && volumeVariable->Value() < DISABLED_BELOW;
  if (isDisabled == disabled_) return;
  // Stored before the hook runs, so an override that calls disabled() sees the new state.
  disabled_ = isDisabled;
  OnDisabledUpdate(isDisabled);
}

void VYKAudioPlayerSystem::Dispose() {
  if (volumeVariable && subscribed) {
    volumeVariable->UnregisterVariableChangeListener(
        library::ScriptableVariableBase::Listener::From(this, &VYKAudioPlayerSystem::UpdateFromMusicVariable));
  }
  subscribed = false;
}

void VYKAudioPlayerSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>&) {
  throw std::logic_error("VYKAudioPlayerSystem plays nothing itself");
}

VYKAudioSource* VYKAudioPlayerSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>&, engine::Vector3) {
  throw std::logic_error("VYKAudioPlayerSystem plays nothing itself");
}

VYKAudioSource* VYKAudioPlayerSystem::PlayEvent(const std::shared_ptr<VYKAudioEvent>&, engine::Transform*,
                                                engine::Vector3) {
  throw std::logic_error("VYKAudioPlayerSystem plays nothing itself");
}

}  // namespace vyk::quillon
