// The UI start-up jobs on a hand-stepped engine: what each asks of the window system, in which
// frames, what a second start repeats, the two resets, and the declarations as the start-up
// manager registers them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/DeclaredStartupJobs.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/services/IGameText.h"
#include "app/flow/InitializationManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/flow/UIInitializationHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Shared by the fakes below, which have no link to the fixture. SetUp points it at the fixture's
// log and TearDown clears it, so the fakes may log only between the two.
std::vector<std::string>* uiLog = nullptr;

// Puts the current frame number in front, so "init" logged in frame 4 reads "4 init". One
// comparison of the log then checks order and timing together.
std::string AtFrame(const std::string& pWhat) {
  return std::to_string(engine::Engine::Require().time().frameCount()) + " " + pWhat;
}

class WorldUI final : public IWorldUIManager {
 public:
  void TearDown() override {}
  void InitBaseUI() override { uiLog->push_back(AtFrame("world ui")); }
};

class Windows final : public IWindowUIManager {
 public:
  void Reset() override {}
  // Hands out a pointer to a member, valid only as long as this object lives.
  IWorldUIManager* WorldUIManager() override { return &world; }
  void Init() override { uiLog->push_back(AtFrame("init")); }
  void SetToInitialState() override { uiLog->push_back(AtFrame("initial state")); }
  void PreloadUIAsset(const std::string& pName, UIPreloadType pType) override {
    EXPECT_EQ(pType, UIPreloadType::Window);
    uiLog->push_back(AtFrame("preload " + pName));
  }
  WorldUI world;
};

class Initializer final : public IWindowUIManagerInitializer {
 public:
  bool IsDone() const override { return done; }
  // Stays null until done. It can be null afterwards too, which is how a test plays a load that
  // ended without a manager.
  std::shared_ptr<IWindowUIManager> Result() const override { return done ? result : nullptr; }
  bool done = false;
  std::shared_ptr<IWindowUIManager> result;
};

class SystemLoader final : public IWindowUISystemLoader {
 public:
  void InitShaders(const std::string& pGrey, const std::string& pDesaturation, const std::string& pNormal) override {
    uiLog->push_back(AtFrame("shaders " + pGrey + " " + pDesaturation + " " + pNormal));
  }
  std::shared_ptr<IWindowUIManagerInitializer> LoadAsync(const std::string& pSceneName,
                                                         const std::string& pHolderSceneName) override {
    uiLog->push_back(AtFrame("load " + pSceneName + " into " + pHolderSceneName));
    // Each load returns the same initializer, so a test can set its outcome before the load starts
    // or while it is waiting.
    return initializer;
  }
  std::shared_ptr<Initializer> initializer = std::make_shared<Initializer>();
};

class Texts final : public IGameText {
 public:
  std::string Get(std::string_view pTextId) const override { return std::string(pTextId); }
  // Logged without a frame number, unlike the other fakes, and compared as the bare text.
  void Reset() override { uiLog->push_back("texts reset"); }
};

class UIInitializationHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uiLog = &log;
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    // The main loop and the texts are bound before the container builds the helper. The window
    // system loader is left out on purpose, so that each test decides whether one is bound.
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<IGameText>(std::make_shared<Texts>());
    loader->initializer->result = windows;
    helper = container.Instantiate<UIInitializationHelper>();
  }
  void TearDown() override {
    mainLoop->Dispose();
    uiLog = nullptr;
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }
  // Runs a job body to its end; the number of frames it took.
  int RunToEnd(engine::Routine pBody) {
    // Starting a routine runs it up to its first wait, so a body that never waits is already done
    // here and the result is 0.
    engine::Coroutine handle = mainLoop->StartRoutine(std::move(pBody));
    int frames = 0;
    // The cap keeps a job that never ends from hanging the test: it comes back as 100 frames and
    // fails the count where one is expected.
    while (!handle.IsDone() && frames < 100) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  int Frame() const { return engine.time().frameCount(); }
  // Brings the helper to the state after a successful load, then empties the log so that a test
  // sees only its own entries. The frame counter isn't reset, so tests that compare frames must
  // read the current one first.
  void BindLoadedSystem() {
    container.BindInstance<IWindowUISystemLoader>(loader);
    loader->initializer->done = true;
    RunToEnd(helper->LoadUISystem());
    log.clear();
  }

  // Comes first among the members, so it outlives the container, the main loop and the helper
  // during destruction.
  engine::Engine engine;
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<Windows> windows = std::make_shared<Windows>();
  std::shared_ptr<SystemLoader> loader = std::make_shared<SystemLoader>();
  std::shared_ptr<UIInitializationHelper> helper;
  std::vector<std::string> log;
};

