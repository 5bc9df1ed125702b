#pragma once
// RectBoundsCameraRestriction: the camera modifier that keeps the view target inside a rectangle
// of the object's local x-z plane (LocalMin..LocalMax), letting it overshoot by a limited,
// springy amount and pulling it back. With C the nearest point of the rectangle to the kept
// target T, v = T - C the overshoot and k = clamp(dt * snapBackFactor * softBoundsDistance, 0, 1):
//   One: o = v with x and z clamped to +-softBoundsDistance; both halves' target = C + o (1 - k).
//   Two: a rubber band, g(x) = 1 - 1/(x + 1) for x >= 0 and 1/(1 - x) - 1 below. While the user
//        holds the view, or the overshoot grows on an axis, that axis shows s g(v/s); otherwise it
//        is pulled back by (1 - k). On the release frame v itself is rubber-banded first. The shown
//        target always takes the result; the kept one only without user input.
// ResetInterpolators clears the remembered overshoot.
//
// Main thread only; mode Two reads the engine's touch and mouse state.

#include "app/runtime/SceneComponentBase.h"
#include "map/camera/ICameraModifier.h"

namespace vyk::quillon::map {

class RectBoundsCameraRestriction final
    : public engine::Cloneable<RectBoundsCameraRestriction, library::SceneComponentBase>,
      public ICameraModifier {
 public:
  enum class ControlModeVersion : int32_t { One = 0, Two = 1 };

  ViewStates Modify(const ViewStates& pViewstate, engine::Camera& pCamera) override;
  void ResetInterpolators(const ViewState&, engine::Camera*) override { lastOvershoot = engine::Vector3::zero(); }

  // The rubber band: odd, g(0) = 0, slope 1 at 0, tending to +-1.
  static float RubberBand(float x);

  // Scene settings.
  float softBoundsDistance = 5.0F;
  float snapBackFactor = 1.6F;
  float LocalMinX = -7.0F;
  float LocalMinZ = -7.0F;
  float LocalMaxX = 7.0F;
  float LocalMaxZ = 7.0F;
  ControlModeVersion controlMode = ControlModeVersion::One;

  // Mode Two's state carried between frames.
  engine::Vector3 lastOvershoot;
  bool lastFrameWasUserInput = false;
};

}  // namespace vyk::quillon::map
