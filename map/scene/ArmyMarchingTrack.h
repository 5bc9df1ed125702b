#pragma once
// ArmyMarchingTrack: the stretched track of a march. Its transform points along the route and is
// scaled so that its local z from 0 to 1 spans the route (at least MIN_MARCH_DISTANCE long); the
// end markers keep their own size, the army model slides from MarchPadding.x before the origin
// to MarchPadding.y beyond the destination, and the line spans LinePadding likewise (negative
// paddings lie inside the route).
//
// Padding rule (start p0, end p1, length D): when p0 + D + p1 >= MIN_PADDED_DISTANCE the
// paddings stay; otherwise e = max(0, p0) + D + max(0, p1) - MIN_PADDED_DISTANCE and a positive
// end keeps its padding while the other takes -e, or two insets shrink in proportion. A z position
// or scale that is not a finite number is never written. A copy of a template moves its own parts.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

class ArmyMarchingTrack final : public engine::Cloneable<ArmyMarchingTrack> {
 public:
  ArmyMarchingTrack() = default;
  ArmyMarchingTrack(const ArmyMarchingTrack& pOther);
  static constexpr float MIN_MARCH_DISTANCE = 1.0F;
  static constexpr float MIN_PADDED_DISTANCE = 0.8F;

  void Set(float pDistance, engine::Vector3 pForwardVector, float pMarchProgress);
  static engine::Vector2 GetPadding(engine::Vector2 pPadding, float pDistance);
  float MarchRelativePosition() const { return marchRelativePosition; }

  engine::Ref<engine::Transform> Origin;
  engine::Ref<engine::Transform> Destination;
  engine::Ref<engine::Transform> MarchRoot;
  engine::Vector2 MarchPadding;
  engine::Ref<engine::Transform> LineRoot;
  engine::Vector2 LinePadding;

 private:
  float marchRelativePosition = 0.0F;
};

}  // namespace vyk::quillon::map
