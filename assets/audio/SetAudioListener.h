#pragma once
// SetAudioListener: makes its object the host of the audio listener while it is enabled (the
// most recently enabled one holds it).

#include "assets/audio/VYKAudio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class SetAudioListener final : public engine::Cloneable<SetAudioListener> {
 protected:
  void OnEnable() override { VYKAudio::AddAudioHost(transform()); }
  void OnDisable() override {
    if (VYKAudio::instance()) VYKAudio::RemoveAudioHost(transform());
  }
};

}  // namespace vyk::quillon
