#pragma once
// RelativeCameraDepth: keeps the object's camera drawing just after (or, with a negative Offset,
// before) TargetCameraReference: every frame its depth is the target's depth + Offset. A copy
// of a template follows the copy of a target inside the copied template.
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class RelativeCameraDepth final : public engine::Cloneable<RelativeCameraDepth> {
 public:
  RelativeCameraDepth() = default;
  RelativeCameraDepth(const RelativeCameraDepth& pOther);
  RelativeCameraDepth& operator=(const RelativeCameraDepth&) = delete;

  engine::Ref<engine::Camera> TargetCameraReference;
  float Offset = 1.0F;
  // Authoring reset: the target is the nearest camera among the object's parents (none without).
  void Reset();

 protected:
  void Update() override;
};

}  // namespace vyk::quillon
