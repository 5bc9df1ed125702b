/*
 * Turns finger drags and pinches into changes of a kept view, then eases the object and its camera
 * toward the pose computed from it. The gesture handlers alter Intent; Update runs Intent through
 * the modifier list and stores the resulting pose in aggregatedView, which LateUpdate reads.
 * Gestures have no effect until Awake has found the gesture objects and subscribed to them, and
 * Unsubscribe undoes that at the end of the object's life.
 */
#include "map/camera/AbstractCameraController.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"
#include "log/Debug.h"
#include "map/camera/CameraModifiersList.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Input.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {

constexpr const char* kLogFilter = "Camera";

float GameTime() {
  const engine::Engine* current = engine::Engine::Current();
  return current != nullptr ? current->time().time() : 0.0F;
}

float FrameTime() {
  const engine::Engine* current = engine::Engine::Current();
  return current != nullptr ? current->time().deltaTime() : 0.0F;
}

bool HasNaN(engine::Vector3 pValue) { return std::isnan(pValue.x) || std::isnan(pValue.y) || std::isnan(pValue.z); }

}  // namespace

// Besides the base, only the scene settings are copied. Intent, the computed pose, the velocities
// and the gesture references start at their defaults, so the copy has no subscriptions until its
// own Awake runs. The modifier list is copied as a pointer and is then shared with the source. A
// newly added setting has to be listed here too.
AbstractCameraController::AbstractCameraController(const AbstractCameraController& pOther)
    : library::SceneComponentBase(pOther),
      minViewDistance(pOther.minViewDistance),
      maxViewDistance(pOther.maxViewDistance),
      pinchForceModifier(pOther.pinchForceModifier),
      CurrentPanningMode(pOther.CurrentPanningMode),
      CameraPanningSensitivity(pOther.CameraPanningSensitivity),
      smoothDampeningTime(pOther.smoothDampeningTime),
      lookRotationDampening(pOther.lookRotationDampening),
      modifiersList(pOther.modifiersList) {}

// The gesture events hold delegates bound to this object, so they must be removed before it goes,
// even if OnDestroy never ran.
AbstractCameraController::~AbstractCameraController() { Unsubscribe(); }

const engine::Plane& AbstractCameraController::GroundPlane() {
  static const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
  return ground;
}

engine::Vector3 AbstractCameraController::CalculateGroundPositionAtScreenPoint(engine::Vector3 pScreenPoint,
                                                                               const engine::Camera* pView) {
  // A null view gives zero silently, whereas a missed ray also logs. Callers can't tell either
  // from a real hit at the world origin.
  if (pView == nullptr) return engine::Vector3::zero();
  const engine::Ray ray = pView->ScreenPointToRay(pScreenPoint);
  float enter = 0.0F;
  if (GroundPlane().Raycast(ray, enter)) return ray.GetPoint(enter);
  Debug::LogWarning(kLogFilter, GROUND_MISS_WARNING);
  return engine::Vector3::zero();
}

engine::Vector3 AbstractCameraController::GetPointOnPlane(const engine::Plane& pPlane, const engine::Ray& pRay) {
  float enter = 0.0F;
  pPlane.Raycast(pRay, enter);  // the signed distance, also when the plane lies behind
  return pRay.GetPoint(enter);
}

void AbstractCameraController::Inject(di::Container& /*pContainer*/) {}

void AbstractCameraController::Awake() {
  library::SceneComponentBase::Awake();
  // Injection comes before gestureController(), so an override that relies on injected fields
  // finds them filled.
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
  if (IFingerGesturesController* gestures = gestureController()) {
    swipeGesture = gestures->GetGesture<SwipeGesture>();
    pinchGesture = gestures->GetGesture<PinchGesture>();
    if (SwipeGesture* swipe = swipeGesture.Get()) {
      swipe->OnGestureOccurring.Subscribe(library::Delegate<void(engine::Vector3)>::From(
          this, &AbstractCameraController::SwipeGestureEventHandler));
    }
    if (PinchGesture* pinch = pinchGesture.Get()) {
      pinch->OnGestureOccurring.Subscribe(
          library::Delegate<void(float)>::From(this, &AbstractCameraController::PinchGestureEventHandler));
    }
  }
  if (const engine::Camera* camera = MainCamera()) Intent.CopyFrom(*camera);
  ClampDistance();
  ResetModsInterpolators();
}

