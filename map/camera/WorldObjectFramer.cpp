/*
 * Overrides the camera view while a world point is to be held at a chosen screen place.
 * Notifications only record a request and change the state; Modify acts on it when the camera's
 * chain next runs. Starting saves the incoming views, framing replaces them, and stopping hands
 * the saved pair back for one frame before views pass through again. Listeners are added in Awake
 * and removed on destruction.
 */
#include "map/camera/WorldObjectFramer.h"

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "base/scene/BaseCameraNotifications.h"
#include "core/INotificationCenter.h"
#include "map/camera/AbstractCameraController.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"

namespace vyk::quillon::map {

// Only the base parts are copied, so the copy does not take over the original's listener
// registration or framing state.
WorldObjectFramer::WorldObjectFramer(const WorldObjectFramer& pOther)
    : engine::Cloneable<WorldObjectFramer, library::SceneComponentBase>(pOther), ICameraModifier(pOther) {}

// Covers an object deleted without OnDestroy; after OnDestroy the cleared flag makes this call do
// nothing.
WorldObjectFramer::~WorldObjectFramer() { StopListening(); }

const engine::Plane& WorldObjectFramer::groundPlane() {
  static const engine::Plane plane(engine::Vector3::up(), engine::Vector3::zero());
  return plane;
}

void WorldObjectFramer::Inject(di::Container& pContainer) {
  if (!notificationCenter) notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
}

void WorldObjectFramer::Awake() {
  library::SceneComponentBase::Awake();
  // Injection has to come before the check below, since it supplies the centre to listen to.
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
  if (notificationCenter && !listening) {
    notificationCenter->AddListener(BaseCameraNotifications::START_FRAMING,
                                    library::NotifyDelegate<engine::Vector3, engine::Vector2, float>::From(
                                        this, &WorldObjectFramer::onStartFraming));
    notificationCenter->AddListener(BaseCameraNotifications::STOP_FRAMING,
                                    library::NotifyDelegate<>::From(this, &WorldObjectFramer::onStopFraming));
    listening = true;
  }
}

// Switching the component on again drops any framing or pending request without giving the saved
// view back.
void WorldObjectFramer::OnEnable() { state = State::NotFraming; }

void WorldObjectFramer::OnDestroy() { StopListening(); }

void WorldObjectFramer::StopListening() {
  if (!listening || !notificationCenter) return;
  // Cleared before the removals, so a throw part way does not lead to a second attempt.
  listening = false;
  try {
    // The delegate is built anew from the same object and method as in Awake, which is how the
    // centre can match it to the added one.
    notificationCenter->RemoveListener(BaseCameraNotifications::START_FRAMING,
                                       library::NotifyDelegate<engine::Vector3, engine::Vector2, float>::From(
                                           this, &WorldObjectFramer::onStartFraming));
    notificationCenter->RemoveListener(BaseCameraNotifications::STOP_FRAMING,
                                       library::NotifyDelegate<>::From(this, &WorldObjectFramer::onStopFraming));
  } catch (const std::logic_error&) {
    // The centre was disposed first (the container's teardown at shutdown): its listeners went
    // with it.
    notificationCenter.reset();
  }
}

void WorldObjectFramer::onStartFraming(engine::Vector3 pFocus, engine::Vector2 pScreenPosition, float pDistance) {
  // Nothing moves yet. If several requests arrive before the next Modify, the last one counts.
  framingFocus = pFocus;
  framingPosition = pScreenPosition;
  framingDistance = pDistance;
  state = State::StartFraming;
}

void WorldObjectFramer::onStopFraming() {
  if (state == State::NotFraming) return;
  // A request not yet applied saved no view of its own: giving back resetState would show the
  // view of an earlier framing.
  state = state == State::StartFraming ? State::NotFraming : State::StopFraming;
}

// Slides the view target over the ground by the gap between two points: where the sight line
// through the wanted screen point meets the ground, and where a parallel line through the focus
// does. With the focus at (4, 2, 0), a sight falling at 45 degrees towards +x and ground at (1, 0,
// 0), the focus lands on (6, 0, 0) and the target moves by 5 in x.
engine::Vector3 WorldObjectFramer::MoveViewToPositionFocusAtNdcPoint(engine::Vector3 pFocus, engine::Vector2 pNdcTarget,
                                                                     engine::Vector3 pCurrentViewTarget,
                                                                     const engine::Camera& pCurrentCameraState) {
  // The wanted place is a fraction of the camera's pixel size: 0.5 on a width of 1000 is pixel
  // 500.
  const engine::Vector3 screenPoint{pNdcTarget.x * static_cast<float>(pCurrentCameraState.pixelWidth()),
                                    pNdcTarget.y * static_cast<float>(pCurrentCameraState.pixelHeight()), 0.0F};
  const engine::Vector3 ground =
      AbstractCameraController::CalculateGroundPositionAtScreenPoint(screenPoint, &pCurrentCameraState);
  const engine::Ray sight = pCurrentCameraState.ScreenPointToRay(screenPoint);
  // The signed distance from the focus along the line of sight to the ground (0 when parallel).
  float along = 0.0F;
  // The result is not checked because a negative distance is useful too: it brings a focus below
  // the ground back up to the plane.
  groundPlane().Raycast(engine::Ray(pFocus, sight.direction), along);
  const engine::Vector3 onGround = pFocus + sight.direction * along;
  return pCurrentViewTarget + (onGround - ground);
}

ViewStates WorldObjectFramer::Modify(const ViewStates& pViewstate, engine::Camera& pCamera) {
  switch (state) {
    case State::StopFraming:
      state = State::NotFraming;
      // The saved pair includes Intent, so the kept view also returns to where it was before
      // framing.
      return resetState;
    case State::StartFraming:
      // Saved before the framed view replaces Intent; the fall through applies the framing in this
      // same frame.
      resetState = pViewstate;
      state = State::Framing;
      [[fallthrough]];
    case State::Framing: {
      ViewState framed;
      // Built on Intent, so changes that earlier modifiers made only to the shown pose are not
      // added to the kept target.
      framed.ViewTarget = MoveViewToPositionFocusAtNdcPoint(framingFocus, framingPosition, pViewstate.Intent.ViewTarget, pCamera);
      framed.CameraOffsetDirection = pViewstate.Intent.CameraOffsetDirection;
      framed.CameraOffsetDistance = framingDistance;
      framed.FieldOfView = pViewstate.Intent.FieldOfView;
      // Both halves get the framed view, so the next frame's shift starts from this target.
      return ViewStates(framed);
    }
    case State::NotFraming:
    default:
      return pViewstate;
  }
}

}  // namespace vyk::quillon::map
