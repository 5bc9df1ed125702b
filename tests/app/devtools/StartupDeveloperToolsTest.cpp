// Developer start-up tools: the timing export of finished jobs (exact JSON, worked out by
// hand from the job records) and the start-up without player base or map.

#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/startup/DependencyLoader.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/GameContextManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/flow/IGameFlowManager.h"
#include "app/flow/InitializationManager.h"
#include "app/startup/InitializationUtil.h"
#include "app/flow/LoadingNotifications.h"
#include "app/runtime/MainLoopUtility.h"
#include "tests/app/StartupFakes.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

using SysClock = std::chrono::system_clock;

// Reads in binary so the comparison sees the exact bytes on disk. A file that can't be opened
// yields an empty string, so a missing file and an empty one look the same here.
std::string ReadAll(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the loader on a clock that stands still unless a job moves it, which makes every timestamp
// in the exported JSON predictable to the millisecond.
class GanttExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus fixture address keep the folders apart when several test processes run at
    // the same time.
    folder = std::filesystem::temp_directory_path() /
             ("vyk-gantt-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // 2024-03-05T14:07:09.250Z as milliseconds since 1970.
  SysClock::time_point now = SysClock::time_point(std::chrono::milliseconds(1709647629250LL));
  // The clock lambda reads the member on each call, so a job that changes now changes what the
  // loader records next. now is declared first and therefore outlives the loader.
  DependencyLoader loader{2147483647, [this] { return now; }};
  std::filesystem::path folder;
};

TEST_F(GanttExportTest, FinishedJobsAreWrittenInRegistrationOrderWithTheirTimings) {
  // D: instant; A: 1.5 s; B: a routine after A and D that ends 2.0009 s after it started (2000
  // ms, truncated); C: level 1, never started by StartAll's run here because it waits for E;
  // E: a routine that is still running when the file is written.
  loader.RegisterSynchJob("D", nullptr, {});
  // The job advances the clock from inside its own run, so its end lies 1500 ms after its start:
  // 1709647629250 + 1500 = 1709647630750, which is also the start expected for B.
  loader.RegisterSynchJob("A", [this] { now += std::chrono::milliseconds(1500); }, {});
  loader.RegisterJob(
      "B",
      [this]() -> engine::Routine {
        // Yielding first spreads B over more than one step, so its duration has to be taken
        // between its start and its real end rather than around a single call.
        co_await engine::WaitForNextFrame{};
        now += std::chrono::microseconds(2000900);
      },
      {"A", "D"});
  // Never ends, so E has no finished timing to export, and C, which depends on it, cannot start
  // either.
  loader.RegisterJob(
      "E", []() -> engine::Routine { for (;;) co_await engine::WaitForNextFrame{}; }, {});
  loader.RegisterSynchJob("C", nullptr, 1, {"E"});
  ASSERT_TRUE(loader.StartAll());
  for (int i = 0; i < 3; ++i) loader.Update();
  // The expected JSON holds only if B has ended and E has not, so both are checked before the file
  // is written.
  ASSERT_TRUE(loader.IsJobFinished("B"));
  ASSERT_FALSE(loader.IsJobFinished("E"));

  const auto path = folder / "gantt.json";
  // E and C must be missing from the result, while B's two dependencies are joined with a comma in
  // the order they were registered.
  ASSERT_TRUE(InitializationUtil::GenerateGanttDataJsonFile(loader, path.string()));
  // D and A start at ...250; B starts once A finished (1.5 s later).
  EXPECT_EQ(ReadAll(path),
            R"([{"id":"D","name":"D","duration":0,"startTimestamp":1709647629250,"dependencies":""},)"
            R"({"id":"A","name":"A","duration":1500,"startTimestamp":1709647629250,"dependencies":""},)"
            R"({"id":"B","name":"B","duration":2000,"startTimestamp":1709647630750,"dependencies":"A,D"}])");

  // The level form: level 1 has one job, not finished: an empty list replaces the file.
  ASSERT_TRUE(InitializationUtil::GenerateGanttDataJsonFile(loader, 1, path.string()));
  // Exactly two characters: the longer text of the previous export must be gone, not overwritten
  // in part or appended to.
  EXPECT_EQ(ReadAll(path), "[]");
  // Level 0 holds D, A, B and E. E is still running, which leaves the three entries counted below.
  ASSERT_TRUE(InitializationUtil::GenerateGanttDataJsonFile(loader, 0, path.string()));
  EXPECT_EQ(InitializationUtil::CollectGanttData(loader, 0).size(), 3u);
}

TEST_F(GanttExportTest, AnUnwritablePathFailsAndKeepsTheOldFile) {
  loader.RegisterSynchJob("A", nullptr, {});
  ASSERT_TRUE(loader.StartAll());
  // The directory "no" does not exist and the export is expected to fail rather than create it.
  EXPECT_FALSE(InitializationUtil::GenerateGanttDataJsonFile(loader, (folder / "no" / "such.json").string()));
  const auto path = folder / "kept.json";
  // The unnamed stream closes at the end of this statement, so "old" is on disk before the export
  // tries to replace it.
  std::ofstream(path) << "old";
  std::filesystem::create_directory(folder / "kept.json.tmp");  // the temporary file cannot be made
  EXPECT_FALSE(InitializationUtil::GenerateGanttDataJsonFile(loader, path.string()));
  // Checks that a failed export leaves the earlier content whole, so a reader never finds a
  // truncated file.
  EXPECT_EQ(ReadAll(path), "old");
}

// --- the developer start-up without player base or map ---------------------------------------

using testing::FakeController;
using testing::FakeFlow;

// Declares one job; used as both the UI start-up helper and the asset manager.
class OneJob final : public IAshveldAssetManager {
 public:
  explicit OneJob(std::string pName) : name(std::move(pName)) {}
  // Builds a new declaration on each call, with the one name serving as both method name and job
  // name. The callback captures this, so the object must stay alive as long as the declared job
  // can run; the fixture's shared pointers see to that.
  StartupDeclarations GetStartupDeclarations() override {
    StartupDeclarations declarations;
    declarations.TypeFullName = "VYK.Quillon.OneJob";
    DeclaredMethod method;
    method.MethodName = name;
    method.Plain = [this] { ++runs; };
    method.Initializing = InitializingMethodAttribute(name, InitializingFlag::ForceIgnoreLiveUpdate, {});
    declarations.Methods.push_back(method);
    return declarations;
  }
  // Serves no assets: the three loads return null and IsReadyToLoad stays false. Only the declared
  // job matters to these tests.
  std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string&) override { return nullptr; }
  void UnloadBundle(const std::string&) override {}
  std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> LoadEngineAsset(const std::string&) override {
    return nullptr;
  }
  void UnloadAsset(const std::string&) override {}
  bool IsReadyToLoad() const override { return false; }
  std::string name;
  int runs = 0;
};

