// The fixture of the installer's loopback tests: the client as the run command starts it, the
// game installer with the shipped built-in resources, on a hand-stepped engine, against the local
// server over real loopback sockets. Each InstallerLoopback*Test.cpp file checks one area the
// client binds (what it shows and logs, through the installer).
//
// Every frame is 0.1 s of engine time; between frames the socket and HTTP threads get a slice
// of real time (a yield loop, never a sleep). The pass conditions are states of the client,
// never elapsed wall time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/flow/LoadingPrompts.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/startup/IInitializationManager.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "codec/tables/TableCodec.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "records/CalendarGameDataStorage.h"
#include "records/GameVariablesDataStorage.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "ui/windows/stack/WindowUIStack.h"

#if defined(VYK_CLIENT_BUNDLES_DIR)
#include <optional>

#include "app/services/IWindowUIManager.h"
#include "screens/hud/MainHud.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/windows/stack/WindowUIManager.h"
#endif

namespace vyk::quillon {

// The start-up jobs of the boost and the manufacturing services.
namespace production {

constexpr const char* BOOST_JOB = "VYK.Quillon.Boosts.BoostManager::InitializeManager";
constexpr const char* MANUFACTURING_JOB = "VYK.Quillon.Manufacturing.ManufacturingManager::InitializeInventory";

}  // namespace production

// The engine's built-in resources folder set to the client's for a scope, then restored.
using BuiltInResources = testing::ClientBuiltInResources;

class InstallerLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-installer-loopback");
    // Lines may come from the socket thread as well.
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
      std::lock_guard guard(logLock);
      logLines.emplace_back(pLine.message);
    });
  }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    Debug::SetLineSink(oldSink);
    testing::EndLoopbackClientTest(folder);
  }

  // The client's start-up against a local server of the given mode, as client/main does it.
  void StartClient(localserver::StartupMode pMode, const std::string& pResources = VYK_CLIENT_RESOURCES_DIR) {
    StartClient(::vyk::nettest::Opts(pMode), pResources, "");
  }
  void StartClient(const localserver::StartupScriptOptions& pServer, const std::string& pResources,
                   const std::string& pBundles) {
    server = std::make_unique<::vyk::nettest::Server>(pServer);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = pResources;
    settings->builtInBundlesFolder = pBundles;
    // The game data tables the start-up loads (it stops at GAME_DATA_LOADED without them).
    settings->assetBundleFolder = assetBundleFolder;
    settings->crashReportUrl = crashReportUrl;
    settings->platformSettings = testing::TestPlatformSettings();
    settings->developerStartContext = startContext;
    if (withGestureTemplates) {
      auto* gestures = engine::GameObject::Create("GameSettingsGestures");
      settings->SetGestureTemplates(gestures->AddComponent<SwipeGesture>(), gestures->AddComponent<PinchGesture>());
    }
    auto session = testing::LoopbackSession(*server, folder);
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener([auto_login = testing::GuestAutoLogin(*container), this](const ServiceTableRow& pRow) {
      auto_login(pRow);
      if (rowListener) rowListener(pRow);
    });
    // The first scene's audio object, made where and when client/main makes it.
    if (withFirstSceneAudio) installer->CreateFirstSceneAudio();
    installer->InstallBindings();
  }

  // The folder the asset manager reads its bundles (and the game data tables) from.
  std::string assetBundleFolder = std::string(VYK_SAMPLE_DATA_DIR) + "/bundles";

  // The first window of type T on any layer of pStack, or none.
  template <class T>
  static T* OnStack(IWindowUIStack* pStack) {
    auto* stack = dynamic_cast<WindowUIStack*>(pStack);
    if (stack == nullptr) return nullptr;
    for (const LayerData& layer : stack->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        if (auto* typed = dynamic_cast<T*>(window.Get())) return typed;
      }
    }
    return nullptr;
  }
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  bool JobFinished(const std::string& pJob) const {
    auto manager = container->TryResolve<IInitializationManager>();
    return manager && manager->InitializationLoader().IsJobFinished(pJob);
  }

  static LoadingSceneHandler* LoadingScreen() {
    auto* root = engine::GameObject::Find(LoadingScreenScene::SCENE_NAME);
    return root != nullptr ? root->GetComponent<LoadingSceneHandler>() : nullptr;
  }

  static LoadingUpdateMaintenancePrompt* UpdateMaintenancePrompt() {
    auto* object = engine::GameObject::Find("UpdateMaintenancePrompt");
    return object != nullptr ? object->GetComponent<LoadingUpdateMaintenancePrompt>() : nullptr;
  }

  bool Logged(const std::string& pPart) { return LogCount(pPart) > 0; }
  // Ordinary and warning lines are written in developer builds only (the shipped configuration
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
  bool DevLogCount(const std::string& pPart, int pCount) {
#if defined(VYK_DEBUG)
    return LogCount(pPart) == pCount;
#else
    static_cast<void>(pPart);
    static_cast<void>(pCount);
    return true;
#endif
  }
  int LogCount(const std::string& pPart) {
    std::lock_guard guard(logLock);
    int count = 0;
    for (const auto& line : logLines) {
      if (line.find(pPart) != std::string::npos) ++count;
    }
    return count;
  }

  // The client reads the sample game data with these game variables added.
  void UseGameVariables(const std::map<std::string, std::string>& pVariables) {
    const std::filesystem::path tables = folder / "tables";
    std::filesystem::copy(std::filesystem::path(VYK_SAMPLE_DATA_DIR) / "bundles", tables, std::filesystem::copy_options::recursive);
    ASSERT_NO_FATAL_FAILURE(PatchTable<data::GameVariablesDataStorage>(tables, "GlobalVariables.bytes", [&](data::GameVariablesDataStorage& pTable) {
      for (const auto& [name, value] : pVariables) pTable.Variables[name] = value;
    }));
    assetBundleFolder = tables.string();
  }

  // The client reads the sample game data with these calendars in place of the sample's.
  void UseCalendars(std::vector<data::CalendarData> pCalendars) {
    const std::filesystem::path tables = folder / "tables";
    std::filesystem::copy(std::filesystem::path(VYK_SAMPLE_DATA_DIR) / "bundles", tables, std::filesystem::copy_options::recursive);
    data::CalendarGameDataStorage storage;
    storage.calendars = std::move(pCalendars);
    WriteFile(tables / "game_data" / "Calendar.bytes", codec::EncodeTable(storage));
    assetBundleFolder = tables.string();
  }

  static void WriteFile(const std::filesystem::path& pPath, const std::string& pText) {
    std::filesystem::create_directories(pPath.parent_path());
    std::ofstream(pPath, std::ios::binary) << pText;
  }
  // Decodes the table file pName of the bundle folder pBundles, lets pChange edit it and writes
  // it back.
  template <class T, class F>
  static void PatchTable(const std::filesystem::path& pBundles, const char* pName, F pChange) {
    const std::filesystem::path file = pBundles / "game_data" / pName;
    std::ifstream in(file, std::ios::binary);
    auto table = codec::DecodeTable<T>(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    in.close();
    ASSERT_TRUE(table) << pName << ": " << table.error().message;
    ASSERT_NO_FATAL_FAILURE(pChange(table.value()));
    WriteFile(file, codec::EncodeTable(table.value()));
  }

  std::filesystem::path folder;
  // Where the crash reports go (none by default).
  std::string crashReportUrl;
  // The developer start context of the game settings (none by default).
  std::string startContext;
  // Whether the start-up makes the first scene's audio object as the client does.
  bool withFirstSceneAudio = false;
  // Whether the game settings carry the drag and pinch gesture templates client/main gives them
  // (without them the bound gesture sets move no camera).
  bool withGestureTemplates = false;
  // Called after the guest login's listener for every bound row.
  std::function<void(const ServiceTableRow&)> rowListener;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::mutex logLock;
  std::vector<std::string> logLines;
  Debug::LineSink oldSink;
};

