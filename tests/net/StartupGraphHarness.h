#pragma once
// The session start-up as the client runs it: the start-up manager's job graph on a
// hand-stepped engine, the six session services made by the service container in the
// installer's order (login, version check, connect sequence, login step, server clock, live
// update), a real server connection, and stand-ins for the jobs of subsystems this test does
// not build (the account platform SDK, the asset bundles, the game data), each one frame.
//
// Every frame is 0.1 s of engine time and of the connection's clock; between frames the
// socket and HTTP threads get a slice of real time (a yield loop, never a sleep), so a loaded
// machine cannot let the client-clock time-outs run ahead of real replies. The pass conditions
// are states of the graph and the services, never elapsed wall time.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "app/runtime/Time.h"
#include "core/NotificationCenter.h"
#include "net/MessageTypeRegistry.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/AppUpdateManager.h"
#include "net/startup/LiveUpdateManager.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "net/startup/ServerTimeManager.h"
#include "net/startup/SessionStartupSettings.h"
#include "net/startup/StartupMessages.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/FakeTolvManager.h"
#include "tests/app/StartupFakes.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/LoopbackTraffic.h"

namespace vyk::quillon::nettest {

// The jobs of the neighbouring subsystems the session steps wait for, one frame each.
class NeighbourJobs final : public IDeclaresStartupMethods {
 public:
  static const std::vector<MethodDeclaration<NeighbourJobs>>& StartupMethods() {
    static const std::vector<MethodDeclaration<NeighbourJobs>> table = {
        {"InitializeData", &NeighbourJobs::Plain,
         InitializingMethodAttribute("VYK_SDK_INITIALIZED", InitializingFlag::ForceIgnoreLiveUpdate, 0, {}), std::nullopt},
        {"InitializeBundles", &NeighbourJobs::OneFrame,
         InitializingMethodAttribute("ASHVELD_ASSET_MANAGER", InitializingFlag::ForceIgnoreLiveUpdate, 0, {}),
         std::nullopt},
        {"Load", &NeighbourJobs::OneFrame,
         InitializingMethodAttribute("GAME_DATA_LOADED", InitializingFlag::Nothing, 0, {"ASHVELD_ASSET_MANAGER"}),
         std::nullopt},
    };
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void Plain() {}
  engine::Routine OneFrame() { co_await engine::WaitForNextFrame{}; }
};
VYK_TYPE_NAME(NeighbourJobs, "VYK.Quillon.Tests.NeighbourJobs")

// The start-up control the session services halt and restart through: it counts the requests
// and hands them to the start-up manager (a restart whose steps all end at once completes
// inside the request, so the requests are what a test can count).
class RecordingStartupControl final : public IStartupControl {
 public:
  void HaltGameStartupForGameUpdate(HaltTaskSource pOnStartupHalted) override {
    ++halts;
    if (target) target->HaltGameStartupForGameUpdate(std::move(pOnStartupHalted));
  }
  void HandleServerDisconnection(int32_t pErrorId) override {
    ++restarts;
    reasons.push_back(pErrorId);
    if (target) target->HandleServerDisconnection(pErrorId);
  }
  void RestartGame() override {
    ++restarts;
    if (target) target->RestartGame();
  }
  std::shared_ptr<IInitializationManager> target;
  int halts = 0;
  int restarts = 0;
  std::vector<int32_t> reasons;
};

struct StartupGraphOptions {
  std::string configUrl;
  std::string ipEchoUrl;
  std::vector<ServerEndpoint> endpoints;
  int32_t buildNumber = 120;
  float loginErrorWait = 2.0f;
  bool shouldIgnoreTolv = true;
  // Binds what a test adds (texts, windows, ...) before the session services are made.
  std::function<void(di::Container&)> beforeServices;
};

class StartupGraphHarness {
 public:
  using Procedure = InitializationManager::Procedure;