TEST_F(UIInitializationHelperTest, TheWindowSystemIsLoadedBoundAndNotLoadedAgainAtTheNextStart) {
  container.BindInstance<IWindowUISystemLoader>(loader);
  engine::Coroutine job = mainLoop->StartRoutine(helper->LoadUISystem());
  Frames(3);
  EXPECT_FALSE(job.IsDone());
  EXPECT_FALSE(container.HasBinding<IWindowUIManager>());
  loader->initializer->done = true;
  // The job can notice the finished load only in the next frame. With three frames stepped from 0,
  // the expected entry is "4 init".
  const int doneAt = Frame() + 1;
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"0 shaders UI/UIGreyscale UI/UIDesaturation UI/Default",
                                           "0 load WindowStacks into GameUI", std::to_string(doneAt) + " init"}));
  EXPECT_EQ(container.TryResolve<IWindowUIManager>(), windows);
  EXPECT_TRUE(helper->IsUISystemLoaded());
  EXPECT_FALSE(job.IsDone());  // one frame after the binding
  Frames(1);
  EXPECT_TRUE(job.IsDone());

  log.clear();
  // The repeated start still takes one frame, but asks nothing of the window system.
  EXPECT_EQ(RunToEnd(helper->LoadUISystem()), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(UIInitializationHelperTest, WithoutALoaderOrAManagerNothingIsBoundAndTheNextStartTriesAgain) {
  // Zero frames: without a loader the body ends before its first wait, whereas a start with the
  // system already loaded takes one.
  EXPECT_EQ(RunToEnd(helper->LoadUISystem()), 0);
  EXPECT_FALSE(helper->IsUISystemLoaded());
  EXPECT_FALSE(container.HasBinding<IWindowUIManager>());

  container.BindInstance<IWindowUISystemLoader>(loader);
  loader->initializer->result = nullptr;
  // The load now finishes but yields no manager. That must not count as loaded, or the third start
  // below would skip its work.
  loader->initializer->done = true;
  RunToEnd(helper->LoadUISystem());
  EXPECT_FALSE(helper->IsUISystemLoaded());
  EXPECT_FALSE(container.HasBinding<IWindowUIManager>());

  loader->initializer->result = windows;
  log.clear();
  RunToEnd(helper->LoadUISystem());
  EXPECT_TRUE(helper->IsUISystemLoaded());
  // The search text would match "preload " as well, but only the system load has run since the log
  // was cleared.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.find("load ") != std::string::npos; }),
            1);
}

