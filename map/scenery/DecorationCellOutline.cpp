/*
 * Outlines the map cell under a selected object.
 */
#include "map/scenery/DecorationCellOutline.h"

#include <cmath>

#include "platform/engine/Gizmos.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

engine::Vector3 DecorationAreaSpecifier::CellOutlineCenter(engine::Vector3 pWorldPosition) {
  // floor rounds downwards for negative values too, so each position falls in its own cell: x =
  // 3.7 gives 3.5, and x = -0.2 gives -1 + 0.5 = -0.5.
  return {std::floor(pWorldPosition.x) + 0.5F, std::floor(pWorldPosition.y), std::floor(pWorldPosition.z) + 0.5F};
}

void DecorationAreaSpecifier::OnDrawGizmosSelected() {
#if defined(VYK_DEBUG)
  engine::Gizmos::SetColor({0.0F, 1.0F, 0.0F, 1.0F});
  engine::Gizmos::DrawWireCube(CellOutlineCenter(transform()->position()), {1.0F, 0.0F, 1.0F});
  engine::Gizmos::SetColor(engine::Color::white());
#endif
}

}  // namespace vyk::quillon::map
