#pragma once
// PlayerBaseBuildingAnchors: the component of a building model template that tells windows how
// large the model is (MenuSize, 250 unless the template sets another value) and where its menu,
// timer and action button sit. A copy of a model points at the copy's own anchors.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class PlayerBaseBuildingAnchors final : public engine::Cloneable<PlayerBaseBuildingAnchors> {
 public:
  PlayerBaseBuildingAnchors() = default;
  PlayerBaseBuildingAnchors(const PlayerBaseBuildingAnchors& pOther);

  float MenuSize = 250.0F;
  engine::Ref<engine::Transform> MenuAnchor;
  engine::Ref<engine::Transform> TimerAnchor;
  engine::Ref<engine::Transform> ActionButtonAnchor;
};

}  // namespace vyk::quillon
