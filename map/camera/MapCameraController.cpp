/*
 * Finds its camera lazily, measures the visible ground by casting rays from it, and moves the kept
 * view target on request. The measuring methods read the live camera, so after FocusOnPoint they
 * reflect the camera's actual pose, while PlaceOnPoint also snaps the camera to the new view.
 */
#include "map/camera/MapCameraController.h"

#include <algorithm>

#include "assets/input/IFingerGesturesController.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

const std::array<engine::Vector3, 4> MapCameraController::viewPoints = {
    engine::Vector3{0, 0, 0}, engine::Vector3{0, 1, 0}, engine::Vector3{1, 0, 0}, engine::Vector3{1, 1, 0}};

engine::Camera* MapCameraController::MainCamera() const {
  if (mainCamera == nullptr && gameObject() != nullptr) {
    // The lookup is cached from a const getter, hence the cast; when no camera is found, the next
    // call tries again.
    const_cast<MapCameraController*>(this)->mainCamera = gameObject()->GetComponent<engine::Camera>();
  }
  return mainCamera;
}

void MapCameraController::Inject(di::Container& pContainer) {
  // A controller that is already set wins over the one in the container.
  if (!mapGestureController) {
    mapGestureController = pContainer.TryResolve<IFingerGesturesController>(GESTURE_CONTROLLER_ID);
  }
}

engine::Vector2 MapCameraController::GetViewAreaCenterPoint() const {
  const engine::Camera* camera = MainCamera();
  if (camera == nullptr) return {};
  const engine::Transform* own = camera->transform();
  const engine::Vector3 point = GetPointOnPlane(
      GroundPlane(), engine::Ray(own->position(), own->rotation() * engine::Vector3::forward()));
  return {point.x, point.z};
}

engine::Rect MapCameraController::GetViewArea() const {
  const engine::Camera* camera = MainCamera();
  if (camera == nullptr) return {};
  float minX = 0;
  float maxX = 0;
  float minZ = 0;
  float maxZ = 0;
  for (size_t i = 0; i < viewPoints.size(); ++i) {
    const engine::Vector3 point = GetPointOnPlane(GroundPlane(), camera->ViewportPointToRay(viewPoints[i]));
    // The first corner seeds the bounds. Starting from zero would pull the origin in: corners at x
    // 10 to 30 would give 0 to 30.
    if (i == 0) {
      minX = maxX = point.x;
      minZ = maxZ = point.z;
      continue;
    }
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minZ = std::min(minZ, point.z);
    maxZ = std::max(maxZ, point.z);
  }
  // The rectangle's y and height carry world z and depth.
  return {minX, minZ, maxX - minX, maxZ - minZ};
}

void MapCameraController::FocusOnPoint(engine::Vector3 pWorldPosition) {
  Intent.ViewTarget = pWorldPosition;
  // The interpolators are cleared after the target changes and before Update, so this step does
  // not carry motion over the jump.
  ResetModsInterpolators();
  Update();
}

void MapCameraController::PlaceOnPoint(engine::Vector3 pWorldPosition) {
  FocusOnPoint(pWorldPosition);
  SnapToAggregatedView();
}

}  // namespace vyk::quillon::map
