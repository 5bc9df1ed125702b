/*
 * Keeps the local user's record: identity, bound social accounts, power and blocked players.
 * Logins and server replies write into one shared record, and the code then notifies the data
 * container that its readers watch. Work that spans frames or threads runs as routines and task
 * callbacks, which hold a weak pointer to alive and test it before they use the service again.
 * Power changes pass through a gate that lets one delayed calculation run at a time. Social logins
 * and binds switch restart-on-disconnect off while they run and on again when they end.
 */
#include "player/UserManager.h"

#include <fmt/format.h>

#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/SaturatingCast.h"
#include "log/Debug.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {
constexpr const char* kFilter = "User";
}  // namespace

UserManager::UserManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                         std::shared_ptr<login::ILoginManager> pLoginManager, std::shared_ptr<library::IDataCenter> pDataCenter,
                         std::shared_ptr<IUserObjectiveEvents> pObjectiveManager,
                         std::shared_ptr<IPlayerPowerCalculator> pSharedScriptingManager,
                         std::shared_ptr<library::IMainLoopUtility> pMonoUtil, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                         std::shared_ptr<IBlobManager> pBlobManager)
    : serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      monoUtil(std::move(pMonoUtil)),
      loginManager(std::move(pLoginManager)),
      sharedScriptingManager(std::move(pSharedScriptingManager)),
      objectiveManager(std::move(pObjectiveManager)),
      blobManager(std::move(pBlobManager)),
      taskRunner(std::move(pTaskRunner)),
      loginSucceeded(decltype(loginSucceeded)::From(this, &UserManager::OnLoginSucceeded)),
      tolvLoginSucceeded(decltype(tolvLoginSucceeded)::From(this, &UserManager::OnTolvLoginSucceeded)),
      nameListener(decltype(nameListener)::From(this, &UserManager::OnChangePlayerNameNetResponse)),
      appearanceListener(decltype(appearanceListener)::From(this, &UserManager::OnCustomizeCommanderAppearanceNetResponse)) {
  // The login subscriptions are made here and not in RegisterListeners, so a login that comes
  // before the InitializeManager job is still recorded. They also outlast ResetManager; Dispose
  // ends them.
  if (loginManager) {
    loginManager->SubscribeLoginSucceeded(loginSucceeded);
    loginManager->SubscribeTolvLoginSucceeded(tolvLoginSucceeded);
  }
  InitializeSharedData();
  socialDataStorage.SetData(data::UserManager::SocialAccountDataStorage{});
}

// The user record, published twice: under its own key, then under the power key.
void UserManager::InitializeSharedData() {
  // Both containers hold this same object, so a write shows under either key at once. What differs
  // is who is told: CalcPower notifies the power container, the identity, bind and block changes
  // the other one.
  sharedData = UserSharedDataInternal::Create(blobManager);
  if (dataCenter) {
    sharedDataContainer = dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, sharedData);
    sharedDataPowerContainer = dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::POWER_KEY, sharedData);
  }
}

UserManager::~UserManager() { *alive = false; }

// Takes over the services that the constructor does not get. Each use of them here tests for null
// first, so before this call a social login or bind returns a failing task, and the bound-account
// check ends at once.
void UserManager::SetPlatformServices(std::shared_ptr<ITolvManager> pTolvManager,
                                      std::shared_ptr<IServerConnectionStartupManager> pConnectionStartup,
                                      std::shared_ptr<initialization::IServerLoginStartupManager> pLoginStartup,
                                      std::shared_ptr<IInitializationManager> pInitialization) {
  tolvManager = std::move(pTolvManager);
  connectionStartup = std::move(pConnectionStartup);
  loginStartup = std::move(pLoginStartup);
  initialization = std::move(pInitialization);
}

