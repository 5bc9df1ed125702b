/*
 * Turns gesture events into a direction and lets the frame update move the tweens that way.
 * GestureDetected and GestureRelease only flip isReceivingInput and perhaps restart the wait;
 * Update does the moving through the base driver. Both gesture sets are optional, and a missing
 * one counts as inactive.
 */
#include "screens/hud/OnInputTransitions.h"

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

namespace {
using Action = IFingerGesturesController::Action;
}

OnInputTransitions::~OnInputTransitions() { Unsubscribe(); }

void OnInputTransitions::Awake() {
  if (di::Container* container = library::GameContainer::Container()) {
    MainBaseGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::BASE_ID);
    MapGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::MAP_ID);
  }
  UITweenDriverBase::Awake();
  const Action detected = Action::From(this, &OnInputTransitions::GestureDetected);
  const Action released = Action::From(this, &OnInputTransitions::GestureRelease);
  for (const auto& set : {MainBaseGestureController, MapGestureController}) {
    if (!set) continue;
    set->ListenToOnDetectedForAllGestures(detected);
    set->ListenToOnReleasedForAllGestures(released);
  }
  subscribed = true;
  delayLength = StartDelay;
}

void OnInputTransitions::OnDestroy() { Unsubscribe(); }

// Called from OnDestroy and again from the destructor; the flag makes the second call do nothing.
// The actions are rebuilt from the same object and methods as in Awake, and must stay so to match.
void OnInputTransitions::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  const Action detected = Action::From(this, &OnInputTransitions::GestureDetected);
  const Action released = Action::From(this, &OnInputTransitions::GestureRelease);
  for (const auto& set : {MainBaseGestureController, MapGestureController}) {
    if (!set) continue;
    set->UnlistenToOnDetectedForAllGestures(detected);
    set->UnlistenToOnReleasedForAllGestures(released);
  }
}

bool OnInputTransitions::AnyGestureActive() const {
  return (MainBaseGestureController && MainBaseGestureController->IsGestureActive()) ||
         (MapGestureController && MapGestureController->IsGestureActive());
}

void OnInputTransitions::ResetDelay(float pLength) {
  if (!AtAnEnd()) return;
  delay = 0;
  delayLength = pLength;
}

void OnInputTransitions::GestureDetected() {
  if (!AnyGestureActive() || isReceivingInput) return;
  isReceivingInput = true;
  ResetDelay(StartDelay);
}

void OnInputTransitions::GestureRelease() {
  // With two gestures active, lifting one changes nothing; input ends with the last.
  if (AnyGestureActive() || !isReceivingInput) return;
  isReceivingInput = false;
  ResetDelay(ReverseDelay);
}

void OnInputTransitions::Update() {
  const float frame = library::Time::Default().DeltaTime();
  if (delay < delayLength) {
    // The frame that completes the wait does not move the tweens: with a wait of 0.5, a delay of
    // 0.4 and a frame of 0.2, delay becomes 0.6 and movement starts on the next frame.
    delay += frame;
    return;
  }
  // The last step may overshoot, for example from 0.9 to 1.1 at length 1; the comparison then
  // stops further steps, and AtAnEnd still counts the point as an end.
  if (tweenPoint < tweenLength && isReceivingInput) {
    UpdateTweens(ForwardScale == 0 ? tweenLength : frame * ForwardScale);
  } else if (tweenPoint > 0 && !isReceivingInput) {
    UpdateTweens(ReverseScale == 0 ? -tweenLength : -frame * ReverseScale);
  }
}

}  // namespace vyk::quillon
