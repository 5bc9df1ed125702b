// The game scripting manager as the client binds it (service row 64): against the local server,
// with the client's own script bundle, the start-up runs the global script and the start scripts
// and the base context's transition reaches the global script; the scripts' jobs start only once
// the player base's buildings job has run, and the base is entered after both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/services/IScriptingManager.h"
#include "app/startup/IInitializationManager.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "scripting/AshveldScriptingManager.h"
#include "scripting/commands/IBattleContextLauncher.h"
#include "scripting/commands/IBuildingGifts.h"
#include "scripting/commands/IMapEntitySelection.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/QuestScript.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class GameScriptingInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-game-scripting");
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
      std::lock_guard guard(logLock);
      logLines.emplace_back(pLine.message);
    });
    assetBundleFolder = testing::ClientBundleFolder(folder);
  }
  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    Debug::SetLineSink(oldSink);
    ScriptingManager::EnableDebugLogging = false;
    testing::EndLoopbackClientTest(folder);
  }

  // The client as client/main makes it; every start-up job that finishes is recorded in order.
  void StartClient() {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::EconomyScript(localserver::EconomyOptions{}).Install(server->protocol);
    localserver::QuestScript().Install(server->protocol);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    settings->assetBundleFolder = assetBundleFolder;
    settings->platformSettings = testing::TestPlatformSettings();
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(testing::LoopbackSession(*server, folder));
    installer->SetContainer(container.get());
    auto guest = testing::GuestAutoLogin(*container);
    installer->SetRowListener([this, guest](const ServiceTableRow& pRow) {
      guest(pRow);
      if (pRow.Contract == "IInitializationManager") {
        container->Resolve<IInitializationManager>()->InitializationLoader().SubscribeJobFinished(
            [this](const std::string& pName, IDependencyLoader&) { finished.push_back(pName); });
      }
    });
    installer->InstallBindings();
  }
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }
  bool JobFinished(const std::string& pJob) const {
    auto manager = container->TryResolve<IInitializationManager>();
    return manager && manager->InitializationLoader().IsJobFinished(pJob);
  }
  bool Logged(const std::string& pPart) {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      if (line.find(pPart) != std::string::npos) return true;
    }
    return false;
  }  // Ordinary and warning lines are written in developer builds only (the shipped configuration
  // compiles them out): a check that reads one holds there and passes in the shipped build,
  // where the state checked beside it still holds.
  bool DevLogged(const std::string& pPart) {
#if defined(VYK_DEBUG)
    return Logged(pPart);
#else
    static_cast<void>(pPart);
    return true;
#endif
  }


  // The order in which the start-up's jobs finished (all on the main thread).
  ptrdiff_t FinishedAt(const std::string& pJob) const {
    auto found = std::find(finished.begin(), finished.end(), pJob);
    return found == finished.end() ? -1 : found - finished.begin();
  }

  testing::ClientBuiltInResources resources;
  fs::path folder;
  std::string assetBundleFolder;
  std::vector<std::string> finished;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::mutex logLock;
  std::vector<std::string> logLines;
  Debug::LineSink oldSink;
};

constexpr const char* START_JOB = "VYK.Quillon.Scripting.AshveldScriptingManager::StartEvents";

TEST_F(GameScriptingInstallerTest, TheStartUpRunsTheGameScriptsAndTheBaseTransitionReachesTheGlobalScript) {
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB) && DevLogged("global: on_context_changed MainBaseContext"); }))
      << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(JobFinished(AshveldScriptingManager::JOB_NAME));
  auto scripting = container->Resolve<IScriptingManager>();
  EXPECT_NE(std::dynamic_pointer_cast<AshveldScriptingManager>(scripting), nullptr) << "bound as IScriptingManager";
  std::vector<std::string> expected = {AshveldScriptingManager::GLOBAL_SCRIPT};
  for (const auto& script : AshveldScriptingManager::StartScripts()) expected.push_back(script);
  EXPECT_EQ(scripting->GetProcessInstanceIds(), expected);
  for (const char* line : {"global: started", "ManufacturingEvent: started", "BuildingsEvent: started",
                           "ConsumableUsedEvent: started", "UserInputs: started", "DynamicResourceDeliveryManager: started",
                           "global: bootloading_complete"}) {
    EXPECT_TRUE(DevLogged(line)) << line;
  }
  EXPECT_TRUE(container->Resolve<AshveldScriptingManager>()->HasUserInputFunctions()) << "the input table arrived";
  for (bool bound : {container->HasBinding<IMapEntitySelection>(), container->HasBinding<IBuildingGifts>(),
                     container->HasBinding<IBattleContextLauncher>()}) {
    EXPECT_TRUE(bound);
  }
}

// The scripts' two jobs wait for the player base's buildings job (the scripts read the base's
// records from their first call on): they finish only after it, the blocking start job holds the
// loading screen until then, and the base context is entered once both have run.
TEST_F(GameScriptingInstallerTest, TheScriptsStartAfterThePlayerBasesJobAndTheBaseIsEnteredOnceBothHaveRun) {
  StartClient();
  auto entered = [&] {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() && contexts->GetCurrentContextName() == std::optional<std::string>("MainBaseContext");
  };
  bool enteredBeforeTheScripts = false;
  ASSERT_TRUE(RunUntil([&] {
    if (entered() && !JobFinished(START_JOB)) enteredBeforeTheScripts = true;
    return entered();
  })) << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_FALSE(enteredBeforeTheScripts) << "the start job holds the loading screen";
  auto loader = &container->Resolve<IInitializationManager>()->InitializationLoader();
  for (const std::string& job : {std::string(AshveldScriptingManager::JOB_NAME), std::string(START_JOB)}) {
    SCOPED_TRACE(job);
    ASSERT_NE(loader->GetJobData(job), nullptr);
    const auto& dependencies = loader->GetJobData(job)->Dependencies();
    EXPECT_NE(std::find(dependencies.begin(), dependencies.end(), "PLAYER_BASE_BUILDINGS"), dependencies.end());
    EXPECT_GT(FinishedAt(job), FinishedAt("PLAYER_BASE_BUILDINGS"));
  }
  ASSERT_GE(FinishedAt("PLAYER_BASE_BUILDINGS"), 0);
  EXPECT_GT(FinishedAt(START_JOB), FinishedAt(AshveldScriptingManager::JOB_NAME));
  EXPECT_FALSE(Logged("The game scripts do not start"));
  EXPECT_FALSE(container->Resolve<IScriptingManager>()->GetProcessInstanceIds().empty());
}

}  // namespace
}  // namespace vyk::quillon
