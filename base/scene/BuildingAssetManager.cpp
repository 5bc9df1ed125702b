/*
 * Loads the base scene once, keeps its root, and hands out building models copied from cached
 * templates. LoadPlayerBaseScene fills the refs to the root, the resources panel and the parking
 * lot, which EnableScene later switches together; until then the root is null and the methods that
 * need it skip their work. LoadBuilding is a separate path that goes from display package to
 * template name, to a copy, to the callback, and does not need the scene.
 */
#include "base/scene/BuildingAssetManager.h"

#include <fmt/format.h>

#include "base/ambience/LightmapUtil.h"
#include "base/ambience/vehicles/ParkingLotPlayerBase.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {
constexpr const char* LOG_FILTER = "PlayerBase";
}

BuildingAssetManager::BuildingAssetManager(std::shared_ptr<IGameData> pGameData,
                                           std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                           std::shared_ptr<library::IDataCenter> pDataCenter)
    : gameData(std::move(pGameData)), mainLoopUtility(std::move(pMainLoopUtility)), dataCenter(std::move(pDataCenter)) {}

const std::vector<MethodDeclaration<BuildingAssetManager>>& BuildingAssetManager::StartupMethods() {
  // Built on the first call and shared from then on. The lightmap job lists PLAYER_BASE_SCENE, the
  // name the scene job carries, because it needs the root which that job stores.
  static const std::vector<MethodDeclaration<BuildingAssetManager>> table = {
      {"LoadPlayerBaseScene", &BuildingAssetManager::LoadPlayerBaseScene,
       InitializingMethodAttribute("PLAYER_BASE_SCENE", InitializingFlag::Nothing, 3,
                                   {"STATIC_MISSION_MANAGER_READY", "UI_SYSTEM"}),
       std::nullopt},
      {"UpdateSceneLightmaps", &BuildingAssetManager::UpdateSceneLightmaps,
       InitializingMethodAttribute(static_cast<InitializingFlag>(23), 3, {"PLAYER_BASE_SCENE"}), std::nullopt},
      {"Reset", &BuildingAssetManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine BuildingAssetManager::LoadPlayerBaseScene() {
  // Ends the routine before the scene is touched, so a repeated run neither loads a second scene
  // nor replaces the refs.
  if (!PrepareForInitialization(true, true)) co_return;
  sceneLoader = std::make_shared<library::SceneLoader>(mainLoopUtility, SCENE_NAME);
  // The root is stored on the main thread; the loop below gives up the frame until that
  // continuation has finished, so the root can be read right after it.
  auto stored = sceneLoader->LoadParentObjectComponent<PlayerBaseSceneSpecifier>(true)->ThenRunInMainThread(
      [this](PlayerBaseSceneSpecifier* pSpecifier) { sceneSpecifier = pSpecifier; });
  while (!stored->IsFinished()) co_await engine::WaitForNextFrame{};
  // A failed load is logged and not passed on. The steps below then meet a null root, and
  // FinishInitialization is still reached.
  if (const std::exception_ptr failure = stored->Exception()) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& pError) {
      Debug::LogError(LOG_FILTER, fmt::format("The player base has no scene: {}", pError.what()));
    }
  }
  if (PlayerBaseSceneSpecifier* root = SceneSpecifier()) {
    // The lookup skips inactive objects, so it has to run before EnableScene(false) below switches
    // the scene off.
    if (auto* panel = root->gameObject()->GetComponentInChildren<IUnprotectedResourcesDisplay>(false)) {
      unprotectedResourses = {dynamic_cast<engine::Component*>(panel), panel};
    }
    parkingLot = root->gameObject()->GetComponentInChildren<ParkingLotPlayerBase>(false);
  }
  InitializeCamera();
  // Comes after the panel and the parking lot are stored, so this first switch-off reaches them
  // too. It also fills componentEnablers for the first switch-on.
  EnableScene(false);
  FinishInitialization();
}

void BuildingAssetManager::UpdateSceneLightmaps() {
  PlayerBaseSceneSpecifier* root = SceneSpecifier();
  // Without a root the flag stays false, so a later run can still apply the lightmaps.
  if (root == nullptr || hasSetLightmaps) return;
  LightmapUtil::SetLightmaps(root->gameObject(), gameData.get());
  hasSetLightmaps = true;
}

// Clears the start-up state alone: the scene root, the cached templates and hasSetLightmaps
// outlive a reset.
void BuildingAssetManager::Reset() { ResetInitialization(); }

PlayerBaseSceneSpecifier* BuildingAssetManager::SceneSpecifier() const { return sceneSpecifier.Get(); }

void BuildingAssetManager::InitializeCamera() {
  PlayerBaseSceneSpecifier* root = SceneSpecifier();
  if (root == nullptr || root->CameraController() == nullptr || !dataCenter) return;
  cameraContainer = dataCenter->CreateDataContainer<CameraSharedData>(
      CameraSharedData::BASE_KEY, std::make_shared<CameraSharedDataInternal>(root->CameraController()->MainCamera()));
}

void BuildingAssetManager::EnableScene(bool pEnable) {
  PlayerBaseSceneSpecifier* root = SceneSpecifier();
  if (root != nullptr) root->Activate(pEnable);
  // The display is a plain pointer that cannot tell whether its object still exists, so the ref to
  // the same component is asked first. The enablers below are guarded in the same way.
  if (unprotectedResourses.component.Get() != nullptr) unprotectedResourses.display->EnableResources(pEnable);
  if (ParkingLotPlayerBase* lot = parkingLot.Get()) lot->EnableParkingLot(pEnable);
  if (!pEnable) {
    // Gathered after the root was switched off, so components on objects inactive by then are left
    // out. With no root the list just ends up empty.
    componentEnablers.clear();
    if (root != nullptr) {
      for (IComponentEnabler* enabler : root->gameObject()->GetComponentsInChildren<IComponentEnabler>(false)) {
        componentEnablers.push_back({dynamic_cast<engine::Component*>(enabler), enabler});
      }
    }
  }
  for (const Enabler& entry : componentEnablers) {
    if (entry.component.Get() != nullptr) entry.enabler->Enable(pEnable);
  }
}

// --- models ---------------------------------------------------------------------------------------

bool BuildingAssetManager::LoadBuilding(int32_t pBuildingTypeId, int32_t pLevel, const BuildingLoadedCallback& pCallback,
                                        int64_t pUniqueId) {
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (!packages) return false;
  std::string nameTemplate;
  if (!packages->GetFromBuildingId(pBuildingTypeId).TryGet(TEMPLATE_KEY, nameTemplate)) return false;
  engine::GameObject* model = LoadSceneObject(nameTemplate, pLevel);
  if (model == nullptr) return false;
  if (!pCallback) {
    // Nobody takes the copy.
    engine::DestroyImmediate(model);
    return false;
  }
  // Lit before the handover, so the callback receives a finished model.
  LightmapUtil::SetLightmaps(model, gameData.get());
  pCallback(model, pUniqueId);
  return true;
}

std::string BuildingAssetManager::NameForLevel(std::string_view pNameTemplate, int32_t pLevel) {
  std::string name(pNameTemplate);
  // Level 3 turns "Hut_{Level}" into "Hut_03", and level 112 gives "Hut_112". A name without the
  // placeholder comes back unchanged, so it is the same for every level.
  const size_t at = name.find(LEVEL_PLACEHOLDER);
  if (at != std::string::npos) name.replace(at, std::string_view(LEVEL_PLACEHOLDER).size(), fmt::format("{:02}", pLevel));
  return name;
}

engine::GameObject* BuildingAssetManager::LoadSceneObject(std::string_view pNameTemplate, int32_t pLevel) {
  // With templates for levels 1 and 2, a request for level 4 tries 04 and 03, then copies 02. A
  // level of 0 or less skips the loop and gives null.
  for (int32_t level = pLevel; level >= 1; --level) {
    if (engine::GameObject* found = LoadTemplate(NameForLevel(pNameTemplate, level))) {
      engine::GameObject* copy = engine::Instantiate(found);
      if (copy != nullptr) copy->SetActive(true);
      return copy;
    }
  }
  return nullptr;
}

engine::GameObject* BuildingAssetManager::LoadTemplate(const std::string& pTemplateName) {
  if (auto cached = templateMap.find(pTemplateName); cached != templateMap.end()) {
    if (engine::GameObject* found = cached->second.Get()) return found;
    // The template object is gone. Its entry has to go as well, because emplace below does not
    // overwrite an existing key and the dead ref would stay in the map.
    templateMap.erase(cached);
  }
  engine::GameObject* loaded = engine::Resources::LoadTemplate(std::string(RESOURCE_FOLDER) + "/" + pTemplateName);
  if (loaded != nullptr) templateMap.emplace(pTemplateName, loaded);
  return loaded;
}

}  // namespace vyk::quillon
