/*
 * Filters pointer clicks by a single flag that gesture sets raise and lower through the actions
 * Listen registers. Awake must resolve the sets before it listens, and OnDestroy takes the same
 * actions off again. A set that was not resolved is skipped and cannot hold back a click.
 */
#include "ui/windows/input/GestureSafeClicker.h"

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

void GestureSafeClicker::Awake() {
  if (di::Container* container = library::GameContainer::Container()) {
    baseGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::BASE_ID);
    mapGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::MAP_ID);
    radarGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::RADAR_ID);
  }
  Listen(true);
}

void GestureSafeClicker::OnDestroy() { Listen(false); }

void GestureSafeClicker::Listen(bool pListen) {
  // Built anew on each call, so removal depends on the object and method matching those given at
  // registration.
  const auto detected = IFingerGesturesController::Action::From(this, &GestureSafeClicker::OnDetected);
  const auto released = IFingerGesturesController::Action::From(this, &GestureSafeClicker::OnReleased);
  for (const auto& set : {baseGestureController, mapGestureController, radarGestureController}) {
    if (!set) continue;
    if (pListen) {
      set->ListenToOnDetectedForAllGestures(detected);
      set->ListenToOnReleasedForAllGestures(released);
    } else {
      set->UnlistenToOnDetectedForAllGestures(detected);
      set->UnlistenToOnReleasedForAllGestures(released);
    }
  }
}

void GestureSafeClicker::OnPointerClick(const engine::PointerEventData& pEventData) {
  // The flag is cleared before listeners run, so they see isGesturing as false. After one
  // detection, the first click is dropped and a second one passes.
  const bool swallowed = gesturing;
  gesturing = false;
  if (!swallowed) OnClick.Invoke(pEventData);
}

}  // namespace vyk::quillon
