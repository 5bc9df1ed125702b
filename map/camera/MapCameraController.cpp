#include "map/camera/MapCameraController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

void MapCameraController::FocusOnPoint(engine::Vector3 pPoint) {
  viewTarget = {pPoint.x, 0.0F, pPoint.z};
  if (mainCamera != nullptr) {
    mainCamera->gameObject()->transform()->SetPosition({pPoint.x, DEFAULT_HEIGHT, pPoint.z});
  }
}

}  // namespace vyk::quillon::map
