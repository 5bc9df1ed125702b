// The game flow selector and the default flow on a hand-stepped engine with the real start-up
// manager, job graph and context stack: the order of the kickoff, the closing job across runs, a
// restart in the middle of the kickoff, the end of the intro battle, and a kickoff that cannot
// make the player base.

#include <gtest/gtest.h>

#include "app/flow/UnusedAssetSweep.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/DefaultGameFlow.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/GameFlowManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/services/LightmapDecoding.h"
#include "app/flow/BasicContext.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/flow/TransitionNotifications.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/TolvTypes.h"
#include "tests/app/StartupFakes.h"

namespace vyk::sdk {
VYK_TYPE_NAME(TolvLoginData, "TOLV.ITolvLoginData")
// The bus mirrors a notification's value, which needs equality.
inline bool operator==(const TolvLoginData& pA, const TolvLoginData& pB) {
  // The operator stands in the type's own namespace, so argument-dependent lookup finds it when a
  // template elsewhere compares two values.
  return pA.VykId == pB.VykId && pA.AccessKey == pB.AccessKey && pA.DeviceId == pB.DeviceId &&
         pA.LoginType == pB.LoginType && pA.Email == pB.Email;
}
}  // namespace vyk::sdk

namespace vyk::quillon {

// A job owner: one blocking job of a few frames and one ordinary job that runs longer.
class FlowJobs final : public IDeclaresStartupMethods {
 public:
  // One table serves all instances: it holds member pointers, and GetStartupDeclarations joins
  // them to a particular object. The tags matter to the tests, as the closing job is expected to
  // depend on BLOCKING_READY and not on SLOW_READY.
  static const std::vector<MethodDeclaration<FlowJobs>>& StartupMethods() {
    static const std::vector<MethodDeclaration<FlowJobs>> table = {
        {"Blocking", &FlowJobs::Blocking,
         InitializingMethodAttribute("BLOCKING_READY", InitializingFlag::BlockLoadingScreen, 0, {}), std::nullopt},
        {"Slow", &FlowJobs::Slow, InitializingMethodAttribute("SLOW_READY", 0, {}), std::nullopt},
    };
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine Blocking() {
    // The count is read while the job runs, so a test can change it after the job has been
    // registered. The default of 2 gives two waits, and zero would end the job without waiting.
    for (int i = 0; i < blockingFrames; ++i) co_await engine::WaitForNextFrame{};
  }
  engine::Routine Slow() {
    for (int i = 0; i < slowFrames; ++i) co_await engine::WaitForNextFrame{};
    // Counts completed runs, so zero means that the job is still waiting or has not begun.
    ++slowDone;
  }
  int blockingFrames = 2;
  // Chosen against the frame counts in the tests: 40 waits outlast the first 15 frames of the
  // kickoff test and are over within its 65.
  int slowFrames = 40;
  int slowDone = 0;
};
VYK_TYPE_NAME(FlowJobs, "VYK.Quillon.FlowJobs")

namespace {

using testing::FakeController;

// Points to the log of the running fixture, for stubs that have no link to it. SetUp sets it and
// TearDown clears it; the scripting, condition and window stubs use it unchecked, so they may be
// called only in between.
std::vector<std::string>* flowLog = nullptr;

// The player base: its start can be held to keep the kickoff waiting.
class BaseContext final : public library::BasicContext {
 public:
  BaseContext() : BasicContext("MainBaseContext") {}
  // Completes a start that `hold` kept open. Without it a held base stays in its start and does
  // not become current.
  void Release() { OnStartDone(); }
  bool hold = false;

