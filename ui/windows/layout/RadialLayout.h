#pragma once
// RadialLayout: puts its children on rings. Children take the arc from StartAngle to EndAngle
// (the whole circle when both are the same angle), spaced by RadialSpacing in degrees
// (Degrees) or in units along the arc (Distance; DistanceJustified also stretches the spacing so
// the ring divides evenly); a child that does not fit on its ring opens the next one,
// RadiusSpacing further out. Every child is ItemSize large; with isRotatingItems each is turned
// by its angle. Angles run clockwise on screen from the group's upper-left corner (the y of a
// child's place is an inset from the top edge).
//
// The group reports its padding alone as its height (flexible -1).
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class RadialLayout : public engine::Cloneable<RadialLayout, engine::LayoutGroup> {
 public:
  enum class SpacingTypeEnum : int32_t { Degrees = 0, Distance = 1, DistanceJustified = 2 };
  struct PolarCoordinate {
    float radius;
    float angle;
  };

  float StartAngle = 0;
  float EndAngle = 0;
  float RadialSpacing = 0;
  SpacingTypeEnum SpacingType = SpacingTypeEnum::Degrees;
  bool isRotatingItems = false;
  float Radius = 0;
  float RadiusSpacing = 0;
  engine::Vector2 ItemSize{100, 100};

  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override { CustomSetAlongRadial(); }

  // pAngleIn brought to at least pGreaterOrEqual by whole turns (after its remainder by 360).
  static float NormalizeAngle(float pAngleIn, float pGreaterOrEqual);
  std::vector<PolarCoordinate> GetPolarCoords(size_t pCount) const;
  void CustomSetAlongRadial();
};

}  // namespace vyk::quillon
