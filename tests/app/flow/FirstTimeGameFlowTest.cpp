// The first-time game flow on a hand-stepped engine with the real start-up manager, job graph and
// context stack, an intro scene of panels and a scripted blob store: the replay path, the first
// start with its one-second levels, the two time limits, and the hand-over to the default flow.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/BasicContext.h"
#include "app/flow/DefaultGameFlow.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/FirstTimeGameFlow.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/GameFlowManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/services/LightmapDecoding.h"
#include "app/flow/InitializationManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "tests/app/StartupFakes.h"

namespace vyk::sdk {
// Runs the whole start-up by hand: the fixture puts real managers and small fakes into one
// container, StartGameLoading begins the run, and Frames moves the engine and the UTC clock
// together. The fakes, the loading controller and the context subscription write to one shared
// log, and the tests judge the order of events by positions in it. A test chooses its path before
// starting: setting the blob's save text leads to the replay path, while leaving it alone or
// making the store fail leads to the first start with the intro scene.
VYK_TYPE_NAME(TolvLoginData, "TOLV.ITolvLoginData")
// The bus mirrors a notification's value, which needs equality.
inline bool operator==(const TolvLoginData& pA, const TolvLoginData& pB) {
  return pA.VykId == pB.VykId && pA.AccessKey == pB.AccessKey && pA.DeviceId == pB.DeviceId &&
         pA.LoginType == pB.LoginType && pA.Email == pB.Email;
}
}  // namespace vyk::sdk

namespace vyk::quillon {

// Points at the running fixture's log, for fakes that hold no reference to the fixture. SetUp sets
// it and TearDown clears it; Record does not check it, so it may be called only between the two.
std::vector<std::string>* firstLog = nullptr;

void Record(const std::string& pWhat) {
  firstLog->push_back(pWhat);
}

// Jobs at levels 1 to 5; the level-5 one blocks the loading screen and may never end.
class LevelJobs final : public IDeclaresStartupMethods {
 public:
  // One static table serves all instances. It holds member pointers only, and
  // GetStartupDeclarations supplies the object they belong to.
  static const std::vector<MethodDeclaration<LevelJobs>>& StartupMethods() {
    static const std::vector<MethodDeclaration<LevelJobs>> table = {
        {"One", &LevelJobs::One, InitializingMethodAttribute("LEVEL_1", 1, {}), std::nullopt},
        {"Two", &LevelJobs::Two, InitializingMethodAttribute("LEVEL_2", 2, {}), std::nullopt},
        {"Three", &LevelJobs::Three, InitializingMethodAttribute("LEVEL_3", 3, {}), std::nullopt},
        {"Four", &LevelJobs::Four, InitializingMethodAttribute("LEVEL_4", 4, {}), std::nullopt},
        {"Five", &LevelJobs::Five, InitializingMethodAttribute("LEVEL_5", InitializingFlag::BlockLoadingScreen, 5, {}),
         std::nullopt},
    };
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void One() { Level(1); }
  void Two() { Level(2); }
  void Three() { Level(3); }
  void Four() { Level(4); }
  // The start is recorded before any waiting, so a hanging job still adds its entry. The flag is
  // read again each frame; when it is false from the outset, the routine ends without waiting.
  engine::Routine Five() {
    Level(5);
    while (hangFive) co_await engine::WaitForNextFrame{};
  }
  // Stores the level with the engine time at which it began, which is what the one-second test
  // subtracts.
  void Level(int pLevel) { starts.emplace_back(pLevel, engine::Engine::Require().time().time()); }
  std::vector<std::pair<int, float>> starts;
  bool hangFive = false;
};
VYK_TYPE_NAME(LevelJobs, "VYK.Quillon.LevelJobs")

namespace {

using testing::FakeController;

// A type of its own, so that a test can ask for exactly this context with IsCurrentContextOfType.
// Its name appears in the log as "started MainBaseContext".
class BaseContext final : public library::BasicContext {
 public:
  BaseContext() : BasicContext("MainBaseContext") {}
};
class BattleContext final : public library::BasicContext {
 public:
  BattleContext() : BasicContext("BattleContext") {}
};

class Contexts final : public IGameContextFactory {
 public:
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override { return std::make_shared<BaseContext>(); }
  // Battle contexts are described by type, not by name. The type_info has static lifetime, so
  // nobody owns or frees the pointer.
  const std::type_info* BattleContextType() const override { return &typeid(BattleContext); }
  void PreloadPlayerBaseUI(library::IGameContext&) override { Record("base windows preloaded"); }
};

class Scripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>&) override {
    Record("script " + pEventName);
  }
};

class Blobs final : public IBlobManager {
 public:
  explicit Blobs(std::shared_ptr<library::IMainLoopUtility> pMainLoop) : runner(std::move(pMainLoop)) {}
  // The returned task is already finished, with either the text or an error. A store failure
  // therefore travels inside the task and is not thrown at the caller.
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string& pKey) override {
    EXPECT_EQ(pKey, "tutorialSave");
    auto task = runner.CreateDummyTask<std::string>();
    if (fail) {
      task->SetException(std::make_exception_ptr(std::runtime_error("blob store offline")));
    } else {
      task->Set(save);
    }
    return task;
  }
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }
  library::TaskRunner runner;
  std::string save;
  bool fail = false;

 protected:
  library::ITaskRunner& BlobTaskRunner() override { return runner; }
  std::optional<std::string> GetCachedStringData(const std::string&) override { return save; }
  // Reports success at once: the storage is not touched and the function that would produce the
  // text is not called.
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage>, std::function<std::string()>) override {
    auto task = runner.CreateDummyTask();
    task->Done();
    return task;
  }
};

