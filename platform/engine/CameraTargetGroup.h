#pragma once
// CameraTargetGroup: a weighted group of transforms that virtual cameras look at or follow as
// one target (the camera kit's target group). Each entry is a transform with a weight and a
// radius; after every frame's updates the group's own object stands at the weighted centre of
// its entries, so a camera that follows the group's transform frames the whole group.
//
// Guarantees:
//   - Entries whose transform is gone or whose weight is not above 0 do not count; a group
//     with no counting entry leaves its object where it is and reports no bounds.
//   - Weights are used as given (a weight of 0.5 pulls half as hard as 1); negative or NaN
//     weights count as 0.
//   - BoundingRadius is the radius of the smallest sphere about the weighted centre that holds
//     every counting entry's own sphere (its distance plus its radius).
//
// Main thread only.

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {

class Transform;

class CameraTargetGroup final : public Cloneable<CameraTargetGroup> {
 public:
  struct Target {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
  };

  std::vector<Target> m_Targets;

  bool IsEmpty() const;
  // The weighted centre of the counting entries; none without one.
  std::optional<Vector3> WeightedCentre() const;
  // The radius about WeightedCentre that holds every counting entry (0 without one).
  float BoundingRadius() const;
  // Moves the group's object to WeightedCentre (nothing without one). Called after each frame's
  // updates; callable at once after changing the entries.
  void DoUpdate();

 protected:
  void LateUpdate() override { DoUpdate(); }
};

}  // namespace vyk::engine