const std::vector<MethodDeclaration<UserManager>>& UserManager::StartupMethods() {
  // Built once, on the first call. The names in braces are what a job waits for: the first power
  // calculation needs the shared scripting, and the social check needs the login, the player
  // document and the blob manager.
  static const std::vector<MethodDeclaration<UserManager>> table = {
      {"InitializeManager", &UserManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::BlockingManager, 1), std::nullopt},
      {"PrepareForPowerCalculation", &UserManager::PrepareForPowerCalculation,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 1, {"SHARED_SCRIPTING_READY"}), std::nullopt},
      {"InitializeSocialData", &UserManager::InitializeSocialData,
       InitializingMethodAttribute("InitializeSocialData", InitializingFlag::Nothing, 0,
                                   {"LOGIN_DONE", "PLAYER_DOCUMENT_FETCH", "BLOB_MANAGER_READY"}),
       std::nullopt},
      {"ResetManager", &UserManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// --- start-up and reset -------------------------------------------------------------------------

namespace {
// The inventory's record of one obtainable type is published under the inventory key followed by
// the type's number; the units are type 7.
const std::string& UnitInventoryKey() {
  // Static, so that the string_view the data centre receives refers to a string that outlives the
  // call.
  static const std::string key = std::string(InventorySharedData::KEY) + "7";
  return key;
}

// One function for both directions, so that registering and unregistering use the same key and
// callback for a source and cannot drift apart.
template <class T>
void Listen(library::IDataCenter& pCenter, bool pListen, std::string_view pKey,
            const typename library::DataContainer<T>::Callback& pCallback) {
  if (pListen) {
    pCenter.RegisterOnDataChanged<T>(pKey, pCallback);
  } else {
    pCenter.UnregisterOnDataChanged<T>(pKey, pCallback);
  }
}
}  // namespace

// Dereferences dataCenter without a test; both callers check it first. A new power source belongs
// in this list, which then covers its removal as well.
void UserManager::ListenToPowerSources(bool pListen) {
  Listen<TechSharedData>(*dataCenter, pListen, TechSharedData::KEY,
                         library::DataContainer<TechSharedData>::Callback::From(this, &UserManager::OnTechRecordChanged));
  Listen<InventorySharedData>(*dataCenter, pListen, UnitInventoryKey(),
                              library::DataContainer<InventorySharedData>::Callback::From(
                                  this, &UserManager::OnUnitInventoryRecordChanged));
  Listen<MercenarySharedData>(
      *dataCenter, pListen, MercenarySharedData::KEY,
      library::DataContainer<MercenarySharedData>::Callback::From(this, &UserManager::OnMercenaryRecordChanged));
}

void UserManager::RegisterListeners() {
  // Guards against a second registration, which could deliver each message twice.
  if (listening) return;
  if (serverConnection) {
    serverConnection->RegisterMessageListener<ChangePlayerNameNetResponse>(nameListener);
    serverConnection->RegisterMessageListener<CustomizeCommanderAppearanceNetResponse>(appearanceListener);
  }
  // The power sources: the research, the units (the inventory record of type 7) and the
  // mercenaries (the player base record is handed in by its owner's installer).
  if (dataCenter) ListenToPowerSources(true);
  listening = true;
}

void UserManager::UnregisterListeners() {
  if (!listening) return;
  if (serverConnection) {
    serverConnection->UnregisterMessageListener<ChangePlayerNameNetResponse>(nameListener);
    serverConnection->UnregisterMessageListener<CustomizeCommanderAppearanceNetResponse>(appearanceListener);
  }
  // A data centre disposed before this service (at teardown) holds no subscription any more.
  if (dataCenter) {
    try {
      ListenToPowerSources(false);
    } catch (const std::logic_error&) {
    }
  }
  // Reached after the caught exception too, so a later RegisterListeners is not turned away by a
  // stale flag.
  listening = false;
}

void UserManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  RegisterListeners();
  FinishInitialization();
}

// Opens the gate and starts the first calculation. Before this job has run, OnAnyPowerChange
// returns without doing anything, so early changes of the records do not call a script that is not
// ready.
void UserManager::PrepareForPowerCalculation() {
  shouldTryCalculatePower = true;
  OnAnyPowerChange();
}

