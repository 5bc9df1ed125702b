#pragma once
// RelativeCameraDepth: keeps the object's camera drawing just after (or, with a negative Offset,
// before) TargetCameraReference: every frame its depth is the target's depth + Offset.
//
// Main thread only.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class RelativeCameraDepth final : public engine::Cloneable<RelativeCameraDepth> {
 public:
  engine::Ref<engine::Camera> TargetCameraReference;
  float Offset = 1.0F;

 protected:
  void Update() override;
};

}  // namespace vyk::quillon
