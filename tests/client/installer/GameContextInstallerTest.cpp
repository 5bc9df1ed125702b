// The client's game contexts as the installer binds them: the factory's types table, the start-up
// entering the player base, the base/map switch of the named actions "EnterBase" and "EnterMap",
// and the end of the intro battle replacing the factory's battle context, against the local
// server over loopback.
//
// Frames are 0.1 s of engine time; between frames the socket and HTTP threads get a slice of real
// time (the harness's bounded wait, never a sleep). Pass conditions are what the context stack
// holds once it is idle.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unistd.h>

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/BasicContext.h"
#include "app/flow/FirstTimeGameFlow.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/IGameContextFactory.h"
#include "app/flow/LoadingScreenScene.h"
#include "client/installer/GameContextFactory.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "base/PlayerBaseContext.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "binding/context/UIModelContextBase.h"
#include "screens/economy/inventory/UnprotectedResources.h"
#include "combat/replay/BattleContext.h"
#include "core/ScriptableVariableDatabase.h"
#include "map/model/MapContext.h"
#include "net/startup/SessionStartupSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "binding/views/IGameFunctionMap.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// --- the types table ----------------------------------------------------------------------------

TEST(GameContextFactoryTypesTest, EachClassOfTheTableIsMadeNewUnderItsNameAndAnyOtherIsRefused) {
  engine::Engine engine;
  di::Container container;
  GameContextFactory factory(container);
  struct Case {
    const std::type_info& type;
    const char* name;
    bool (*isOfClass)(library::IGameContext*);
  };
  const Case cases[] = {
      {typeid(PlayerBaseContext), "MainBaseContext",
       [](library::IGameContext* p) { return dynamic_cast<PlayerBaseContext*>(p) != nullptr; }},
      {typeid(map::MapContext), "MapContext",
       [](library::IGameContext* p) { return dynamic_cast<map::MapContext*>(p) != nullptr; }},
      {typeid(BattleContext), "BattleContext",
       [](library::IGameContext* p) { return dynamic_cast<BattleContext*>(p) != nullptr; }},
  };
  ASSERT_EQ(GameContextFactory::ContextTypes().size(), std::size(cases));
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const auto first = factory.CreateContext(row.type);
    const auto second = factory.CreateContext(row.type);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(row.isOfClass(first.get()));
    EXPECT_EQ(first->GetName(), row.name);
    EXPECT_NE(first, second) << "every call makes a new context";
  }
  // The flows' own entry points give the same classes, and the battle type is the battle context's.
  EXPECT_EQ(typeid(*factory.CreatePlayerBaseContext()), typeid(PlayerBaseContext));
  EXPECT_EQ(typeid(*factory.CreateMapContext()), typeid(map::MapContext));
  ASSERT_NE(factory.BattleContextType(), nullptr);
  EXPECT_EQ(*factory.BattleContextType(), typeid(BattleContext));
  const auto battle = factory.CreateBattleContext();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(typeid(*battle), *factory.BattleContextType());

  // A class the table does not hold: a clear error naming what is made, and nothing made.
  for (const std::type_info* unknown : {&typeid(library::BasicContext), &typeid(int)}) {
    try {
      factory.CreateContext(*unknown);
      ADD_FAILURE() << "made a context of class " << unknown->name();
    } catch (const std::invalid_argument& failure) {
      const std::string text = failure.what();
      EXPECT_NE(text.find(unknown->name()), std::string::npos) << text;
      EXPECT_NE(text.find("MainBaseContext, MapContext, BattleContext"), std::string::npos) << text;
    }
  }
}

// --- the installed client -----------------------------------------------------------------------

class GameContextInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-game-contexts");
  }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  // The client's start-up as client/main makes it (no developer start context, the shipped
  // built-in resources and bundles with the client's scripts), against a local server that lets
  // the guest in and sends the sample player document.
  void StartClient() {
    server = std::make_unique<nettest::Server>(nettest::Opts(localserver::StartupMode::Normal));
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    settings->assetBundleFolder = testing::ClientBundleFolder(folder);
    settings->platformSettings = testing::TestPlatformSettings();
    auto session = testing::LoopbackSession(*server, folder);
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener(testing::GuestAutoLogin(*container));
    installer->InstallBindings();
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(60));
  }

  // The top context's name once the stack has no step in progress.
  std::optional<std::string> Settled() const {
    auto contexts = container->TryResolve<library::IGameContextManager>();
    return contexts && contexts->IsIdle() ? contexts->GetCurrentContextName() : std::nullopt;
  }
  bool SettledOn(const char* pName) const { return Settled() == std::optional<std::string>(pName); }

  int32_t ContextCount() const { return container->Resolve<library::IGameContextManager>()->ContextCount(); }

  // Starts the client and waits until the start-up has entered the player base.
  void EnterThePlayerBase() {
    StartClient();
    ASSERT_TRUE(RunUntil([&] { return SettledOn(PlayerBaseContext::NAME); }))
        << installer->StartupFailureText() << " settled on " << Settled().value_or("(nothing)")
        << "; waiting:" << testing::UnfinishedJobs(container.get());
    ASSERT_EQ(ContextCount(), 1);
  }

  testing::ClientBuiltInResources resources;
  fs::path folder;
  std::unique_ptr<nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
};

