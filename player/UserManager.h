#pragma once
// UserManager: the local user's service. It keeps the local user (UserSharedData, published
// under "VYK.Quillon.UserSharedData" and again under "VYK.Quillon.UserSharedData.Power") up to
// date and offers the operations that change it: renaming and the commander appearance (server
// requests whose replies change the user), logging in to and binding social accounts through the
// account platform, the bound-account check, blocking players (the blob "BlockedPlayerIDs"), and
// the power recalculation in the scripts.
//
// Guarantees:
//   - The game login makes a new current user (platform id 0, nothing bound) and starts the
//     bound-account check; the platform login that follows writes the platform id.
//   - The bound-account check asks for Facebook, Google_Play and WeChat; each non-zero answer marks
//     its kind bound, then one user notification (also when nothing was marked). A failed or
//     unreadable check changes nothing and notifies nothing.
//   - Power: once the power job ran, changes within 0.5 s (scaled time) of the first one give one
//     script call and one power notification. A failed script stores the power -1.
//   - A social login or binding through the platform switches the restart on disconnection off
//     while it runs and on again when it ends, failed or not.
//   - Without a platform login, a social login or binding fails (asynchronously) with
//     "Need to turn on TOLV login in the debug settings for social accounts".
//
// Start-up jobs: InitializeManager (unnamed, flags 23, level 1), PrepareForPowerCalculation
// (unnamed, flags 19, level 1, after SHARED_SCRIPTING_READY), "InitializeSocialData" (flags 0,
// level 0, after LOGIN_DONE, PLAYER_DOCUMENT_FETCH and BLOB_MANAGER_READY); reset callback for
// every reset, priority 0.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/startup/BaseGameManager.h"
#include "app/startup/IInitializationManager.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/ProfilesMessages.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/IServerLoginStartupManager.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "codec/tables/SocialAccountDataStorage.h"
#include "player/CompressedStorageData.h"
#include "player/IPlayerPowerCalculator.h"
#include "player/UserSharedDataInternal.h"

namespace vyk::quillon {
class TechSharedData;
class InventorySharedData;
class MercenarySharedData;
}  // namespace vyk::quillon

namespace vyk::quillon {

class UserManager final : public BaseGameManager, public di::IDisposable {
 public:
  static constexpr const char* BLOBKEY_SOCIALACCOUNTDATA = "SocialAccountData";
  static constexpr const char* SOCIAL_DEFAULT_BOUND_VALUE = "1";
  static constexpr const char* DEV_ERROR_NO_TOLV = "Need to turn on TOLV login in the debug settings for social accounts";
  static constexpr float POWER_DELAY_SECONDS = 0.5f;
  // The item use cases of the two requests.
  static constexpr int32_t RENAME_PLAYER_USE_CASE = 13;
  static constexpr int32_t CHANGE_COMMANDER_APPEARANCE_USE_CASE = 17;
  using ItemForUseCase = std::function<int32_t(int32_t pUseCase)>;

  UserManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
              std::shared_ptr<login::ILoginManager> pLoginManager, std::shared_ptr<library::IDataCenter> pDataCenter,
              std::shared_ptr<IUserObjectiveEvents> pObjectiveManager,
              std::shared_ptr<IPlayerPowerCalculator> pSharedScriptingManager,
              std::shared_ptr<library::IMainLoopUtility> pMonoUtil, std::shared_ptr<library::ITaskRunner> pTaskRunner,
              std::shared_ptr<IBlobManager> pBlobManager);
  ~UserManager() override;

  // The platform and start-up services the social flows reach (bound before this service).
  void SetPlatformServices(std::shared_ptr<ITolvManager> pTolvManager,
                           std::shared_ptr<IServerConnectionStartupManager> pConnectionStartup,
                           std::shared_ptr<initialization::IServerLoginStartupManager> pLoginStartup,
                           std::shared_ptr<IInitializationManager> pInitialization);
  // The item row of a use case (-1 when none); until the item table is part of the client: -1.
  void SetItemForUseCase(ItemForUseCase pLookup) { itemForUseCase = std::move(pLookup); }

  static const std::vector<MethodDeclaration<UserManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void PrepareForPowerCalculation();
  void InitializeSocialData();
  void ResetManager();
  void Dispose() override;

