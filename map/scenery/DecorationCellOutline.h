#pragma once
// DecorationAreaSpecifier: marks a decoration object while a scene is authored. It holds no data;
// while its object is selected in a debug-shape pass it outlines the map cell the object stands
// in (a green 1 x 1 wire box on the cell's floor height) and sets the drawing colour back to
// white. The running client never reads it. Developer builds only draw.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon::map {

class DecorationAreaSpecifier final : public engine::Cloneable<DecorationAreaSpecifier> {
 public:
  // The centre of the outline for a world position: (floor(X) + 0.5, floor(Y), floor(Z) + 0.5).
  static engine::Vector3 CellOutlineCenter(engine::Vector3 pWorldPosition);

 protected:
  void OnDrawGizmosSelected() override;
};

}  // namespace vyk::quillon::map
