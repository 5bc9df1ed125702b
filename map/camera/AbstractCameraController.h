#pragma once
// AbstractCameraController: the base of the touch-driven perspective cameras (map and player base).
// It keeps the view the player asked for (Intent), turns one-finger drags into moves of the view
// target over the ground and pinches into distance changes, passes the view once per frame through
// the scene's modifier chain, and eases its own object toward the result at the end of the frame.
// The ground is the plane y = 0.
//
// What holds:
//   - The kept distance stays in [minViewDistance, maxViewDistance]: a pinch clamps at once, a
//     distance set from outside is pulled back at the next per-frame step.
//   - Linear drags move by 81 / dpi * CameraPanningSensitivity per pixel (dpi 0 counts as 150,
//     as the gestures do), 1.4 times that along the screen's vertical, both scaled by distance *
//     0.075 and turned to the camera's horizontal heading. PerspectiveTracking drags move by the
//     ground's derivative under the touch, so the touched ground stays under the finger.
//   - A pose with a NaN position is not applied; rotation and field of view still ease.
//   - A screen point whose ray misses the ground gives the zero vector and a warning.
//   - Drags need an active object and an enabled component; pinches only an enabled component.
//   - In a debug-shape pass (developer builds) it marks the ground under the touch or mouse with
//     a wire sphere of radius 0.5.
//
// Main thread only.

#include "app/runtime/SceneComponentBase.h"
#include "map/camera/ViewStates.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ray.h"

namespace vyk::di {
class Container;
}
namespace vyk::engine {
class Camera;
}

namespace vyk::quillon {
class IFingerGesturesController;
class PinchGesture;
class SwipeGesture;
}  // namespace vyk::quillon

namespace vyk::quillon::map {

class CameraModifiersList;

class AbstractCameraController : public library::SceneComponentBase {
 public:
  enum class PanningMode : int32_t { Linear = 0, PerspectiveTracking = 1 };

  struct AggregatedViewResult {
    engine::Vector3 Position;
    engine::Quaternion Rotation{0.0F, 0.0F, 0.0F, 0.0F};
    float FieldOfView = 0.0F;
  };

  struct GroundPlaneDerivative {
    engine::Vector3 DerivY;
    engine::Vector3 DerivX;
  };

  static constexpr float LINEAR_DPI_REFERENCE = 81.0F;
  static constexpr float LINEAR_VERTICAL_FACTOR = 1.4F;
  static constexpr float LINEAR_DISTANCE_FACTOR = 0.075F;
  static constexpr float FALLBACK_DPI = 150.0F;
  static constexpr float TOUCH_MARKER_RADIUS = 0.5F;
  static constexpr const char* GROUND_MISS_WARNING =
      "Unable to ray cast camera view point to an infinite ground plane.   Is it in view?";

  ~AbstractCameraController() override;

  static const engine::Plane& GroundPlane();
  // The ground point under a screen point (pixels); zero with a warning when the ray misses it.
  static engine::Vector3 CalculateGroundPositionAtScreenPoint(engine::Vector3 pScreenPoint, const engine::Camera* pView);
  // The point of the plane on the ray's line, also behind the origin; the origin when parallel.
  static engine::Vector3 GetPointOnPlane(const engine::Plane& pPlane, const engine::Ray& pRay);

  virtual engine::Camera* MainCamera() const = 0;
  virtual IFingerGesturesController* gestureController() const = 0;
  // Fills the injected fields; the base has none.
  virtual void Inject(di::Container& pContainer);

  void SwipeGestureEventHandler(engine::Vector3 pSwipe);
  void PinchGestureEventHandler(float pPinch);
  void MoveCamera3D(engine::Vector3 pDelta);

  const ViewState& CurrentIntent() const { return Intent; }
  const AggregatedViewResult& AggregatedView() const { return aggregatedView; }
  // Puts the camera on the pose last computed at once (no easing), at rest.
  void SnapToAggregatedView();

  // Scene settings.
  float minViewDistance = 10.0F;
  float maxViewDistance = 20.0F;
  float pinchForceModifier = 8.0F;
  PanningMode CurrentPanningMode = PanningMode::PerspectiveTracking;
  float CameraPanningSensitivity = 0.01F;
  float smoothDampeningTime = 0.1F;
  float lookRotationDampening = 0.1F;
  CameraModifiersList* modifiersList = nullptr;

 protected:
  AbstractCameraController() = default;
  AbstractCameraController(const AbstractCameraController& pOther);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnDrawGizmos() override;

  void ResetModsInterpolators();
  GroundPlaneDerivative calculateGroundPlaneDerivativeAtPoint(engine::Vector3 pPoint, float pInterval) const;
  static engine::Vector3 GetTouchPosition();

  ViewState Intent;
  AggregatedViewResult aggregatedView;

 private:
  void MoveCamera(engine::Vector3 pSwipe);
  void ClampDistance();
  void Unsubscribe();

  engine::Ref<SwipeGesture> swipeGesture;
  engine::Ref<PinchGesture> pinchGesture;
  engine::Vector3 positioningVelocity;
  float fieldOfViewVelocity = 0.0F;
};

}  // namespace vyk::quillon::map
