#pragma once
// MapCameraController: the world map's touch camera (AbstractCameraController) as the map code
// sees it (IMapCameraController). Its view on the ground is measured from the real camera: the
// four viewport corners cast onto the ground plane give the bounding rectangle (no hit test, so a
// corner above the horizon stretches or flips it). FocusOnPoint jumps the kept view target and
// runs the per-frame step at once, so the modifiers and the pose take it in the same frame.
//
// The gestures are the set bound under "map_gesture_controller"; without a camera set in the
// scene, the camera of the controller's own object is taken on first use.
//
// Main thread only.

#include <array>
#include <memory>

#include "assets/loaders/MapSceneParts.h"
#include "map/camera/AbstractCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

namespace vyk::quillon::map {

class MapCameraController final : public engine::Cloneable<MapCameraController, AbstractCameraController>,
                                  public IMapCameraController {
 public:
  static constexpr const char* GESTURE_CONTROLLER_ID = "map_gesture_controller";
  static const std::array<engine::Vector3, 4> viewPoints;

  engine::Camera* MainCamera() const override;
  IFingerGesturesController* gestureController() const override { return mapGestureController.get(); }
  void Inject(di::Container& pContainer) override;

  engine::Vector2 GetViewAreaCenterPoint() const override;
  engine::Rect GetViewArea() const override;
  void FocusOnPoint(engine::Vector3 pWorldPosition) override;
  // FocusOnPoint, then the camera put on the pose at once.
  void PlaceOnPoint(engine::Vector3 pWorldPosition) override;
  engine::Vector3 GetViewTarget() const override { return Intent.ViewTarget; }

  // Scene settings.
  engine::Camera* mainCamera = nullptr;
  std::shared_ptr<IFingerGesturesController> mapGestureController;
};

}  // namespace vyk::quillon::map
