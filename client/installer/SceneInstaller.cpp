/*
 * Puts an engine heartbeat on a new scene object, makes the main-loop utility that runs on it, and
 * binds each into the scene's container. The heartbeat has to come first, since the utility's
 * creation takes it.
 */
#include "client/installer/SceneInstaller.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

di::Container& SceneInstaller::RequireContainer() const {
  if (container == nullptr) {
    throw std::logic_error(TypeName() + ": no service container was set before the bindings were installed.");
  }
  return *container;
}

library::EngineHeartbeat* SceneInstaller::CreateHeartbeat(const std::string& pObjectName) {
  // Asked for before the object is made, so a missing container throws without leaving a stray
  // object in the scene.
  di::Container& services = RequireContainer();
  engine::GameObject* object = engine::GameObject::Create(pObjectName);
  library::EngineHeartbeat* heartbeat = object->AddComponent<library::EngineHeartbeat>();
  heartBeat = heartbeat;
  // The empty deleter keeps the last shared_ptr from destroying the component.
  services.BindInstance<library::IHeartbeat>(std::shared_ptr<library::IHeartbeat>(heartbeat, [](library::IHeartbeat*) {}));
  return heartbeat;
}

std::shared_ptr<library::MainLoopUtility> SceneInstaller::CreateMainLoopUtility(library::EngineHeartbeat* pHeartbeat) {
  library::MainLoopUtility::Create(pHeartbeat, pHeartbeat, MAIN_LOOP_CALLBACK_COUNT);
  std::shared_ptr<library::MainLoopUtility> utility = library::MainLoopUtility::Instance();
  RequireContainer().BindInstance<library::IMainLoopUtility>(utility);
  return utility;
}

}  // namespace vyk::quillon
