#pragma once
// SequenceSceneObjectActive: the sequence step that shows (Active) or hides its target object and
// ends at once. A reset sets the target to the opposite state; a skip leaves it as it is; a skip
// with execution sets it as a run would. Without a target it only ends.
//
// Main thread only.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceSceneObjectActive final : public engine::Cloneable<SequenceSceneObjectActive, SequenceAction> {
 public:
  SequenceSceneObjectActive() = default;
  SequenceSceneObjectActive(const SequenceSceneObjectActive& pOther);

  // Set in the scene.
  engine::Ref<engine::GameObject> TargetObject;
  bool Active = true;

  // "Set [{0}] [{1}]" with the target's name (empty without one) and "Active" or "Inactive".
  std::string GetDefaultDisplayName() const override;
  engine::Routine Execution() override;
  void SkipWithExecution() override;
  void OnReset() override;

 private:
  void Apply(bool pActive);
};

}  // namespace vyk::quillon