// The intro scene's panels: each plays for a few frames.
class Intro final : public IIntroSequence {
 public:
  // With no panels left it returns false and raises no event. Otherwise the count, the playing
  // state and the log are updated before the event, so listeners already see the new panel.
  bool ShowNext() override {
    if (remaining == 0) return false;
    --remaining;
    playingFrames = 3;
    Record("panel shown");
    onShowNext.Invoke();
    return true;
  }
  bool IsPlaying() const override { return playingFrames > 0; }
  int32_t RemainingPanels() const override { return remaining; }
  int32_t remaining = 8;

 protected:
  // Takes one off per update, so a panel set to 3 stops playing after three updates.
  void Update() override {
    if (playingFrames > 0) --playingFrames;
  }

 private:
  int playingFrames = 0;
};

class Replay final : public IBattleReplayController {
 public:
  void YieldCombatPlayExecutionStart() override { Record("combat held"); }
  // Combat counts as playing only from this request on, so holding it leaves IsCombatPlaying
  // false.
  void RequestCombatPlayExecutionStart() override {
    Record("combat requested");
    playing = true;
  }
  bool IsCombatPlaying() const override { return playing; }
  bool IsLoading() const override { return false; }
  bool playing = false;
};

using Versioning = ::vyk::quillon::testing::FakeAssetVersioning;

class FirstTimeGameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    firstLog = &log;
    folder = std::filesystem::path(::testing::TempDir()) / "first_time_flow_prefs";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    // Preferences live in a folder shared by these tests, so a flag written by an earlier one
    // would carry over. The path has to be set first, or the wipe would not apply to this folder.
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    library::GameContainer::SetDiContainer(&container);
    // The engine owns the heartbeat. The main loop, the bus and the context stack all work from
    // this one component.
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    blobs = std::make_shared<Blobs>(mainLoop);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<IGameContextFactory>(std::make_shared<Contexts>());
    container.BindInstance<IScriptingManager>(std::make_shared<Scripts>());
    container.BindInstance<IBlobManager>(blobs);
    container.BindInstance<IAssetVersioningStatus>(std::make_shared<Versioning>());
    // The services above are bound before the flow manager is created, so they are already in the
    // container when it needs them.
    flows = container.BindSingleNonLazy<IGameFlowManager, GameFlowManager>();
    flows->InitializeManager();
    flow = std::make_shared<FirstTimeGameFlow>();
    // Replaces the clock before the flow becomes current, so its time limits follow the time that
    // Frames advances and not the machine's.
    flow->SetUtcClock([this] { return utc; });
    flows->ChangeFlow(flow);
    manager = std::make_shared<InitializationManager>();
    container.BindInstance<IInitializationManager>(manager);
    manager->Inject(container);
    // Ignores both arguments and hands the controller the shared log, so its entries can be
    // ordered against those of scripts and contexts.
    manager->SetLoadingControllerFactory([this](const std::string&, std::shared_ptr<ILoadingProcessDataProvider<std::string>>) {
      return std::make_shared<FakeController>(&log);
    });
    manager->RegisterInitializingMethods(jobs);
    // Runs on each load of the scene. The number of panels is read at that moment, and introLoads
    // staying at 0 shows that the intro was skipped.
    engine::SceneManager::RegisterScene("IntroSequence", [this](engine::Scene) {
      ++introLoads;
      intro = engine::GameObject::Create("Intro")->AddComponent<Intro>();
      intro->remaining = panels;
    });
    contexts->SubscribeOnContextStarted(library::IGameContextManager::ContextEventDelegate(
        [](const std::string& pName) { Record("started " + pName); }));
  }
  // The start-up manager goes first, while the services it was injected with still exist, and the
  // container after them. The global container pointer is cleared so that it does not outlive the
  // fixture, and the log pointer goes last because disposing may still record entries.
  void TearDown() override {
    manager->Dispose();
    contexts->Dispose();
    bus->Dispose();
    mainLoop->Dispose();
    container.Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    firstLog = nullptr;
  }
  // The UTC clock moves before the step, so code run in that frame sees the new time. At the
  // default delta each frame adds 100 ms, so 10 frames are one second on both clocks.
  void Frames(int pCount, float pDelta = 0.1f) {
    for (int i = 0; i < pCount; ++i) {
      utc += std::chrono::milliseconds(static_cast<int>(pDelta * 1000));
      engine.Step(pDelta);
    }
  }
  int Count(const std::string& pEntry) const { return static_cast<int>(std::count(log.begin(), log.end(), pEntry)); }
  // Gives the first match, or log.size() when the entry is absent. A missing entry thus sorts
  // after every present one, and a passing "less than" proves that its left entry exists, but says
  // nothing about the right one.
  size_t IndexOf(const std::string& pEntry) const {
    return static_cast<size_t>(std::find(log.begin(), log.end(), pEntry) - log.begin());
  }
  float Seconds() const { return engine.time().time(); }

  // Declared first and therefore destroyed last, after the members that hold the heartbeat or
  // other engine objects.
  engine::Engine engine;
  di::Container container;
  std::filesystem::path folder;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<Blobs> blobs;
  std::shared_ptr<IGameFlowManager> flows;
  std::shared_ptr<FirstTimeGameFlow> flow;
  std::shared_ptr<InitializationManager> manager;
  // A fixed starting point keeps the runs independent of the real date.
  std::chrono::system_clock::time_point utc{std::chrono::seconds(1700000000)};
  LevelJobs jobs;
  Intro* intro = nullptr;
  int panels = 8;
  int introLoads = 0;
  std::vector<std::string> log;
};