// Joins a real manager, main loop, notification center and context manager to a fake flow and fake
// loading controllers. Jobs, listeners and controllers write into one log, whose entries the tests
// count.
class DeveloperStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    // The container is filled before Inject receives it below, and the two factories are set
    // before a test starts the loading.
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<IGameFlowManager>(flow);
    container.BindInstance<IAshveldAssetManager>(assets);
    flow->self = flow;
    manager = std::make_shared<InitializationManager>();
    manager->Inject(container);
    manager->SetUIInitializationHelperFactory([this] { return uiHelper; });
    // Each call adds one entry to sources, so its size tells how many loading controllers were
    // requested. The controller keeps a pointer to log and must not outlive it.
    manager->SetLoadingControllerFactory(
        [this](const std::string& pScene, std::shared_ptr<ILoadingProcessDataProvider<std::string>> pSource) {
          log.push_back("controller for " + pScene);
          sources.push_back(pSource);
          return std::make_shared<FakeController>(&log);
        });
    // A plain pointer into the manager, valid only until TearDown releases it.
    flow->loader = &manager->InitializationLoader();
    bus->AddListener(LoadingNotifications::STARTUP_HALTED,
                     library::NotifyDelegate<int32_t>([this](int32_t pReason) {
                       log.push_back("halted " + std::to_string(pReason));
                     }));
    // The jobs of the full start-up the developer start-up waits for or skips.
    auto& loader = manager->InitializationLoader();
    // These three are the jobs AltStart depends on. The lambda copies the pointer, which stays
    // valid because string literals last for the whole program.
    for (const char* name : {"GAME_HUDS", "PRELOAD_UI", "GAME_DATA_LOADED"}) {
      loader.RegisterSynchJob(name, [this, name] { log.push_back(name); }, {});
    }
    // Depends on a name that no job here carries and sits at level 3, so it differs from the
    // expected placeholder in both respects. If the start left it in place, the level and
    // dependency checks would fail.
    loader.RegisterJob(
        "PLAYER_BASE_SCENE", [this]() -> engine::Routine {
          log.push_back("player base loaded");
          // Makes the lambda a coroutine; without it the body would return no Routine at all.
          co_return;
        },
        3, {"NEVER_REGISTERED"});
    loader.RegisterSynchJob("MAP_SCENE", [this] { log.push_back("map loaded"); }, 5, {"PLAYER_BASE_SCENE"});
  }
  void TearDown() override {
    // The manager goes before the services it was injected with. It is also released here because
    // log is declared after it and would otherwise be destroyed first, while a controller may
    // still point to it.
    manager->Dispose();
    manager.reset();
    contexts->Dispose();
    bus->Dispose();
    mainLoop->Dispose();
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }
  // Matches whole entries, so "map loaded" is not found inside a longer text.
  int Count(const std::string& pEntry) const { return static_cast<int>(std::count(log.begin(), log.end(), pEntry)); }

  // Declared first and so destroyed last, after the members that work with its objects.
  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<FakeFlow> flow = std::make_shared<FakeFlow>();
  std::shared_ptr<OneJob> uiHelper = std::make_shared<OneJob>("UI_READY");
  std::shared_ptr<OneJob> assets = std::make_shared<OneJob>("ASSETS_READY");
  di::Container container;
  std::shared_ptr<InitializationManager> manager;
  std::vector<std::string> log;
  // Holding the providers keeps their addresses from being reused, which makes the pointer
  // comparison in the restart test meaningful.
  std::vector<std::shared_ptr<ILoadingProcessDataProvider<std::string>>> sources;
};

