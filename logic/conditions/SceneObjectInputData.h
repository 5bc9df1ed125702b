#pragma once
// SceneObjectInputData: which scene object was selected and through which camera; what a scene
// object's selection behaviour receives and what the base's selection record keeps. Empty has both
// null.

#include "core/TypeName.h"

namespace vyk::engine {
class Transform;
class Camera;
}  // namespace vyk::engine

namespace vyk::quillon {

struct SceneObjectInputData {
  engine::Transform* Transform = nullptr;
  engine::Camera* Camera = nullptr;

  static constexpr SceneObjectInputData Empty() { return {}; }
  bool operator==(const SceneObjectInputData&) const = default;
};
VYK_TYPE_NAME(SceneObjectInputData, "VYK.Quillon.SceneObjectInputData")

}  // namespace vyk::quillon
