/*
 * Draws a marker sphere and an optional link line for a point of the scene. Both callbacks end in
 * Draw and differ only in the alpha it uses. The copy constructor also arranges for the link to be
 * remapped.
 */
#include "base/ambience/rendering/WorldGizmos.h"

#include "platform/engine/CloneRemap.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"

namespace vyk::quillon {

WorldGizmos::WorldGizmos(const WorldGizmos& pOther)
    : Cloneable(pOther),
      OnSelectionOnly(pOther.OnSelectionOnly),
      DebugColor(pOther.DebugColor),
      DebugRadius(pOther.DebugRadius),
      LineTarget(pOther.LineTarget) {
  // The target's copy may not exist yet here, so the remapping waits for a fixup. The life token
  // covers the case that this object is destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) LineTarget = pMap.CopyOfAs(LineTarget.Get());
  });
}

void WorldGizmos::OnDrawGizmos() {
  if (!OnSelectionOnly) Draw(false);
}

void WorldGizmos::OnDrawGizmosSelected() { Draw(true); }

void WorldGizmos::Draw(bool pHighlighted) const {
  engine::Color color = DebugColor;
  if (!pHighlighted) color.a *= 0.5f;
  engine::Gizmos::SetColor(color);
  const engine::Vector3 at = transform()->position();
  engine::Gizmos::DrawSphere(at, DebugRadius);
  if (engine::Transform* target = LineTarget.Get()) engine::Gizmos::DrawLine(at, target->position());
}

}  // namespace vyk::quillon