  void SetAppearance(int32_t pAppearance);
  void SetPlayerName(const std::string& pName);
  std::optional<std::vector<std::string>> GetGoogleAccounts();
  std::shared_ptr<library::ITask<sdk::TolvLoginData>> TryLoginToSocialAccount(SocialAccountTypes pType);
  std::shared_ptr<library::ITask<sdk::TolvBindingData>> TryBindSocialAccount(SocialAccountTypes pType);
  void ReloadUser();
  engine::Routine AttemptServerReconnect(std::shared_ptr<IServerConnectionStartupManager> pStartupManager,
                                         std::function<void(bool)> pCallback);
  void CheckForBoundSocialAccounts();
  bool IsPlayerBlocked(int64_t pId) const;
  std::shared_ptr<library::ITask<std::vector<int64_t>>> GetBlockedUserIDs();
  void MutePlayer(int64_t pId);
  void UnmutePlayer(int64_t pId);

  // Any of the power sources changed (buildings, research, units, mercenaries).
  void OnAnyPowerChange();
  // The four power sources' change handlers (each asks for a new power). The research, unit
  // inventory and mercenary records are listened to from the start-up job on (until the reset);
  // the player base record lives above this layer, so its owner's installer hands its changes here.
  void OnPlayerBaseChanged() { OnAnyPowerChange(); }
  void OnTechChanged() { OnAnyPowerChange(); }
  void OnUnitInventoryChanged() { OnAnyPowerChange(); }
  void OnMercenaryChanged() { OnAnyPowerChange(); }

  const std::shared_ptr<UserSharedDataInternal>& SharedData() const { return sharedData; }
  const std::shared_ptr<library::DataContainer<UserSharedData>>& SharedDataContainer() const { return sharedDataContainer; }
  const std::shared_ptr<library::DataContainer<UserSharedData>>& PowerContainer() const { return sharedDataPowerContainer; }

 private:
  void OnLoginSucceeded(const std::string& pAuthKey, const std::shared_ptr<network::servermessages::UserData>& pUser,
                        const std::string& pName, int32_t pAvatar, SocialAccountTypes pLoginType, const std::string& pEmail);
  void OnTolvLoginSucceeded(int64_t pVykId);
  void InitializeSharedData();
  void OnChangePlayerNameNetResponse(const std::shared_ptr<network::servermessages::ChangePlayerNameNetResponse>& pReply);
  void OnCustomizeCommanderAppearanceNetResponse(
      const std::shared_ptr<network::servermessages::CustomizeCommanderAppearanceNetResponse>& pReply);
  engine::Routine CheckForBoundSocialAccountsRoutine();
  engine::Routine CalcPower();
  void EditBlockedList(int64_t pId, bool pAdd);
  void SetRestartOnDisconnect(bool pRestart);
  template <class T>
  std::shared_ptr<library::ITask<T>> FailSoon(const std::string& pMessage, bool pRestartAfter);
  void RegisterListeners();
  void UnregisterListeners();
  // Subscribes (pListen) or unsubscribes the handlers of the research, unit inventory and
  // mercenary records; needs the data centre.
  void ListenToPowerSources(bool pListen);
  void OnTechRecordChanged(const std::shared_ptr<TechSharedData>&) { OnTechChanged(); }
  void OnUnitInventoryRecordChanged(const std::shared_ptr<InventorySharedData>&) { OnUnitInventoryChanged(); }
  void OnMercenaryRecordChanged(const std::shared_ptr<MercenarySharedData>&) { OnMercenaryChanged(); }

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::IMainLoopUtility> monoUtil;
  std::shared_ptr<login::ILoginManager> loginManager;
  std::shared_ptr<IPlayerPowerCalculator> sharedScriptingManager;
  std::shared_ptr<UserSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<UserSharedData>> sharedDataContainer;
  std::shared_ptr<library::DataContainer<UserSharedData>> sharedDataPowerContainer;
  std::shared_ptr<IUserObjectiveEvents> objectiveManager;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<IServerConnectionStartupManager> connectionStartup;
  std::shared_ptr<initialization::IServerLoginStartupManager> loginStartup;
  std::shared_ptr<IInitializationManager> initialization;
  // The in-memory record of the social accounts under BLOBKEY_SOCIALACCOUNTDATA, holding an empty
  // record from the construction on; the bound kinds live in the user record, so nothing reads or
  // saves it.
  CompressedStorageData<data::UserManager::SocialAccountDataStorage> socialDataStorage{BLOBKEY_SOCIALACCOUNTDATA};
  ItemForUseCase itemForUseCase;
  bool shouldTryCalculatePower = false;
  bool listening = false;

  login::ILoginManager::LoginSucceededEvent::SimpleDelegate loginSucceeded;
  login::ILoginManager::TolvLoginSucceededEvent::SimpleDelegate tolvLoginSucceeded;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::ChangePlayerNameNetResponse> nameListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::CustomizeCommanderAppearanceNetResponse>
      appearanceListener;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

VYK_TYPE_NAME(UserManager, "VYK.Quillon.UserManager")

}  // namespace vyk::quillon
