/*
 * Finds a renderer's world box by carrying its local box's eight corners through the object's
 * transform.
 */
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

Bounds Renderer::bounds() const {
  const Transform* own = transform();
  if (own == nullptr) return localBounds;
  const Vector3 lo = localBounds.min();
  const Vector3 hi = localBounds.max();
  Bounds world;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit picks one axis: corner 5 (binary 101) takes hi.x, lo.y and hi.z.
    const Vector3 local{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y, (corner & 4) != 0 ? hi.z : lo.z};
    const Vector3 point = own->TransformPoint(local);
    if (corner == 0) {
      world.center = point;
      world.extents = Vector3::zero();
    } else {
      world.Encapsulate(point);
    }
  }
  return world;
}

}  // namespace vyk::engine