TEST_F(UIInitializationHelperTest, ThreeWindowsArePreloadedInThreeConsecutiveFramesOnce) {
  BindLoadedSystem();
  // Read after the setup has used up frames of its own. If it were 2, the three entries would
  // carry 2, 3 and 4.
  const int start = Frame();
  RunToEnd(helper->PreloadUIs());
  EXPECT_EQ(log, (std::vector<std::string>{std::to_string(start) + " preload MainHud",
                                           std::to_string(start + 1) + " preload MapHud",
                                           std::to_string(start + 2) + " preload NotificationUI"}));
  EXPECT_TRUE(helper->AreUIsPreloaded());
  log.clear();
  // A second run finds the windows preloaded, so it takes a single frame and logs nothing.
  EXPECT_EQ(RunToEnd(helper->PreloadUIs()), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(UIInitializationHelperTest, TheHudStacksAreResetAgainOnlyAfterASessionReset) {
  BindLoadedSystem();
  struct Step {
    bool sessionResetBefore;
    bool setsInitialState;
  };
  // The steps build on each other with one helper: the first load sets the state, the second skips
  // it, a session reset makes the third set it again, and the fourth skips it once more.
  for (const Step& step : {Step{false, true}, Step{false, false}, Step{true, true}, Step{false, false}}) {
    // Called before the log is cleared, so the count below covers the load alone.
    if (step.sessionResetBefore) helper->ResetUIForSessionUpdate();
    log.clear();
    EXPECT_EQ(RunToEnd(helper->LoadGameHuds()), 1);
    EXPECT_EQ(log.size(), step.setsInitialState ? 1u : 0u);
    EXPECT_TRUE(helper->IsHudLoaded());
  }
  // A game reset drops the texts and leaves the rest.
  helper->ResetUIForGameDataUpdate();
  // The whole log can be compared because the last step left it empty.
  EXPECT_EQ(log, std::vector<std::string>{"texts reset"});
  EXPECT_TRUE(helper->IsHudLoaded());
  EXPECT_TRUE(helper->IsUISystemLoaded());
}

TEST_F(UIInitializationHelperTest, TheBaseWorldUIIsSetUpAtEveryStart) {
  BindLoadedSystem();
  RunToEnd(helper->SetupUpBaseWorldUI());
  RunToEnd(helper->SetupUpBaseWorldUI());
  // Entries begin with a frame number, so they are matched by their ending. Two runs give two
  // entries, unlike the jobs that do their work once.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.ends_with("world ui"); }), 2);
}

TEST_F(UIInitializationHelperTest, JobsThatNeedTheWindowManagerSkipTheirWorkWhileNoneIsBound) {
  // The job still takes its one frame without a manager, but its flag stays false because nothing
  // was done.
  EXPECT_EQ(RunToEnd(helper->LoadGameHuds()), 1);
  EXPECT_EQ(RunToEnd(helper->PreloadUIs()), 1);
  EXPECT_EQ(RunToEnd(helper->SetupUpBaseWorldUI()), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(helper->IsHudLoaded());
  EXPECT_FALSE(helper->AreUIsPreloaded());
}

TEST_F(UIInitializationHelperTest, TheDeclarationsAgreeWithTheClientsJobTableAndRegisterAsRoutineJobs) {
  const StartupDeclarations declarations = helper->GetStartupDeclarations();
  EXPECT_EQ(declarations.TypeFullName, "VYK.Quillon.UIInitializationHelper");
  for (const DeclaredStartupJob& row : DeclaredStartupJobs::Jobs()) {
    if (row.ClassName != "UIInitializationHelper") continue;
    SCOPED_TRACE(std::string(row.JobName));
    const auto method = std::find_if(declarations.Methods.begin(), declarations.Methods.end(),
                                     [&](const DeclaredMethod& m) { return m.MethodName == row.Method; });
    // Stops the test before the iterator is dereferenced if the table names a method that the
    // helper doesn't declare.
    ASSERT_NE(method, declarations.Methods.end());
    ASSERT_TRUE(method->Initializing.has_value());
    EXPECT_EQ(method->Initializing->JobName(), std::string(row.JobName));
    EXPECT_EQ(static_cast<int32_t>(method->Initializing->Flags()), row.Flags);
    EXPECT_EQ(method->Initializing->LoadingLevel(), row.LoadingLevel);
    EXPECT_EQ(method->Initializing->Dependencies(),
              std::vector<std::string>(row.DeclaredDependencies.begin(), row.DeclaredDependencies.end()));
    EXPECT_EQ(method->IsRoutine(), row.IsRoutine);
  }
  int resets = 0;
  for (const DeclaredResetCallback& row : DeclaredStartupJobs::ResetCallbacks()) {
    if (row.ClassName != "UIInitializationHelper") continue;
    ++resets;
    const auto method = std::find_if(declarations.Methods.begin(), declarations.Methods.end(),
                                     [&](const DeclaredMethod& m) { return m.MethodName == row.Method; });
    ASSERT_NE(method, declarations.Methods.end());
    ASSERT_TRUE(method->Resetting.has_value());
    EXPECT_EQ(static_cast<int32_t>(method->Resetting->Flags()), row.Flags);
    EXPECT_EQ(method->Resetting->Priority(), row.Priority);
  }
  // Without this count the loop would also pass if no row matched the class name.
  EXPECT_EQ(resets, 2);

  InitializationManager manager;
  manager.Inject(container);
  // The manager gets the fixture's own helper. It is set before InitializeManager(), after which
  // the graph is read for the registered jobs.
  manager.SetUIInitializationHelperFactory([this] { return helper; });
  manager.InitializeManager();
  IDependencyLoader& graph = manager.InitializationLoader();
  for (const char* name : {"UI_SYSTEM", "PRELOAD_UI", "GAME_HUDS", "UI_PLAYER_BASE_WORLD_UI"}) {
    SCOPED_TRACE(name);
    const auto job = graph.GetJobData(name);
    ASSERT_NE(job, nullptr);
    const auto& deps = job->Dependencies();
    // Looked up in the manager's graph rather than in the declarations, so it covers what
    // registration really produced.
    EXPECT_NE(std::find(deps.begin(), deps.end(), "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY"), deps.end());
  }
  EXPECT_TRUE(manager.GetRegisteredBlockingJobNames().empty());
  manager.Dispose();
}

}  // namespace
}  // namespace vyk::quillon
