/*
 * Overrides the view while a requested pan is under way. The start listener stores the focus and
 * distance and raises two flags; Modify then replaces the view at each step, announces the target
 * once, and drops the pan when the camera is near enough. Listeners are added in Awake and removed
 * by OnDestroy or the destructor, whichever runs first.
 */
#include "map/camera/CameraPanner.h"

#include <stdexcept>

#include "app/runtime/FrameRoutines.h"
#include "app/runtime/GameContainer.h"
#include "core/INotificationCenter.h"
#include "base/scene/BaseCameraNotifications.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

// Copies the scene settings only. The notification centre, the listening flag and any running pan
// start afresh, so a clone registers its own listeners in its own Awake and never removes ones it
// did not add.
CameraPanner::CameraPanner(const CameraPanner& pOther)
    : engine::Cloneable<CameraPanner, library::SceneComponentBase>(pOther),
      ICameraModifier(pOther),
      NotificationDelay(pOther.NotificationDelay),
      CameraOffset(pOther.CameraOffset),
      AspectRatioOffsetDirection(pOther.AspectRatioOffsetDirection),
      AspectRatioOffsetRatioMultiplier(pOther.AspectRatioOffsetRatioMultiplier),
      AspectRatioOffsetRatioZero(pOther.AspectRatioOffsetRatioZero),
      AspectRatioOffsetZoomMultiplier(pOther.AspectRatioOffsetZoomMultiplier),
      AspectRatioOffsetZoomZero(pOther.AspectRatioOffsetZoomZero) {}

CameraPanner::~CameraPanner() { StopListening(); }

void CameraPanner::Inject(di::Container& pContainer) {
  if (!notificationCenter) notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
}

void CameraPanner::Awake() {
  library::SceneComponentBase::Awake();
  // Must come before the listeners are added, since it supplies the centre they are added to.
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
  panning = false;
  if (notificationCenter) {
    notificationCenter->AddListener(BaseCameraNotifications::START_PANNING,
                                    library::NotifyDelegate<engine::Vector3, float, float>::From(
                                        this, &CameraPanner::onStartPanning));
    notificationCenter->AddListener(BaseCameraNotifications::STOP_PANNING,
                                    library::NotifyDelegate<>::From(this, &CameraPanner::onStopPanning));
    listening = true;
  }
}

void CameraPanner::OnDestroy() { StopListening(); }

void CameraPanner::StopListening() {
  if (!listening || !notificationCenter) return;
  // Cleared before the removal, so the second caller returns at once even if the removal throws.
  listening = false;
  try {
    notificationCenter->RemoveListener(
        BaseCameraNotifications::START_PANNING,
        library::NotifyDelegate<engine::Vector3, float, float>::From(this, &CameraPanner::onStartPanning));
    notificationCenter->RemoveListener(BaseCameraNotifications::STOP_PANNING,
                                       library::NotifyDelegate<>::From(this, &CameraPanner::onStopPanning));
  } catch (const std::logic_error&) {
    // The centre was disposed first (the container's teardown at shutdown): its listeners went
    // with it.
    notificationCenter.reset();
  }
}

// A request during a running pan replaces its focus and distance and is announced again. The
// duration has no effect here.
void CameraPanner::onStartPanning(engine::Vector3 pFocus, float pDistance, float /*timeToPan*/) {
  panning = true;
  reportPanFocus = true;
  framingDistance = pDistance;
  framingFocus = pFocus;
}

void CameraPanner::onStopPanning() { panning = false; }

ViewStates CameraPanner::Modify(const ViewStates& pViewstate, engine::Camera& pCamera) {
  if (!panning) return pViewstate;
  const ViewState& intent = pViewstate.Intent;
  // An exact comparison works because -1 is a marker passed as is and a float holds it exactly.
  const bool keepDistance = framingDistance == -1.0F;
  float a = 0.0F;
  float b = 0.0F;
  if (keepDistance) {
    // With the default settings, an aspect of 1.7 gives a = 0.4 * 2.5 = 1, and a distance of 13.5
    // gives b = 1 * 5 * 0.2 = 1, so the target shifts by twice the offset direction. At an aspect
    // of 1.3 both are 0.
    a = (pCamera.aspect() - AspectRatioOffsetRatioZero) * AspectRatioOffsetRatioMultiplier;
    b = a * (intent.CameraOffsetDistance - AspectRatioOffsetZoomZero) * AspectRatioOffsetZoomMultiplier;
  }
  const engine::Vector3 target =
      framingFocus + CameraOffset + AspectRatioOffsetDirection * a + AspectRatioOffsetDirection * b;
  if (reportPanFocus) {
    // Cleared before notifying, so a listener that starts another pan does not have its new flag
    // wiped.
    reportPanFocus = false;
    if (notificationCenter) notificationCenter->Notify(BaseCameraNotifications::PANNING_STARTED_TO, target);
  }
  const float distance = keepDistance ? intent.CameraOffsetDistance : framingDistance;
  const engine::Vector3 cameraTarget = target + intent.CameraOffsetDirection * distance;
  // Compares squared lengths, which spares a square root; the limit of 1 is one unit either way.
  panning = (cameraTarget - pCamera.transform()->position()).sqrMagnitude() > 1.0F;
  // If the object is inactive, the pan ends here without a stop notification.
  if (!panning && gameObject()->activeInHierarchy()) {
    // The delayed routine holds its own share of the centre and does not capture this panner.
    std::shared_ptr<library::INotificationCenter> center = notificationCenter;
    StartCoroutine(library::FrameRoutines::DelayAfterTime(NotificationDelay, [center] {
      if (center) center->Notify(BaseCameraNotifications::STOP_PANNING);
    }));
  }
  // Built from Intent alone, so whatever earlier modifiers put into the Modified half is dropped
  // during a pan.
  ViewState view;
  view.ViewTarget = target;
  view.CameraOffsetDirection = intent.CameraOffsetDirection;
  view.CameraOffsetDistance = distance;
  view.FieldOfView = intent.FieldOfView;
  return ViewStates(view);
}

}  // namespace vyk::quillon::map