TEST_F(FirstTimeGameFlowTest, APlayedIntroLoadsEveryLevelAndEntersTheBaseBeforeLoadingIsDeclaredFinished) {
  blobs->save = "{\"step\":12}";
  manager->StartGameLoading();
  // This is 4 s. With the one-second gaps of the first start, level 5 could begin only about when
  // this ends, so the replay path must run its levels faster.
  Frames(40);
  EXPECT_EQ(introLoads, 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstTimeGameFlow"), 1);
  ASSERT_EQ(jobs.starts.size(), 5u);
  ASSERT_LT(IndexOf("started MainBaseContext"), log.size());
  EXPECT_LT(IndexOf("started MainBaseContext"), IndexOf("screen closed"));
  // Together with the next two checks this forms a chain in which each left entry must exist; the
  // count after them covers the last one.
  EXPECT_LT(IndexOf("base windows preloaded"), IndexOf("script first_time_flow_complete"));
  EXPECT_LT(IndexOf("script first_time_flow_complete"), IndexOf("screen closed"));
  EXPECT_LT(IndexOf("screen closed"), IndexOf("script bootloading_complete"));
  EXPECT_EQ(Count("script bootloading_complete"), 1);
  EXPECT_NE(std::dynamic_pointer_cast<DefaultGameFlow>(flows->CurrentFlow()), nullptr);
  EXPECT_EQ(contexts->ContextCount(), 1);
}

TEST_F(FirstTimeGameFlowTest, TheStepAfterTheIntroBattleSetsTheLightmapDecodingBeforeTheBaseStarts) {
  LightmapDecoding::Install([this] { log.push_back("lightmap decoding"); });
  blobs->save = "{\"step\":12}";
  manager->StartGameLoading();
  Frames(40);
  // The hook is static and captures the fixture, so it has to be removed before the fixture dies.
  // Doing it ahead of the ASSERT matters, since a failed ASSERT leaves the test at once.
  LightmapDecoding::Install(nullptr);
  ASSERT_LT(IndexOf("lightmap decoding"), log.size());
  EXPECT_LT(IndexOf("lightmap decoding"), IndexOf("started MainBaseContext"));
}

TEST_F(FirstTimeGameFlowTest, APlayedIntroReplacesABattleContextWithThePlayerBase) {
  // Plain text without a step is enough for the replay path.
  blobs->save = "saved";
  contexts->PushContext(std::make_shared<BattleContext>());
  // Gives the battle context time to be pushed before start-up begins.
  Frames(3);
  manager->StartGameLoading();
  Frames(40);
  // A count of 1 shows a replacement; a base pushed on top of the battle would give 2.
  EXPECT_EQ(contexts->ContextCount(), 1);
  EXPECT_TRUE(contexts->IsCurrentContextOfType<BaseContext>());
}

TEST_F(FirstTimeGameFlowTest, ThePlayedIntroPathGoesOnAfterThirtySecondsWhenTheBlockingJobsHang) {
  blobs->save = "saved";
  jobs.hangFive = true;
  manager->StartGameLoading();
  // The two runs lie on either side of the limit: 28 s is too early, and 40 more frames make 32 s.
  Frames(280);  // 28 s
  EXPECT_EQ(Count("screen closed"), 0);
  Frames(40);
  EXPECT_EQ(Count("screen closed"), 1);
  EXPECT_EQ(Count("script bootloading_complete"), 1);
}

TEST_F(FirstTimeGameFlowTest, TheFirstStartWaitsForHangingBlockingJobsWithoutLimit) {
  jobs.hangFive = true;
  manager->StartGameLoading();
  // Far beyond both the 30-second and the two-minute limit, so neither of them applies while a
  // blocking job of the first start hangs.
  Frames(2000);  // 200 s
  EXPECT_EQ(introLoads, 1);
  EXPECT_EQ(Count("screen closed"), 0);
  EXPECT_EQ(Count("script bootloading_complete"), 0);
}

TEST_F(FirstTimeGameFlowTest, EachLevelOfTheFirstStartTakesAtLeastOneSecond) {
  manager->StartGameLoading();
  Frames(300);
  ASSERT_EQ(jobs.starts.size(), 5u);
  for (size_t i = 1; i < jobs.starts.size(); ++i) {
    SCOPED_TRACE(jobs.starts[i].first);
    EXPECT_EQ(jobs.starts[i].first, static_cast<int>(i) + 1);
    // The small tolerance absorbs rounding from adding up many 0.1 s steps.
    EXPECT_GE(jobs.starts[i].second - jobs.starts[i - 1].second, 1.0f - 1e-3f);
  }
  EXPECT_EQ(introLoads, 1);
  EXPECT_EQ(Count("script bootloading_complete"), 1);
}

TEST_F(FirstTimeGameFlowTest, WithoutAnIntroBattleWithinTwoMinutesThePlayerBaseIsShownAndTheIntroUnloaded) {
  manager->StartGameLoading();
  // Steps one frame at a time to stop in the frame where the screen closes, because the wait below
  // is measured from there. The cap of 600 frames, or 60 s, ends the loop if it never closes.
  for (int i = 0; i < 600 && Count("screen closed") == 0; ++i) Frames(1);
  ASSERT_EQ(Count("screen closed"), 1);
  // 115 s is still inside the two minutes, and the 100 frames further down bring it to 125 s.
  Frames(1150);  // 115 s
  EXPECT_EQ(Count("started MainBaseContext"), 0);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("IntroSequence").IsValid());
  Frames(100);
  EXPECT_EQ(Count("started MainBaseContext"), 1);
  EXPECT_EQ(Count("script first_time_flow_complete"), 1);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("IntroSequence").IsValid());
  EXPECT_NE(std::dynamic_pointer_cast<DefaultGameFlow>(flows->CurrentFlow()), nullptr);
}

