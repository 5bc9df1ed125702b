/*
 * Runs another driver as one step of a sequence and passes skips and resets on to it. A run first
 * walks the chain of such steps to rule out a loop, then resets and plays the target and polls it
 * until it stops. Skips and resets share one forwarding helper, whose flag stops a chain that
 * comes back.
 */
#include "ui/game/animation/SequencePlayOtherDriver.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "log/Debug.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

SequencePlayOtherDriver::SequencePlayOtherDriver(const SequencePlayOtherDriver& pOther)
    : Cloneable(pOther), TargetObject(pOther.TargetObject) {
  RemapWhenCopied(TargetObject);
}

SequenceDriver* SequencePlayOtherDriver::GetTargetSequence() const { return TargetObject.Get(); }

bool SequencePlayOtherDriver::LeadsBackToItself() const {
  // Depth first over the drivers this step would play, each driver once.
  std::vector<const SequenceDriver*> walked;
  std::vector<const SequenceDriver*> pending{GetTargetSequence()};
  while (!pending.empty()) {
    const SequenceDriver* driver = pending.back();
    pending.pop_back();
    // A missing target is dropped here. A driver met before is not walked again, so a cycle that
    // leaves this step out also ends: if the target A plays B and B plays A, both are walked once
    // and the result is false.
    if (driver == nullptr || std::find(walked.begin(), walked.end(), driver) != walked.end()) continue;
    walked.push_back(driver);
    for (const engine::Ref<SequenceAction>& entry : driver->Sequence) {
      const SequenceAction* action = entry.Get();
      if (action == this) return true;
      if (const auto* next = dynamic_cast<const SequencePlayOtherDriver*>(action)) pending.push_back(next->GetTargetSequence());
    }
  }
  return false;
}

engine::Routine SequencePlayOtherDriver::Execution() {
  SequenceDriver* target = GetTargetSequence();
  if (target != nullptr && LeadsBackToItself()) {
    if (!loggedLoop) {
      loggedLoop = true;
      Debug::LogError(DEBUG_FILTER, "Sequence action " + GetDisplayName() + " on " + name() +
                                        " plays a sequence that plays it again; it plays nothing.");
    }
    target = nullptr;
  }
  if (target != nullptr) {
    target->ResetToBeginning();
    target->Play();
    // Held as a Ref because the target can be destroyed between frames; Get then gives null and
    // the step ends instead of waiting on a dead object.
    const engine::Ref<SequenceDriver> watched(target);
    while (watched.Get() != nullptr && watched->IsRunning()) co_await engine::WaitForNextFrame{};
  }
  OnEnd();
}

template <class F>
void SequencePlayOtherDriver::Forward(F pToTarget) {
  SequenceDriver* target = GetTargetSequence();
  // A chain back to this step reaches it again from inside the call: it goes round once.
  if (target == nullptr || forwarding) return;
  forwarding = true;
  // The forwarded call can lead to this step being destroyed, so the flag is cleared only while
  // the Ref still finds it.
  const engine::Ref<SequenceAction> self(this);
  pToTarget(*target);
  if (self.Get() != nullptr) forwarding = false;
}

void SequencePlayOtherDriver::Skip() {
  SequenceAction::Skip();
  Forward([](SequenceDriver& pTarget) { pTarget.SkipAllActions(); });
}

void SequencePlayOtherDriver::SkipWithExecution() {
  SequenceAction::SkipWithExecution();
  Forward([](SequenceDriver& pTarget) { pTarget.SkipAllActionsWithExecution(); });
}

void SequencePlayOtherDriver::OnReset() {
  SequenceAction::OnReset();
  Forward([](SequenceDriver& pTarget) { pTarget.ResetToBeginning(); });
}

}  // namespace vyk::quillon
