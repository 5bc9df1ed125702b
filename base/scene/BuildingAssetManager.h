#pragma once
// BuildingAssetManager: brings the player base's scene into the game and makes the model of a
// building type at a level.
//
// Guarantees:
//   - Start-up job "PLAYER_BASE_SCENE" loads "default_player_base" once per process (every later
//     run, after a reset, completes at once), keeps its root (PlayerBaseSceneSpecifier), publishes
//     the base camera under CameraSharedData::BASE_KEY and switches the scene off. A scene
//     without a root is logged and the job still completes (the base then has no scene).
//   - The lightmap job applies the baked lightmaps to the scene once per process.
//   - ActivateScene / DeactivateScene switch the root's parts and the switchable components
//     (IComponentEnabler): switching off gathers those on active objects under the root anew;
//     switching on re-enables exactly the ones gathered at the last switch-off. The first
//     unprotected-resources panel on an active object under the root (kept when the scene has
//     loaded) is switched with the scene, and so is the first parking lot (ParkingLotPlayerBase)
//     found the same way (EnableParkingLot), after the panel.
//   - LoadBuilding: the building's display package names a template ("PlayerBaseTemplateName",
//     its first "{Level}" replaced by the level written with at least two digits); the highest
//     level from the requested one down to 1 that has a template under "Debug/Building/" gives a
//     new, unparented copy, lit with the baked lightmaps, handed to the callback inside the call.
//     Otherwise nothing is made and nothing called; the result says which. Found templates are
//     kept for the life of the process; misses are asked again next time.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/flow/SceneLoader.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "assets/loaders/CameraSharedData.h"
#include "base/ambience/scenery/IComponentEnabler.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/IUnprotectedResourcesDisplay.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class ParkingLotPlayerBase;
class PlayerBaseSceneSpecifier;

class BuildingAssetManager final : public BaseGameManager, public IBuildingAssetManager {
 public:
  static constexpr const char* SCENE_NAME = "default_player_base";
  static constexpr const char* RESOURCE_FOLDER = "Debug/Building";
  static constexpr const char* TEMPLATE_KEY = "PlayerBaseTemplateName";
  static constexpr const char* LEVEL_PLACEHOLDER = "{Level}";

  BuildingAssetManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                       std::shared_ptr<library::IDataCenter> pDataCenter);

  static const std::vector<MethodDeclaration<BuildingAssetManager>>& StartupMethods();
  // The scene's parking lot, none before the scene loaded or when it has none.
  ParkingLotPlayerBase* ParkingLot() const { return parkingLot.Get(); }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine LoadPlayerBaseScene();
  void UpdateSceneLightmaps();
  void Reset();

  bool LoadBuilding(int32_t pBuildingTypeId, int32_t pLevel, const BuildingLoadedCallback& pCallback,
                    int64_t pUniqueId) override;
  PlayerBaseSceneSpecifier* SceneSpecifier() const override;
  void ActivateScene() override { EnableScene(true); }
  void DeactivateScene() override { EnableScene(false); }

  // The template name of a level: the first placeholder replaced by the level, two digits at least.
  static std::string NameForLevel(std::string_view pNameTemplate, int32_t pLevel);
  // A new copy of the highest template from the level down to 1, or null.
  engine::GameObject* LoadSceneObject(std::string_view pNameTemplate, int32_t pLevel);
  // The cached or loaded template, or null.
  engine::GameObject* LoadTemplate(const std::string& pTemplateName);
  bool HasSetLightmaps() const { return hasSetLightmaps; }

 private:
  void EnableScene(bool pEnable);
  void InitializeCamera();

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::IDataCenter> dataCenter;
  engine::Ref<PlayerBaseSceneSpecifier> sceneSpecifier;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> templateMap;
  struct Enabler {
    engine::Ref<engine::Component> component;
    IComponentEnabler* enabler = nullptr;
  };
  std::vector<Enabler> componentEnablers;
  struct ResourcesDisplay {
    engine::Ref<engine::Component> component;
    IUnprotectedResourcesDisplay* display = nullptr;
  };
  ResourcesDisplay unprotectedResourses;
  engine::Ref<ParkingLotPlayerBase> parkingLot;
  std::shared_ptr<library::SceneLoader> sceneLoader;
  std::shared_ptr<library::DataContainer<CameraSharedData>> cameraContainer;
  bool hasSetLightmaps = false;
};
VYK_TYPE_NAME(BuildingAssetManager, "VYK.Quillon.BuildingAssetManager")

}  // namespace vyk::quillon
