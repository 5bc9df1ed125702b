// The alliance and commander profile windows as the running client registers and opens them,
// against the local server over loopback: the installer names both scenes in its log, and the
// commander profile opens on the current game stack with the local user's values and the user
// and store services it sends through.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/IDataCenter.h"
#include "core/UserSharedData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/CommanderProfileUI.h"
#include "screens/alliance/PlayerProfileUI.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/UIProbe.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/BaseScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// Drives an installed client through sign-in and then opens profile windows on its live stack,
// comparing what their models and labels hold with the user record and the scripted server
// answers. StartClient returns once that record and a window stack exist, and the tests build on
// both. Windows open, fill and close over several frames, so the tests poll through RunUntil
// instead of reading at once. TearDown takes the client down before the server and the folder it
// uses.
class ProfileWindowsInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = testing::BeginLoopbackClientTest("vyk-profile-windows"); }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  // The final ASSERT returns only from this helper, not from the test that called it, so each
  // caller checks HasFatalFailure before going on. Both scripts are installed on the server's
  // protocol before the engine exists, so the client's first request already meets them.
  void StartClient(localserver::PlayerStateOptions pPlayerState = {}) {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::BaseScript().Install(server->protocol);
    localserver::PlayerStateScript(std::move(pPlayerState)).Install(server->protocol);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    settings->assetBundleFolder = testing::ClientBundleFolder(folder);
    settings->platformSettings = testing::TestPlatformSettings();
    auto session = testing::LoopbackSession(*server, folder);
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener(testing::GuestAutoLogin(*container));
    installer->InstallBindings();
    ASSERT_TRUE(RunUntil([&] {
      // Each step is checked before the next because services and data turn up at different
      // frames: the data center may not be bound yet, its user container may be missing, or the
      // container may hold no user info.
      const auto center = container->TryResolve<library::IDataCenter>();
      const auto user = center && center->FindContainer(UserSharedData::KEY) ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
      return user != nullptr && user->CurrentUserInfo() != nullptr && Stack() != nullptr;
    })) << "the user record is published";
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  // Null while there is no container, no bound manager, or one that is not a WindowUIManager,
  // which lets the start-up wait poll it from the first frame. The result is a borrowed pointer,
  // fetched anew on each call.
  WindowUIStack* Stack() const {
    auto windows = container ? std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>()) : nullptr;
    return windows ? windows->CurrentStack() : nullptr;
  }

  // Null stands for no stack, no such window, or a window of another type. The test relies on this
  // both ways: non-null means opened, null after CloseWindow means gone.
  CommanderProfileUI* FindWindow() const {
    WindowUIStack* stack = Stack();
    if (stack == nullptr) return nullptr;
    return dynamic_cast<CommanderProfileUI*>(WindowUIStackHelper::FindWindow(CommanderProfileUIData::SCENE_NAME, stack->GetStackLayers()));
  }

  fs::path folder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
};

TEST_F(ProfileWindowsInstallerTest, TheProfileScenesAreRegisteredAndTheCommanderProfileShowsTheUser) {
  std::vector<std::string> lines;
  // The sink writes into the local list by reference, so the old sink has to be back before this
  // test returns. That is why it is restored ahead of the HasFatalFailure check, which may leave
  // early. The text is copied because the sink only receives a view.
  const Debug::Sink old = Debug::SetSink([&](LogLevel, std::string_view, std::string_view pText) { lines.emplace_back(pText); });
  StartClient();
  Debug::SetSink(old);
  if (HasFatalFailure()) return;
  bool logged = false;
  for (const auto& line : lines) {
    // All three pieces must stand in one and the same line; names spread over several lines do not
    // count.
    if (line.find("The alliance window scenes are registered: ") != std::string::npos &&
        line.find("AllianceProfileUI") != std::string::npos && line.find("CommanderProfileUI") != std::string::npos) {
      logged = true;
    }
  }
  EXPECT_TRUE(logged);
  EXPECT_TRUE(engine::SceneManager::IsSceneRegistered(AllianceProfileUIData::SCENE_NAME));
  Stack()->ShuffleOpen(std::make_shared<CommanderProfileUIData>());
  ASSERT_TRUE(RunUntil([&] { return FindWindow() != nullptr; }, 200));
  CommanderProfileUI* window = FindWindow();
  const auto center = container->Resolve<library::IDataCenter>();
  const int64_t me = center->GetData<UserSharedData>(UserSharedData::KEY)->CurrentUserInfo()->Id();
  int64_t shown = 0;
  // Fatal, since the lines below go through this context.
  ASSERT_NE(window->MainContext.Get(), nullptr);
  EXPECT_TRUE(window->MainContext->SearchWithKey("PlayerID", shown, false));
  EXPECT_EQ(shown, me);
  std::string screen;
  EXPECT_TRUE(window->MainContext->SearchWithKey("ScreenState", screen, false));
  EXPECT_EQ(screen, "Info");
  // Each change option shows the price of the item it takes.
  for (const auto& [option, key] : {std::pair{"ChangeNameButton/Price", "renamePrice"}, std::pair{"ChangeAppearanceButton/Price", "changeCommanderPrice"}}) {
    // The label is compared with the model's own price, so the test holds for whatever amount the
    // data sets: a price of 200 must read "200". The label gets up to 30 frames to follow the
    // model.
    int32_t price = -1;
    EXPECT_TRUE(window->MainContext->SearchWithKey(key, price, false)) << key;
    const std::string expected = std::to_string(price);
    EXPECT_TRUE(RunUntil([&] { return ::vyk::testing::UIProbe::LabelText(*window->transform(), option) == expected; }, 30))
        << option << " shows \"" << ::vyk::testing::UIProbe::LabelText(*window->transform(), option) << "\", not " << expected;
  }
  // The press is part of the polled condition, so it is repeated until the button exists, accepts
  // the press, and the window is in CHANGE_NAME right after it, all within one poll.
  ASSERT_TRUE(RunUntil([&] {
    engine::Transform* control = window->transform()->Find("ChangeNameButton");
    return control != nullptr && ::vyk::testing::UIProbe::Press(*control->gameObject(), "") &&
           window->State() == CommanderProfileUI::CommanderProfileUIState::CHANGE_NAME;
  }, 60));
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60));
}

