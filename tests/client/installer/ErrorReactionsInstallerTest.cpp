// The error replies of the server reach the reactions their codes' display packages name, in the
// client the game installer builds against the local server: an error prompt on the game's window
// stack whose button closes it (one prompt per code until then), a prompt whose button disconnects,
// and a forced disconnection of the server connection.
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
#include "app/startup/IErrorResponseManager.h"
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
#include "tests/support/UIProbe.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/QuestScript.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// Drives the whole installed client through one scripted error per test. ReactTo first edits the
// display packages on disk, then StartClient starts a server that answers one start-up request
// with the matching code, and the test runs frames until a prompt or a connection change shows.
// Since the client is handed the edited bundle folder at its start, ReactTo has to come before
// StartClient. OpenPrompt and Connected look only at what the container currently holds, so they
// can be polled from the first frame on.
class ErrorReactionsInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-error-reactions");
    assetBundleFolder = testing::ClientBundleFolder(folder);
  }
  void TearDown() override {
    // The client is taken down while the server it talks to still exists, and the folder goes last
    // because the session and the bundles were set up from it.
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  // The game data's reaction of the error code pCode: the function pFunction.
  void ReactTo(int32_t pCode, const std::string& pFunction) {
    const fs::path file = fs::path(assetBundleFolder) / "game_data" / "DisplayPackages.bytes";
    std::ifstream in(file, std::ios::binary);
    // The whole table is decoded and written back, so the packages that came with the bundle stay
    // next to the added one.
    auto packages = codec::DecodeTable<data::DisplayPackageDataStorage>(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    // Closed here because the same path is reopened for writing below.
    in.close();
    // A table that does not decode ends the function before the truncating open, which leaves the
    // file as it was.
    ASSERT_TRUE(packages) << packages.error().message;
    data::DisplayPackageData reaction;
    reaction.contents["Function"] = pFunction;
    reaction.contents["LocNameReference"] = std::string("ERROR_TITLE");
    // The key is the hash of the code's decimal text, so 7777 is stored under the hash of "7777";
    // a package already under that key is replaced.
    packages.value().generalPackages[CSVToJSONUtil::GetStringHash(std::to_string(pCode))] = reaction;
    // The stream is a temporary, flushed and closed at the end of this statement, so the file is
    // complete before a client is started.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << codec::EncodeTable(packages.value());
  }

  // The client as client/main makes it; with a code, the start-up's leaderboard request is
  // answered with that error.
  void StartClient(std::optional<int32_t> pCode) {
    // The server comes first because the session settings further down are made from it.
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::EconomyScript(localserver::EconomyOptions{}).Install(server->protocol);
    localserver::QuestScript().Install(server->protocol);
    if (pCode) {
      // The code is captured by value, since the handler runs long after this function and its
      // parameter are gone.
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
    // The component gets its settings, session, container and listener before InstallBindings,
    // which is the call that sets the client going.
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
  bool Connected() const {
    // Early frames may come before the connection is bound; an unresolved connection counts as not
    // connected, so waiting for it simply goes on.
    auto connection = container->TryResolve<network::IQuillonServerConnection>();
    return connection && connection->IsConnected();
  }
  // Presses the only button of the open prompt as a player would.
  void PressPromptButton() {
    PromptUI* prompt = OpenPrompt();
    ASSERT_NE(prompt, nullptr);
    const auto buttons = prompt->Buttons();
    // Exactly one button is required, so the press below cannot pick the wrong one.
    ASSERT_EQ(buttons.size(), 1U);
    ASSERT_NE(buttons[0], nullptr);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*buttons[0]->gameObject(), "")) << "the prompt's button cannot be pressed";
  }
  void RunFrames(int pFrames) {
    int frame = 0;
    // The counter rises once per check: with 10 the first ten checks fail and the eleventh ends
    // the wait.
    RunUntil([&] { return ++frame > pFrames; });
  }
  // The prompt on top of the pop-up layer of the stack the first prompt opened on (the current
  // game stack at that moment).
  PromptUI* OpenPrompt() {
    // Until a prompt has been found, each call asks for the current game stack anew; afterwards
    // the remembered stack is used, so a later change of the current stack cannot pass for a
    // closed prompt.
    if (promptStack == nullptr) {
      auto windows = container->TryResolve<IWindowUIManager>();
      IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
      // A pop-up of another class on top makes the cast give null, which counts as no prompt.
      auto* prompt = stack != nullptr ? dynamic_cast<PromptUI*>(stack->GetTopWindow(PromptUIData::LAYER_NAME)) : nullptr;
      if (prompt != nullptr) promptStack = stack;
      return prompt;
    }
    return dynamic_cast<PromptUI*>(promptStack->GetTopWindow(PromptUIData::LAYER_NAME));
  }

  testing::ClientBuiltInResources resources;
  fs::path folder;
  std::string assetBundleFolder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  // Not owned; null until OpenPrompt finds the first prompt.
  IWindowUIStack* promptStack = nullptr;
};

TEST_F(ErrorReactionsInstallerTest, AnErrorPromptOpensOnTheGamesWindowStack) {
  ReactTo(7777, "OpenErrorPrompt");
  StartClient(7777);
  ASSERT_TRUE(RunUntil([&] { return OpenPrompt() != nullptr; })) << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(container->Resolve<network::IQuillonServerConnection>()->IsConnected()) << "a prompt alone keeps the connection";
}

TEST_F(ErrorReactionsInstallerTest, AnErrorPromptShowsOncePerCodeUntilItsButtonClosesIt) {
  ReactTo(7777, "OpenErrorPrompt");
  StartClient(7777);
  ASSERT_TRUE(RunUntil([&] { return OpenPrompt() != nullptr; })) << "waiting:" << testing::UnfinishedJobs(container.get());
  // Kept only to compare identity with the prompt on top later.
  PromptUI* first = OpenPrompt();
  auto errors = container->Resolve<IErrorResponseManager>();
  // Raised directly on the manager, so the repeat needs no second server reply.
  errors->Throw(7777, "SCRIPTED_FAILURE");
  // The absence of a prompt cannot be waited for, so ten frames give a second one time to appear;
  // it would then be on top in place of the first.
  RunFrames(10);
  EXPECT_EQ(OpenPrompt(), first) << "a second error with the code of an open prompt shows no further prompt";
  PressPromptButton();
  ASSERT_TRUE(RunUntil([&] { return OpenPrompt() == nullptr; })) << "the prompt's button closes it";
  EXPECT_TRUE(Connected());
  errors->Throw(7777, "SCRIPTED_FAILURE");
  EXPECT_TRUE(RunUntil([&] { return OpenPrompt() != nullptr; })) << "once closed, the code shows its prompt again";
}

TEST_F(ErrorReactionsInstallerTest, ThePromptBeforeADisconnectionDisconnectsOnlyWhenItsButtonIsPressed) {
  ReactTo(7779, "OpenPromptBeforeDisconnect");
  StartClient(7779);
  ASSERT_TRUE(RunUntil([&] { return OpenPrompt() != nullptr; })) << "waiting:" << testing::UnfinishedJobs(container.get());
  // Gives a disconnection that did not wait for the button time to show before the check.
  RunFrames(10);
  ASSERT_TRUE(Connected()) << "the prompt alone keeps the connection";
  PressPromptButton();
  EXPECT_TRUE(RunUntil([&] { return !Connected(); })) << "the prompt's button closes the server connection";
}

TEST_F(ErrorReactionsInstallerTest, AForcedDisconnectionClosesTheServerConnection) {
  ReactTo(7778, "ForceDisconnect");
  StartClient(7778);
  auto connected = [&] {
    auto connection = container->TryResolve<network::IQuillonServerConnection>();
    return connection && connection->IsConnected();
  };
  // The connection must be seen open first: before it is bound, "not connected" already holds and
  // the next wait would end at once.
  ASSERT_TRUE(RunUntil(connected)) << "waiting:" << testing::UnfinishedJobs(container.get());
  ASSERT_TRUE(RunUntil([&] { return !connected(); })) << "waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_EQ(OpenPrompt(), nullptr) << "no prompt before a forced disconnection";
}

}  // namespace
}  // namespace vyk::quillon
