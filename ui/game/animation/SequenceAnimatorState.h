#pragma once
// SequenceAnimatorState: the sequence step that has an animator play a state by name and ends at
// once. A name the animator lacks is left to the animator; without an animator it only ends.
//
// Main thread only.

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceAnimatorState final : public engine::Cloneable<SequenceAnimatorState, SequenceAction> {
 public:
  SequenceAnimatorState() = default;
  SequenceAnimatorState(const SequenceAnimatorState& pOther) : Cloneable(pOther), animator(pOther.animator), stateName(pOther.stateName) {
    RemapWhenCopied(animator);
  }

  // Set in the scene.
  engine::Ref<engine::Animator> animator;
  std::string stateName;

  engine::Routine Execution() override;
};

}  // namespace vyk::quillon
