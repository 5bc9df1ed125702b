#pragma once
// CameraTargetGroup: a group of weighted targets (transform, weight, radius) that a virtual camera
// can frame as one. Headless, the list is only kept.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

class CameraTargetGroup final : public Cloneable<CameraTargetGroup> {
 public:
  struct Target {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 0.0f;
  };
  std::vector<Target> m_Targets;
};

}  // namespace vyk::engine
