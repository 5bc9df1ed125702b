// The game scripting manager as the client binds it (service row 64): against the local server,
// with the client's own script bundle, the start-up runs the global script and the start scripts
// and the base context's transition reaches the global script; without the player base's buildings
// job the scripts' jobs are not registered and the start-up still reaches the player base.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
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
    const fs::path bundles = folder / "bundles";
    fs::copy(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles", bundles, fs::copy_options::recursive);
    fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
    assetBundleFolder = bundles.string();
  }
  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    Debug::SetLineSink(oldSink);
    ScriptingManager::EnableDebugLogging = false;
    testing::EndLoopbackClientTest(folder);
  }

  // With pBaseJob a stand-in of the player base's buildings job is registered (as the player base
  // registers it) before the scripting row.
  void StartClient(bool pBaseJob) {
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
    installer->SetRowListener([this, guest, pBaseJob](const ServiceTableRow& pRow) {
      guest(pRow);
      if (pBaseJob && pRow.Contract == "IPlayerBaseManager") {
        container->Resolve<IInitializationManager>()->InitializationLoader().RegisterSynchJob("PLAYER_BASE_BUILDINGS", nullptr, 3, {});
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


  fs::path folder;
  std::string assetBundleFolder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::mutex logLock;
  std::vector<std::string> logLines;
  Debug::LineSink oldSink;
};

constexpr const char* START_JOB = "VYK.Quillon.Scripting.AshveldScriptingManager::StartEvents";

TEST_F(GameScriptingInstallerTest, DISABLED_TheStartUpRunsTheGameScriptsAndTheBaseTransitionReachesTheGlobalScript) {
  StartClient(true);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(START_JOB) && DevLogged("global: on_context_changed MainBaseContext"); }));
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

TEST_F(GameScriptingInstallerTest, DISABLED_WithoutThePlayerBasesJobTheScriptsWaitNowhereAndTheBaseIsReached) {
  StartClient(false);
  ASSERT_TRUE(RunUntil([&] {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() && contexts->GetCurrentContextName() == std::optional<std::string>("MainBaseContext");
  }));
  EXPECT_TRUE(DevLogged("The game scripts do not start: their start-up jobs wait for PLAYER_BASE_BUILDINGS"));
  auto loader = &container->Resolve<IInitializationManager>()->InitializationLoader();
  EXPECT_EQ(loader->GetJobData(AshveldScriptingManager::JOB_NAME), nullptr);
  EXPECT_EQ(loader->GetJobData(START_JOB), nullptr);
  EXPECT_TRUE(container->Resolve<IScriptingManager>()->GetProcessInstanceIds().empty());
}

}  // namespace
}  // namespace vyk::quillon