// The player's own profile as the server answers it for the id the login gave: the login's name,
// the base's cell and the alliance the sample world adds to it.
TEST_F(ProfileWindowsInstallerTest, ThePlayersOwnProfileIsAnsweredForTheLoginsId) {
  // The numbers differ from one another, so a swapped field would show: 10 must come back as X, 12
  // as Y and 4242 as AllianceId.
  localserver::PlayerStateOptions playerState;
  playerState.localProfile = {{"coord", {{"x", 10}, {"y", 12}}},
                              {"alliance", {{"id", 4242}, {"name", "The Alliance"}, {"tag", "TAG"}, {"bannerId", 3}, {"colorId", 4}}}};
  StartClient(std::move(playerState));
  if (HasFatalFailure()) return;
  const auto center = container->Resolve<library::IDataCenter>();
  const auto user = center->GetData<UserSharedData>(UserSharedData::KEY)->CurrentUserInfo();
  Stack()->ShuffleOpen(std::make_shared<PlayerProfileUIData>(user->Id()));
  PlayerProfileUI* window = nullptr;
  // The second argument is both the fallback and the type asked for, so int64_t{0} and int32_t{0}
  // are different requests. The fallback comes back as it is while there is no window or context.
  // The window is captured by reference, so the lambda follows it as the wait below sets it.
  const auto read = [&](const char* pKey, auto pValue) {
    if (window == nullptr || window->ModelContext.Get() == nullptr) return pValue;
    window->ModelContext->SearchWithKey(pKey, pValue, false);
    return pValue;
  };
  // The window is looked up again in each poll. "Default" can only be read through a found window
  // with a context, so once this passes the window can be used without a null check.
  ASSERT_TRUE(RunUntil([&] {
    WindowUIStack* stack = Stack();
    window = stack ? dynamic_cast<PlayerProfileUI*>(WindowUIStackHelper::FindWindow(PlayerProfileUIData::SCENE_NAME, stack->GetStackLayers()))
                   : nullptr;
    return read("UIState", std::string()) == "Default";
  }, 600)) << "the profile arrives";
  EXPECT_EQ(read("PlayerID", int64_t{0}), user->Id());
  EXPECT_EQ(read("Name", std::string()), user->Name());
  EXPECT_EQ(read("Allegiance", std::string()), "Yourself");
  EXPECT_EQ(read("X", int32_t{0}), 10);
  EXPECT_EQ(read("Y", int32_t{0}), 12);
  EXPECT_TRUE(read("HasAlliance", false));
  EXPECT_EQ(read("AllianceId", int64_t{0}), 4242);
  // What the player reads: the name behind the alliance's tag, the level, the power as an amount,
  // the base's cell (the own profile shows it) and the alliance's name.
  using ::vyk::testing::UIProbe;
  const engine::Transform& root = *window->transform();
  // The formatted tag and the name are joined with nothing added between them. This label is
  // waited for; the ones after it are read once, when it has arrived.
  const std::string nameAndTag = GameText::FormatGet("SQUAREBRACKETS_SYMBOL", "TAG") + user->Name();
  EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(root, "NameAndTag") == nameAndTag; }, 60)) << UIProbe::LabelText(root, "NameAndTag");
  // Level and power are checked against the model, the power through the amount formatter, so no
  // fixed figures are needed here.
  EXPECT_EQ(UIProbe::LabelText(root, "Level"), std::to_string(read("Level", int32_t{-1})));
  EXPECT_EQ(UIProbe::LabelText(root, "Power"), GameText::GetAmountStringOf(read("Power", int64_t{-1})));
  EXPECT_EQ(UIProbe::LabelText(root, "Location/X"), "X:10 Y:12");
  EXPECT_EQ(UIProbe::LabelText(root, "Alliance/AllianceName"), "The Alliance");
}

}  // namespace
}  // namespace vyk::quillon
