/*
 * Takes errors from the server connection and from local callers through one funnel, OnError,
 * which publishes them on the notification bus and then either queues or routes them. The flag
 * _isGameDataLoaded picks the branch: ProcessQueuedErrors sets it and drains the queue,
 * ResetManager clears it. Route looks up the reaction for the error code, runs it and then invokes
 * the registered callbacks. Listener registration is tracked by a second flag, so initialising,
 * resetting, disposing and destroying can follow one another without registering or unregistering
 * twice.
 */
#include "app/startup/ErrorResponseManager.h"

#include <utility>

namespace vyk::quillon {

ErrorResponseManager::ErrorResponseManager(std::shared_ptr<IErrorResponseConnection> pServerConnection,
                                           std::shared_ptr<IErrorDisplayPackages> pGameData,
                                           std::shared_ptr<library::INotificationCenter> pNotificationCenter)
    : serverConnection(std::move(pServerConnection)),
      gameData(std::move(pGameData)),
      notificationCenter(std::move(pNotificationCenter)) {}

// The registered delegates are bound to this object, so they must be gone before it is destroyed.
// After a reset or Dispose this does nothing.
ErrorResponseManager::~ErrorResponseManager() { UnregisterServerListeners(); }

const std::vector<MethodDeclaration<ErrorResponseManager>>& ErrorResponseManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ErrorResponseManager>> table = {
      {"InitializeManager", &ErrorResponseManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::Nothing, 0, {"UI_SYSTEM", "ASHVELD_ASSET_MANAGER"}), std::nullopt},
      {"ProcessQueuedErrors", &ErrorResponseManager::ProcessQueuedErrors,
       InitializingMethodAttribute(PROCESS_QUEUED_ERRORS_JOB, InitializingFlag::RegularManager, 5,
                                   {"PLAYER_BASE_BUILDINGS", "GAME_HUDS", "PRELOAD_UI", "UI_PLAYER_BASE_WORLD_UI",
                                    "BLOB_MANAGER_READY"}),
       std::nullopt},
      {"ResetManager", &ErrorResponseManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void ErrorResponseManager::Inject(di::Container& pContainer) {
  // Kept because the function map is resolved only later, in InitializeManager.
  container = &pContainer;
  BaseGameManager::Inject(pContainer);
}

void ErrorResponseManager::SetServices(std::shared_ptr<IErrorMessageFunctionMap> pFunctionMap,
                                       std::shared_ptr<IInitializationManager> pInitManager) {
  givenFunctionMap = std::move(pFunctionMap);
  // Copied rather than moved, since the next line still needs the pointer; the member holds it
  // weakly and does not keep the manager alive.
  givenInitManager = pInitManager;
  OnInjectionFinished(pInitManager);
}

void ErrorResponseManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  errorMessageFunctionMap = givenFunctionMap;
  // A map given through SetServices wins over the container's. If neither supplies one, Route
  // skips the reactions but still invokes the callbacks.
  if (!errorMessageFunctionMap && container != nullptr) {
    errorMessageFunctionMap = container->TryResolve<IErrorMessageFunctionMap>();
  }
  RegisterServerListeners();
  FinishInitialization();
}

void ErrorResponseManager::RegisterServerListeners() {
  // Without a connection the flag stays false, so the unregistering counterpart also does nothing.
  if (listenersRegistered || !serverConnection) return;
  serverConnection->SubscribeMessageTimeoutOccured(
      IErrorResponseConnection::TimeoutDelegate::From(this, &ErrorResponseManager::RequestMessageTimeoutHandler));
  serverConnection->RegisterErrorListener(
      IErrorResponseConnection::ErrorDelegate::From(this, &ErrorResponseManager::OnError));
  serverConnection->RegisterGameDataUpdateListener(
      IErrorResponseConnection::PushDelegate::From(this, &ErrorResponseManager::OnGameDataUpdateNetPush));
  listenersRegistered = true;
}

void ErrorResponseManager::UnregisterServerListeners() {
  if (!listenersRegistered || !serverConnection) return;
  serverConnection->UnsubscribeMessageTimeoutOccured(
      IErrorResponseConnection::TimeoutDelegate::From(this, &ErrorResponseManager::RequestMessageTimeoutHandler));
  serverConnection->UnregisterErrorListener(
      IErrorResponseConnection::ErrorDelegate::From(this, &ErrorResponseManager::OnError));
  serverConnection->UnregisterGameDataUpdateListener(
      IErrorResponseConnection::PushDelegate::From(this, &ErrorResponseManager::OnGameDataUpdateNetPush));
  listenersRegistered = false;
}

void ErrorResponseManager::OnError(const ErrorResponse& pError) {
  // Published before the branch, so bus subscribers hear of an error even while it is only queued.
  if (notificationCenter) notificationCenter->Notify(ErrorNotifications::ERROR, pError);
  if (!_isGameDataLoaded) {
    queuedErrorMessages.push_back(pError);
    return;
  }
  Route(pError);
}

void ErrorResponseManager::Route(const ErrorResponse& pError) {
  if (gameData) {
    if (const auto package = gameData->GetFromErrorCode(pError.ErrorCode)) {
      const auto function = package->find(FUNCTION_ENTRY);
      if (function != package->end() && !function->second.empty() && errorMessageFunctionMap) {
        errorMessageFunctionMap->Call(function->second, pError, *package);
      }
    }
  }
  OnErrorReceived.Invoke(pError);
}

void ErrorResponseManager::ProcessQueuedErrors() {
  // Set before draining, so an error raised by a reaction is routed at once instead of queued.
  // With A and B queued, if A's reaction throws C, C is routed before B.
  _isGameDataLoaded = true;
  // Each was published when it arrived: route only.
  while (!queuedErrorMessages.empty()) {
    // Taken out of the queue before routing, so a reaction that changes the queue, for instance
    // through a reset, cannot invalidate the error in use.
    const ErrorResponse error = std::move(queuedErrorMessages.front());
    queuedErrorMessages.pop_front();
    Route(error);
  }
}

// Gives the record {-10000, "", "Local Error"}, which then goes the same way as a server error.
void ErrorResponseManager::RequestMessageTimeoutHandler() { Throw(REQUEST_TIMEOUT_ERROR, ""); }

void ErrorResponseManager::Throw(int32_t pErrorCode, const std::string& pErrorMessage) {
  OnError(ErrorResponse{pErrorCode, pErrorMessage, ErrorResponse::LOCAL_ERROR_CLASS});
}

void ErrorResponseManager::OnGameDataUpdateNetPush() {
  std::shared_ptr<IInitializationManager> initManager = givenInitManager.lock();
  // Falls back to the base class's manager when none was given or the given one has expired. The
  // local error is raised even if both are null.
  if (!initManager) initManager = InitializationManager();
  if (initManager) initManager->HandleServerDisconnection(GAME_DATA_UPDATE_ERROR);
  Throw(GAME_DATA_UPDATE_ERROR, "");
}

void ErrorResponseManager::ResetManager() {
  queuedErrorMessages.clear();
  // Errors arriving from here on are queued again until the next ProcessQueuedErrors.
  _isGameDataLoaded = false;
  for (const auto& callback : OnErrorReceived.GetAsMulticastDelegate()) OnErrorReceived.Remove(callback);
  UnregisterServerListeners();
  ResetInitialization();
}

// Unlike ResetManager, leaves the queue, the loaded flag and the initialisation state as they are.
void ErrorResponseManager::Dispose() {
  for (const auto& callback : OnErrorReceived.GetAsMulticastDelegate()) OnErrorReceived.Remove(callback);
  UnregisterServerListeners();
}

}  // namespace vyk::quillon
