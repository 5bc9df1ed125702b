// The error replies of the server reach the reactions their codes' display packages name, in the
// client the game installer builds against the local server: an error prompt on the game's window
// stack, and a forced disconnection of the server connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "app/startup/ErrorResponseManager.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "codec/tables/TableCodec.h"
#include "net/IQuillonServerConnection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "records/CSVToJSONUtil.h"
#include "records/DisplayPackageDataStorage.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/QuestScript.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class ErrorReactionsInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-error-reactions");
    assetBundleFolder = testing::ClientBundleFolder(folder);
  }
  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  // The game data's reaction of the error code pCode: the function pFunction.
  void ReactTo(int32_t pCode, const std::string& pFunction) {
    const fs::path file = fs::path(assetBundleFolder) / "game_data" / "DisplayPackages.bytes";
    std::ifstream in(file, std::ios::binary);
    auto packages = codec::DecodeTable<data::DisplayPackageDataStorage>(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    in.close();
    ASSERT_TRUE(packages) << packages.error().message;
    data::DisplayPackageData reaction;
    reaction.contents["Function"] = pFunction;
    reaction.contents["LocNameReference"] = std::string("ERROR_TITLE");
    packages.value().generalPackages[CSVToJSONUtil::GetStringHash(std::to_string(pCode))] = reaction;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << codec::EncodeTable(packages.value());
  }

  // The client as client/main makes it; with a code, the start-up's leaderboard request is
  // answered with that error.
  void StartClient(std::optional<int32_t> pCode) {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::EconomyScript(localserver::EconomyOptions{}).Install(server->protocol);
    localserver::QuestScript().Install(server->protocol);
    if (pCode) {
      server->protocol.SetHandler("GetLeaderboardsNetRequest", [code = *pCode](const nlohmann::ordered_json&) {
        return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
            {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
             {"errorCode", code},
             {"errorMsg", "SCRIPTED_FAILURE"},
             {"clazz", "GetLeaderboardsNetRequest"}})};
      });
    }
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    settings->assetBundleFolder = assetBundleFolder;
    settings->platformSettings = testing::TestPlatformSettings();
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(testing::LoopbackSession(*server, folder));
    installer->SetContainer(container.get());
    installer->SetRowListener(testing::GuestAutoLogin(*container));
    installer->InstallBindings();
  }
  bool RunUntil(const std::function<bool()>& pDone) {
    return testing::RunFramesUntil(*engine, pDone, 3000, std::chrono::seconds(30));
  }
  PromptUI* OpenPrompt() const {
    auto windows = container->TryResolve<IWindowUIManager>();
    IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
    return stack != nullptr ? dynamic_cast<PromptUI*>(stack->GetTopWindow(PromptUIData::LAYER_NAME)) : nullptr;
  }

  testing::ClientBuiltInResources resources;
  fs::path folder;
  std::string assetBundleFolder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
};

TEST_F(ErrorReactionsInstallerTest, AnErrorPromptOpensOnTheGamesWindowStack) {
  ReactTo(7777, "OpenErrorPrompt");
  StartClient(7777);
  ASSERT_TRUE(RunUntil([&] { return OpenPrompt() != nullptr; })) << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(container->Resolve<network::IQuillonServerConnection>()->IsConnected()) << "a prompt alone keeps the connection";
}

TEST_F(ErrorReactionsInstallerTest, AForcedDisconnectionClosesTheServerConnection) {
  ReactTo(7778, "ForceDisconnect");
  StartClient(7778);
  auto connected = [&] {
    auto connection = container->TryResolve<network::IQuillonServerConnection>();
    return connection && connection->IsConnected();
  };
  ASSERT_TRUE(RunUntil(connected)) << "waiting:" << testing::UnfinishedJobs(container.get());
  ASSERT_TRUE(RunUntil([&] { return !connected(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_EQ(OpenPrompt(), nullptr) << "no prompt before a forced disconnection";
}

}  // namespace
}  // namespace vyk::quillon
