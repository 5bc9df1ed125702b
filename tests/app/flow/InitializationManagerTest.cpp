// The start-up manager on a hand-stepped engine: first load, restart after a disconnection,
// the network watch, the pause time-out, halt for a game update, shutdown, the guards between
// them, reset order and loading telemetry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/GameContextManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/flow/IGameFlowManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/runtime/MainLoopUtility.h"
#include "tests/app/StartupFakes.h"
#include "app/runtime/TaskRunner.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

// A manager with a job and reset callbacks in both lists.
class StepManager final : public IDeclaresStartupMethods {
 public:
  // Load is the initializing job: it is known to the graph as STEP_READY, blocks the loading
  // screen and has no dependencies. The resets are chosen by flag: a restart or shutdown runs
  // SessionReset and LastReset, a halt runs GameReset and LastReset. LastReset has order
  // 2147483647, the largest int32, so it must come after the resets of order 0.
  static const std::vector<MethodDeclaration<StepManager>>& StartupMethods() {
    static const std::vector<MethodDeclaration<StepManager>> table = {
        {"Load", &StepManager::Load, InitializingMethodAttribute("STEP_READY", InitializingFlag::BlockLoadingScreen, 0,
                                                                 {}),
         std::nullopt},
        {"SessionReset", &StepManager::SessionReset, std::nullopt,
         ResettingMethodAttribute(ResettingFlags::SessionReset, 0)},
        {"GameReset", &StepManager::GameReset, std::nullopt, ResettingMethodAttribute(ResettingFlags::GameReset, 0)},
        {"LastReset", &StepManager::LastReset, std::nullopt,
         ResettingMethodAttribute(ResettingFlags::AnyReset, 2147483647)},
    };
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine Load() {
    ++loads;
    // With frames at 2 the job waits two frames and ends. While hang is set the count no longer
    // matters and the job never ends by itself, which the pause time-out test relies on.
    for (int i = 0; i < frames || hang; ++i) co_await engine::WaitForNextFrame{};
  }
  void SessionReset() { log->push_back("session"); }
  void GameReset() { log->push_back("game"); }
  void LastReset() { log->push_back("last"); }

  // Points at the fixture's log, which the windows and the loading screen also write to, so one
  // list shows the order across them. It must be set before a reset runs, as the callbacks use it
  // unchecked.
  std::vector<std::string>* log = nullptr;
  int loads = 0;
  int frames = 2;
  bool hang = false;
};
VYK_TYPE_NAME(StepManager, "VYK.Quillon.StepManager")

namespace {

using testing::FakeController;
using testing::FakeFlow;

// Plays both window interfaces and returns itself as the world UI manager, so a reset must leave
// "windows" followed by "world ui" in the log.
class FakeWindows final : public IWindowUIManager, public IWorldUIManager {
 public:
  void Reset() override { log->push_back("windows"); }
  IWorldUIManager* WorldUIManager() override { return this; }
  void TearDown() override { log->push_back("world ui"); }
  std::vector<std::string>* log = nullptr;
};

class FakeTelemetry final : public ITelemetryManager {
 public:
  void SendData(const std::string&, const library::Value&) override {}
  void SendData(const std::string&, EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  // Checks the event name and the order of the three keys, then stores each event as one line such
  // as "0 Startup LIVE_UPDATE_ARTIFICIAL_DEPENDENCY": load number, reason, job.
  void PreLoginSendData(const std::string& pEventName, const EventData& pData) override {
    EXPECT_EQ(pEventName, "Loading");
    std::vector<std::string> keys;
    for (const auto& [key, value] : pData) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"LoadingId", "Reason", "Event"}));
    events.push_back(std::to_string(pData.find("LoadingId")->second.ToInt64()) + " " +
                     pData.find("Reason")->second.ToString() + " " + pData.find("Event")->second.ToString());
  }
  std::vector<std::string> events;
};

using Versioning = ::vyk::quillon::testing::FakeAssetVersioning;

class InitializationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<IGameFlowManager>(flow);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<ITelemetryManager>(telemetry);
    container.BindInstance<IAssetVersioningStatus>(versioning);
    flow->self = flow;
    windows->log = &log;
    steps.log = &log;
    manager = std::make_shared<InitializationManager>();
    // Comes after the bindings above, so the manager finds its services in the container. The
    // heartbeat is made before them because the main loop, the bus and the contexts are
    // constructed on it.
    manager->Inject(container);
    // Replaces the real loading screen with a fake that writes to the log, and counts how often
    // the manager asks for one. The tests tell a reused screen from a new one by that count.
    manager->SetLoadingControllerFactory(
        [this](const std::string& pScene, std::shared_ptr<ILoadingProcessDataProvider<std::string>> pSource) {
          EXPECT_EQ(pScene, "LoadingScreen");
          EXPECT_NE(pSource, nullptr);
          ++controllersMade;
          return std::make_shared<FakeController>(&log);
        });
    flow->loader = &manager->InitializationLoader();
    manager->RegisterInitializingMethods(steps);
    // Puts the halt notification into the same log as the screen and reset entries, so a test can
    // check that the screen was up before it was sent.
    bus->AddListener(LoadingNotifications::STARTUP_HALTED,
                     library::NotifyDelegate<int32_t>([this](int32_t pReason) {
                       log.push_back("halted " + std::to_string(pReason));
                     }));
  }
  void TearDown() override {
    // The teardown goes in reverse order of creation: the manager is disposed and released while
    // the bus, the contexts and the main loop still exist.
    manager->Dispose();
    manager.reset();
    contexts->Dispose();
    bus->Dispose();
    mainLoop->Dispose();
    // Reachability is static, so a test that cut the network would otherwise pass that on to the
    // next one.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  void Frames(int pCount, float pDelta = 1.0f / 30) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }
  IDependencyLoader& Loader() { return manager->InitializationLoader(); }
  // Brings the game to the state after a completed first load. Five frames cover the two that
  // STEP_READY waits; FinishLoading is a separate call and is made once the graph has finished. A
  // failed assertion leaves this helper, not the calling test.
  void LoadToTheEnd() {
    manager->StartGameLoading();
    Frames(5);
    ASSERT_EQ(Loader().State(), DependencyLoaderState::Finished);
    manager->FinishLoading();
  }
  void Network(bool pReachable) {
    engine::Application::SetInternetReachability(pReachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                             : engine::NetworkReachability::NotReachable);
  }
  int Count(const std::string& pEntry) const { return static_cast<int>(std::count(log.begin(), log.end(), pEntry)); }

  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<FakeFlow> flow = std::make_shared<FakeFlow>();
  std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
  std::shared_ptr<FakeTelemetry> telemetry = std::make_shared<FakeTelemetry>();
  std::shared_ptr<Versioning> versioning = std::make_shared<Versioning>();
  di::Container container;
  StepManager steps;
  std::shared_ptr<InitializationManager> manager;
  std::vector<std::string> log;
  int controllersMade = 0;
};

TEST_F(InitializationManagerTest, TheFirstLoadRunsTheGraphBehindTheLoadingScreen) {
  LoadToTheEnd();
  EXPECT_EQ(controllersMade, 1);
  EXPECT_EQ(flow->starts, 1);
  EXPECT_EQ(steps.loads, 1);
  EXPECT_EQ(manager->GetRegisteredBlockingJobNames(), (std::vector<std::string>{"STEP_READY"}));
  EXPECT_TRUE(manager->GetRegisteredBlockingJobNames(3).empty());
  EXPECT_EQ(Count("screen up"), 1);
  EXPECT_EQ(Count("screen closed"), 1);
  // Once the screen has closed the manager no longer holds its controller, so a later restart has
  // to make a new one.
  EXPECT_EQ(manager->GetLoadingController(), nullptr);
}

// The table amounts to: wait when there is no alternative and the game was either never updated or
// has a changed build. For example, a game never updated waits even with the same build, but with
// an alternative it does not wait, although both other conditions hold.
TEST_F(InitializationManagerTest, TheArtificialDependencyWaitsForTheLiveUpdateOnlyWhenNeeded) {
  struct Case {
    bool everUpdated, buildChanged, alternative, waits;
  };
  for (const Case& c : {Case{true, false, false, false}, Case{true, true, false, true}, Case{false, false, false, true},
                        Case{false, true, true, false}}) {
    versioning->everUpdated = c.everUpdated;
    versioning->buildChanged = c.buildChanged;
    versioning->alternative = c.alternative;
    // The cases share one manager. The third expects exactly one entry after the second had one,
    // and the last expects none after that, so the dependency must be neither doubled nor left
    // behind.
    manager->InitializeManager();
    manager->UpdateArtificialLiveUpdateDependency();
    const auto& deps = Loader().GetJobData("LIVE_UPDATE_ARTIFICIAL_DEPENDENCY")->Dependencies();
    EXPECT_EQ(std::count(deps.begin(), deps.end(), "LIVE_GAME_UP_TO_DATE"), c.waits ? 1 : 0);
  }
}

