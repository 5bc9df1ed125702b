#pragma once
// ErrorResponseManager: turns failure replies of the game server and errors raised locally
// into what the player sees.
//
// Per load it is, in turn:
//   - not initialised: nothing is listened to; Throw still publishes and queues;
//   - queuing (after its InitializeManager job): every error reply, request time-out (local
//     error -10000) and Throw is published on the bus as ErrorNotifications::ERROR at once and
//     queued;
//   - routing (after its job "ErrorResponseManager.ProcessQueuedErrors", once the base, the
//     HUDs, the preloaded windows and the world UI are ready): the queued errors are routed
//     in arrival order, without a second notification; later errors are published and routed
//     at once.
// Routing: the display package of the error's code names a reaction in its entry "Function";
// a non-empty name is run through the error-message function map. An error without a
// package, or whose "Function" is missing or empty, is only published.
//
// A pushed game-data update first asks the start-up manager to restart with -1000, then
// raises the local error -1000. A reset (session or game) drops the queue and the registered
// callbacks, unregisters the three listeners and returns to not initialised.
//
// Callbacks added with RegisterCallback are kept (and dropped at reset and disposal); they
// are called with every routed error, after its reaction.
//
// Main thread only: the connection delivers its replies and time-outs there.

#include <deque>
#include <memory>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/startup/IErrorResponseConnection.h"
#include "app/startup/IErrorResponseManager.h"
#include "core/ActionSet.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

class ErrorResponseManager final : public BaseGameManager, public IErrorResponseManager, public di::IDisposable {
 public:
  static constexpr int32_t REQUEST_TIMEOUT_ERROR = -10000;
  static constexpr int32_t GAME_DATA_UPDATE_ERROR = -1000;
  static constexpr const char* PROCESS_QUEUED_ERRORS_JOB = "ErrorResponseManager.ProcessQueuedErrors";
  static constexpr const char* FUNCTION_ENTRY = "Function";

  ErrorResponseManager(std::shared_ptr<IErrorResponseConnection> pServerConnection,
                       std::shared_ptr<IErrorDisplayPackages> pGameData,
                       std::shared_ptr<library::INotificationCenter> pNotificationCenter);
  ~ErrorResponseManager() override;

  static const std::vector<MethodDeclaration<ErrorResponseManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  // Keeps the container for the function map, then registers the declarations.
  void Inject(di::Container& pContainer);
  // For managers made by hand: the function map and the start-up manager given directly.
  void SetServices(std::shared_ptr<IErrorMessageFunctionMap> pFunctionMap,
                   std::shared_ptr<IInitializationManager> pInitManager);

  void Throw(int32_t pErrorCode, const std::string& pErrorMessage) override;
  void RegisterCallback(const IErrorResponseManager::Callback& pCallback) override { OnErrorReceived.Add(pCallback); }
  void UnregisterCallback(const IErrorResponseManager::Callback& pCallback) override { OnErrorReceived.Remove(pCallback); }

  // Start-up jobs and reset callback.
  void InitializeManager();
  void ProcessQueuedErrors();
  void ResetManager();
  void Dispose() override;

  size_t QueuedErrorCount() const { return queuedErrorMessages.size(); }

 private:
  void RegisterServerListeners();
  void UnregisterServerListeners();
  void OnError(const ErrorResponse& pError);
  void Route(const ErrorResponse& pError);
  void RequestMessageTimeoutHandler();
  void OnGameDataUpdateNetPush();

  std::shared_ptr<IErrorResponseConnection> serverConnection;
  std::shared_ptr<IErrorDisplayPackages> gameData;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  di::Container* container = nullptr;
  std::shared_ptr<IErrorMessageFunctionMap> givenFunctionMap;
  std::weak_ptr<IInitializationManager> givenInitManager;
  std::shared_ptr<IErrorMessageFunctionMap> errorMessageFunctionMap;
  library::ActionSet<const ErrorResponse&> OnErrorReceived;
  bool _isGameDataLoaded = false;
  bool listenersRegistered = false;
  std::deque<ErrorResponse> queuedErrorMessages;
};
VYK_TYPE_NAME(ErrorResponseManager, "VYK.Quillon.ErrorResponseManager")

}  // namespace vyk::quillon
