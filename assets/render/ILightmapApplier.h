#pragma once
// ILightmapApplier: how the loaders below the player base give the scene objects they make their
// baked lightmaps: the base ambience applies the game data's lightmap table to every lightmap
// setter on the object and below it (base/ambience/LightmapUtil.h).
//
// Main thread only.

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class ILightmapApplier {
 public:
  virtual ~ILightmapApplier() = default;
  // Nothing for a null object.
  virtual void SetLightmaps(engine::GameObject* pObject) = 0;
};

}  // namespace vyk::quillon
