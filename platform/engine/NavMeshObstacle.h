#pragma once
// NavMeshObstacle: marks an object that walking agents go around. Headless: there is no navigation
// mesh, so the component only carries its switch (the enabled flag) and its box (centre and size
// in the object's space) for the code that turns obstacles on and off.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class NavMeshObstacle final : public Cloneable<NavMeshObstacle> {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  // Whether agents carve the mesh around it while it stands still (recorded only).
  bool carving = false;
};

}  // namespace vyk::engine