 protected:
  void OnStart() override {
    if (flowLog) flowLog->push_back("base started");
    if (!hold) OnStartDone();
  }
};

// Overrides no step and relies on BasicContext for all of them. It serves as a current context
// that is not the player base.
class BattleContext final : public library::BasicContext {
 public:
  BattleContext() : BasicContext("BattleContext") {}
};

class Contexts final : public IGameContextFactory {
 public:
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override {
    auto context = std::make_shared<BaseContext>();
    // The hold is used up by one creation. A base made later, for instance after a restart, starts
    // without help, so a test can block the first kickoff and let the second through.
    context->hold = holdNext;
    holdNext = false;
    made.push_back(context);
    return context;
  }
  // Holds each base made, whether or not it was pushed. That lets a test release a held one and
  // count the creations.
  std::vector<std::shared_ptr<BaseContext>> made;
  bool holdNext = false;
};

class Scripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) override {
    EXPECT_TRUE(pArguments.empty());
    flowLog->push_back("script " + pEventName);
    // Stores engine time beside the log entry, so a test can measure how long after a call the
    // event came. Needs a living engine.
    times.push_back(engine::Engine::Require().time().time());
  }
  std::vector<float> times;
};

class Conditions final : public IConditionSceneObjectController {
 public:
  void EnableController(bool pEnable) override { flowLog->push_back(pEnable ? "conditions on" : "conditions off"); }
};

class Windows final : public IWindowUIManager {
 public:
  void Reset() override { flowLog->push_back("windows reset"); }
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  void CloseTopOfAllBattleStacks() override { flowLog->push_back("battle tops closed"); }
  void ViewBase() override { flowLog->push_back("base view"); }
};

using Versioning = ::vyk::quillon::testing::FakeAssetVersioning;

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stubs, listeners and the loading controller all write to this one log, which is what lets a
    // test compare the order of events across them.
    flowLog = &log;
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Comes before the managers are built; the pointer refers to the fixture's own container, so
    // TearDown has to take it back.
    library::GameContainer::SetDiContainer(&container);
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<IGameContextFactory>(factory);
    container.BindInstance<IScriptingManager>(scripts);
    container.BindInstance<IConditionSceneObjectController>(conditions);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IAssetVersioningStatus>(std::make_shared<Versioning>());
    flows = container.BindSingleNonLazy<IGameFlowManager, GameFlowManager>();
    flows->InitializeManager();
    manager = std::make_shared<InitializationManager>();
    container.BindInstance<IInitializationManager>(manager);
    manager->Inject(container);
    // Both arguments are ignored, and the fake writes to the fixture's log.
    manager->SetLoadingControllerFactory(
        [this](const std::string&, std::shared_ptr<ILoadingProcessDataProvider<std::string>>) {
          return std::make_shared<FakeController>(&log);
        });
    manager->RegisterInitializingMethods(jobs);
    bus->AddListener(LoadingNotifications::STARTUP_RESUMED, library::NotifyDelegate<>([this] {
                       log.push_back("resumed");
                       // Samples the stack at the moment of the notice. Checking after the frames
                       // have run could not tell an announcement that came too early from one that
                       // came on time.
                       baseCurrentWhenResumed.push_back(contexts->IsCurrentContextOfType<BaseContext>());
                     }));
    bus->AddListener(TransitionNotifications::TRANSITION_TO_BASE,
                     library::NotifyDelegate<>([this] { log.push_back("to base"); }));
    bus->AddListener(LoadingNotifications::STARTUP_HALTED, library::NotifyDelegate<int32_t>([this](int32_t pReason) {
                       log.push_back("halted " + std::to_string(pReason));
                     }));
  }
  void TearDown() override {
    // The start-up manager goes first, while the stack, bus and main loop it works with are still
    // up. The global container pointer is cleared before the fixture's container is destroyed, and
    // the log pointer goes last so that stubs called during disposal can still write.
    manager->Dispose();
    contexts->Dispose();
    bus->Dispose();
    mainLoop->Dispose();
    container.Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    flowLog = nullptr;
  }
  void Frames(int pCount, float pDelta = 1.0f / 30) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }
  int Count(const std::string& pEntry) const { return static_cast<int>(std::count(log.begin(), log.end(), pEntry)); }
  // Keeps the order and the repeats of the log, not those of the argument. Comparing Only(KICKOFF)
  // with KICKOFF therefore proves three things at once: each entry came, none came twice, and they
  // came in that order.
  std::vector<std::string> Only(const std::vector<std::string>& pEntries) const {
    std::vector<std::string> kept;
    for (const auto& entry : log) {
      if (std::find(pEntries.begin(), pEntries.end(), entry) != pEntries.end()) kept.push_back(entry);
    }
    return kept;
  }
  IDependencyLoader& Loader() { return manager->InitializationLoader(); }
  void RestartInTheMiddleOfTheKickoff(bool pHoldFirstBase, int pSlowFrames);

  // Declared first, so it exists before the other members and is destroyed after them. SetUp needs
  // it for creating the heartbeat's game object.
  engine::Engine engine;
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<Contexts> factory = std::make_shared<Contexts>();
  std::shared_ptr<Scripts> scripts = std::make_shared<Scripts>();
  std::shared_ptr<Conditions> conditions = std::make_shared<Conditions>();
  std::shared_ptr<Windows> windows = std::make_shared<Windows>();
  std::shared_ptr<IGameFlowManager> flows;
  std::shared_ptr<InitializationManager> manager;
  FlowJobs jobs;
  std::vector<std::string> log;
  std::vector<bool> baseCurrentWhenResumed;
};

