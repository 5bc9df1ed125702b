/*
 * Builds the start-up services once, each from those made before it, and drives them as one
 * coroutine that the main loop steps. Sequence() awaits the steps in order, while halt and restart
 * requests only leave a mark in pendingHalt or pendingRestart. Update() reads those marks before
 * it steps, and replaces the current routine with a new one. The services survive this;
 * ResetSession() puts them back through their own ResetManager() before the sequence runs again.
 */
#include "net/startup/SessionStartup.h"

#include <fmt/format.h>

#include "diag/Debug.h"
#include "net/MessageTypeRegistry.h"
#include "net/startup/StartupMessages.h"

namespace vyk::quillon {

SessionStartup::SessionStartup(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                               std::shared_ptr<library::ITime> pTime,
                               std::shared_ptr<sdk::ScriptedTolvManager> pTolvManager,
                               std::shared_ptr<library::INotificationCenter> pNotificationCenter, Options pOptions,
                               std::shared_ptr<network::IMonotonicClock> pClock)
    : mainLoopUtility(std::move(pMainLoopUtility)),
      time(std::move(pTime)),
      tolvManager(std::move(pTolvManager)),
      options(std::move(pOptions)),
      updateDelegate(library::IHeartbeat::UpdateDelegate::From(this, &SessionStartup::Update)) {
  // Registration goes to the shared default registry and comes before the connection exists, so
  // the types are known before any traffic.
  network::servermessages::RegisterStartupMessages(network::MessageTypeRegistry::Default());
  taskRunner = std::make_shared<library::TaskRunner>(mainLoopUtility);
  settings = std::make_shared<ServerConnectionSettings>(false, options.timeouts, ConnectionType::Tcp);
  settings->SetEndpoints(options.endpoints);
  settings->loginErrorWaitInSecs = options.loginErrorWait;
  settings->shouldIgnoreTolv = options.shouldIgnoreTolv;
  connection = std::make_shared<network::QuillonServerConnection>(mainLoopUtility, settings, time, std::move(pClock));
  credentials = std::make_shared<ProtectedCredentialStorage>(options.persistentDataPath);

  initialization::ServerConnectionStartupManager::Options connectOptions;
  connectOptions.GAME_APP_CONFIG_URL = options.configUrl;
  connectOptions.reconnectionRetry = options.reconnectionRetry;
  connectOptions.http = options.http;
  // The number is captured by value, so the callback does not depend on this object's lifetime.
  connectOptions.buildNumber = [build = options.buildNumber] { return build; };
  connectionStartup = std::make_shared<initialization::ServerConnectionStartupManager>(
      connection, mainLoopUtility, settings, tolvManager, taskRunner, *time, connectOptions);
  connectionStartup->SetStartupControl(this);

  loginManager = std::make_shared<login::LoginManager>(connection, credentials);
  loginManager->SetClientBuild(options.buildNumber);

  initialization::ServerLoginStartupManager::Options loginOptions;
  loginOptions.ipEchoUrl = options.ipEchoUrl;
  loginOptions.deviceId = options.deviceId;
  loginOptions.http = options.http;
  loginStep = std::make_shared<initialization::ServerLoginStartupManager>(
      connection, connectionStartup, tolvManager, loginManager, settings, *time, mainLoopUtility, taskRunner,
      pNotificationCenter, loginOptions);

  // The clock keeps a plain pointer to the time source, and below one to the login step. Both
  // members are declared before serverTime, so they are destroyed after it.
  serverTime = std::make_shared<servertime::ServerTimeManager>(connection, *time);
  serverTime->SetLoginStep(loginStep.get());

  AppUpdateManager::Options updateOptions;
  updateOptions.buildNumber = [build = options.buildNumber] { return build; };
  appUpdate = std::make_shared<AppUpdateManager>(this, pNotificationCenter, taskRunner, connection, mainLoopUtility,
                                                 *time, updateOptions);
  // Subscribed last, so no frame can reach Update() while a service is still null.
  mainLoopUtility->SubscribeOnUpdate(updateDelegate);
}

// Unsubscribing comes first so that no frame steps a dying session. The routine is dropped next,
// because its suspended frames refer to the services. These are then disposed in reverse order of
// their making, with the connection they share last.
SessionStartup::~SessionStartup() {
  mainLoopUtility->UnsubscribeOnUpdate(updateDelegate);
  current = engine::Routine();
  appUpdate->Dispose();
  serverTime->Dispose();
  loginStep->Dispose();
  loginManager->Dispose();
  connectionStartup->Dispose();
  connection->Dispose();
}

const char* SessionStartup::PhaseName(Phase pPhase) {
  switch (pPhase) {
    case Phase::Idle: return "idle";
    case Phase::FetchingConfiguration: return "fetching configuration";
    case Phase::Connecting: return "connecting";
    case Phase::LoggingIn: return "logging in";
    case Phase::WaitingForRestart: return "login failed, waiting for restart";
    case Phase::Clock: return "server clock";
    case Phase::Checking: return "version and maintenance check";
    case Phase::Halted: return "halted";
    case Phase::Ready: return "ready";
  }
  // Reached only by a value outside the enumeration. With no default label, compilers can warn
  // when a new phase has no name.
  return "?";
}

// The field is set before the event, so a listener that reads CurrentPhase() sees the new phase.
// Setting the same phase again is silent: a restart during FetchingConfiguration raises no second
// event for it.
void SessionStartup::SetPhase(Phase pPhase) {
  if (phase == pPhase) return;
  phase = pPhase;
  phaseChanged.Invoke(pPhase);
}

// Replaces the current routine without resetting the steps or counting a restart.
void SessionStartup::Start() {
  current = Sequence();
}

// Only stores the request, because the caller may be running inside the current routine, as the
// version check does; replacing it here would destroy a coroutine in mid-execution. A second halt
// before the next update overwrites the first.
void SessionStartup::HaltGameStartupForGameUpdate(HaltTaskSource pOnStartupHalted) {
  pendingHalt = std::move(pOnStartupHalted);
}

// Several requests before the next update collapse into one restart, since they share a flag. The
// error id is kept after the restart for LastErrorId().
void SessionStartup::HandleServerDisconnection(int32_t pErrorId) {
  lastErrorId = pErrorId;
  pendingRestart = true;
}

void SessionStartup::RestartGame() { pendingRestart = true; }

void SessionStartup::ResetSession() {
  loginStep->ResetManager();
  serverTime->ResetManager();
  connectionStartup->ResetManager();
  appUpdate->ResetManager();
}

engine::Routine SessionStartup::Sequence() {
  SetPhase(Phase::FetchingConfiguration);
  co_await connectionStartup->FetchAppConfigData();
  SetPhase(Phase::Connecting);
  co_await connectionStartup->ConnectToServer();
  SetPhase(Phase::LoggingIn);
  co_await loginStep->PerformLogin();
  // A missing response is how a failed login shows here. The endless yield keeps the routine alive
  // but idle until Update() replaces it.
  if (!loginStep->LoginResponse()) {
    // The login step has disconnected; the restart it causes ends this sequence.
    SetPhase(Phase::WaitingForRestart);
    while (true) co_yield nullptr;
  }
  SetPhase(Phase::Clock);
  serverTime->InitializeNow();
  SetPhase(Phase::Checking);
  co_await appUpdate->CheckAppVersionAndMaintenanceStatusFor(loginStep->LoginResponse());
  // A maintenance halt asked for by the check takes over in the next update.
  if (!pendingHalt && !pendingRestart) SetPhase(Phase::Ready);
}

// Runs as the current routine in place of the sequence. An empty source or a null task means no
// wait, and the sequence follows at once. The halt is counted on entry and the restart only after
// the wait: from 0 and 0, the counters read 1 halt and 0 restarts while waiting, then 1 and 1.
engine::Routine SessionStartup::WaitForHalt(HaltTaskSource pSource) {
  ++halts;
  SetPhase(Phase::Halted);
  ResetSession();
  std::shared_ptr<library::ITask<void>> task = pSource ? pSource() : nullptr;
  while (task && !task->IsFinished()) co_yield nullptr;
  ++restarts;
  co_await Sequence();
}

void SessionStartup::Update() {
  if (tolvManager) tolvManager->Pump();
  if (pendingHalt) {
    // Moving the value out leaves the optional engaged, so without the reset the same halt would
    // be taken again on the next frame.
    HaltTaskSource source = std::move(*pendingHalt);
    pendingHalt.reset();
    // A halt wins over a restart asked for in the same frame: WaitForHalt() already resets the
    // steps and reruns the sequence, so keeping the flag would cut the halt short.
    pendingRestart = false;
    current = WaitForHalt(std::move(source));
  } else if (pendingRestart) {
    // Cleared before the reset, so a request raised during ResetSession() stays set for the next
    // update.
    pendingRestart = false;
    ++restarts;
    Debug::LogWarning(DebugFilterConsts::NETWORK,
                      fmt::format("Session start-up restarts (error id {}).", lastErrorId.value_or(0)));
    ResetSession();
    current = Sequence();
  }
  // Once the sequence has finished, Update() still pumps the platform and answers requests, but
  // has nothing to step.
  if (current.IsDone()) return;
  // A standard exception from a step stops here instead of reaching the main loop. The phase stays
  // where the failing step left it.
  try {
    current.Step();
  } catch (const std::exception& e) {
    Debug::LogError(DebugFilterConsts::NETWORK, std::string("Session start-up step failed: ") + e.what());
  }
}

}  // namespace vyk::quillon
