/*
 * Stands up the library's main-loop services around one permanent scene object and takes them down
 * again. The heartbeat component on that object is the shared root: the notification centre, the
 * main-loop utility, the capability ratings and the context manager are all created from the same
 * pointer, so it has to exist before them, and its object is destroyed after them. The debug menu
 * is a separate pair of calls whose bodies do nothing unless VYK_DEVELOPER_MENU is defined.
 */
#include "app/flow/InitializationHelper.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/runtime/DebugMenuController.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/LogFilterDebugMenu.h"
#include "app/device/FPSCounter.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/SingletonHolder.h"
#include "app/device/SystemCapability.h"
#include "app/runtime/Time.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "log/Debug.h"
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
  auto counter = std::make_shared<FPSCounter>(SystemCapabilityConsts::UPDATE_INTERVAL, Time::Default());
  NotificationCenter::Create(heartbeat);
  MainLoopUtility::Create(heartbeat, heartbeat);
  // The ratings are made here; the CPU tracking is left to whoever wants it.
  SystemCapability::Create(heartbeat, std::move(counter));
  GameContextManager::Create(heartbeat);
  DataCenter::Create();
}

void InitializationHelper::InitializeLogFilters() {
  for (std::string_view filter : LOG_FILTERS) vyk::Debug::AddFilter(filter, std::nullopt, true);
}

void InitializationHelper::Destroy() {
  DestroyComponents();
  // This also drops filters added elsewhere, such as the "Initialization" filter that the
  // constructor of InitializationManager registers.
  vyk::Debug::ClearFilters();
}

void InitializationHelper::DestroyComponents() {
  NotificationCenter::Destroy();
  MainLoopUtility::Destroy();
  SystemCapability::Destroy();
  GameContextManager::Destroy();
  DataCenter::Destroy();
  // Without a holder there is no parent to follow, and a holder object that is already destroyed
  // must not be destroyed again; either case skips the step.
  if (engine::Transform* holder = SingletonHolder::PermanentSceneObjectParent()) {
    if (engine::GameObject* object = holder->gameObject(); object != nullptr && !object->IsDestroyed()) {
      engine::Destroy(object);
    }
  }
}

void InitializationHelper::InitializeDebugMenu(engine::GameObject* pParent) {
#if defined(VYK_DEVELOPER_MENU)
  // The check comes before AddComponent, so a repeated call does not put a second GUI heartbeat on
  // the parent.
  if (pParent == nullptr || quillon::DebugMenuController::IsInitialized()) return;
  auto* heartbeat = pParent->AddComponent<EngineGuiHeartbeat>();
  quillon::DebugMenuController::Create(heartbeat, pParent);
  quillon::DebugMenuController::AddSubMenu<LogFilterDebugMenu>(LogFilterDebugMenu::TITLE);
#else
  (void)pParent;
#endif
}

void InitializationHelper::DestroyDebugMenu() {
#if defined(VYK_DEVELOPER_MENU)
  quillon::DebugMenuController::Destroy();
#endif
}

}  // namespace vyk::library
