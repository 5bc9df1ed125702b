#pragma once
// BoxCollider: a box that pointer rays hit while the collider is enabled (centre and size in
// local units). Headless: it holds its values for inspection.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class BoxCollider final : public Cloneable<BoxCollider> {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
};

}  // namespace vyk::engine