#if defined(VYK_CLIENT_BUNDLES_DIR)

// The client with its built-in resources and shipped bundles (the sample tables with the imported
// sample world laid over them, the texts, the sprites and the scripts; no downloaded bundle
// folder), against the local server's sample world.
class ShippedBundlesLoopbackTest : public InstallerLoopbackTest {
 protected:
  void TearDown() override {
    InstallerLoopbackTest::TearDown();
    sample.reset();
    resources.reset();
  }

  template <class T>
  T* OnGameStack() const {
    return windows ? OnStack<T>(windows->CurrentGameStack()) : nullptr;
  }

  // Starts the client up to the base's HUD on the current game stack.
  void StartInTheBase() {
    assetBundleFolder.clear();
    resources.emplace();
    StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR, VYK_CLIENT_BUNDLES_DIR);
    sample = localserver::InstallSampleWorld(server->protocol);
    ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM"); })) << installer->StartupFailureText();
    windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(RunUntil([&] { return OnGameStack<MainHud>() != nullptr; }, 100000)) << testing::UnfinishedJobs(container.get());
  }

  std::optional<BuiltInResources> resources;
  std::shared_ptr<localserver::SampleWorldScripts> sample;
  std::shared_ptr<WindowUIManager> windows;
};

#endif


}  // namespace vyk::quillon
