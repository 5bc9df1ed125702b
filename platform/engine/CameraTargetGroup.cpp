/*
 * Places the group's object at the weighted mean of its targets' positions and measures how far
 * they reach from it. CountingWeight decides which entries take part for all the methods, so the
 * centre, the radius and IsEmpty agree.
 */
#include "platform/engine/CameraTargetGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// The weight an entry pulls with: 0 for a missing transform and for weights not above 0 (NaN
// included).
float CountingWeight(const CameraTargetGroup::Target& pTarget) {
  if (pTarget.target.Get() == nullptr) return 0.0f;
  return pTarget.weight > 0.0f ? pTarget.weight : 0.0f;
}

}  // namespace

bool CameraTargetGroup::IsEmpty() const {
  return std::none_of(m_Targets.begin(), m_Targets.end(), [](const Target& pTarget) { return CountingWeight(pTarget) > 0.0f; });
}

std::optional<Vector3> CameraTargetGroup::WeightedCentre() const {
  Vector3 sum;
  float total = 0.0f;
  for (const Target& entry : m_Targets) {
    const float weight = CountingWeight(entry);
    if (weight <= 0.0f) continue;
    // Weights 1 and 3 at x = 0 and x = 4 sum to 12, and dividing by the total of 4 gives a centre
    // of x = 3.
    sum += entry.target->position() * weight;
    total += weight;
  }
  if (total <= 0.0f) return std::nullopt;
  return sum / total;
}

float CameraTargetGroup::BoundingRadius() const {
  const std::optional<Vector3> centre = WeightedCentre();
  if (!centre) return 0.0f;
  float radius = 0.0f;
  for (const Target& entry : m_Targets) {
    const float weight = CountingWeight(entry);
    if (weight <= 0.0f) continue;
    // Weight matters here only through the centre; a negative radius counts as 0.
    const float reach = Vector3::Distance(*centre, entry.target->position()) + std::max(0.0f, entry.radius);
    radius = std::max(radius, reach);
  }
  return radius;
}

void CameraTargetGroup::DoUpdate() {
  if (const std::optional<Vector3> centre = WeightedCentre()) transform()->SetPosition(*centre);
}

}  // namespace vyk::engine