TEST_F(FirstTimeGameFlowTest, AnIntroBattleIsHeldUntilTheIntroEndsThenStarted) {
  manager->StartGameLoading();
  for (int i = 0; i < 600 && Count("screen closed") == 0; ++i) Frames(1);
  ASSERT_EQ(Count("screen closed"), 1);
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::High) << "the start-up loads at full speed";
  // The replay is only placed in the scene; the test does not pass it to the flow.
  engine::GameObject::Create("Replay")->AddComponent<Replay>();
  // 10 s is far below the two-minute limit, so the time-out cannot be what unloads the intro here.
  Frames(100);
  EXPECT_EQ(Count("combat held"), 1);
  EXPECT_EQ(Count("combat requested"), 1);
  EXPECT_LT(IndexOf("combat held"), IndexOf("combat requested"));
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("IntroSequence").IsValid());
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Low) << "the battle plays: loading gives way";
  // The battle's own end brings the player base.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  flows->InvokeFunction("IntroBattleComplete");
  Frames(10);
  EXPECT_EQ(Count("script first_time_flow_complete"), 1);
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Low);
  // The priority is static and outlives the fixture, so the test does not leave its own value
  // behind.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::BelowNormal);
  EXPECT_TRUE(contexts->IsCurrentContextOfType<BaseContext>());
  EXPECT_NE(std::dynamic_pointer_cast<DefaultGameFlow>(flows->CurrentFlow()), nullptr);
}

TEST_F(FirstTimeGameFlowTest, AFailingBlobStoreCountsAsAFirstStart) {
  // The error must not stop the start-up: the intro scene is loaded just as it is without a save.
  blobs->fail = true;
  manager->StartGameLoading();
  Frames(30);
  EXPECT_EQ(introLoads, 1);
}

TEST_F(FirstTimeGameFlowTest, AnAccountChangeWhileTheFirstTimeFlowRunsMakesTheNextStartUseTheDefaultFlow) {
  manager->StartGameLoading();
  Frames(5);
  const library::NotificationKey<std::shared_ptr<sdk::TolvLoginData>> accountChanged("TOLV.VYKID_Changed");
  // No frame is stepped after this, so the change of flow has to happen within the Notify call.
  bus->Notify(accountChanged, std::make_shared<sdk::TolvLoginData>());
  EXPECT_NE(std::dynamic_pointer_cast<DefaultGameFlow>(flows->CurrentFlow()), nullptr);
  // Rules out that the cast above succeeded only because the first-time flow is itself a kind of
  // default flow.
  EXPECT_EQ(std::dynamic_pointer_cast<FirstTimeGameFlow>(flows->CurrentFlow()), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
