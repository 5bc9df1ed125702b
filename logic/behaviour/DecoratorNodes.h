#pragma once
// The decorators of the behaviour tree.
//
//   Inverter  enters its child; succeeds exactly when the child failed.
//   Repeater  runs its child again and again (currentRepeatIndex counts the runs of this entry):
//             Indefinitely never stops; otherwise it succeeds once the count reaches RepeateTimes
//             (0 or below never matches), or at the first failure (UntilFirstFail) or the first
//             success (UntilFirstSucceed). DefinedNumberOfTimes runs exactly RepeateTimes times.
//             It always reports success; the child runs at least once. A child that ends inside
//             its own entry is entered again on the repeater's next tick, not recursively, so a
//             child that ends at once runs once per frame.
//
// Main thread only.

#include <cstdint>

#include "logic/behaviour/NodeBase.h"

namespace vyk::quillon::behaviourtree {

class Inverter final : public engine::Cloneable<Inverter, DecoratorNodeBase> {
 public:
  void Process() override { ActivateChildAndEnter(); }
  void OnChildDidFinish(NodeBase* pChild) override {
    Finish(pChild->GetExecutionState() != ExecutionState::Succeeded);
  }
};

class Repeater final : public engine::Cloneable<Repeater, DecoratorNodeBase> {
 public:
  enum class RepeateMode : int32_t { UntilFirstFail = 0, UntilFirstSucceed = 1, DefinedNumberOfTimes = 2, Indefinitely = 3 };

  int32_t RepeateTimes = -1;
  RepeateMode RepeatUntil = RepeateMode::UntilFirstFail;

  void Initialize() override;
  void Process() override;
  void Tick(float pDeltaTime) override;
  void Finish(bool pDidSucceed) override;
  int32_t CurrentRepeatIndex() const { return currentRepeatIndex; }

 private:
  void Repeat(NodeBase* pChild);
  FinishCallback RepeatCallback() { return FinishCallback::From(this, &Repeater::Repeat); }

  int32_t currentRepeatIndex = 0;
  bool processing = false;
  bool repeatNextTick = false;
};

}  // namespace vyk::quillon::behaviourtree