// The push is made before the loading screen closes; the stack starts the base in the late
// updates that follow, and only then come the announcements.
const std::vector<std::string> KICKOFF = {"screen closed", "conditions on", "base started", "resumed",
                                          "script bootloading_complete", "to base"};

TEST_F(GameFlowTest, TheKickoffStartsOnceTheBlockingJobsAreDoneAndAnnouncesOnlyWithThePlayerBaseCurrent) {
  manager->StartGameLoading();
  const std::string closing(IDependencyLoader::ALL_LOADING_LEVELS_COMPLETE);
  // The closing job is there as soon as StartGameLoading returns, before a single frame has run.
  ASSERT_NE(Loader().GetJobData(closing), nullptr);
  EXPECT_EQ(Loader().GetJobData(closing)->LoadingLevel(), 5);
  EXPECT_EQ(Loader().GetJobData(closing)->Dependencies(), (std::vector<std::string>{"BLOCKING_READY"}));
  // Enough for the two blocking waits and the three late updates of the push, and far short of the
  // 40 waits of the slow job.
  Frames(15);
  // The slow ordinary job still runs: the game was entered as soon as the closing job ran.
  EXPECT_EQ(jobs.slowDone, 0);
  EXPECT_EQ(Only(KICKOFF), KICKOFF);
  EXPECT_EQ(baseCurrentWhenResumed, std::vector<bool>{true});
  EXPECT_EQ(contexts->ContextCount(), 1);
  EXPECT_EQ(factory->made.size(), 1u);
  Frames(50);
  EXPECT_EQ(jobs.slowDone, 1);
  EXPECT_EQ(Only(KICKOFF), KICKOFF);  // nothing more once every job is done
}

TEST_F(GameFlowTest, TheKickoffSetsTheLightmapDecodingRightBeforeThePlayerBaseIsPushed) {
  std::vector<int> stackSizes;
  // The hook replaces the real setting and notes the stack size when it is called. A zero shows
  // that the player base was not on the stack yet.
  LightmapDecoding::Install([&] {
    log.push_back("lightmap decoding");
    stackSizes.push_back(contexts->ContextCount());
  });
  manager->StartGameLoading();
  Frames(15);
  // The hook captures locals of this test by reference, so it must be removed before they go out
  // of scope.
  LightmapDecoding::Install(nullptr);
  EXPECT_EQ(Count("lightmap decoding"), 1);
  EXPECT_EQ(stackSizes, std::vector<int>{0}) << "before the push";
  EXPECT_EQ(Only({"lightmap decoding", "screen closed"}), (std::vector<std::string>{"lightmap decoding", "screen closed"}));
  EXPECT_EQ(contexts->ContextCount(), 1);
}

TEST_F(GameFlowTest, TheKickoffSweepsTheUnusedAssetsOnceThePlayerBaseIsCurrentBeforeItAnnouncesIt) {
  // The entry depends on whether the base is current at that moment. Both spellings are in the
  // filter below, so a sweep that came too early or a second time would add an entry and fail the
  // comparison.
  UnusedAssetSweep::Install([&] { log.push_back(contexts->IsCurrentContextOfType<BaseContext>() ? "sweep (base)" : "sweep"); });
  manager->StartGameLoading();
  Frames(15);
  UnusedAssetSweep::Install(nullptr);
  EXPECT_EQ(Only({"base started", "sweep (base)", "sweep", "resumed"}),
            (std::vector<std::string>{"base started", "sweep (base)", "resumed"}));
  // Without an installed sweep the engine's own runs.
  const int32_t before = engine::Resources::UnusedAssetSweeps();
  // Counted against the earlier value because the counter is not reset per test.
  UnusedAssetSweep::Force();
  EXPECT_EQ(engine::Resources::UnusedAssetSweeps(), before + 1);
}

