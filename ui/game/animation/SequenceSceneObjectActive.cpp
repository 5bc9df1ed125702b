/*
 * Switches one object on or off, with runs, skips with execution and resets all going through the
 * same null-checked helper.
 */
#include "ui/game/animation/SequenceSceneObjectActive.h"

#include "core/StringFormat.h"

namespace vyk::quillon {

SequenceSceneObjectActive::SequenceSceneObjectActive(const SequenceSceneObjectActive& pOther)
    : Cloneable(pOther), TargetObject(pOther.TargetObject), Active(pOther.Active) {
  RemapWhenCopied(TargetObject);
}

std::string SequenceSceneObjectActive::GetDefaultDisplayName() const {
  const engine::GameObject* target = TargetObject.Get();
  return library::StringFormat::Format("Set [{0}] [{1}]", target ? target->name() : std::string(),
                                       Active ? "Active" : "Inactive");
}

void SequenceSceneObjectActive::Apply(bool pActive) {
  if (engine::GameObject* target = TargetObject.Get()) target->SetActive(pActive);
}

engine::Routine SequenceSceneObjectActive::Execution() {
  Apply(Active);
  OnEnd();
  co_return;
}

void SequenceSceneObjectActive::SkipWithExecution() {
  SequenceAction::SkipWithExecution();
  Apply(Active);
}

void SequenceSceneObjectActive::OnReset() {
  SequenceAction::OnReset();
  // The opposite state gives the next run something to change: with Active true, a reset hides the
  // target and the run shows it again.
  Apply(!Active);
}

}  // namespace vyk::quillon
