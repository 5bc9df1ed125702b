/*
 * Ties one playing source to the listener's presence in a sphere. Entering starts the ambience and
 * subscribes to the source's finished notice; leaving, or that notice, unsubscribes and forgets
 * the source. Since a source can be reused for another sound, StillOurs is asked before the held
 * one is relied on or stopped.
 */
#include "assets/audio/PlayAmbienceEvent.h"

#include "assets/audio/VYKAudio.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void PlayAmbienceEvent::Start() {
  if (auto* sphere = gameObject()->GetComponent<engine::SphereCollider>()) sphere->SetIsTrigger(true);
}

bool PlayAmbienceEvent::IsListener(const engine::SphereCollider* pOther) {
  engine::AudioListener* listener = VYKAudio::audioListener();
  return listener && pOther && pOther->gameObject() == listener->gameObject();
}

// Gives none when neither an event nor a name is set, when the audio service does not exist, or
// when the named event is not an ambience event.
std::shared_ptr<VYKAmbienceEvent> PlayAmbienceEvent::ZoneAmbience() const {
  if (ambience || ambienceName.empty() || !VYKAudio::instance()) return ambience;
  return std::dynamic_pointer_cast<VYKAmbienceEvent>(VYKAudio::instance()->GetAudioEvent(ambienceName));
}

bool PlayAmbienceEvent::StillOurs() const {
  VYKAudioSource* source = _currentAudioSource.Get();
  return source && source->currentEvent() && source->currentEvent() == ZoneAmbience();
}

void PlayAmbienceEvent::OnTriggerEnter(engine::SphereCollider* pOther) {
  if (!IsListener(pOther)) return;
  // A source taken over for another sound is no longer the zone's.
  if (_currentAudioSource && !StillOurs()) {
    _currentAudioSource->RemoveFinishedListener(Expired());
    _currentAudioSource = {};
  }
  // A repeated entry while the ambience still plays must not start a second source.
  if (_currentAudioSource) return;
  VYKAudioSource* source = VYKAudio::PlayEvent(ZoneAmbience(), transform()->position());
  if (!source) return;
  _currentAudioSource = source;
  source->AddFinishedListener(Expired());
}

void PlayAmbienceEvent::OnTriggerExit(engine::SphereCollider* pOther) {
  if (!IsListener(pOther)) return;
  VYKAudioSource* source = _currentAudioSource.Get();
  if (!source) return;
  // Unsubscribed before Stop, so a notice caused by stopping cannot re-enter the handler below.
  source->RemoveFinishedListener(Expired());
  // Stopping a source the player gave to another sound would cut that sound.
  if (StillOurs()) source->Stop(true);
  _currentAudioSource = {};
}

void PlayAmbienceEvent::Handle_AudioSourceExpired(VYKAudioSource* pSource, const std::shared_ptr<VYKAudioEvent>&) {
  if (pSource) pSource->RemoveFinishedListener(Expired());
  // A late notice from an earlier source must not clear the one held now.
  if (pSource == _currentAudioSource.Get()) _currentAudioSource = {};
}

}  // namespace vyk::quillon