TEST_F(GameContextInstallerTest, TheStartupEntersThePlayerBaseAndTheNamedActionsSwitchBetweenBaseAndMap) {
  ASSERT_NO_FATAL_FAILURE(EnterThePlayerBase());
  EXPECT_NE(std::dynamic_pointer_cast<GameContextFactory>(container->TryResolve<IGameContextFactory>()), nullptr)
      << "the client's own factory is bound";
  auto actions = container->TryResolve<IGameFunctionMap>();
  ASSERT_NE(actions, nullptr);
  auto contexts = container->Resolve<library::IGameContextManager>();
  // The base scene's unprotected-resources panel follows the scene: on in the base, where it
  // writes each resource's display and amount, off on the map.
  PlayerBaseSceneSpecifier* root = container->Resolve<BuildingAssetManager>()->SceneSpecifier();
  ASSERT_NE(root, nullptr);
  auto* panel = root->gameObject()->GetComponentInChildren<UnprotectedResources>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsPlayerBaseEnabled());
  ASSERT_NE(panel->oilModelContextBase.Get(), nullptr);
  std::string unprotected;
  EXPECT_TRUE(panel->oilModelContextBase.Get()->SearchWithKey(UnprotectedResources::AMOUNT_KEY, unprotected, false));
  EXPECT_FALSE(unprotected.empty());

  // The map replaces the base; a second switch asked while the first is in progress is dropped.
  actions->Call("EnterMap");
  EXPECT_FALSE(contexts->IsIdle());
  actions->Call("EnterBase");
  ASSERT_TRUE(RunUntil([&] { return contexts->IsIdle(); }, 300));
  EXPECT_EQ(Settled(), std::optional<std::string>(map::MapContext::NAME));
  EXPECT_TRUE(contexts->IsCurrentContextOfType<map::MapContext>());
  EXPECT_EQ(ContextCount(), 1) << "replaced, not pushed";
  EXPECT_FALSE(panel->IsPlayerBaseEnabled()) << "the base scene is hidden on the map";

  // And back to the base, again in the base's place.
  actions->Call("EnterBase");
  ASSERT_TRUE(RunUntil([&] { return SettledOn(PlayerBaseContext::NAME); }, 300));
  EXPECT_TRUE(contexts->IsCurrentContextOfType<PlayerBaseContext>());
  EXPECT_EQ(ContextCount(), 1);
  // Asking for the context already shown switches to a new one of the same class.
  actions->Call("EnterBase");
  EXPECT_FALSE(contexts->IsIdle());
  ASSERT_TRUE(RunUntil([&] { return SettledOn(PlayerBaseContext::NAME); }, 300));
  EXPECT_EQ(ContextCount(), 1);
}

TEST_F(GameContextInstallerTest, TheEndOfTheIntroBattleReplacesTheFactorysBattleContextWithThePlayerBase) {
  ASSERT_NO_FATAL_FAILURE(EnterThePlayerBase());
  auto factory = std::dynamic_pointer_cast<GameContextFactory>(container->Resolve<IGameContextFactory>());
  ASSERT_NE(factory, nullptr);
  auto contexts = container->Resolve<library::IGameContextManager>();
  contexts->PushContext(factory->CreateBattleContext());
  ASSERT_TRUE(RunUntil([&] { return SettledOn(BattleContext::NAME); }, 300));
  ASSERT_EQ(ContextCount(), 2);

  // The flow knows the battle by the factory's battle type: it replaces it rather than pushing a
  // player base on top.
  auto flow = std::make_shared<FirstTimeGameFlow>();
  flow->IntroBattleComplete();
  ASSERT_TRUE(RunUntil([&] { return SettledOn(PlayerBaseContext::NAME); }, 300));
  EXPECT_EQ(ContextCount(), 2);
  EXPECT_FALSE(contexts->IsCurrentContextOfType<BattleContext>());
}

}  // namespace
}  // namespace vyk::quillon
