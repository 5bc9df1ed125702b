/*
 * Splits the view target into the nearest point of the allowed rectangle and an overshoot, then
 * decides how much of the overshoot survives. Mode One depends on the current frame alone; mode
 * Two also compares with the overshoot and input state stored by the previous call, so it must run
 * once per frame.
 */
#include "map/camera/RectBoundsCameraRestriction.h"

#include <algorithm>
#include <cmath>

#include "map/camera/CameraInput.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

float RectBoundsCameraRestriction::RubberBand(float x) {
  // For example, 1 gives 0.5, 3 gives 0.75 and -1 gives -0.5.
  if (x >= 0.0F) return 1.0F - 1.0F / (x + 1.0F);
  return 1.0F / (1.0F - x) - 1.0F;
}

ViewStates RectBoundsCameraRestriction::Modify(const ViewStates& pViewstate, engine::Camera& /*pCamera*/) {
  const engine::Transform* own = transform();
  const engine::Vector3 target = pViewstate.Intent.ViewTarget;
  const engine::Vector3 local = own->InverseTransformPoint(target);
  // Clamping in local space lets the rectangle turn with its object. Each minimum must not exceed
  // its maximum, as std::clamp requires.
  const engine::Vector3 clampedLocal{std::clamp(local.x, LocalMinX, LocalMaxX), local.y,
                                     std::clamp(local.z, LocalMinZ, LocalMaxZ)};
  const engine::Vector3 nearest = own->TransformPoint(clampedLocal);
  engine::Vector3 v = target - nearest;
  const float s = softBoundsDistance;
  // A frame of 0.02 s with factor 1.6 and soft distance 5 gives k = 0.16, so 84% of the overshoot
  // remains.
  const float k = std::clamp(camera_input::FrameTime() * snapBackFactor * s, 0.0F, 1.0F);
  ViewStates result = pViewstate;

  if (controlMode == ControlModeVersion::One) {
    const engine::Vector3 o{std::clamp(v.x, -s, s), v.y, std::clamp(v.z, -s, s)};
    const engine::Vector3 p = nearest + o * (1.0F - k);
    result.Intent.ViewTarget = p;
    result.Modified.ViewTarget = p;
    return result;
  }

  // A zero soft distance leaves no room past the edge.
  const auto band = [s](float pValue) { return s > 0.0F ? s * RubberBand(pValue / s) : 0.0F; };
  const bool userInput = camera_input::IsUserInput();
  const bool released = !userInput && lastFrameWasUserInput;
  // During the drag the kept target held the raw overshoot while the banded one was shown. Banding
  // it here starts the pull back from the shown place.
  if (released) v = {band(v.x), 0.0F, band(v.z)};
  const auto axis = [&](float pNow, float pLast) {
    if (userInput || std::fabs(pNow) > std::fabs(pLast)) return band(pNow);
    return pNow * (1.0F - k);
  };
  const float ox = axis(v.x, lastOvershoot.x);
  const float oz = axis(v.z, lastOvershoot.z);
  const engine::Vector3 p{nearest.x + ox, nearest.y, nearest.z + oz};
  lastOvershoot = v;
  lastFrameWasUserInput = userInput;
  result.Modified.ViewTarget = p;
  // Storing the banded target during a drag would band it again on the next frame.
  if (!userInput) result.Intent.ViewTarget = p;
  return result;
}

}  // namespace vyk::quillon::map
