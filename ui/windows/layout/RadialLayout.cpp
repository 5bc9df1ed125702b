/*
 * Turns a child index into a radius and an angle, and these into a place measured from the group's
 * corner. The horizontal pass fixes anchors and size; the vertical pass then computes all polar
 * coordinates at once and places the children in their order. GetPolarCoords changes no state, so
 * it can be asked without moving a child.
 */
#include "ui/windows/layout/RadialLayout.h"

#include <cmath>

#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

float RadialLayout::NormalizeAngle(float pAngleIn, float pGreaterOrEqual) {
  const float a = std::fmod(pAngleIn, 360.0f);
  // fmod keeps the sign, so -90 with a bound of 0 gets one turn and becomes 270. A value already
  // above the bound is not lowered.
  if (pGreaterOrEqual > a) return a + std::ceil((pGreaterOrEqual - a) / 360.0f) * 360.0f;
  return a;
}

void RadialLayout::CalculateLayoutInputVertical() {
  const float vertical = static_cast<float>(padding.vertical());
  SetLayoutInputForAxis(vertical, vertical, -1, 1);
}

void RadialLayout::SetLayoutHorizontal() {
  for (engine::RectTransform* child : rectChildren()) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta(ItemSize);
  }
}

std::vector<RadialLayout::PolarCoordinate> RadialLayout::GetPolarCoords(size_t pCount) const {
  std::vector<PolarCoordinate> coords;
  coords.reserve(pCount);
  const float s = NormalizeAngle(StartAngle, 0);
  const float e = NormalizeAngle(EndAngle, s);
  // The end is raised past the start first, so the arc is not negative: 270 to 90 becomes 270 to
  // 450, an arc of 180.
  const float arc = s == e ? 360.0f : e - s;
  int32_t ring = 0;
  size_t ringStart = 0;
  for (size_t i = 0; i < pCount; ++i) {
    if (SpacingType == SpacingTypeEnum::Degrees) {
      // An arc of 180 with a spacing of 45 holds 4 children, at 0, 45, 90 and 135 from the start;
      // the fifth opens the next ring. The absolute value lets a negative spacing run the other
      // way round.
      int32_t perRing = RadialSpacing == 0 ? 1 : static_cast<int32_t>(std::floor(arc / std::fabs(RadialSpacing)));
      // A spacing wider than the arc would give 0 and a division by zero below.
      if (perRing == 0) perRing = 1;
      const int32_t index = static_cast<int32_t>(i);
      coords.push_back({Radius + RadiusSpacing * static_cast<float>(index / perRing),
                        StartAngle + RadialSpacing * static_cast<float>(index % perRing)});
      continue;
    }
    const float arcRadians = arc / 360.0f * 6.2831855f;
    float spacing = RadialSpacing;
    float r = Radius + static_cast<float>(ring) * RadiusSpacing;
    float length = arcRadians * r;
    if (SpacingType == SpacingTypeEnum::DistanceJustified && spacing != 0 && spacing <= length) {
      // A full circle of radius 100 is about 628.3 long; a spacing of 100 fits 6 times and is
      // stretched to about 104.7.
      spacing = length / std::floor(length / spacing);
    }
    float d = static_cast<float>(i - ringStart) * spacing;
    // With Distance, that circle and a spacing of 100, children 0 to 6 stay and child 7, at 700,
    // opens a new ring. It starts there at distance 0, so one child opens at most one ring.
    if (length < std::fabs(d)) {
      ++ring;
      ringStart = i;
      r = Radius + static_cast<float>(ring) * RadiusSpacing;
      length = arcRadians * r;
      d = 0;
    }
    // A ring of length 0 has no distance to divide by, so its child takes the start angle.
    coords.push_back({r, StartAngle + (length != 0 ? arc * d / length : 0.0f)});
  }
  return coords;
}

void RadialLayout::CustomSetAlongRadial() {
  const std::vector<engine::RectTransform*> children = rectChildren();
  const std::vector<PolarCoordinate> coords = GetPolarCoords(children.size());
  for (size_t i = 0; i < coords.size() && i < children.size(); ++i) {
    const float radians = coords[i].angle * 0.017453292f;
    const float x = coords[i].radius * std::cos(radians);
    const float y = coords[i].radius * std::sin(radians);
    SetChildAlongAxis(children[i], 0, x, ItemSize.x);
    SetChildAlongAxis(children[i], 1, y, ItemSize.y);
    // The angle is negated because y counts downward here, while a positive z rotation turns
    // counterclockwise.
    if (isRotatingItems) children[i]->SetLocalRotation(engine::Quaternion::Euler(0, 0, -coords[i].angle));
  }
}

}  // namespace vyk::quillon
