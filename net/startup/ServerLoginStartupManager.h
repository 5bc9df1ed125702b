#pragma once
// ServerLoginStartupManager: the start-up step LOGIN_DONE. It looks up the device's public
// address, logs in to the account platform unless the settings or the developer start-up
// say otherwise, sends the game server login and keeps its reply for the version and
// maintenance check.
//
// Guarantees:
//   - PerformLogin always ends. A login succeeded only when the login task completed with an
//     authentication reply and the login status is then LoggedIn or MaintenanceMode; then the
//     ping watchdog starts and LoginResponse() holds the reply.
//   - Any failure (platform login, error reply, unexpected reply, failed task) keeps no reply:
//     after LoginErrorWait seconds of real time the connection is disconnected, which makes
//     the connection step restart the start-up; the step never reports success for it.
//   - The public address lookup that fails leaves the address empty; the login goes on.
//   - Time and base pushes that arrive during the login are captured (server clock, map).
//   - A malformed frame disconnects once per login step (the restart follows).
//   - The platform's failure message is raised as "VYK.Quillon.LoadingNotifications.TOLV_ERROR"
//     on the notification centre, when one is given.
//   - Before the account platform's login the localised texts are loaded (when a text service
//     is bound and they are not loaded yet).
//   - When the platform account changes (TolvNotifications::VYKID_Changed) a prompt opens:
//     title "ACCOUNT_BINDING_PROMPT_TITLE", body "ACCOUNT_BINDING_LOGIN_SUCCESS", one positive
//     button "QUIT_GAME_TEXT" (all looked up in the texts); closing it quits the application.
//
// As a service: the container makes it with the default constructor and fills it in Inject,
// which registers the job and the reset callback with the start-up manager:
//   LOGIN_DONE    routine, ForceIgnoreLiveUpdate, level 0, after CONNECTION_ESTABLISHED,
//                 ASHVELD_ASSET_MANAGER and VYK_SDK_INITIALIZED
//   ResetManager  every reset, priority 0
//
// Main thread only; MalformedMessageOccured comes from the socket thread and is queued.

#include <memory>
#include <optional>
#include <string>

#include "app/startup/BaseGameManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IWindowUIManager.h"
#include "app/runtime/ITime.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/NotificationKey.h"
#include "core/Point2D.h"
#include "net/IQuillonServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/startup/HttpRequest.h"
#include "net/startup/ILocalizedTexts.h"
#include "net/startup/IServerLoginStartupManager.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "net/startup/StartupPrompt.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "net/startup/ITolvManager.h"

namespace vyk::quillon::initialization {

class ServerLoginStartupManager final : public BaseGameManager,
                                        public IServerLoginStartupManager,
                                        public di::IDisposable {
 public:
  struct Options {
    // The public IP echo service (answers the caller's address as plain text); empty: none.
    std::string ipEchoUrl;
    // The device's unique identifier.
    std::string deviceId;
    library::HttpRequest::Options http{};
  };

  static const library::NotificationKey<std::string>& STARTUP_TOLV_ERROR();
  static constexpr const char* ACCOUNT_BINDING_PROMPT_TITLE = "ACCOUNT_BINDING_PROMPT_TITLE";
  static constexpr const char* ACCOUNT_BINDING_LOGIN_SUCCESS = "ACCOUNT_BINDING_LOGIN_SUCCESS";
  static constexpr const char* QUIT_GAME_TEXT = "QUIT_GAME_TEXT";

  // For the service container: everything comes in Inject.
  ServerLoginStartupManager();
  ServerLoginStartupManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                            std::shared_ptr<ServerConnectionStartupManager> pConnectionStartup,
                            std::shared_ptr<ITolvManager> pTolvManager,
                            std::shared_ptr<login::ILoginManager> pLoginManager,
                            std::shared_ptr<IServerConnectionSettings> pConnectionSettings, library::ITime& pTime,
                            std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                            std::shared_ptr<library::ITaskRunner> pTaskRunner,
                            std::shared_ptr<library::INotificationCenter> pNotificationCenter, Options pOptions);
  ~ServerLoginStartupManager() override;
  ServerLoginStartupManager(const ServerLoginStartupManager&) = delete;
  ServerLoginStartupManager& operator=(const ServerLoginStartupManager&) = delete;

