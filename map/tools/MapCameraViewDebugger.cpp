/*
 * Projects the camera's viewport corners onto the ground on each gizmo pass and joins the hits, so
 * the outline follows the camera without stored points.
 */
#include "map/tools/MapCameraViewDebugger.h"

#if defined(VYK_DEBUG)

#include <array>

#include "platform/engine/Gizmos.h"
#include "platform/engine/Ray.h"

namespace vyk::quillon {

std::optional<std::vector<engine::Vector3>> MapCameraViewDebugger::ViewOutline() {
  // The lookup runs again whenever the cached reference is empty, so a camera added later is
  // picked up.
  if (cachedCamera.Get() == nullptr) cachedCamera = GetComponent<engine::Camera>();
  const engine::Camera* camera = cachedCamera.Get();
  if (camera == nullptr) return std::nullopt;
  const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
  constexpr std::array<std::array<float, 2>, 4> corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
  std::vector<engine::Vector3> points;
  for (const auto& corner : corners) {
    const engine::Ray ray = camera->ViewportPointToRay({corner[0], corner[1], 0});
    float enter = 0;
    if (!ground.Raycast(ray, enter)) return std::nullopt;
    // With an origin of (0, 10, 0) and a direction of (0, -1, 0), enter is 10 and the point is (0,
    // 0, 0).
    points.push_back(ray.origin + ray.direction * enter);
  }
  return points;
}

void MapCameraViewDebugger::OnDrawGizmos() {
  const auto outline = ViewOutline();
  if (!outline) return;
  for (size_t i = 0; i < outline->size(); ++i) engine::Gizmos::DrawLine((*outline)[i], (*outline)[(i + 1) % outline->size()]);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