// The start-up loads in the background at high priority; once the game is announced, and again
// when the intro battle ends, loading gives way to the frame rate.
TEST_F(GameFlowTest, BackgroundLoadingIsHighDuringTheStartupAndLowFromTheAnnouncementOn) {
  using engine::ThreadPriority;
  // Starts from a value that is neither High nor Low, so the High seen right after
  // StartGameLoading must come from that call.
  engine::Application::SetBackgroundLoadingPriority(ThreadPriority::Normal);
  std::vector<ThreadPriority> atResume;
  bus->AddListener(LoadingNotifications::STARTUP_RESUMED,
                   library::NotifyDelegate<>([&atResume] { atResume.push_back(engine::Application::backgroundLoadingPriority()); }));
  manager->StartGameLoading();
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), ThreadPriority::High);
  Frames(20);
  EXPECT_EQ(atResume, std::vector<ThreadPriority>{ThreadPriority::Low});
  // Raised again by hand; otherwise the Low left by the announcement would let the last check pass
  // even if the end of the battle changed nothing.
  engine::Application::SetBackgroundLoadingPriority(ThreadPriority::High);
  flows->InvokeFunction("IntroBattleComplete");
  Frames(20, 0.05f);
  ASSERT_EQ(Count("script first_time_flow_complete"), 1);
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), ThreadPriority::Low);
  // The priority is static state that neither SetUp nor TearDown touches, so the test has to leave
  // a value behind itself.
  engine::Application::SetBackgroundLoadingPriority(ThreadPriority::BelowNormal);
}

TEST_F(GameFlowTest, TheAnnouncementsWaitForThePlayerBaseToBecomeCurrent) {
  // Must be set before loading starts, since the factory reads it when the kickoff asks for the
  // base.
  factory->holdNext = true;
  manager->StartGameLoading();
  Frames(30);
  // Pushed and the loading screen closed, but the base has not finished starting.
  EXPECT_EQ(Only(KICKOFF), (std::vector<std::string>{"screen closed", "conditions on", "base started"}));
  factory->made.at(0)->Release();
  // A few frames let the stack commit the released base and the waiting kickoff notice it.
  Frames(3);
  EXPECT_EQ(Only(KICKOFF), KICKOFF);
  EXPECT_EQ(baseCurrentWhenResumed, std::vector<bool>{true});
}

TEST_F(GameFlowTest, ARestartRegistersNoSecondClosingJobAndAnnouncesOncePerKickoff) {
  manager->StartGameLoading();
  // Runs past the 40 waits of the slow job, so this restart meets a finished graph and a completed
  // kickoff.
  Frames(70);
  const int32_t jobCount = Loader().JobCount();
  ASSERT_EQ(Count("resumed"), 1);
  manager->RestartGame();
  Frames(120);
  // An equal count shows that the second run reused the closing job. Two bases were made, one per
  // kickoff, yet one context remains, so the first base has left the stack.
  EXPECT_EQ(Loader().JobCount(), jobCount);
  EXPECT_EQ(Count("resumed"), 2);
  EXPECT_EQ(Count("script bootloading_complete"), 2);
  EXPECT_EQ(Count("to base"), 2);
  EXPECT_EQ(factory->made.size(), 2u);
  EXPECT_EQ(contexts->ContextCount(), 1);
  EXPECT_EQ(baseCurrentWhenResumed, (std::vector<bool>{true, true}));
}

// A restart asked for while the kickoff waits: the interrupted kickoff announces nothing, the next
// one announces once.
void GameFlowTest::RestartInTheMiddleOfTheKickoff(bool pHoldFirstBase, int pSlowFrames) {
  // Both settings have to be in place before loading starts, because the first run reads them.
  jobs.slowFrames = pSlowFrames;
  factory->holdNext = pHoldFirstBase;
  manager->StartGameLoading();
  // Steps one frame at a time and stops in the first frame in which the base has started. That
  // puts the restart between the start of the base and its announcement, which the two assertions
  // confirm; 60 frames is just a limit against an endless loop.
  for (int i = 0; i < 60 && Count("base started") == 0; ++i) Frames(1);
  ASSERT_EQ(Count("base started"), 1);
  ASSERT_EQ(Count("resumed"), 0);
  manager->RestartGame();
  // Long enough for the interrupted run to wind down and the next to finish. An announcement left
  // over from the first kickoff would raise one of the counts to 2.
  Frames(150);
  EXPECT_EQ(Count("resumed"), 1);
  EXPECT_EQ(Count("script bootloading_complete"), 1);
  EXPECT_EQ(Count("to base"), 1);
  EXPECT_EQ(factory->made.size(), 2u);
  EXPECT_EQ(contexts->ContextCount(), 1);
  EXPECT_EQ(baseCurrentWhenResumed, std::vector<bool>{true});
}

