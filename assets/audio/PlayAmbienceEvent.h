#pragma once
// PlayAmbienceEvent: an ambience zone. While the audio listener is inside the zone's sphere the
// zone's ambience plays at the zone's position through the ambience player; leaving stops it.
// A source the player took over for another sound (it gives no finished notice) is not stopped
// on exit: the zone stops its source only while it still plays the zone's ambience.
//
// Main thread only.

#include <memory>

#include "assets/audio/VYKAudioSource.h"
#include "assets/audio/VYKPersistentAudioEvent.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class PlayAmbienceEvent final : public engine::Component, public engine::ITriggerListener {
 public:
  void OnTriggerEnter(engine::SphereCollider* pOther) override;
  void OnTriggerExit(engine::SphereCollider* pOther) override;
  void Handle_AudioSourceExpired(VYKAudioSource* pSource, const std::shared_ptr<VYKAudioEvent>& pPlayedEvent);
  VYKAudioSource* CurrentAudioSource() const { return _currentAudioSource.Get(); }

  // Set in the scene.
  std::shared_ptr<VYKAmbienceEvent> ambience;

 protected:
  void Start() override;

 private:
  static bool IsListener(const engine::SphereCollider* pOther);
  // The current source still plays this zone's ambience.
  bool StillOurs() const;
  // Weak on this component's life: a source that ends after the zone is gone does not call it.
  VYKAudioSource::FinishedListener Expired() {
    const std::shared_ptr<PlayAmbienceEvent> self(LifeToken().lock(), this);
    return VYKAudioSource::FinishedListener::FromWeak(self, &PlayAmbienceEvent::Handle_AudioSourceExpired);
  }
  engine::Ref<VYKAudioSource> _currentAudioSource;
};

}  // namespace vyk::quillon
