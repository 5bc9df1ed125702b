#pragma once
// PlayAmbienceEvent: an ambience zone. While the audio listener is inside the zone's sphere the
// zone's ambience plays at the zone's position through the ambience player; leaving stops it.
// A source the player took over for another sound (it gives no finished notice) is not stopped
// on exit: the zone stops its source only while it still plays the zone's ambience.
// The zone's ambience is `ambience`, or else the audio database's ambience event named
// ambienceName, looked up at each entry (a scene built in code names its ambience).
//
// Main thread only.

#include <memory>
#include <string>

#include "assets/audio/VYKAudioSource.h"
#include "assets/audio/VYKPersistentAudioEvent.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class PlayAmbienceEvent final : public engine::Cloneable<PlayAmbienceEvent>, public engine::ITriggerListener {
 public:
  PlayAmbienceEvent() = default;
  // A copy keeps the zone's ambience; it plays nothing until the listener enters it.
  PlayAmbienceEvent(const PlayAmbienceEvent& pOther)
      : Cloneable(pOther), engine::ITriggerListener(), ambience(pOther.ambience), ambienceName(pOther.ambienceName) {}
  PlayAmbienceEvent& operator=(const PlayAmbienceEvent&) = delete;

  void OnTriggerEnter(engine::SphereCollider* pOther) override;
  void OnTriggerExit(engine::SphereCollider* pOther) override;
  void Handle_AudioSourceExpired(VYKAudioSource* pSource, const std::shared_ptr<VYKAudioEvent>& pPlayedEvent);
  VYKAudioSource* CurrentAudioSource() const { return _currentAudioSource.Get(); }

  // The ambience the zone plays: ambience, else the database's ambience event of ambienceName.
  std::shared_ptr<VYKAmbienceEvent> ZoneAmbience() const;

  // Set in the scene.
  std::shared_ptr<VYKAmbienceEvent> ambience;
  std::string ambienceName;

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
