/*
 * Loads the map scene for developer runs and steps the map service each frame. Inject has to come
 * before Start, which subscribes through the injected notification centre. OnMapSceneLoaded and
 * Initialize each set one of the two flags that Update checks, in either order.
 */
#include "client/installer/MapDebugInitializer.h"

#if defined(VYK_DEBUG)

#include <stdexcept>

#include "assets/loaders/MapSceneParts.h"
#include "base/ISceneObjectInputHandler.h"
#include "core/INotificationCenter.h"
#include "map/model/IMapManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapNotifications.h"
#include "net/IQuillonServerConnection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {

namespace {
using LoadedDelegate = library::NotifyDelegate<engine::GameObject*>;
}

void MapDebugInitializer::Inject(di::Container& pContainer) {
  mapManager = pContainer.TryResolve<map::IMapManager>();
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
  notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
}

void MapDebugInitializer::Start() {
  // Without a notification centre the scene still loads, but isMapSceneLoaded stays false and
  // Update does nothing.
  if (notificationCenter) {
    // Subscribed before the load is requested, so the notification cannot arrive unheard.
    notificationCenter->AddSingleListener(map::MapNotifications::MAP_SCENE_LOADED,
                                          LoadedDelegate::From(this, &MapDebugInitializer::OnMapSceneLoaded));
    listening = true;
  }
  engine::SceneManager::LoadSceneAsync(MAP_SCENE_NAME, engine::LoadSceneMode::Additive);
}

void MapDebugInitializer::OnMapSceneLoaded(engine::GameObject* pRoot) {
  // Cleared ahead of the early returns: the single listener is spent by this call, so OnDestroy
  // must not remove it again.
  listening = false;
  if (pRoot == nullptr) return;
  MapSceneSpecifier* specifier = pRoot->GetComponentInChildren<MapSceneSpecifier>(true);
  if (specifier == nullptr) return;
  // The setters are reached through the concrete class; with another implementation, or none, they
  // are skipped and the scene still counts as loaded.
  if (auto* manager = dynamic_cast<map::MapManager*>(mapManager.get())) {
    manager->SetCameraAndGridMapper(specifier->CameraController(), specifier->GridMapper());
    engine::GameObject* ground = specifier->GroundInputObject();
    manager->SetGroundInputHandler(ground != nullptr ? ground->GetComponent<ISceneObjectInputHandler>() : nullptr);
  }
  isMapSceneLoaded = true;
}

void MapDebugInitializer::Update() {
  if (isMapSceneLoaded && isLoggedIn && mapManager) mapManager->Update();
}

void MapDebugInitializer::StopListening() {
  if (!listening || !notificationCenter) return;
  // Reset before the removal, so a throw leaves no second attempt.
  listening = false;
  try {
    notificationCenter->RemoveListener(map::MapNotifications::MAP_SCENE_LOADED,
                                       LoadedDelegate::From(this, &MapDebugInitializer::OnMapSceneLoaded));
  } catch (const std::logic_error&) {
    // The bus was disposed first (teardown): its listeners went with it.
  }
}

void MapDebugInitializer::OnDestroy() { StopListening(); }

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
