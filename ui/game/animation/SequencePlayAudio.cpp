/*
 * Starts an audio event and ends without waiting, choosing between an unattached and an attached
 * sound.
 */
#include "ui/game/animation/SequencePlayAudio.h"

#include <fmt/format.h>

#include "assets/audio/VYKAudio.h"

namespace vyk::quillon {

std::string SequencePlayAudio::GetDefaultDisplayName() const {
  return audioEvent ? fmt::format("Play Sound {}", audioEvent->name()) : SequenceAction::GetDefaultDisplayName();
}

engine::Routine SequencePlayAudio::Execution() {
  if (audioEvent) {
    engine::Transform* attachTo = target.Get();
    if (!attachTo && dynamic_cast<VYKOneShotEvent*>(audioEvent.get())) {
      VYKAudio::PlayEvent(audioEvent);
    } else {
      // Without a target, only events that are not one-shot get here; the parent then stands in as
      // the attach point.
      if (!attachTo) attachTo = transform()->parent();
      VYKAudio::PlayEvent(audioEvent, attachTo, engine::Vector3{});
    }
  }
  OnEnd();
  co_return;
}

}  // namespace vyk::quillon
