#pragma once
// SequenceAnimatorVariables: the sequence step that sets one animator parameter, as an int, a
// float or a bool, and ends at once. A type value outside the three sets nothing; without an
// animator it only ends.
//
// Main thread only.

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceAnimatorVariables final : public engine::Cloneable<SequenceAnimatorVariables, SequenceAction> {
 public:
  SequenceAnimatorVariables() = default;
  SequenceAnimatorVariables(const SequenceAnimatorVariables& pOther)
      : Cloneable(pOther),
        animator(pOther.animator),
        variableName(pOther.variableName),
        variableType(pOther.variableType),
        intValue(pOther.intValue),
        floatValue(pOther.floatValue),
        boolValue(pOther.boolValue) {
    RemapWhenCopied(animator);
  }

  enum class VariableType { Int = 0, Float = 1, Bool = 2 };

  // Set in the scene.
  engine::Ref<engine::Animator> animator;
  std::string variableName;
  VariableType variableType = VariableType::Int;
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;

  engine::Routine Execution() override;
};

}  // namespace vyk::quillon