TEST_F(InitializationManagerTest, ADisconnectionInGameBringsTheScreenBackThenResetsAndReloads) {
  LoadToTheEnd();
  log.clear();
  manager->HandleServerDisconnection(10000);
  Frames(10);
  // Screen up before the notification; windows, session resets (scheduler-like last), reload.
  const std::vector<std::string> expected = {"screen loading", "screen up", "halted 10000", "windows",
                                             "world ui",       "session",   "last"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(flow->starts, 2);
  EXPECT_EQ(steps.loads, 2);
  // The reason is back to 0 after the restart, so it cannot be taken for the reason of a later
  // one.
  EXPECT_EQ(manager->DisconnectionErrorId(), 0);
  EXPECT_FALSE(manager->RunningProcedure().has_value());
}

TEST_F(InitializationManagerTest, ADisconnectionDuringStartUpMakesNoNewScreenAndNoNotification) {
  // Fifty frames keep the job running when the connection drops after three. The pause has to wait
  // about 47 more, so 60 frames are enough for the reset and the second start, though not for the
  // second load to end. At 1/30 s a frame that is 2 s, well short of the pause time-out.
  steps.frames = 50;
  manager->StartGameLoading();
  Frames(3);
  log.clear();
  manager->HandleServerDisconnection(10000);
  Frames(60);
  // The screen of the interrupted load is still up and serves the restart too, so the factory is
  // not called again.
  EXPECT_EQ(controllersMade, 1);
  EXPECT_EQ(Count("halted 10000"), 0);
  EXPECT_EQ(Count("session"), 1);
  EXPECT_EQ(flow->starts, 2);
}

TEST_F(InitializationManagerTest, ARestartWithoutReasonRaisesNothing) {
  LoadToTheEnd();
  log.clear();
  manager->RestartGame();
  Frames(10);
  EXPECT_EQ(controllersMade, 2);
  EXPECT_EQ(Count("screen up"), 1);
  // rfind with position 0 tests the prefix: it gives 0 for an entry starting with "halted" and
  // npos for others.
  for (const auto& entry : log) EXPECT_EQ(entry.rfind("halted", 0), std::string::npos);
}

TEST_F(InitializationManagerTest, LosingTheNetworkRestartsAndTheRestartWaitsForItsReturn) {
  LoadToTheEnd();
  log.clear();
  Network(false);
  Frames(20);
  // No disconnection is reported by the test here: the manager notices the lost network itself and
  // gives -10001 as the reason. The resets run while the network is down; the new start is what
  // waits.
  EXPECT_EQ(Count("halted -10001"), 1);
  EXPECT_EQ(Count("session"), 1);
  EXPECT_EQ(flow->starts, 1);  // waiting for the network
  Network(true);
  Frames(5);
  EXPECT_EQ(flow->starts, 2);
  EXPECT_EQ(Count("session"), 1);  // the return of the network triggers nothing by itself
  Frames(10);
  EXPECT_EQ(flow->starts, 2);
}

TEST_F(InitializationManagerTest, AJobThatNeverEndsIsCutShortTenSecondsIntoThePause) {
  steps.hang = true;
  manager->StartGameLoading();
  Frames(2);
  // The restart pauses the graph first and waits for the running job. The session reset must not
  // run until that pause is over, or it would reset a manager whose job is still at work.
  manager->HandleServerDisconnection(10000);
  Frames(9, 1.0f);  // 9 s: still pausing
  EXPECT_EQ(Count("session"), 0);
  EXPECT_EQ(Loader().State(), DependencyLoaderState::Pausing);
  // Three more seconds make 12, past the limit, so the restart goes on without the hanging job.
  Frames(3, 1.0f);
  EXPECT_EQ(Count("session"), 1);
  EXPECT_EQ(flow->starts, 2);
}

TEST_F(InitializationManagerTest, AHaltRunsTheGameResetsAndAwaitsTheCallersTask) {
  LoadToTheEnd();
  log.clear();
  library::TaskRunner runner(mainLoop);
  std::shared_ptr<library::IDummyTask<void>> update;
  // The callback is called after the resets, as "update asked" is the last entry, and the task it
  // returns holds back the next start until Done. It captures locals by reference, so the frames
  // that call it must be stepped within this test. No "halted" entry appears: a halt sends no such
  // notification.
  manager->HaltGameStartupForGameUpdate([&] {
    update = runner.CreateDummyTask();
    log.push_back("update asked");
    return update;
  });
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"windows", "world ui", "game", "last", "update asked"}));
  EXPECT_EQ(controllersMade, 1);  // no loading screen made by a halt
  EXPECT_EQ(flow->starts, 1);
  update->Done();
  Frames(3);
  EXPECT_EQ(flow->starts, 2);
  EXPECT_EQ(manager->LoadingTelemetryName(), "GameDataUpdate");
}

