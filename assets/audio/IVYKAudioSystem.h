#pragma once
// The audio systems of the audio service (VYKAudio.h): components on its object or its children.
// iVYKAudioSystem is set up with the loaded mixer, reset at each game reset and disposed with the
// service; an iVYKAudioPlayer also plays the events of one sound category.

#include <memory>

#include "assets/audio/VYKAudioEvent.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class VYKAudioSource;

class iVYKAudioSystem {
 public:
  virtual ~iVYKAudioSystem() = default;
  virtual void Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) = 0;
  virtual void Dispose() = 0;
  virtual void Reset() = 0;
};

class iVYKAudioPlayer {
 public:
  virtual ~iVYKAudioPlayer() = default;
  // Without position (2D); nothing comes back.
  virtual void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) = 0;
  virtual VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Vector3 pPosition) = 0;
  virtual VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform* pTarget,
                                    engine::Vector3 pOffset) = 0;
  virtual SoundCategory Category() const = 0;
};

}  // namespace vyk::quillon
