#pragma once
// ModelContextGameSystems: the game services every model context and bound view reaches
// through UIModelContextBase::GameSystems(). One instance for the process, made by
// UIModelContextBase::InitializeGameSystems once the installer has bound every service; until
// then GameSystems() is null.
//
// Each accessor but MainLoopUtility first runs Initialize, which on its first call has the
// service container (GameContainer) fill the services in; later calls do nothing. A service
// that is not bound stays null.
//
// Main thread only.

#include <memory>

#include "platform/di/Container.h"

namespace vyk::library {
class IMainLoopUtility;
class INotificationCenter;
class IDataCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class IGameData;
class IGameColorDefinition;
class IAshveldAssetManager;
class IUserProfileManager;
class IAllianceManager;
class IIdleMarchManager;
class IGameObjectConverters;

class ModelContextGameSystems {
 public:
  // Fills the services from the container (the injection step of di::Container).
  void Inject(di::Container& pContainer);
  // Injects once from GameContainer; later calls do nothing.
  void Initialize();
  bool IsInitialized() const { return initialized; }

  const std::shared_ptr<library::IMainLoopUtility>& MainLoopUtility() const { return mainLoopUtility; }
  const std::shared_ptr<library::INotificationCenter>& NotificationCenter();
  const std::shared_ptr<IGameData>& GameData();
  const std::shared_ptr<library::IDataCenter>& DataCenter();
  const std::shared_ptr<IGameColorDefinition>& GameColorDefinition();
  const std::shared_ptr<IAshveldAssetManager>& AshveldAssetManager();
  const std::shared_ptr<IAllianceManager>& AllianceManager();
  const std::shared_ptr<IUserProfileManager>& UserProfileManager();
  const std::shared_ptr<IIdleMarchManager>& IdleMarchManager();
  const std::shared_ptr<IGameObjectConverters>& GameObjectConverters();

 private:
  bool initialized = false;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameColorDefinition> gameColorDefinition;
  std::shared_ptr<IAshveldAssetManager> ashveldAssetManager;
  std::shared_ptr<IAllianceManager> allianceManager;
  std::shared_ptr<IUserProfileManager> userProfileManager;
  std::shared_ptr<IIdleMarchManager> idleMarchManager;
  std::shared_ptr<IGameObjectConverters> gameObjectConverters;
};

}  // namespace vyk::quillon