TEST_F(GameFlowTest, ARestartWhileTheKickoffWaitsForTheBaseOfAFinishedGraphAnnouncesOnce) {
  // With a single wait the slow job is over by the time the base starts, so nothing but the held
  // base keeps the kickoff open. That base is never released; the second one starts by itself
  // because the hold has been used up.
  RestartInTheMiddleOfTheKickoff(true, 1);
}

TEST_F(GameFlowTest, ARestartWhileTheKickoffWaitsForTheBaseOfARunningGraphAnnouncesOnce) {
  // Same hold, but the 40 waits of the slow job are still running when the restart comes, so the
  // graph has to be stopped too.
  RestartInTheMiddleOfTheKickoff(true, 40);
}

TEST_F(GameFlowTest, ABaseBecomingCurrentWhileTheRestartPausesTheGraphIsNotAnnounced) {
  // The ordinary job keeps the restart pausing for frames in which the first base starts.
  RestartInTheMiddleOfTheKickoff(false, 25);
}

TEST_F(GameFlowTest, IntroBattleCompleteOnThePlayerBaseKeepsTheContextAndEndsAfterTwoSteps) {
  manager->StartGameLoading();
  Frames(20);
  ASSERT_EQ(Count("resumed"), 1);
  const auto base = factory->made.at(0);
  // Drops the start-up entries, so the whole log can be compared afterwards: an unexpected second
  // base start or announcement would show as an extra line.
  log.clear();
  const float calledAt = engine.time().time();
  flows->InvokeFunction("IntroBattleComplete");
  Frames(20, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"battle tops closed", "base view", "script first_time_flow_complete"}));
  // The first time belongs to bootloading_complete and the last to first_time_flow_complete. At
  // 0.05 seconds a frame the required 0.2 seconds take at least four frames; the small tolerance
  // absorbs float rounding in the summed time.
  ASSERT_EQ(scripts->times.size(), 2u);
  EXPECT_GE(scripts->times.back() - calledAt, 0.2f - 1e-4f);
  EXPECT_EQ(contexts->ContextCount(), 1);
  EXPECT_TRUE(contexts->IsCurrentContextOfType<BaseContext>());
  EXPECT_EQ(factory->made.size(), 2u);  // made, but not pushed
}

TEST_F(GameFlowTest, IntroBattleCompleteOnTheBattleReplacesItWithThePlayerBase) {
  // Pushed without running the start-up, so the script event at the end is the only one and the
  // base can come only from the end of the battle.
  contexts->PushContext(std::make_shared<BattleContext>());
  Frames(5);
  ASSERT_TRUE(contexts->IsCurrentContextOfType<BattleContext>());
  const float calledAt = engine.time().time();
  flows->CurrentFlow()->IntroBattleComplete();
  // Three frames of 0.05 seconds make 0.15, still under the 0.2 second delay, so the event must
  // not have been sent yet. The next ten frames take the time well past it.
  Frames(3, 0.05f);
  EXPECT_EQ(Count("script first_time_flow_complete"), 0);
  Frames(10, 0.05f);
  EXPECT_EQ(Count("script first_time_flow_complete"), 1);
  ASSERT_EQ(scripts->times.size(), 1u);
  EXPECT_GE(scripts->times.back() - calledAt, 0.2f - 1e-4f);
  // The count stays at 1 because the base takes the battle's place instead of going on top of it.
  EXPECT_EQ(contexts->ContextCount(), 1);
  EXPECT_TRUE(contexts->IsCurrentContextOfType<BaseContext>());
}

TEST_F(GameFlowTest, WithoutAContextFactoryTheGameStaysOnTheLoadingScreen) {
  // Rebuilds the container in the same storage, which drops all earlier bindings, the context
  // factory among them. The address stays the same, so the member's own destructor and TearDown
  // work on the new object. The services survive because the fixture holds shared pointers to
  // them.
  container.~Container();
  new (&container) di::Container();
  library::GameContainer::SetDiContainer(&container);
  container.BindInstance<library::IMainLoopUtility>(mainLoop);
  container.BindInstance<library::INotificationCenter>(bus);
  container.BindInstance<library::IGameContextManager>(contexts);
  container.BindInstance<IGameFlowManager>(flows);
  container.BindInstance<IInitializationManager>(manager);
  container.BindInstance<IAssetVersioningStatus>(std::make_shared<Versioning>());
  manager->StartGameLoading();
  // More frames than the 40 waits of the slow job, so the screen is still up even though the
  // ordinary work has had time to end.
  Frames(70);
  EXPECT_EQ(Count("screen up"), 1);
  EXPECT_EQ(Count("screen closed"), 0);
  EXPECT_EQ(Count("resumed"), 0);
  EXPECT_EQ(contexts->ContextCount(), 0);
}

