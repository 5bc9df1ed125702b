#pragma once
// MapLogicalScene: the built-in logical map scene "default_map" that the map asset service loads:
// a root with the scene specifier naming the map camera controller (over a camera of its own),
// the grid mapper and the parent of the entity objects. Register makes it loadable (idempotent).
//
// Main thread only.

namespace vyk::quillon::map {

class MapLogicalScene {
 public:
  static constexpr const char* ROOT_NAME = "MapLogicalScene";
  static void Register();
};

}  // namespace vyk::quillon::map
