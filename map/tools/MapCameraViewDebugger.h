#pragma once
// MapCameraViewDebugger: outlines, as debug shapes, what the camera on its object sees of the map:
// the rays through the viewport corners (0, 0), (0, 1), (1, 1) and (1, 0) meet the ground plane
// (normal up, through the origin) and the four points are joined in that order and back to the
// first. While a corner's ray does not reach the ground (the camera looks at or above the
// horizon) the outline is not drawn.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <optional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class MapCameraViewDebugger final : public engine::Cloneable<MapCameraViewDebugger> {
 public:
  // The four ground points in drawing order; none while a corner misses the ground.
  std::optional<std::vector<engine::Vector3>> ViewOutline();

 protected:
  void OnDrawGizmos() override;

 private:
  engine::Ref<engine::Camera> cachedCamera;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
