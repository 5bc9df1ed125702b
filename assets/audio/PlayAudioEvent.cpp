/*
 * Turns component start, enabling, a button click or a direct call into a request to the audio
 * service. PlayAudioEvent picks the overload by its positional mode, while PlayUIAudioEvent plays
 * without a position.
 */
#include "assets/audio/PlayAudioEvent.h"

#include "assets/audio/VYKAudio.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void PlayAudioEvent::Start() {
  if (triggerEvent == TriggerEvent::Start) PlayEvent();
}

void PlayAudioEvent::OnEnable() {
  if (triggerEvent == TriggerEvent::Enable) PlayEvent();
}

void PlayAudioEvent::PlayEvent() {
  // The event object wins; the name is used only when none is set.
  if (play) {
    PlayEventByEvent(play);
  } else {
    PlayEventByName(eventName);
  }
}

void PlayAudioEvent::PlayEventByEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) {
  switch (positionalMode) {
    case PositionalMode::Follow:
      // Passing the transform with a zero offset attaches the sound to the object, whereas
      // Position reads the place once, at the moment of playing.
      VYKAudio::PlayEvent(pAudioEvent, transform(), engine::Vector3{});
      break;
    case PositionalMode::Position:
      VYKAudio::PlayEvent(pAudioEvent, transform()->position());
      break;
    case PositionalMode::None:
      VYKAudio::PlayEvent(pAudioEvent);
      break;
  }
}

void PlayAudioEvent::PlayEventByName(const std::string& pEventName) {
  switch (positionalMode) {
    case PositionalMode::Follow:
      VYKAudio::PlayEvent(pEventName, transform());
      break;
    case PositionalMode::Position:
      VYKAudio::PlayEvent(pEventName, transform()->position());
      break;
    case PositionalMode::None:
      VYKAudio::PlayEvent(pEventName);
      break;
  }
}

void PlayUIAudioEvent::Start() {
  // With neither source set at start there is no subscription, so setting one later does not make
  // the button sound.
  if (!audioEvent && audioEventName.empty()) return;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    // The click handler holds a Ref rather than a bare pointer, so a click after this component is
    // gone does nothing.
    engine::Ref<PlayUIAudioEvent> self(this);
    button->onClick.AddListener([self] {
      if (PlayUIAudioEvent* live = self.Get()) live->PlayEvent();
    });
  }
}

void PlayUIAudioEvent::PlayEvent() {
  if (audioEvent) {
    VYKAudio::PlayEvent(audioEvent);
  } else if (!audioEventName.empty()) {
    VYKAudio::PlayEvent(audioEventName);
  }
}

void PlayUIAudioEvent::PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent) { VYKAudio::PlayEvent(pAudioEvent); }

}  // namespace vyk::quillon
