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
//
// Main thread only; MalformedMessageOccured comes from the socket thread and is queued.

#include <memory>
#include <optional>
#include <string>

#include "app/ITaskRunner.h"
#include "app/ITime.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/NotificationKey.h"
#include "core/Point2D.h"
#include "net/IQuillonServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/startup/HttpRequest.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/ITolvManager.h"

namespace vyk::quillon::initialization {

class ServerLoginStartupManager {
 public:
  struct Options {
    // The public IP echo service (answers the caller's address as plain text); empty: none.
    std::string ipEchoUrl;
    // The device's unique identifier.
    std::string deviceId;
    library::HttpRequest::Options http{};
  };

  static const library::NotificationKey<std::string>& STARTUP_TOLV_ERROR();

  ServerLoginStartupManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                            std::shared_ptr<ServerConnectionStartupManager> pConnectionStartup,
                            std::shared_ptr<sdk::ITolvManager> pTolvManager,
                            std::shared_ptr<login::LoginManager> pLoginManager,
                            std::shared_ptr<IServerConnectionSettings> pConnectionSettings, library::ITime& pTime,
                            std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                            std::shared_ptr<library::ITaskRunner> pTaskRunner,
                            std::shared_ptr<library::INotificationCenter> pNotificationCenter, Options pOptions);
  ~ServerLoginStartupManager();
  ServerLoginStartupManager(const ServerLoginStartupManager&) = delete;
  ServerLoginStartupManager& operator=(const ServerLoginStartupManager&) = delete;

  void SetDebugStartup(std::optional<DebugStartup> pDebugStartup) { debugStartup = std::move(pDebugStartup); }

  engine::Routine PerformLogin();
  // The authentication reply of the last login step (AuthNetResponse or
  // MaintenanceNetResponse), or null.
  const std::shared_ptr<network::servermessages::BaseResponseMessage>& LoginResponse() const {
    return cachedLoginResponse;
  }
  void LogoutUser();
  void ResetManager();
  void Dispose();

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
  engine::Routine FailedLogin(std::exception_ptr pError);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<ServerConnectionStartupManager> connectionStartup;
  std::shared_ptr<sdk::ITolvManager> tolvManager;
  std::shared_ptr<login::LoginManager> loginManager;
  std::shared_ptr<IServerConnectionSettings> connectionSettings;
  library::ITime& timeController;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  Options options;
  std::optional<DebugStartup> debugStartup;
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

}  // namespace vyk::quillon::initialization
