/*
 * Turns the shown camera direction by RotationEffect scaled with the zone's effectiveness at the
 * kept target, leaving the direction in Intent unchanged.
 */
#include "map/camera/CameraRotationZone.h"

namespace vyk::quillon::map {

ViewStates CameraRotationZone::Modify(const ViewStates& pViewstate, engine::Camera& /*pCamera*/) {
  const float e = GetZoneEffectiveness(pViewstate.Intent.ViewTarget);
  if (e <= 0.0F) return pViewstate;
  ViewStates result = pViewstate;
  // The offset points from target to camera, so its negative is the viewing direction; back()
  // below converts the turned view into an offset again.
  const engine::Quaternion look =
      engine::Quaternion::LookRotation(pViewstate.Modified.CameraOffsetDirection * -1.0F, engine::Vector3::up());
  const engine::Quaternion turned = look * engine::Quaternion::Euler(RotationEffect * e);
  result.Modified.CameraOffsetDirection = turned * engine::Vector3::back();
  return result;
}

}  // namespace vyk::quillon::map