TEST_F(DeveloperStartupTest, RunsWithoutBaseOrMapAndClosesTheLoadingScreenAfterAltStart) {
  manager->StartGameLoadingNoBaseOrMap();
  IDependencyLoader& loader = manager->InitializationLoader();
  EXPECT_FALSE(manager->WasManagerInitialized());
  // The first controller still gets a non-null source, so that source is not the manager's own
  // feedback object. After a restart the two are the same.
  EXPECT_EQ(manager->LoadingFeedback(), nullptr);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_NE(sources[0], nullptr);
  EXPECT_EQ(flow->starts, 1);
  // No frame has been stepped yet, so both declared jobs must have run inside the start call.
  EXPECT_EQ(uiHelper->runs, 1);
  EXPECT_EQ(assets->runs, 1);

  // The skipped scenes are one-frame placeholders at level 0 without dependencies.
  for (const char* skipped : {"PLAYER_BASE_SCENE", "MAP_SCENE", "UI_PLAYER_BASE_WORLD_UI"}) {
    // SetUp registers the first two names with other levels and dependencies, and the third not at
    // all. All must end up in the same placeholder form.
    const auto job = loader.GetJobData(skipped);
    ASSERT_NE(job, nullptr) << skipped;
    EXPECT_EQ(job->LoadingLevel(), 0) << skipped;
    EXPECT_TRUE(job->Dependencies().empty()) << skipped;
  }
  EXPECT_EQ(loader.GetJobData("AltStart")->Dependencies(),
            (std::vector<std::string>{"GAME_HUDS", "PRELOAD_UI", "GAME_DATA_LOADED"}));
  // Waiting for AltStart alone is enough, since AltStart itself waits for the three jobs before
  // it.
  EXPECT_EQ(loader.GetJobData("__internal_hide_loading_screen__")->Dependencies(),
            (std::vector<std::string>{"AltStart"}));

  // Frame 1: AltStart takes its one step; frame 2: it ends and the hide job starts; frame 3:
  // the hide job's only step closes the screen.
  Frames(1);
  EXPECT_FALSE(loader.IsJobFinished("AltStart"));
  Frames(1);
  EXPECT_TRUE(loader.IsJobFinished("AltStart"));
  EXPECT_EQ(Count("screen closed"), 0);
  Frames(1);
  EXPECT_TRUE(loader.IsJobFinished("__internal_hide_loading_screen__"));
  EXPECT_EQ(Count("screen closed"), 1);
  EXPECT_EQ(manager->GetLoadingController(), nullptr);
  Frames(2);
  EXPECT_EQ(loader.State(), DependencyLoaderState::Finished);
  // The originals log when they run, so zero entries show that the placeholders took their place
  // instead of running beside them.
  EXPECT_EQ(Count("player base loaded"), 0);
  EXPECT_EQ(Count("map loaded"), 0);
  EXPECT_EQ(Count("GAME_HUDS"), 1);
}

TEST_F(DeveloperStartupTest, ARestartOfTheDeveloperStartupBringsTheLoadingScreenBack) {
  manager->StartGameLoadingNoBaseOrMap();
  Frames(4);
  ASSERT_EQ(manager->InitializationLoader().State(), DependencyLoaderState::Finished);
  // Comes after a completed start, so what follows is a true second run: a halt notification, a
  // new controller and a second flow start.
  manager->HandleServerDisconnection(InitializationManager::SERVER_DISCONNECTION);
  Frames(8);
  ASSERT_NE(manager->LoadingFeedback(), nullptr);  // made for the restart
  EXPECT_EQ(sources.size(), 2u);
  // The new controller must be fed by the very object the manager now reports to, not by a copy.
  EXPECT_EQ(sources[1].get(), manager->LoadingFeedback());
  EXPECT_EQ(Count("halted 10000"), 1);
  EXPECT_EQ(flow->starts, 2);
  // One run from the first start and one from the restart: the job is run again, not taken as
  // already finished.
  EXPECT_EQ(Count("GAME_HUDS"), 2);
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
