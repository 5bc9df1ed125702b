#pragma once
// SequencePlayAnimation: the sequence step that plays one clip on an animation player and waits
// the clip's length. Without a player, or when the player has no such clip, it ends at once.
//
// Main thread only.

#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequencePlayAnimation final : public engine::Cloneable<SequencePlayAnimation, SequenceAction> {
 public:
  SequencePlayAnimation() = default;
  SequencePlayAnimation(const SequencePlayAnimation& pOther) : Cloneable(pOther), animationComponent(pOther.animationComponent), animationName(pOther.animationName) {
    RemapWhenCopied(animationComponent);
  }

  // Set in the scene.
  engine::Ref<engine::Animation> animationComponent;
  std::string animationName;

  // "Play [{0}] on [{1}]" with the clip name and the player's name (empty without one).
  std::string GetDefaultDisplayName() const override;
  engine::Routine Execution() override;
  // The clip's length when the player has it, else 0.
  float GetTimeNeeded() const override;
};

}  // namespace vyk::quillon