  static const std::vector<MethodDeclaration<ServerLoginStartupManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void Inject(di::Container& pContainer);

  // The developer start-up's choices, for a manager made by hand; otherwise (developer builds
  // only) the IDebugStartup the container holds when the login or logout runs.
  void SetDebugStartup(std::shared_ptr<debug::IDebugStartup> pDebugStartup) { debugStartup = std::move(pDebugStartup); }
  std::shared_ptr<debug::IDebugStartup> DebugStartupChoices() const;
  // For a manager made by hand: the texts, the window manager and the account-change listener.
  void SetTexts(std::shared_ptr<ILocalizedTexts> pTexts) { texts = std::move(pTexts); }
  void SetWindowManager(std::shared_ptr<IWindowUIManager> pWindows) { windowManager = std::move(pWindows); }

  engine::Routine PerformLogin();
  // The authentication reply of the last login step (AuthNetResponse or
  // MaintenanceNetResponse), or null.
  const std::shared_ptr<network::servermessages::BaseResponseMessage>& LoginResponse() const override {
    return cachedLoginResponse;
  }
  void LogoutUser() override;
  void ResetManager();
  void Dispose() override;

  // The platform account changed: opens the account-change prompt.
  void OnVykIdChanged(std::shared_ptr<sdk::TolvLoginData> pLogin);
  // The last account-change prompt opened, or null.
  const std::shared_ptr<StartupPrompt>& AccountChangePrompt() const { return accountChangePrompt; }

  // The public address found by the last login step.
  const std::string& LastIp() const { return lastIp; }

  bool gotLastReceivedEpochTime = false;
  int64_t lastReceivedEpochTime = 0;
  float lastReceivedTimeTimestamp = 0;
  bool gotBaseLocation = false;
  library::Point2D BaseLocation{};

 private:
  void OnServerTime(const std::shared_ptr<network::servermessages::GetServerTimeNetResponse>& pMessage);
  void OnMapBase(const std::shared_ptr<network::servermessages::MapBaseForUserNetResponse>& pMessage);
  void OnMalformedMessage();
  void StopPushListeners();
  std::string Text(std::string_view pId) const;
  void ListenToAccountChanges();
  void LookUpLateServices();
  engine::Routine FailedLogin(std::exception_ptr pError);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<ServerConnectionStartupManager> connectionStartup;
  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<login::ILoginManager> loginManager;
  std::shared_ptr<IServerConnectionSettings> connectionSettings;
  library::ITime* timeController;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  Options options;
  std::shared_ptr<ILocalizedTexts> texts;
  std::shared_ptr<IGameText> gameText;
  di::Container* container = nullptr;
  std::shared_ptr<IWindowUIManager> windowManager;
  std::shared_ptr<StartupPrompt> accountChangePrompt;
  bool listeningToAccountChanges = false;
  bool listeningToMalformed = false;
  std::shared_ptr<debug::IDebugStartup> debugStartup;
  std::shared_ptr<network::servermessages::BaseResponseMessage> cachedLoginResponse;
  bool handlingMalformedMessage = false;
  bool listeningToPushes = false;
  std::string lastIp;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetServerTimeNetResponse> timeListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::MapBaseForUserNetResponse> baseListener;
  network::IQuillonServerConnection::EventDelegate malformedDelegate;
  bool disposed = false;
};
VYK_TYPE_NAME(ServerLoginStartupManager, "VYK.Quillon.Initialization.ServerLoginStartupManager")

}  // namespace vyk::quillon::initialization