  StartupGraphHarness(const std::filesystem::path& pDataDir, const StartupGraphOptions& pOptions) {
    network::servermessages::RegisterStartupMessages(network::MessageTypeRegistry::Default());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Application::SetPersistentDataPath(pDataDir.string());
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    tolv->SetTaskRunner(taskRunner);
    container.SetCircularDependencyCheck(false);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<library::ITaskRunner>(taskRunner);
    flow->self = flow;
    container.BindInstance<IGameFlowManager>(flow);

    settings = std::make_shared<SessionStartupSettings>();
    settings->gameAppConfigUrl = pOptions.configUrl;
    settings->ipEchoUrl = pOptions.ipEchoUrl;
    settings->deviceId = "headless-device";
    settings->buildNumber = pOptions.buildNumber;
    settings->credentialFolder = pDataDir.string();
    settings->http.connectTimeout = std::chrono::milliseconds(2000);
    settings->http.totalTimeout = std::chrono::milliseconds(5000);
    container.BindInstance<SessionStartupSettings>(settings);

    connectionSettings =
        std::make_shared<ServerConnectionSettings>(false, ConnectionTimeoutSettings{3.0f, 5.0f, 10.0f}, ConnectionType::Tcp);
    connectionSettings->SetEndpoints(pOptions.endpoints);
    connectionSettings->loginErrorWaitInSecs = pOptions.loginErrorWait;
    connectionSettings->shouldIgnoreTolv = pOptions.shouldIgnoreTolv;
    // The connection reads the engine's clock, like the services.
    std::shared_ptr<library::ITime> engineTime(&library::Time::Default(), [](library::ITime*) {});
    connection = std::make_shared<network::QuillonServerConnection>(mainLoop, connectionSettings, engineTime, clock);
    container.BindInstance<network::IQuillonServerConnection>(connection);
    container.BindInstance<ITolvManager>(tolv);

    initManager = std::static_pointer_cast<InitializationManager>(
        container.BindSingleNonLazy<IInitializationManager, InitializationManager>());
    initManager->SetLoadingControllerFactory(
        [this](const std::string&, std::shared_ptr<ILoadingProcessDataProvider<std::string>>) {
          return std::make_shared<testing::FakeController>(&screenLog);
        });
    flow->loader = &initManager->InitializationLoader();
    control->target = initManager;
    container.BindInstance<IStartupControl>(control);
    initManager->RegisterInitializingMethods(neighbours);
    bus->AddListener(LoadingNotifications::STARTUP_HALTED,
                     library::NotifyDelegate<int32_t>([this](int32_t pReason) { haltReasons.push_back(pReason); }));
    Loader().SubscribeJobStarted(IDependencyLoader::JobEventDelegate(
        [this](const std::string& pName, IDependencyLoader&) { started.push_back(pName); }));

    if (pOptions.beforeServices) pOptions.beforeServices(container);
    // The installer's order of the session services.
    login = std::static_pointer_cast<login::LoginManager>(
        container.BindSingleNonLazy<login::ILoginManager, login::LoginManager>());
    appUpdate = std::static_pointer_cast<AppUpdateManager>(container.BindSingleNonLazy<IAppUpdateManager, AppUpdateManager>());
    connectionStartup = std::static_pointer_cast<initialization::ServerConnectionStartupManager>(
        container.BindSingleNonLazy<IServerConnectionStartupManager, initialization::ServerConnectionStartupManager>());
    loginStep = std::static_pointer_cast<initialization::ServerLoginStartupManager>(
        container.BindSingleNonLazy<initialization::IServerLoginStartupManager, initialization::ServerLoginStartupManager>());
    serverTime = std::static_pointer_cast<servertime::ServerTimeManager>(
        container.BindSingleNonLazy<servertime::IServerTimeManager, servertime::ServerTimeManager>());
    liveUpdate = std::static_pointer_cast<live::LiveUpdateManager>(
        container.BindSingleNonLazy<ILiveUpdateManager, live::LiveUpdateManager>());
  }

  ~StartupGraphHarness() {
    initManager->Dispose();
    appUpdate->Dispose();
    serverTime->Dispose();
    loginStep->Dispose();
    login->Dispose();
    connectionStartup->Dispose();
    connection->Dispose();
    contexts->Dispose();
    bus->Dispose();
    mainLoop->Dispose();
  }

  void Start() { initManager->StartGameLoading(); }

  IDependencyLoader& Loader() { return initManager->InitializationLoader(); }

  // Makes every frame wait first for the traffic in flight to the given server (opt-in: a test
  // whose server parses or writes slowly, e.g. very deep frames, on a loaded machine).
  void WatchTraffic(const localserver::GameProtocol& pProtocol) {
    traffic = std::make_unique<testsupport::LoopbackTraffic>(pProtocol, *connection);
  }

  void Frame() {
    if (traffic) traffic->Settle();
    tolv->Pump();
    clock->AdvanceSeconds(0.1);
    engine.Step(0.1f);
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < pMaxFrames && std::chrono::steady_clock::now() < failsafe; ++i) {
      Frame();
      if (pDone()) return true;
      const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
      while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
    }
    return pDone();
  }

  // The session start-up of this pass is through: the whole graph finished, nothing running.
  bool Ready() {
    return Loader().State() == DependencyLoaderState::Finished &&
           Loader().IsJobFinished("APP_AND_MAINTENANCE_UP_TO_DATE") && !initManager->RunningProcedure();
  }
  bool Halted() { return initManager->RunningProcedure() == Procedure::Halt; }
  bool EverStarted(const std::string& pJob) const {
    return std::find(started.begin(), started.end(), pJob) != started.end();
  }
  float Now() const { return library::Time::Default().RealTime(); }

  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<testing::FakeFlow> flow = std::make_shared<testing::FakeFlow>();
  std::shared_ptr<::vyk::nettest::ManualClock> clock = std::make_shared<::vyk::nettest::ManualClock>();
  std::shared_ptr<quillon::testing::FakeTolvManager> tolv = std::make_shared<quillon::testing::FakeTolvManager>();
  std::shared_ptr<SessionStartupSettings> settings;
  std::shared_ptr<ServerConnectionSettings> connectionSettings;
  std::shared_ptr<network::QuillonServerConnection> connection;
  std::unique_ptr<testsupport::LoopbackTraffic> traffic;
  di::Container container;
  NeighbourJobs neighbours;
  std::shared_ptr<InitializationManager> initManager;
  std::shared_ptr<login::LoginManager> login;
  std::shared_ptr<AppUpdateManager> appUpdate;
  std::shared_ptr<initialization::ServerConnectionStartupManager> connectionStartup;
  std::shared_ptr<initialization::ServerLoginStartupManager> loginStep;
  std::shared_ptr<servertime::ServerTimeManager> serverTime;
  std::shared_ptr<live::LiveUpdateManager> liveUpdate;
  std::vector<std::string> screenLog;
  std::vector<std::string> started;
  // The reasons the loading screen came back with (LoadingNotifications::STARTUP_HALTED).
  std::vector<int32_t> haltReasons;
  std::shared_ptr<RecordingStartupControl> control = std::make_shared<RecordingStartupControl>();
  // What the session services asked of the start-up manager.
  const int& halts = control->halts;
  const int& restarts = control->restarts;
  const std::vector<int32_t>& restartReasons = control->reasons;
};

}  // namespace vyk::quillon::nettest
