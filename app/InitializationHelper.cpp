/*
 * Builds the application's base services in a fixed order and takes them down again. One scene
 * object carries the singleton holder and the heartbeat, and the heartbeat is handed to the
 * services that need it, so it has to exist before they are created. Destroy ends the services
 * first and removes the scene object last.
 */
#include "app/InitializationHelper.h"

#include <optional>
#include <string>

#include "app/EngineHeartbeat.h"
#include "app/GameContextManager.h"
#include "app/MainLoopUtility.h"
#include "app/SingletonHolder.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "diag/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::library {

void InitializationHelper::Initialize() {
  InitializeComponents();
  InitializeLogFilters();
}

void InitializationHelper::InitializeComponents() {
  engine::GameObject* holderObject = engine::GameObject::Create(std::string(SINGLETON_HOLDER_NAME));
  holderObject->AddComponent<SingletonHolder>();
  EngineHeartbeat* heartbeat = holderObject->AddComponent<EngineHeartbeat>();
  // The frame-rate counter and the device capability tracking of the diagnostics services
  // take their places after the heartbeat and after the utility once those services exist.
  NotificationCenter::Create(heartbeat);
  // The heartbeat fills both parameters of the utility.
  MainLoopUtility::Create(heartbeat, heartbeat);
  GameContextManager::Create(heartbeat);
  DataCenter::Create();
}

void InitializationHelper::InitializeLogFilters() {
  for (std::string_view filter : LOG_FILTERS) vyk::Debug::AddFilter(filter, std::nullopt, true);
}

void InitializationHelper::Destroy() {
  DestroyComponents();
  vyk::Debug::ClearFilters();
}

void InitializationHelper::DestroyComponents() {
  NotificationCenter::Destroy();
  MainLoopUtility::Destroy();
  GameContextManager::Destroy();
  DataCenter::Destroy();
  // The object is found again through the holder, as no pointer to it is kept here. It goes after
  // the services because the heartbeat they were given is a component on it.
  if (engine::Transform* holder = SingletonHolder::PermanentSceneObjectParent()) {
    // An object already destroyed is not destroyed a second time.
    if (engine::GameObject* object = holder->gameObject(); object != nullptr && !object->IsDestroyed()) {
      engine::Destroy(object);
    }
  }
}

}  // namespace vyk::library