TEST_F(InitializationManagerTest, ShutdownResetsLikeARestartThenQuitsAndIgnoresLaterRequests) {
  LoadToTheEnd();
  log.clear();
  manager->ShutdownGame();
  // Refused because the shutdown is already under way: the log holds one set of resets, and no new
  // screen or start follows.
  manager->RestartGame();
  Frames(5);
  EXPECT_TRUE(engine::Engine::IsQuitRequested());
  EXPECT_EQ(log, (std::vector<std::string>{"windows", "world ui", "session", "last"}));
  manager->HandleServerDisconnection(10000);
  Frames(5);
  EXPECT_EQ(flow->starts, 1);
  EXPECT_EQ(controllersMade, 1);
}

TEST_F(InitializationManagerTest, ProceduresNeverRunTwoAtOnce) {
  LoadToTheEnd();
  log.clear();
  manager->HandleServerDisconnection(10000);
  // Merged into the running restart, which took its reason when it brought the screen back.
  manager->HandleServerDisconnection(-1000);
  manager->HaltGameStartupForGameUpdate(nullptr);  // queued behind the restart
  // The procedure is set within the call, before a frame has run. The pending count is 1 for the
  // halt alone, as the second disconnection was merged and not queued.
  EXPECT_EQ(manager->RunningProcedure(), InitializationManager::Procedure::Restart);
  EXPECT_EQ(manager->PendingProcedureCount(), 1u);
  Frames(30);
  EXPECT_EQ(Count("halted 10000"), 1);
  EXPECT_EQ(Count("halted -1000"), 0);
  EXPECT_EQ(Count("session"), 1);
  EXPECT_EQ(Count("game"), 1);
  // The halt ran after the restart had finished.
  const auto session = std::find(log.begin(), log.end(), "session");
  const auto game = std::find(log.begin(), log.end(), "game");
  // The counts above matter here: with "game" missing, find would return end() and this comparison
  // would still pass.
  EXPECT_LT(session, game);
  // The first load, the restart and the halt each start the flow once. The halt was given no
  // callback, so it has no task to wait for.
  EXPECT_EQ(flow->starts, 3);
  EXPECT_FALSE(manager->RunningProcedure().has_value());
}

TEST_F(InitializationManagerTest, EachLoadReportsItsJobsOnceWithItsReasonAndNumber) {
  LoadToTheEnd();
  ASSERT_FALSE(telemetry->events.empty());
  EXPECT_EQ(telemetry->events.front(), "0 Startup LIVE_UPDATE_ARTIFICIAL_DEPENDENCY");
  // The number goes up when a load is finished: the first reports 0 and the next 1.
  EXPECT_EQ(manager->LoadingID(), 1);
  telemetry->events.clear();
  // A restart without a reason is still reported as "Disconnect". Exactly two events must come,
  // one for each job of the graph.
  manager->RestartGame();
  Frames(10);
  EXPECT_EQ(telemetry->events,
            (std::vector<std::string>{"1 Disconnect LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "1 Disconnect STEP_READY"}));
}

}  // namespace
}  // namespace vyk::quillon