// Rebuilds the same object-and-method delegates that Awake subscribed, so the two must stay
// matched. Clearing the references makes a second call, from OnDestroy and then the destructor, do
// nothing.
void AbstractCameraController::Unsubscribe() {
  if (SwipeGesture* swipe = swipeGesture.Get()) {
    swipe->OnGestureOccurring.Unsubscribe(
        library::Delegate<void(engine::Vector3)>::From(this, &AbstractCameraController::SwipeGestureEventHandler));
  }
  if (PinchGesture* pinch = pinchGesture.Get()) {
    pinch->OnGestureOccurring.Unsubscribe(
        library::Delegate<void(float)>::From(this, &AbstractCameraController::PinchGestureEventHandler));
  }
  swipeGesture = nullptr;
  pinchGesture = nullptr;
}

void AbstractCameraController::OnDestroy() { Unsubscribe(); }

void AbstractCameraController::OnDrawGizmos() {
#if defined(VYK_DEBUG)
  engine::Gizmos::DrawWireSphere(CalculateGroundPositionAtScreenPoint(GetTouchPosition(), MainCamera()), TOUCH_MARKER_RADIUS);
#endif
}

void AbstractCameraController::ClampDistance() {
  // std::clamp needs minViewDistance <= maxViewDistance; the reverse is undefined behaviour.
  Intent.CameraOffsetDistance = std::clamp(Intent.CameraOffsetDistance, minViewDistance, maxViewDistance);
}

void AbstractCameraController::ResetModsInterpolators() {
  if (modifiersList != nullptr) modifiersList->ResetInterpolators(Intent, MainCamera());
}

void AbstractCameraController::Update() {
  ClampDistance();
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  ViewStates states(Intent);
  if (modifiersList != nullptr) {
    states = modifiersList->EvaluateModifiers(*camera, states);
    // Whatever the modifiers do to the intent is kept and feeds the next frame, while the target
    // position, rotation and field of view go only into the pose.
    Intent = states.Intent;
  }
  aggregatedView = {states.TargetPosition(), states.TargetRotation(), states.TargetFieldOfView()};
}

void AbstractCameraController::LateUpdate() {
  engine::Transform* own = transform();
  const float dt = FrameTime();
  // A NaN passed to SmoothDamp would also spoil positioningVelocity, which carries over to later
  // frames.
  if (!HasNaN(aggregatedView.Position)) {
    own->SetPosition(
        engine::SmoothDamp(own->position(), aggregatedView.Position, positioningVelocity, smoothDampeningTime, dt));
  }
  // The squared length computed below tells a real rotation from the initial all-zero quaternion,
  // which is no valid orientation.
  const engine::Quaternion& target = aggregatedView.Rotation;
  // A pose not yet computed holds no rotation.
  if (engine::Quaternion::Dot(target, target) > 0.0F) {
    own->SetRotation(engine::Slerp(own->rotation(), target, std::clamp(GameTime() * lookRotationDampening, 0.0F, 1.0F)));
  }
  if (engine::Camera* camera = MainCamera()) {
    camera->fieldOfView =
        engine::SmoothDamp(camera->fieldOfView, aggregatedView.FieldOfView, fieldOfViewVelocity, smoothDampeningTime, dt);
  }
}

void AbstractCameraController::SnapToAggregatedView() {
  engine::Transform* own = transform();
  if (!HasNaN(aggregatedView.Position)) own->SetPosition(aggregatedView.Position);
  const engine::Quaternion& target = aggregatedView.Rotation;
  if (engine::Quaternion::Dot(target, target) > 0.0F) own->SetRotation(target);
  if (engine::Camera* camera = MainCamera()) camera->fieldOfView = aggregatedView.FieldOfView;
  // Leftover velocity would make the next SmoothDamp drift off the pose just set.
  positioningVelocity = {};
  fieldOfViewVelocity = 0.0F;
}

