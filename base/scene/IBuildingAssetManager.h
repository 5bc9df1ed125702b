#pragma once
// IBuildingAssetManager: the base scene and the building models.
//   LoadBuilding makes the model of a building type at a level from the built-in resources and
//     hands it, with pUniqueId unchanged, to the callback before it returns; it tells its caller
//     whether it called back (no display package, no template name, no template for any level
//     from the requested one down to 1, or a level below 1: false, and no callback).
//   SceneSpecifier is the base scene's root, null before the scene has loaded.
//   ActivateScene / DeactivateScene switch the base scene on and off.
//
// Main thread only.

#include <cstdint>
#include <functional>

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class PlayerBaseSceneSpecifier;

class IBuildingAssetManager {
 public:
  using BuildingLoadedCallback = std::function<void(engine::GameObject*, int64_t)>;

  virtual ~IBuildingAssetManager() = default;
  virtual bool LoadBuilding(int32_t pBuildingTypeId, int32_t pLevel, const BuildingLoadedCallback& pCallback,
                            int64_t pUniqueId) = 0;
  virtual PlayerBaseSceneSpecifier* SceneSpecifier() const = 0;
  virtual void ActivateScene() = 0;
  virtual void DeactivateScene() = 0;
};

}  // namespace vyk::quillon
