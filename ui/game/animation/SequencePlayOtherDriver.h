#pragma once
// SequencePlayOtherDriver: the sequence step that resets another driver, plays it and ends as
// soon as that driver no longer runs: tested at once (a target whose actions end at once lets
// this step end in the step that started it), then once per frame. Its skips skip the target's
// actions, its reset resets the target. Without a target it ends at once.
//
// A target that would play this very step again (the step's own driver, or a chain of such
// steps leading back to it) would reset and replay it from inside its own run without end: such
// a step logs an error once and ends at once, playing nothing. Its skips and resets go round
// such a chain once.
//
// Main thread only.

#include "platform/engine/Object.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceDriver;

class SequencePlayOtherDriver : public engine::Cloneable<SequencePlayOtherDriver, SequenceAction> {
 public:
  SequencePlayOtherDriver() = default;
  SequencePlayOtherDriver(const SequencePlayOtherDriver& pOther);

  // Set in the scene.
  engine::Ref<SequenceDriver> TargetObject;

  SequenceDriver* GetTargetSequence() const;
  engine::Routine Execution() override;
  void Skip() override;
  void SkipWithExecution() override;
  void OnReset() override;

  // Whether playing the target would come back to this step.
  bool LeadsBackToItself() const;

 private:
  template <class F>
  void Forward(F pToTarget);

  bool loggedLoop = false;
  bool forwarding = false;
};

}  // namespace vyk::quillon