void AbstractCameraController::PinchGestureEventHandler(float pPinch) {
  if (!enabled()) return;
  // A positive pinch shortens the distance: from 20 with force 8, a pinch of 0.5 gives 16, while a
  // pinch of 2 would give 4 and stops at the default minimum of 10.
  Intent.CameraOffsetDistance =
      std::clamp(Intent.CameraOffsetDistance - pinchForceModifier * pPinch, minViewDistance, maxViewDistance);
}

void AbstractCameraController::SwipeGestureEventHandler(engine::Vector3 pSwipe) {
  if (!isActiveAndEnabled()) return;
  if (CurrentPanningMode == PanningMode::Linear) {
    MoveCamera(pSwipe);
    return;
  }
  // The derivatives are ground movement per pixel, so weighting them by the swipe's x and y gives
  // the ground offset to move by.
  const GroundPlaneDerivative derivative = calculateGroundPlaneDerivativeAtPoint(GetTouchPosition(), 1.0F);
  MoveCamera3D(derivative.DerivX * pSwipe.x + derivative.DerivY * pSwipe.y);
}

void AbstractCameraController::MoveCamera(engine::Vector3 pSwipe) {
  const float dpi = engine::Screen::dpi();
  // At 162 dpi and sensitivity 0.01, s is 0.005; at distance 20 zoom is 1.5, so 100 pixels across
  // move 0.75 units and 100 pixels along the vertical move 1.05.
  const float s = LINEAR_DPI_REFERENCE / (dpi > 0.0F ? dpi : FALLBACK_DPI) * CameraPanningSensitivity;
  const float zoom = Intent.CameraOffsetDistance * LINEAR_DISTANCE_FACTOR;
  const float scaledX = pSwipe.x * s * zoom;
  const float scaledY = pSwipe.y * s * LINEAR_VERTICAL_FACTOR * zoom;
  engine::Vector3 heading = engine::Vector3::forward();
  if (const engine::Camera* camera = MainCamera()) {
    const engine::Quaternion rotation = camera->transform()->rotation();
    // Adding up to forward keeps a horizontal part when the camera looks straight down: forward is
    // then vertical, but up lies flat and points to the top of the screen.
    heading = rotation * engine::Vector3::forward() + rotation * engine::Vector3::up();
    heading.y = 0.0F;
  }
  const engine::Quaternion turn = engine::FromToRotation(engine::Vector3::forward(), heading);
  MoveCamera3D(turn * engine::Vector3{scaledX, 0.0F, scaledY});
}

void AbstractCameraController::MoveCamera3D(engine::Vector3 pDelta) {
  Intent.ViewTarget += pDelta;
  // The position is refreshed at once, without the modifiers; the next Update with a camera
  // replaces it with the full result.
  aggregatedView.Position = Intent.CameraPosition();
}

engine::Vector3 AbstractCameraController::GetTouchPosition() {
  if (engine::Input::multiTouchEnabled() && engine::Input::touchCount() > 0) {
    const engine::Vector2 position = engine::Input::GetTouch(0).position;
    return {position.x, position.y, 0.0F};
  }
  const engine::Vector3 mouse = engine::Input::mousePosition();
  return {mouse.x, mouse.y, 0.0F};
}

AbstractCameraController::GroundPlaneDerivative AbstractCameraController::calculateGroundPlaneDerivativeAtPoint(
    engine::Vector3 pPoint, float pInterval) const {
  const engine::Camera* camera = MainCamera();
  const float half = pInterval * 0.5F;
  const engine::Vector3 xMinus = CalculateGroundPositionAtScreenPoint(pPoint + engine::Vector3{-half, 0, 0}, camera);
  const engine::Vector3 xPlus = CalculateGroundPositionAtScreenPoint(pPoint + engine::Vector3{half, 0, 0}, camera);
  const engine::Vector3 yMinus = CalculateGroundPositionAtScreenPoint(pPoint + engine::Vector3{0, -half, 0}, camera);
  const engine::Vector3 yPlus = CalculateGroundPositionAtScreenPoint(pPoint + engine::Vector3{0, half, 0}, camera);
  // The struct declares DerivY before DerivX, so the order here matters: swapping the two would
  // still compile and would exchange the axes.
  return {(yPlus - yMinus) / pInterval, (xPlus - xMinus) / pInterval};
}

}  // namespace vyk::quillon::map
