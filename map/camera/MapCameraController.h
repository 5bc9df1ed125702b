#pragma once
// MapCameraController: the map scene's camera as the map code sees it, in its plainest form: the
// camera looks straight down on a view target on the ground plane and sees a rectangle of
// viewSize map units centred on it. FocusOnPoint moves the target (and the camera above it).
//
// Main thread only.

#include "assets/loaders/MapSceneParts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

namespace vyk::quillon::map {

class MapCameraController final : public engine::Cloneable<MapCameraController>, public IMapCameraController {
 public:
  static constexpr float DEFAULT_HEIGHT = 20.0F;

  engine::Camera* MainCamera() const override { return mainCamera; }
  engine::Rect GetViewArea() const override {
    return {viewTarget.x - viewSize.x * 0.5F, viewTarget.z - viewSize.y * 0.5F, viewSize.x, viewSize.y};
  }
  engine::Vector3 GetViewTarget() const override { return viewTarget; }
  void FocusOnPoint(engine::Vector3 pPoint) override;

  // Scene settings.
  engine::Camera* mainCamera = nullptr;
  engine::Vector2 viewSize{24.0F, 14.0F};
  engine::Vector3 viewTarget{384.0F, 0.0F, 384.0F};
};

}  // namespace vyk::quillon::map