void UserManager::InitializeSocialData() { CheckForBoundSocialAccounts(); }

// Undoes InitializeManager and empties the record, but keeps the record object and its containers,
// so those who hold them need not fetch them again. The next login fills the record anew.
void UserManager::ResetManager() {
  UnregisterListeners();
  shouldTryCalculatePower = false;
  sharedData->Clear();
  ResetInitialization();
}

void UserManager::Dispose() {
  if (loginManager) {
    loginManager->UnsubscribeTolvLoginSucceeded(tolvLoginSucceeded);
    loginManager->UnsubscribeLoginSucceeded(loginSucceeded);
  }
  try {
    if (dataCenter) dataCenter->Remove(UserSharedData::KEY);
  } catch (const std::exception&) {
    // A data centre disposed before this service holds nothing to remove.
  }
  // Does nothing when a reset has already unregistered the listeners, because listening is then
  // false.
  UnregisterListeners();
}

// --- logins -------------------------------------------------------------------------------------

void UserManager::OnLoginSucceeded(const std::string&, const std::shared_ptr<UserData>& pUser, const std::string& pName,
                                   int32_t pAvatar, SocialAccountTypes, const std::string&) {
  // A whole new UserInfo replaces the old one, so its bound list starts empty and its VYK id at 0.
  // The check on the next line fills in the bound accounts again. Without user data the id is 0.
  sharedData->SetUserInfo(std::make_shared<UserInfo>(pUser ? pUser->Id : 0, pName, pAvatar));
  CheckForBoundSocialAccounts();
}

void UserManager::OnTolvLoginSucceeded(int64_t pVykId) {
  // Needs the UserInfo that OnLoginSucceeded sets; with none there, the id is not stored.
  if (sharedData->GetUserInfo()) sharedData->SetTOLVId(pVykId);
}

void UserManager::CheckForBoundSocialAccounts() {
  if (monoUtil) monoUtil->StartRoutine(CheckForBoundSocialAccountsRoutine());
}

