#pragma once
// SessionStartup: runs the server part of the start-up in order, without the start-up job
// graph: remote configuration -> connect with ping proof -> login -> server clock ->
// application version and maintenance check; then the session is Ready and the connection
// keeps running. It is the start-up control the steps halt and restart through.
//
// Guarantees:
//   - Update() (subscribed to the main-loop utility's update list) steps the sequence once per
//     frame and answers the platform stand-in's requests first.
//   - A halt (update required, maintenance) ends the sequence at once, waits for the halt's
//     task and then runs the sequence again from the start; a restart (lost connection,
//     maintenance or online push) resets the steps and runs it again from the start. Neither
//     happens inside the call that asks for it.
//   - A failed login never reaches Ready: the sequence waits for the restart that the login
//     step's disconnection brings.
//   - PhaseChanged is raised on every phase change (for the run command's log).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ITime.h"
#include "app/TaskRunner.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/LightweightAction.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/AppUpdateManager.h"
#include "net/startup/IStartupControl.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "net/startup/ServerTimeManager.h"
#include "platform/sdk/ScriptedTolvManager.h"

namespace vyk::quillon {

class SessionStartup final : public IStartupControl {
 public:
  enum class Phase { Idle, FetchingConfiguration, Connecting, LoggingIn, WaitingForRestart, Clock, Checking, Halted, Ready };

  struct Options {
    std::string configUrl;
    std::vector<ServerEndpoint> endpoints;
    std::string ipEchoUrl;
    std::string deviceId = "headless-device";
    int32_t buildNumber = 0;
    float loginErrorWait = 5.0f;
    bool shouldIgnoreTolv = true;
    ConnectionTimeoutSettings timeouts{3.0f, 5.0f, 10.0f};
    library::RetryOperationInterval reconnectionRetry{30.0f, 1.0f, 1.0f, 0, 0, 0, 0};
    library::HttpRequest::Options http{};
    std::string persistentDataPath;
  };

  SessionStartup(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility, std::shared_ptr<library::ITime> pTime,
                 std::shared_ptr<sdk::ScriptedTolvManager> pTolvManager,
                 std::shared_ptr<library::INotificationCenter> pNotificationCenter, Options pOptions,
                 std::shared_ptr<network::IMonotonicClock> pClock = network::IMonotonicClock::Steady());
  ~SessionStartup() override;
  SessionStartup(const SessionStartup&) = delete;
  SessionStartup& operator=(const SessionStartup&) = delete;

  void Start();
  void Update();

  void HaltGameStartupForGameUpdate(HaltTaskSource pOnStartupHalted) override;
  void HandleServerDisconnection(int32_t pErrorId) override;
  void RestartGame() override;

  Phase CurrentPhase() const { return phase; }
  static const char* PhaseName(Phase pPhase);
  int32_t Restarts() const { return restarts; }
  int32_t Halts() const { return halts; }
  std::optional<int32_t> LastErrorId() const { return lastErrorId; }

  void SubscribePhaseChanged(const library::LightweightAction<Phase>::SimpleDelegate& d) { phaseChanged.Subscribe(d); }

  network::QuillonServerConnection& Connection() { return *connection; }
  initialization::ServerConnectionStartupManager& ConnectionStartup() { return *connectionStartup; }
  login::LoginManager& Login() { return *loginManager; }
  initialization::ServerLoginStartupManager& LoginStep() { return *loginStep; }
  servertime::ServerTimeManager& ServerTime() { return *serverTime; }
  AppUpdateManager& AppUpdate() { return *appUpdate; }
  ProtectedCredentialStorage& Credentials() { return *credentials; }

 private:
  engine::Routine Sequence();
  engine::Routine WaitForHalt(HaltTaskSource pSource);
  void SetPhase(Phase pPhase);
  void ResetSession();

  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::ITime> time;
  std::shared_ptr<sdk::ScriptedTolvManager> tolvManager;
  Options options;
  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<ServerConnectionSettings> settings;
  std::shared_ptr<network::QuillonServerConnection> connection;
  std::shared_ptr<ProtectedCredentialStorage> credentials;
  std::shared_ptr<initialization::ServerConnectionStartupManager> connectionStartup;
  std::shared_ptr<login::LoginManager> loginManager;
  std::shared_ptr<initialization::ServerLoginStartupManager> loginStep;
  std::shared_ptr<servertime::ServerTimeManager> serverTime;
  std::shared_ptr<AppUpdateManager> appUpdate;

  engine::Routine current;
  std::optional<HaltTaskSource> pendingHalt;
  bool pendingRestart = false;
  Phase phase = Phase::Idle;
  int32_t restarts = 0;
  int32_t halts = 0;
  std::optional<int32_t> lastErrorId;
  library::LightweightAction<Phase> phaseChanged;
  library::IHeartbeat::UpdateDelegate updateDelegate;
};

}  // namespace vyk::quillon
