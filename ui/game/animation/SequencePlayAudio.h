#pragma once
// SequencePlayAudio: the sequence step that plays one audio event and ends at once (it does not
// wait for the sound). A one-shot event without a target plays without a position; any other
// event, or a one-shot with a target, plays attached to the target, or without one to the parent
// of the action's own object. Without an event it plays nothing.
//
// Main thread only.

#include <memory>
#include <string>

#include "assets/audio/VYKAudioEvent.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequencePlayAudio final : public engine::Cloneable<SequencePlayAudio, SequenceAction> {
 public:
  // A copy (a sequence of a copied window) plays attached to the copy of its target.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(target, pMap); }
  // "Play Sound {0}" with the event's name; the base's without an event.
  std::string GetDefaultDisplayName() const override;
  engine::Routine Execution() override;

  // Set in the scene.
  std::shared_ptr<VYKAudioEvent> audioEvent;
  engine::Ref<engine::Transform> target;
};

}  // namespace vyk::quillon
