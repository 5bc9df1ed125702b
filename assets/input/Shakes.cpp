/*
 * Plays shakes on scene objects and filters the declared listener and gatherer classes. A
 * sine-wave shake checks its numbers first, then hands a Jolt routine to the main loop, which
 * moves the object frame by frame and finally undoes its own offsets. The animation shake only
 * sets a trigger. The iteration methods walk a ShakeClassTable and pass on the declared entries
 * that the bindings' two switches let through.
 */
#include "assets/input/Shakes.h"

#include <cmath>
#include <numbers>

#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

double RealTime() {
  engine::Engine* current = engine::Engine::Current();
  return current ? current->time().realtimeSinceStartupAsDouble() : 0.0;
}

// A coroutine outlives the call that starts it, so the parameters are taken by value: references
// would dangle once Shake returns.
engine::Routine Jolt(engine::Ref<engine::Transform> pTransform, engine::Vector3 pMagnitude, double pRate,
                     double pDuration) {
  const double start = RealTime();
  double t = 0;
  double elapsed = 0;
  engine::Vector3 total;
  // elapsed is the value of the previous pass, so the first frame beyond pDuration still moves the
  // object; the next resume ends the loop.
  while (pDuration > elapsed) {
    elapsed = RealTime() - start;
    const double next = std::sin(2.0 * std::numbers::pi * elapsed * pRate);
    // t holds the previous sine, not a time. Adding only the difference keeps movement made by
    // others, and the offsets sum to pMagnitude times the current sine.
    const engine::Vector3 offset = pMagnitude * static_cast<float>(next - t);
    t = next;
    total += offset;
    // Resolved again on each pass, because the object may be destroyed while the routine is
    // suspended.
    engine::Transform* transform = pTransform.Get();
    if (transform == nullptr) co_return;  // the object is gone: nothing left to move back
    transform->SetLocalPosition(transform->localPosition() + offset);
    co_yield nullptr;
  }
  // Subtracting the total instead of restoring a saved position lets overlapping jolts each undo
  // just their own part.
  if (engine::Transform* transform = pTransform.Get()) {
    transform->SetLocalPosition(transform->localPosition() - total);
  }
}

}  // namespace

void SineWaveShake::Shake(engine::GameObject* pTarget) {
  const double duration = durationInSeconds;
  // Each shake is half a sine period: 4 shakes in 2 seconds give 4 / 2 * 0.5 = 1 period per
  // second. The test for a positive duration also avoids dividing by zero.
  const double rate = duration > 0 ? static_cast<double>(shakes) / duration * 0.5 : 0.0;
  const bool joltable = std::isfinite(duration) && duration > 0 && std::isfinite(rate);
  if (pTarget != nullptr && joltable && library::MainLoopUtility::HasInstance()) {
    library::MainLoopUtility::Instance()->StartRoutine(Jolt(pTarget->transform(), magnitude, rate, duration));
  }
  if (isDeviceVibrating) engine::Handheld::Vibrate();
}

void AnimationShake::Shake(engine::GameObject* pTarget) {
  if (pTarget != nullptr) {
    if (auto* animator = pTarget->GetComponent<engine::Animator>()) animator->SetTrigger(animationTrigger);
  }
  if (isDeviceVibrating) engine::Handheld::Vibrate();
}

void AbstractShakeTriggerListener::ShakeTriggered() {
  if (onShakeTriggerDelegate) onShakeTriggerDelegate(this);
}

const ShakeClassTable& ShakeClassTable::Program() {
  static const ShakeClassTable table;
  return table;
}

namespace {

// A declaration marked both test and example needs both switches on; one with neither mark passes
// whatever the switches say.
bool PassesFilter(const ShakeBindings& pBindings, const ShakeGuiAttribute& pDeclaration) {
  return (pBindings.isShowingExampleOptions || !pDeclaration.isForExample) &&
         (pBindings.isShowingTestOptions || !pDeclaration.isForTest);
}

}  // namespace

bool ShakeBindings::IsPassingShakeListenerUsageFilter(const ShakeTriggerGuiAttribute& pDeclaration) const {
  return PassesFilter(*this, pDeclaration);
}

bool ShakeBindings::IsPassingShakeTargetUsageFilter(const ShakeTargetGuiAttribute& pDeclaration) const {
  return PassesFilter(*this, pDeclaration);
}

void ShakeBindings::IterateThroughShakeTriggerListeners(
    const ShakeClassTable& pTable,
    const std::function<void(const ShakeClassTable::ListenerClass&, const ShakeTriggerGuiAttribute&)>& pVisit) const {
  for (const auto& entry : pTable.listeners) {
    // The declaration is tested before it is dereferenced. The visitor gets references into the
    // table's vector, so it must not keep them beyond a change of that vector.
    if (entry.declaration && IsPassingShakeListenerUsageFilter(*entry.declaration)) pVisit(entry, *entry.declaration);
  }
}

void ShakeBindings::IterateThroughShakeTargetGatherers(
    const ShakeClassTable& pTable,
    const std::function<void(const ShakeClassTable::GathererClass&, const ShakeTargetGuiAttribute&)>& pVisit) const {
  for (const auto& entry : pTable.gatherers) {
    if (entry.declaration && IsPassingShakeTargetUsageFilter(*entry.declaration)) pVisit(entry, *entry.declaration);
  }
}

}  // namespace vyk::quillon