engine::Routine UserManager::CheckForBoundSocialAccountsRoutine() {
  if (!tolvManager) co_return;
  auto task = tolvManager->CheckIsBound({SocialAccountTypes::Facebook, SocialAccountTypes::Google_Play, SocialAccountTypes::WeChat});
  if (!task) co_return;
  // Taken before the first wait. The loop below reads just the local task, so it can go on while
  // the service is destroyed.
  std::weak_ptr<bool> weak = alive;
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  // The expired test must stay first: it stops the evaluation before sharedData, a member, is read
  // after the service has gone. The user info is tested again because a reset may have come during
  // the wait.
  if (weak.expired() || !sharedData->GetUserInfo() || task->Exception()) co_return;
  const auto result = task->Result();
  if (!result) co_return;
  for (const auto& [type, value] : *result) {
    // A nonzero value means bound. Facebook 1 and WeChat 0 mark Facebook alone; a zero does not
    // remove a bind already in the record.
    if (value != 0) sharedData->SetSocialAccountBound(type);
  }
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void UserManager::SetRestartOnDisconnect(bool pRestart) {
  if (connectionStartup) connectionStartup->SetRestartOnDisconnect(pRestart);
}

// Gives callers a task that fails, so they handle an early refusal in the same way as a late
// failure. The lambda captures the task and the start-up manager by shared pointer and not this,
// so it may outlive the service. With pRestartAfter it switches the restart on again once the
// failure is set.
template <class T>
std::shared_ptr<library::ITask<T>> UserManager::FailSoon(const std::string& pMessage, bool pRestartAfter) {
  auto task = taskRunner->CreateDummyTask<T>();
  // Failed from a pool thread, so the caller sees the failure after it returned.
  taskRunner->RunTask([task, pMessage, pRestartAfter, startup = connectionStartup] {
    task->SetException(std::make_exception_ptr(std::runtime_error(pMessage)));
    if (pRestartAfter && startup) startup->SetRestartOnDisconnect(true);
  });
  return task;
}

std::shared_ptr<library::ITask<sdk::TolvLoginData>> UserManager::TryLoginToSocialAccount(SocialAccountTypes pType) {
  if (!loginManager || !loginManager->IsTolvLogin() || !tolvManager) return FailSoon<sdk::TolvLoginData>(DEV_ERROR_NO_TOLV, false);
  auto login = tolvManager->TolvLogin(pType, false);
  // The restart flag has not been touched yet, so there is nothing to restore and the second
  // argument is false. The same holds for the null check in TryBindSocialAccount.
  if (!login) return FailSoon<sdk::TolvLoginData>(std::string(), false);
  SetRestartOnDisconnect(false);
  std::weak_ptr<bool> weak = alive;
  // On again when the login ends, also when it failed (it would stay off for good otherwise).
  login->ThenRunInMainThread([this, weak](const sdk::TolvLoginData&) {
         if (!weak.expired()) SetRestartOnDisconnect(true);
       })
      ->RecoverInMainThreadWith([this, weak](std::exception_ptr) {
        if (!weak.expired()) SetRestartOnDisconnect(true);
      });
  // The caller gets the login task itself and not the chained one, so the callbacks above do not
  // stand between it and the result or the error.
  return login;
}

std::shared_ptr<library::ITask<sdk::TolvBindingData>> UserManager::TryBindSocialAccount(SocialAccountTypes pType) {
  if (!loginManager || !loginManager->IsTolvLogin() || !tolvManager) {
    // Paired with the true passed to FailSoon, which switches the restart on again after the
    // failure is set.
    SetRestartOnDisconnect(false);
    return FailSoon<sdk::TolvBindingData>(DEV_ERROR_NO_TOLV, true);
  }
  auto binding = tolvManager->AccountBind(pType);
  if (!binding) return FailSoon<sdk::TolvBindingData>(std::string(), false);
  std::weak_ptr<bool> weak = alive;
  // Records the bind in the user info. Kept as a lambda because it runs either at once or after a
  // reconnect. A result of false, or a missing user info, changes nothing.
  auto delayedResult = [this, weak, pType](const sdk::TolvBindingData& pData) {
    if (weak.expired() || !pData.Result || !sharedData->GetUserInfo()) return;
    sharedData->SetSocialAccountBound(pType);
    if (sharedDataContainer) sharedDataContainer->NotifyChange();
  };
  SetRestartOnDisconnect(false);
  binding
      ->ThenRunInMainThread([this, weak, delayedResult](const sdk::TolvBindingData& pData) {
        if (weak.expired()) return;
        // The connection may have dropped while the bind ran. If it is still up, the bind is
        // recorded and the restart flag restored straight away; otherwise both wait until the
        // reconnect attempt has ended.
        if (serverConnection && serverConnection->IsConnected()) {
          delayedResult(pData);
          SetRestartOnDisconnect(true);
          return;
        }
        monoUtil->RunOnMainThread([this, weak, delayedResult, pData] {
          if (weak.expired()) return;
          monoUtil->StartRoutine(AttemptServerReconnect(connectionStartup, [this, weak, delayedResult, pData](bool pConnected) {
            if (weak.expired()) return;
            // Runs before the outcome is looked at, so the bind is recorded even when the
            // reconnect failed and the game is about to restart.
            delayedResult(pData);
            if (pConnected) {
              // serverConnection is not null here, since AttemptServerReconnect reports true only
              // for an existing, connected one.
              serverConnection->StartPing();
            } else {
              ReloadUser();
            }
            SetRestartOnDisconnect(true);
          }));
        });
      })
      ->RecoverInMainThreadWith([this, weak](std::exception_ptr) {
        if (!weak.expired()) SetRestartOnDisconnect(true);
      });
  return binding;
}

// The parameters are taken by value because the coroutine frame must keep them alive across the
// wait; references could dangle. Without a start-up manager there is no wait, and the callback
// gets the present connection state.
engine::Routine UserManager::AttemptServerReconnect(std::shared_ptr<IServerConnectionStartupManager> pStartupManager,
                                                    std::function<void(bool)> pCallback) {
  if (pStartupManager) co_await pStartupManager->ReconnectToServer();
  if (pCallback) pCallback(serverConnection && serverConnection->IsConnected());
}

void UserManager::ReloadUser() {
  if (loginStartup) loginStartup->LogoutUser();
  if (initialization) initialization->RestartGame();
}

std::optional<std::vector<std::string>> UserManager::GetGoogleAccounts() {
  if (!tolvManager) return std::nullopt;
  return tolvManager->GetGoogleAccount();
}

// --- rename and appearance ----------------------------------------------------------------------

void UserManager::SetPlayerName(const std::string& pName) {
  // The item is -1 when no itemForUseCase is set, and the request goes out all the same. The
  // record keeps the old name until the reply arrives.
  const int32_t item = itemForUseCase ? itemForUseCase(RENAME_PLAYER_USE_CASE) : -1;
  if (objectiveManager) objectiveManager->EvaluateRenameEvent(pName);
  serverConnection->SendMessage(std::make_shared<ChangePlayerNameNetRequest>(pName, item));
}

void UserManager::SetAppearance(int32_t pAppearance) {
  const int32_t item = itemForUseCase ? itemForUseCase(CHANGE_COMMANDER_APPEARANCE_USE_CASE) : -1;
  serverConnection->SendMessage(std::make_shared<CustomizeCommanderAppearanceNetRequest>(pAppearance, item));
}

void UserManager::OnChangePlayerNameNetResponse(const std::shared_ptr<ChangePlayerNameNetResponse>& pReply) {
  // The new name is read from the request that the reply carries. A null reply, or one with a
  // request of another type, gives null here and is ignored. The appearance reply below works in
  // the same way.
  const auto request = pReply ? std::dynamic_pointer_cast<ChangePlayerNameNetRequest>(pReply->Request) : nullptr;
  if (!request || !sharedData->GetUserInfo()) return;
  sharedData->SetUserName(request->Name);
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void UserManager::OnCustomizeCommanderAppearanceNetResponse(
    const std::shared_ptr<CustomizeCommanderAppearanceNetResponse>& pReply) {
  const auto request = pReply ? std::dynamic_pointer_cast<CustomizeCommanderAppearanceNetRequest>(pReply->Request) : nullptr;
  if (!request || !sharedData->GetUserInfo()) return;
  sharedData->SetUserAvatar(request->Appearance);
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

// --- power --------------------------------------------------------------------------------------

void UserManager::OnAnyPowerChange() {
  if (!shouldTryCalculatePower || !monoUtil) return;
  // Closes the gate until CalcPower has finished. Three changes during its delay thus lead to one
  // calculation, which runs after the delay and so works on the state after all three.
  shouldTryCalculatePower = false;
  monoUtil->StartRoutine(CalcPower());
}

engine::Routine UserManager::CalcPower() {
  std::weak_ptr<bool> weak = alive;
  co_await engine::WaitForSeconds{POWER_DELAY_SECONDS};
  if (weak.expired()) co_return;
  if (sharedScriptingManager) {
    // A failed script gives the power -1, stored like any other result.
    const std::optional<double> power = sharedScriptingManager->CalculatePlayerPower();
    if (!power) Debug::LogWarning(kFilter, "The power script failed; the power is -1.");
    // The fraction is cut off towards zero before the cast: 1234.9 is stored as 1234, and a failed
    // script as -1.
    sharedData->SetUserPower(library::SaturatingCast<int64_t>(std::trunc(power.value_or(-1.0))));
    if (sharedDataPowerContainer) sharedDataPowerContainer->NotifyChange();
  }
  // Opened last, so a power change raised during the notification above does not start another
  // run. It is outside the if, so the gate also opens again when there is no scripting manager.
  shouldTryCalculatePower = true;
}

// --- blocked players ----------------------------------------------------------------------------

bool UserManager::IsPlayerBlocked(int64_t pId) const {
  const auto& list = sharedData->BlockedPlayerIDs();
  return list && std::find(list->begin(), list->end(), pId) != list->end();
}

std::shared_ptr<library::ITask<std::vector<int64_t>>> UserManager::GetBlockedUserIDs() {
  const auto& list = sharedData->BlockedPlayerIDs();
  // The returned task can be null here, as EditBlockedList shows by testing it. With the list
  // loaded, the caller gets a finished task with its own copy, which later edits do not change.
  if (!list) return sharedData->FetchBlockedPlayerIDs();
  auto task = taskRunner->CreateDummyTask<std::vector<int64_t>>();
  task->Set(*list);
  return task;
}

namespace {
std::string ReasonOf(std::exception_ptr pError) {
  try {
    // Rethrowing a null exception_ptr is undefined, so null falls through to "unknown failure", as
    // does an exception not derived from std::exception.
    if (pError) std::rethrow_exception(pError);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
  }
  return "unknown failure";
}
}  // namespace

// Changes the list in memory, then saves it; a failed save is logged and the change in memory
// stays. A list not loaded yet is fetched first, so that the edit adds to the stored ids instead
// of replacing them.
void UserManager::EditBlockedList(int64_t pId, bool pAdd) {
  std::weak_ptr<bool> weak = alive;
  // A plain pointer can be captured by the callbacks below because string literals live as long as
  // the program.
  const char* what = pAdd ? "muted" : "unmuted";
  auto edit = [this, weak, pId, pAdd, what] {
    if (weak.expired()) return;
    auto& list = sharedData->BlockedPlayerIDs();
    if (!list) return;
    const auto it = std::find(list->begin(), list->end(), pId);
    // Keeps each id once. With 5 and 9 in the list, muting 9 leaves it as it is and unmuting 5
    // leaves 9. An edit that changes nothing is still saved.
    if (pAdd && it == list->end()) list->push_back(pId);
    if (!pAdd && it != list->end()) list->erase(it);
    std::shared_ptr<library::ITask<void>> saved;
    try {
      saved = sharedData->SaveBlockedPlayerIDsToBlob();
    } catch (...) {
      // The stored list cannot be read: it is not overwritten.
      Debug::LogError(kFilter, fmt::format("Player {} was {} for this session only: {}", pId, what,
                                           ReasonOf(std::current_exception())));
      return;
    }
    if (!saved) return;
    saved
        ->ThenRunInMainThread([this, weak] {
          // Readers are told only after the save has succeeded, whereas IsPlayerBlocked sees the
          // change at once.
          if (!weak.expired() && sharedDataContainer) sharedDataContainer->NotifyChange();
        })
        ->RecoverInMainThreadWith([pId, what](std::exception_ptr pError) {
          Debug::LogError(kFilter, fmt::format("Player {} was {} for this session only: {}", pId, what, ReasonOf(pError)));
        });
  };
  if (sharedData->BlockedPlayerIDs()) {
    edit();
    return;
  }
  // Without a blob store there is no list to edit.
  if (const auto fetched = sharedData->FetchBlockedPlayerIDs()) {
    // The fetched ids are not used directly: edit reads the list in sharedData, which the fetch
    // must have filled, and returns if there is still none.
    fetched->ThenRunInMainThread([edit](const std::vector<int64_t>&) { edit(); })
        ->RecoverInMainThreadWith([pId, what](std::exception_ptr pError) {
          Debug::LogError(kFilter, fmt::format("Player {} was not {}: the blocked list could not be read: {}", pId, what,
                                               ReasonOf(pError)));
        });
  }
}

void UserManager::MutePlayer(int64_t pId) { EditBlockedList(pId, true); }
void UserManager::UnmutePlayer(int64_t pId) { EditBlockedList(pId, false); }

}  // namespace vyk::quillon
