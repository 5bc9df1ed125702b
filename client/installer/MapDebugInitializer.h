#pragma once
// MapDebugInitializer: the scene component of the developer map scene, which drives the map
// service without the start-up: with a container that provides the map service, the server
// connection and the notification bus, it loads the map scene itself and steps the map once the
// scene is there and the scene has said the player is logged in.
//
//   - When it starts it listens once for MapNotifications::MAP_SCENE_LOADED and loads the scene
//     MAP_SCENE_NAME ("default_map") additively and asynchronously.
//   - On that notification, with the scene's root object: the MapSceneSpecifier found among the
//     root's children hands the map service (as the MapManager class) its camera controller and
//     grid mapper, and the input handler of its ground object; then the map scene counts as
//     loaded. A root without a specifier leaves the service as it is.
//   - Initialize() marks the player as logged in (no code calls it; the scene may).
//   - Every frame, once both are true, the map service takes its per-frame step.
//   - Destroyed before the notification came, it stops listening; a copy waits for its own
//     start and injection.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string_view>

#include "app/runtime/GameContainer.h"
#include "platform/engine/Component.h"

namespace vyk::library {
class INotificationCenter;
}
namespace vyk::quillon::network {
class IQuillonServerConnection;
}
namespace vyk::quillon::map {
class IMapManager;
}
namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class MapDebugInitializer final : public engine::Cloneable<MapDebugInitializer>, public library::IContainerInjectable {
 public:
  static constexpr std::string_view MAP_SCENE_NAME = "default_map";

  MapDebugInitializer() = default;
  MapDebugInitializer(const MapDebugInitializer& pOther) : Cloneable(pOther), library::IContainerInjectable(pOther) {}
  MapDebugInitializer& operator=(const MapDebugInitializer&) = delete;

  void Inject(di::Container& pContainer) override;
  void Initialize() { isLoggedIn = true; }

  bool IsMapSceneLoaded() const { return isMapSceneLoaded; }
  bool IsLoggedIn() const { return isLoggedIn; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnMapSceneLoaded(engine::GameObject* pRoot);
  void StopListening();

  std::shared_ptr<map::IMapManager> mapManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  bool listening = false;
  bool isMapSceneLoaded = false;
  bool isLoggedIn = false;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
