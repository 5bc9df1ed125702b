#pragma once
// The installed client with the client's own bundles against the local server's base script, as
// the window tests of the installer start it: BundleClientTest starts it (StartClient), runs its
// frames (RunUntil) and answers the current window stack; PatchBundleTable changes one game data
// table of the bundles the client reads before it starts.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "codec/tables/TableCodec.h"
#include "core/IDataCenter.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/EventSystem.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/BaseScript.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon::testing {

// The table T of the bundle folder's file pName ("game_data/<pName>"), changed by pChange and
// written back.
template <class T, class F>
void PatchBundleTable(const std::filesystem::path& pBundles, const char* pName, F pChange) {
  const std::filesystem::path file = pBundles / "game_data" / pName;
  std::ifstream in(file, std::ios::binary);
  auto table = codec::DecodeTable<T>(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  in.close();
  ASSERT_TRUE(table) << pName << ": " << table.error().message;
  pChange(table.value());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << codec::EncodeTable(table.value());
}

class BundleClientTest : public ::testing::Test {
 protected:
  // pFolder names the test's temporary folder.
  explicit BundleClientTest(std::string pFolder) : folderName(std::move(pFolder)) {}

  void SetUp() override { folder = BeginLoopbackClientTest(folderName); }

  void TearDown() override {
    TearDownInstalledClient(container, engine);
    server.reset();
    EndLoopbackClientTest(folder);
  }

  // Starts the client and waits until the player document is published. pServer scripts the local
  // server further before the client starts; pBundles may change the game data the client reads
  // (the folder of the bundles).
  void StartClient(const std::function<void(::vyk::nettest::Server&)>& pServer = {},
                   const std::function<void(const std::filesystem::path&)>& pBundles = {}) {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::BaseScript().Install(server->protocol);
    if (pServer) pServer(*server);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    // With the client's scripts: the base scene waits for the static missions, which follow them.
    settings->assetBundleFolder = ClientBundleFolder(folder);
    if (pBundles) pBundles(settings->assetBundleFolder);
    if (::testing::Test::HasFatalFailure()) return;
    settings->platformSettings = TestPlatformSettings();
    auto session = LoopbackSession(*server, folder);
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener(GuestAutoLogin(*container));
    installer->InstallBindings();
    ASSERT_TRUE(RunUntil([&] {
      const auto center = container->TryResolve<library::IDataCenter>();
      const auto base = center ? center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
      return base != nullptr && base->GetBuilding(0) != nullptr;
    })) << "the player document is published";
  }

  // The client started against the sample world's server (its player, mercenaries, march and
  // tables), with the bundles as the run command makes them (the imported sample world laid over
  // the sample tables), up to the base's main HUD taking touches.
  void StartSampleWorldClientUpToTheHud() {
    namespace fs = std::filesystem;
    const auto world = [](const fs::path& pBundles) {
      const fs::path imported = fs::path(VYK_SAMPLE_DATA_DIR).parent_path() / "client_sample_world";
      ASSERT_TRUE(fs::exists(imported / "game_data")) << "the imported sample world is built";
      fs::copy(imported / "game_data", pBundles / "game_data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      fs::copy(imported / "texts", pBundles / "texts", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };
    ASSERT_NO_FATAL_FAILURE(StartClient([&](::vyk::nettest::Server& pServer) { sample = localserver::InstallSampleWorld(pServer.protocol); }, world));
    ASSERT_NE(Stack(), nullptr);
    ASSERT_TRUE(RunUntil(MainHudTakesTouches, 600)) << "the main HUD shows";
  }

  // Whether the base's main HUD shows and takes touches: the client's openers wait for it.
  static bool MainHudTakesTouches() {
    engine::GameObject* hud = ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/MainHud");
    auto* caster = hud != nullptr ? hud->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return caster != nullptr && caster->enabled() && hud->activeInHierarchy();
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  WindowUIStack* Stack() const {
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    return windows ? windows->CurrentStack() : nullptr;
  }

  // The first window of type T on the current stack's layer pLayer, or null.
  template <class T>
  T* OnLayer(const char* pLayer) const {
    WindowUIStack* stack = Stack();
    if (stack == nullptr) return nullptr;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<T*>(window.Get())) return typed;
    }
    return nullptr;
  }

  std::string folderName;
  std::filesystem::path folder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  // The sample world's scripts on the server (StartSampleWorldClientUpToTheHud).
  std::shared_ptr<localserver::SampleWorldScripts> sample;
};

}  // namespace vyk::quillon::testing
