/*
 * Fetches the shared game services from the service container once and hands them out as
 * references to the stored pointers. Initialize asks GameContainer to inject this object, which
 * leads to Inject filling all the fields in one go. Accessors that call Initialize first let
 * whichever is used first trigger the lookup for the rest, and the initialized flag stops later
 * ones from repeating it.
 */
#include "binding/context/ModelContextGameSystems.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/services/IGameColorDefinition.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "player/IUserProfileManager.h"
#include "binding/context/IModelContextServices.h"

namespace vyk::quillon {

// Overwrites each field, so a direct second call replaces the earlier pointers. References already
// returned by the accessors refer to the fields and show the new ones.
void ModelContextGameSystems::Inject(di::Container& pContainer) {
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
  gameData = pContainer.TryResolve<IGameData>();
  dataCenter = pContainer.TryResolve<library::IDataCenter>();
  gameColorDefinition = pContainer.TryResolve<IGameColorDefinition>();
  ashveldAssetManager = pContainer.TryResolve<IAshveldAssetManager>();
  allianceManager = pContainer.TryResolve<IAllianceManager>();
  userProfileManager = pContainer.TryResolve<IUserProfileManager>();
  idleMarchManager = pContainer.TryResolve<IIdleMarchManager>();
  gameObjectConverters = pContainer.TryResolve<IGameObjectConverters>();
}

void ModelContextGameSystems::Initialize() {
  if (initialized) return;
  // Set before the injection, so an accessor reached from inside it returns its field as it stands
  // instead of injecting again. The container must be available by this first call, because the
  // flag is set either way.
  initialized = true;
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
}

const std::shared_ptr<library::INotificationCenter>& ModelContextGameSystems::NotificationCenter() {
  Initialize();
  return notificationCenter;
}
const std::shared_ptr<IGameData>& ModelContextGameSystems::GameData() {
  Initialize();
  return gameData;
}
const std::shared_ptr<library::IDataCenter>& ModelContextGameSystems::DataCenter() {
  Initialize();
  return dataCenter;
}
const std::shared_ptr<IGameColorDefinition>& ModelContextGameSystems::GameColorDefinition() {
  Initialize();
  return gameColorDefinition;
}
const std::shared_ptr<IAshveldAssetManager>& ModelContextGameSystems::AshveldAssetManager() {
  Initialize();
  return ashveldAssetManager;
}
const std::shared_ptr<IAllianceManager>& ModelContextGameSystems::AllianceManager() {
  Initialize();
  return allianceManager;
}
const std::shared_ptr<IUserProfileManager>& ModelContextGameSystems::UserProfileManager() {
  Initialize();
  return userProfileManager;
}
const std::shared_ptr<IIdleMarchManager>& ModelContextGameSystems::IdleMarchManager() {
  Initialize();
  return idleMarchManager;
}

const std::shared_ptr<IGameObjectConverters>& ModelContextGameSystems::GameObjectConverters() {
  Initialize();
  return gameObjectConverters;
}

}  // namespace vyk::quillon