TEST(GameFlowManagerTest, AccountChangesChangeFlowsAndFunctionsAreFoundByName) {
  engine::Engine engine;
  auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
  auto bus = std::make_shared<library::NotificationCenter>(heartbeat);
  const library::NotificationKey<std::shared_ptr<sdk::TolvLoginData>> accountChanged("TOLV.VYKID_Changed");
  {
    auto flows = std::make_shared<GameFlowManager>(bus);
    // A flow exists only after InitializeManager; until then a call by name throws instead of
    // being ignored.
    EXPECT_EQ(flows->CurrentFlow(), nullptr);
    EXPECT_THROW(flows->InvokeFunction("IntroBattleComplete"), GameFlowFunctionException);
    flows->InitializeManager();
    const auto first = flows->CurrentFlow();
    ASSERT_NE(std::dynamic_pointer_cast<DefaultGameFlow>(first), nullptr);
    EXPECT_EQ(first->FlowName(), "DefaultGameFlow");

    // The account notice puts a new object in place of the flow, although its type is the same as
    // before.
    bus->Notify(accountChanged, std::make_shared<sdk::TolvLoginData>());
    const auto second = flows->CurrentFlow();
    EXPECT_NE(second, first);
    EXPECT_NE(std::dynamic_pointer_cast<DefaultGameFlow>(second), nullptr);

    // A null flow is refused before anything changes, so the current one stays in use.
    EXPECT_THROW(flows->ChangeFlow(nullptr), std::invalid_argument);
    EXPECT_EQ(flows->CurrentFlow(), second);
    // Names must match exactly, including case: "introBattleComplete" differs from the accepted
    // name in its first letter alone. Being a method elsewhere, like Dispose, does not make a name
    // callable here, and a failed call leaves the flow as it was.
    for (const char* name : {"", "introBattleComplete", "StartGameLoading", "Dispose"}) {
      SCOPED_TRACE(name);
      EXPECT_THROW(flows->InvokeFunction(name), GameFlowFunctionException);
      EXPECT_EQ(flows->CurrentFlow(), second);
    }

    flows->Dispose();
    bus->Notify(accountChanged, std::make_shared<sdk::TolvLoginData>());
    // Dispose ends the listening but keeps the last flow, so the notice changes nothing.
    EXPECT_EQ(flows->CurrentFlow(), second);
  }
  {
    // A selector destroyed without Dispose is never called again.
    auto flows = std::make_shared<GameFlowManager>(bus);
    flows->InitializeManager();
  }
  // There is no value to check: a subscription that had outlived its selector would be called here
  // on a destroyed object.
  bus->Notify(accountChanged, std::make_shared<sdk::TolvLoginData>());
  bus->Dispose();
}

TEST(GameFlowManagerTest, ASelectorAndItsInjectedFlowDoNotKeepEachOtherAlive) {
  engine::Engine engine;
  // Weak pointers declared outside the block watch both objects without keeping them alive, and
  // can still be asked once the container is gone.
  std::weak_ptr<IGameFlowManager> selector;
  std::weak_ptr<IGameFlow> flow;
  {
    di::Container container;
    library::GameContainer::SetDiContainer(&container);
    auto flows = container.BindSingleNonLazy<IGameFlowManager, GameFlowManager>();
    flows->InitializeManager();
    // Ending the intro battle injects the flow (the selector among its services); without a main
    // loop it goes no further.
    flows->CurrentFlow()->IntroBattleComplete();
    selector = flows;
    flow = flows->CurrentFlow();
    // Cleared before the block ends, because the container it points to is destroyed there. The
    // local pointer goes first, then the container with its binding.
    library::GameContainer::SetDiContainer(nullptr);
  }
  // If selector and flow held each other by shared pointers, both would still be alive at this
  // point.
  EXPECT_TRUE(selector.expired());
  EXPECT_TRUE(flow.expired());
}

}  // namespace
}  // namespace vyk::quillon
