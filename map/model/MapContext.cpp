#include "map/model/MapContext.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "assets/loaders/CameraSharedData.h"
#include "assets/input/IFingerGesturesController.h"
#include "log/Debug.h"
#include "map/model/MapSharedData.h"
#include "map/scene/MapHUDData.h"
#include "base/ambience/scenery/IComponentEnabler.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/game/CoverContextUI.h"

namespace vyk::quillon::map {

namespace {
constexpr const char* LOG_FILTER = "Map";
}  // namespace

MapContext::MapContext(std::shared_ptr<library::IMainLoopUtility> pMainLoop,
                       std::shared_ptr<IFingerGesturesController> pGestureController,
                       std::shared_ptr<IMapAssetManager> pAssetManager, std::shared_ptr<IMapManager> pMapManager,
                       std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData)
    : library::BasicContext(NAME),
      mainLoopUtility(std::move(pMainLoop)),
      gestureController(std::move(pGestureController)),
      assetManager(std::move(pAssetManager)),
      mapManager(std::move(pMapManager)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)) {
  currentMapEntities.reserve(ENTITY_CAPACITY);
}

MapContext::~MapContext() {
  *alive = false;
  Subscribe(false);
}

void MapContext::Subscribe(bool pOn) {
  if (!mainLoopUtility || updating == pOn) return;
  updating = pOn;
  const auto step = library::IHeartbeat::UpdateDelegate::From(this, &MapContext::Update);
  if (pOn) {
    mainLoopUtility->SubscribeOnUpdate(step);
  } else {
    mainLoopUtility->UnsubscribeOnUpdate(step);
  }
}

std::vector<MapContext::StartWindow> MapContext::DefaultStartWindows(StartWindow pNotificationOverlay) {
  std::vector<StartWindow> windows;
  windows.push_back({MapHUDData::SCENE_NAME, [] { return std::make_shared<MapHUDData>(); }});
  if (pNotificationOverlay.make) windows.push_back(std::move(pNotificationOverlay));
  // The still picture of the map that stands in for it while windows cover the HUD.
  windows.push_back({CoverContextUIData::SCENE_NAME, [] {
                       return std::make_shared<CoverContextUIData>(CameraSharedData::MAP_KEY, NAME);
                     }});
  return windows;
}

std::shared_ptr<IWindowUIManager> MapContext::Windows() const {
  if (windowUIManager) return windowUIManager;
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
}

void MapContext::OpenStartWindows(IWindowUIManager& pWindows) {
  IWindowUIStack* stack = pWindows.MapStack();
  if (stack == nullptr) return;
  for (const StartWindow& window : startWindows) {
    if (!window.make || pWindows.HasWindow(stack, window.sceneName)) continue;
    if (auto data = window.make()) stack->OpenWindow(std::move(data));
  }
}

void MapContext::OnStart() {
  ActivateContext([this] { OnStartDone(); });
  if (const auto windows = Windows()) {
    OpenStartWindows(*windows);
    windows->ViewMap();
  }
}

void MapContext::OnActivate() {
  ActivateContext([this] {
    OnActivateDone();
    if (const auto windows = Windows()) windows->ViewMap();
  });
}

void MapContext::OnDeactivate() {
  DeactivateContext();
  OnDeactivateDone();
}

void MapContext::OnFinish() {
  DeactivateContext();
  OnFinishDone();
}

void MapContext::ActivateContext(std::function<void()> pReady) {
  if (assetManager) assetManager->ActivateScene();
  EnableMapEntities(true);
  if (mainLoopUtility) mainLoopUtility->StartRoutine(InitializeMap(std::move(pReady)));
}

void MapContext::DeactivateContext() {
  Subscribe(false);
  EnableMapEntities(false);
  if (assetManager) assetManager->DeactivateScene();
}

engine::Routine MapContext::InitializeMap(std::function<void()> pReady) {
  auto keep = alive;
  while (gameData && !gameData->AreMapDataLoaded()) {
    co_await engine::WaitForNextFrame{};
    if (!*keep) co_return;
  }
  std::shared_ptr<library::ITask<library::Point2D>> base;
  if (mapManager) base = mapManager->RetrievePlayerBaseLocation(true);
  // The scene is prepared whether the base location arrived or not.
  while (base && !base->IsFinished()) {
    co_await engine::WaitForNextFrame{};
    if (!*keep) co_return;
  }
  if (base && base->Exception()) Debug::LogWarning(LOG_FILTER, "Map context: the base location request failed.");
  PrepareMapScene(pReady);
}

void MapContext::PrepareMapScene(const std::function<void()>& pReady) {
  PrepareCamera();
  // The map manager's frames start once the camera looks at its target: the view requests
  // follow the camera, so the first one asks for the cells around the target (the player's
  // base), never for those around wherever the camera stood before.
  Subscribe(true);
  auto graphics = assetManager ? assetManager->LoadMapGraphics() : nullptr;
  if (!graphics) {
    if (pReady) pReady();
    return;
  }
  auto keep = alive;
  graphics->ThenRunInMainThread([keep, pReady] {
        if (*keep && pReady) pReady();
      })
      ->RecoverInMainThreadWith([keep, pReady](std::exception_ptr) {
        // Reported all the same: a start that never ends would hold the context stack for good. A
        // graphics scene the client does not build yet is counted by the engine, not a fault.
        if (engine::SceneManager::IsSceneUnbuilt(MapAssetManager::GRAPHICS_SCENE_NAME)) {
          Debug::Log(LOG_FILTER, "Map context: the map graphics are not built yet; the map starts without them.");
        } else {
          Debug::LogError(LOG_FILTER, "Map context: the map graphics did not load; the map starts without them.");
        }
        if (*keep && pReady) pReady();
      });
}

void MapContext::PrepareCamera() {
  if (!mapManager) return;
  switch (transitionTarget) {
    case TransitionTarget::Location:
      mapManager->FocusOnLocation(targetLocation, true);
      break;
    case TransitionTarget::MarchingArmy:
      mapManager->SelectByArmyID(targetEntity, targetLocation);
      break;
    case TransitionTarget::PlayerBase:
    case TransitionTarget::None:
      // The camera stands on the base from the first frame the map manager sees: its first
      // still frame asks for the cells around the base.
      mapManager->PlaceCameraOnPlayerBase();
      mapManager->FocusOnPlayerBase();
      break;
  }
}

void MapContext::Update() {
  if (mapManager) mapManager->Update();
  if (gestureController) gestureController->Update();
}

void MapContext::EnableMapEntities(bool pEnabled) {
  currentMapEntities.clear();
  auto record = dataCenter ? dataCenter->GetData<MapSharedData>(MapSharedData::KEY) : nullptr;
  if (!record) return;
  record->GetEntities(currentMapEntities);
  for (const auto& entity : currentMapEntities) {
    engine::GameObject* object = entity ? entity->SceneObject() : nullptr;
    auto* enabler = object != nullptr ? object->GetComponent<IComponentEnabler>() : nullptr;
    if (enabler != nullptr && enabler->IsEnabled() != pEnabled) enabler->Enable(pEnabled);
  }
  currentMapEntities.clear();
}

}  // namespace vyk::quillon::map
