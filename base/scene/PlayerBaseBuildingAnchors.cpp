/*
 * Repoints a copied model's anchors from the template's transforms to the matching ones inside the
 * copy.
 */
#include "base/scene/PlayerBaseBuildingAnchors.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

PlayerBaseBuildingAnchors::PlayerBaseBuildingAnchors(const PlayerBaseBuildingAnchors& pOther)
    : Cloneable(pOther),
      MenuSize(pOther.MenuSize),
      MenuAnchor(pOther.MenuAnchor),
      TimerAnchor(pOther.TimerAnchor),
      ActionButtonAnchor(pOther.ActionButtonAnchor) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The copy can be destroyed before the fixup runs; the expired token then stops it before it
    // touches a dead this.
    if (self.expired()) return;
    for (engine::Ref<engine::Transform>* anchor : {&MenuAnchor, &TimerAnchor, &ActionButtonAnchor}) {
      *anchor = pMap.CopyOfAs(anchor->Get());
    }
  });
}

}  // namespace vyk::quillon
