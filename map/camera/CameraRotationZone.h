#pragma once
// CameraRotationZone: a zone that turns the camera by RotationEffect (Euler degrees) while the
// kept view target is in it, scaled by the zone effectiveness (so it blends in over the border).
// Only the shown pose changes: Intent passes unchanged, and leaving the zone turns the camera back.
//
// Main thread only.

#include "map/camera/AbstractRectangular2dZone.h"
#include "map/camera/ICameraModifier.h"

namespace vyk::quillon::map {

class CameraRotationZone final : public engine::Cloneable<CameraRotationZone, AbstractRectangular2dZone>,
                                 public ICameraModifier {
 public:
  ViewStates Modify(const ViewStates& pViewstate, engine::Camera& pCamera) override;
  void ResetInterpolators(const ViewState&, engine::Camera*) override {}

  // Scene setting.
  engine::Vector3 RotationEffect;
};

}  // namespace vyk::quillon::map
