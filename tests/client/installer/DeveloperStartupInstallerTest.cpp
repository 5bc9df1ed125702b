// The developer variant of the game installer and the scene component that opens one window.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/GameContextManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/flow/InitializationManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "client/installer/AlternateStartupQuillonInstaller.h"
#include "client/installer/OfflineWindowStartup.h"
#include "client/installer/WindowsOnlyStartup.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "diag/devtools/DebugStartupUI.h"
#include "net/startup/IDebugStartup.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "app/runtime/GameContainer.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/StartupFakes.h"
#include "tests/support/UIProbe.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Toggle.h"
#include "assets/bundles/AshveldAssetOptions.h"
#include "client/installer/GameSettings.h"
#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::quillon {
namespace {

using Type = AlternateStartupQuillonInstaller::StartupType;

// OpenWindow drops its data, so no case can open a real window through this stack. The cases tell
// one stack from another by address alone.
struct RecordingStack : IWindowUIStack {
  void OpenWindow(std::shared_ptr<WindowUIData>) override {}
};

// Both stacks are members, so the pointers it hands out stay valid as long as the fixture holds
// this object. Having two distinct stacks lets a case see which one a boot action was given.
struct FakeWindows : IWindowUIManager {
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  // The boot action gets the player-base stack, whichever game stack is current.
  IWindowUIStack* CurrentGameStack() override { return &other; }
  IWindowUIStack* PlayerBaseGameStack() override { return &stack; }
  RecordingStack stack;
  RecordingStack other;
};

// Adds nothing to its base; it serves only as the type argument of the typed BootWindow calls.
struct PromptWindowData : WindowUIData {};

// Builds a small client by hand: a real engine, main loop, notification centre, context manager
// and initialization manager, with fakes for the game flow, the windows and the loading
// controllers. Each case starts with an installer whose start-up type it has not set, and with
// empty preferences.
class DeveloperStartupInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start-up run earlier in this process may have left the setting on.
    engine::Application::SetRunInBackground(false);
    // The heartbeat comes first because the main loop, the notification centre and the context
    // manager are all constructed with it.
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<IGameFlowManager>(flow);
    container.BindInstance<IWindowUIManager>(windows);
    flow->self = flow;
    manager = std::make_shared<InitializationManager>();
    // Injection follows the bindings above, so the manager finds the services already in the
    // container. The manager itself is bound further down, for the installer to look up.
    manager->Inject(container);
    // Loading controllers come from this factory, so no real loading screen is built. The lambda
    // captures the fixture and hands each fake the fixture's log, so the manager must not ask for
    // a controller once the fixture is gone.
    manager->SetLoadingControllerFactory(
        [this](const std::string&, std::shared_ptr<ILoadingProcessDataProvider<std::string>>) {
          return std::make_shared<testing::FakeController>(&log);
        });
    container.BindInstance<IInitializationManager>(manager);
    flow->loader = &manager->InitializationLoader();
    // The jobs of the full start-up that the reduced one waits for.
    for (const char* name : {"GAME_HUDS", "PRELOAD_UI", "GAME_DATA_LOADED"}) {
      // An empty body and an empty dependency list let each job finish without work and without
      // waiting for another. Without these registrations the reduced start-up would have unmet
      // dependencies.
      manager->InitializationLoader().RegisterSynchJob(name, [] {}, {});
    }
    installer = engine::GameObject::Create("SceneContext")->AddComponent<AlternateStartupQuillonInstaller>();
    // The installer gets the address of the fixture's container, not a container of its own, so
    // what it binds can be resolved through the member "container" in the cases.
    installer->SetContainer(&container);
    library::GameContainer::SetDiContainer(&container);
    // The developer start-up screen keeps its choices in the preferences: a folder of this case.
    dataDir = std::filesystem::temp_directory_path() /
              ("vyk-devstartup-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name joins the process id and the case name, so cases run in parallel processes
    // do not share stored preferences. The path has to be set before the reload, which then reads
    // from the new folder, and DeleteAll clears whatever is still held.
    std::filesystem::create_directories(dataDir);
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::DeleteAll();
  }
  // The preferences are emptied while the data path still points at this case's folder; the path
  // goes back to its default only in the last line. The services are disposed in the reverse of
  // the order they were made, and the static container pointer is cleared before the container
  // member is destroyed.
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(dataDir);
    library::GameContainer::SetDiContainer(nullptr);
    manager->Dispose();
    contexts->Dispose();
    bus->Dispose();
    mainLoop->Dispose();
    engine::Application::ResetToDefaults();
  }
  // One frame is a thirtieth of a second of engine time, so 30 frames make one second. Cases with
  // a count-down work out their frame numbers from this.
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }

  // Declared first so that it is destroyed last: the services below hold the heartbeat, which
  // belongs to an object in this engine.
  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::GameContextManager> contexts;
  // The flow and the windows are made with the fixture, not in SetUp, so they exist when SetUp
  // binds them.
  std::shared_ptr<testing::FakeFlow> flow = std::make_shared<testing::FakeFlow>();
  std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
  di::Container container;
  std::shared_ptr<InitializationManager> manager;
  // Not owned here: it lives on the SceneContext object. A case that destroys that object must not
  // use the pointer afterwards.
  AlternateStartupQuillonInstaller* installer = nullptr;
  std::vector<std::string> log;
  std::filesystem::path dataDir;
};

// The three types share one installer, so each pass also runs on what the pass before it left
// behind. HasContinued must still be false after the last of them.
TEST_F(DeveloperStartupInstallerTest, OtherStartupTypesOnlyStoreTheBootAction) {
  for (Type type : {Type::FullGameOpenWindow, Type::WindowsOnlyOffline, Type::FullGameOffline}) {
    SCOPED_TRACE(static_cast<int>(type));
    installer->SetStartupType(type);
    installer->PostInstallBindings();
    // SetUp has switched the setting off, so this shows that PostInstallBindings does not turn it
    // on for these types.
    EXPECT_FALSE(engine::Application::runInBackground());
    int boots = 0;
    // The action refers to this pass's own counter, so it may run only while the pass lasts.
    installer->ContinueSetup([&](IWindowUIStack*) { ++boots; });
    EXPECT_TRUE(static_cast<bool>(installer->GetBootAction()));
    EXPECT_FALSE(installer->HasContinued());
    // A few frames give a boot job or a game start the time to show up, so the zero counts below
    // mean more than that nothing has happened yet.
    Frames(3);
    EXPECT_EQ(boots, 0);
    EXPECT_EQ(manager->InitializationLoader().GetJobData("BootWindow"), nullptr);
    EXPECT_EQ(flow->starts, 0);
  }
}

// The developer start-up screen asks first: its choices are bound at once, and the reduced
// start-up begins only when its count-down ends, once; the choices still answer after the
// screen has removed itself.
TEST_F(DeveloperStartupInstallerTest, WindowsOnlyOnlineShowsTheStartupScreenThenRunsTheReducedStartupOnce) {
  installer->SetStartupType(Type::WindowsOnlyOnline);
  installer->PostInstallBindings();
  // SetUp forced the setting off, so it can only have been turned on by PostInstallBindings for
  // this start-up type.
  EXPECT_TRUE(engine::Application::runInBackground());
  // Both values are stored before the screen exists and differ from what it would use by itself;
  // the port would otherwise be 4200.
  engine::PlayerPrefs::SetString(debug::DebugStartupUI::PREFKEY_CONNECTION_USER, "dev_7");
  engine::PlayerPrefs::SetInt(debug::DebugStartupUI::PREFKEY_CONNECTION_PORT, 4321);
  // Collecting the stacks instead of counting calls lets one comparison check both how often the
  // action ran and which stack it received.
  std::vector<IWindowUIStack*> boots;
  installer->ContinueSetup([&](IWindowUIStack* pStack) { boots.push_back(pStack); });
  ASSERT_NE(installer->StartupUI(), nullptr);
  EXPECT_TRUE(installer->StartupUI()->gameObject()->activeInHierarchy());
  // Resolved before any frame has run, which shows that ContinueSetup binds the choices itself and
  // does not wait for the count-down.
  auto choices = container.TryResolve<debug::IDebugStartup>();
  ASSERT_NE(choices, nullptr);
  EXPECT_EQ(choices->UserName(), "dev_7");
  EXPECT_EQ(choices->ConnectionPort(), 4321);
  EXPECT_FALSE(installer->HasContinued());
  EXPECT_EQ(flow->starts, 0);
  EXPECT_EQ(manager->InitializationLoader().GetJobData("BootWindow"), nullptr);

  // 140 frames of 1/30 s are about 4.67 s, just short of the five-second count-down.
  Frames(140);  // 4.7 s: the count-down still runs
  EXPECT_FALSE(installer->HasContinued());
  EXPECT_EQ(flow->starts, 0);
  // Now 160 frames have run, about 5.33 s. The count-down has ended without a press, and that
  // alone must start the flow.
  Frames(20);  // past 5 s
  EXPECT_TRUE(installer->HasContinued());
  EXPECT_EQ(flow->starts, 1);
  auto job = manager->InitializationLoader().GetJobData("BootWindow");
  ASSERT_NE(job, nullptr);
  // The comparison is of vectors, so the order of the two names counts as well as their presence.
  EXPECT_EQ(job->Dependencies(), (std::vector<std::string>{"LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "AltStart"}));
  // Going on only registers the job; it can run once both of its dependencies have finished, and
  // these further frames give the loader time for that.
  Frames(8);
  EXPECT_TRUE(manager->InitializationLoader().IsJobFinished("BootWindow"));
  // Exactly one entry, the player-base stack. Had the action been given the current game stack,
  // the entry would be the address of "other".
  EXPECT_EQ(boots, (std::vector<IWindowUIStack*>{&windows->stack}));
  EXPECT_EQ(installer->StartupUI(), nullptr) << "the screen removes itself";
  EXPECT_EQ(flow->starts, 1);
  // The same object is still bound after the screen is gone, so code that resolves the choices
  // late, or keeps them, does not depend on the screen's lifetime.
  EXPECT_EQ(container.TryResolve<debug::IDebugStartup>(), choices);
  // No address was stored in this case, so the choices answer with the development host, while the
  // port still comes from the preferences.
  EXPECT_EQ(choices->ConnectionUrl(), debug::DebugStartupUI::DEVELOPMENT_HOST);
  EXPECT_EQ(choices->ConnectionPort(), 4321);
  // ClearUser has to reach the preferences without the screen: the name stored at the beginning
  // disappears from them.
  choices->ClearUser();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(debug::DebugStartupUI::PREFKEY_CONNECTION_USER));
}

// The screen is a copy of the stored template: one the resources already hold is used, and its
// defaults reach the copy.
TEST_F(DeveloperStartupInstallerTest, TheStartupScreenIsACopyOfTheStoredTemplate) {
  engine::GameObject* stored = debug::DebugStartupUI::CreateTemplate();
  // 4999 is set on the template before it is registered and copied. As no port is stored in the
  // preferences, the copy's default decides the answer, and 4999 can only have come from this
  // template.
  stored->GetComponent<debug::DebugStartupUI>()->DEFAULT_PORT = 4999;
  engine::Resources::RegisterTemplate(debug::DebugStartupUI::TEMPLATE_PATH, stored);
  installer->SetStartupType(Type::WindowsOnlyOnline);
  // A null action is allowed: the screen still appears and the start-up can still go on, there is
  // just no window to open.
  installer->ContinueSetup(nullptr);
  ASSERT_NE(installer->StartupUI(), nullptr);
  EXPECT_NE(installer->StartupUI()->gameObject(), stored);
  EXPECT_FALSE(stored->activeSelf()) << "the template stays stored, inactive";
  EXPECT_EQ(container.Resolve<debug::IDebugStartup>()->ConnectionPort(), 4999);
  // The path starts with the name of the copy on show, not with that of the template. The press
  // goes on at once, so no frames are needed to run down the count-down.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(installer->StartupUI()->gameObject()->name() + "/DebugLoginPrompt/" +
                                             debug::DebugStartupUI::CONNECT_NOW_BUTTON));
  EXPECT_TRUE(installer->HasContinued());
  EXPECT_EQ(flow->starts, 1);
  // Templates are registered statically and TearDown does not remove them. Left in place, this one
  // would give later cases in the process a default port of 4999 and a pointer into an engine that
  // is gone.
  engine::Resources::ClearTemplates();
}

// The screen the installer shows is worked by presses: player options, connection settings, the
// server list and its entries, clearing the login, and each way of going on.
TEST_F(DeveloperStartupInstallerTest, TheStartupScreensControlsStoreTheChoicesAndGoOn) {
  using debug::DebugStartupUI;
  // The steps below form one session: later checks rely on the user name and address stored by
  // earlier presses, so they cannot be reordered freely.
  installer->SetStartupType(Type::WindowsOnlyOnline);
  installer->ContinueSetup(nullptr);
  DebugStartupUI* screen = installer->StartupUI();
  ASSERT_NE(screen, nullptr);
  const std::string root = screen->gameObject()->name() + "/";
  const auto press = [&](const std::string& pPath) { return ::vyk::testing::UIProbe::Press(root + pPath); };
  // Gives null when no object has the path, so callers assert the result before using it.
  const auto field = [&](const std::string& pPath) {
    engine::GameObject* found = ::vyk::testing::UIProbe::Find(root + pPath);
    return found != nullptr ? found->GetComponent<engine::InputField>() : nullptr;
  };
  ASSERT_TRUE(press(std::string("DebugLoginPrompt/") + DebugStartupUI::PLAYER_OPTIONS_BUTTON));
  EXPECT_FALSE(screen->isPrompting) << "the count-down stops";
  EXPECT_TRUE(screen->DebugLoginPlayerOptionsMenu->activeSelf());
  auto* user = field("DebugLoginPlayerOptionsMenu/ConnectionUserInput");
  ASSERT_NE(user, nullptr);
  // No user is stored, so the screen proposes a name. Only its five-character prefix is checked.
  EXPECT_EQ(user->text().substr(0, 5), "user_") << "a new user name is shown";
  user->SetText("dev_42");
  ASSERT_TRUE(press(std::string("DebugLoginPlayerOptionsMenu/") + DebugStartupUI::CONNECTION_SETTINGS_BUTTON));
  // The check follows the press because moving on to the connection settings is the step by which
  // the typed name must have been stored.
  EXPECT_EQ(engine::PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_USER), "dev_42");
  EXPECT_TRUE(screen->DebugLoginInputMenu->activeSelf());
  auto* address = field("DebugLoginInputMenu/ConnectionIPInput");
  auto* port = field("DebugLoginInputMenu/ConnectionPortInput");
  ASSERT_NE(address, nullptr);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(address->text(), DebugStartupUI::DEVELOPMENT_HOST);
  EXPECT_EQ(port->text(), "4200");

  // The server list: its local entry fills the fields.
  ASSERT_TRUE(press(std::string("DebugLoginInputMenu/") + DebugStartupUI::SHOW_SERVERS_BUTTON));
  EXPECT_TRUE(screen->DebugLoginServerList->activeSelf());
  EXPECT_FALSE(screen->DebugLoginInputMenu->activeSelf());
  // The field is overwritten first, so that "localhost" below can only have come from the pressed
  // entry.
  address->SetText("elsewhere");
  ASSERT_TRUE(press("DebugLoginServerList/IPListParent/IPEntryObject"));
  EXPECT_EQ(address->text(), "localhost");
  EXPECT_EQ(port->text(), "4200");
  EXPECT_TRUE(screen->DebugLoginInputMenu->activeSelf());
  EXPECT_FALSE(screen->DebugLoginServerList->activeSelf());
  // A second visit leaves the list by its back button, without choosing an entry.
  ASSERT_TRUE(press(std::string("DebugLoginInputMenu/") + DebugStartupUI::SHOW_SERVERS_BUTTON));
  ASSERT_TRUE(press(std::string("DebugLoginServerList/") + DebugStartupUI::BACK_BUTTON));
  EXPECT_TRUE(screen->DebugLoginInputMenu->activeSelf());

  // Back to the player options: the fields are stored, a port that is no number as 4200.
  address->SetText("10.0.0.9");
  port->SetText("not a number");
  ASSERT_TRUE(press(std::string("DebugLoginInputMenu/") + DebugStartupUI::RETURN_BUTTON));
  EXPECT_EQ(engine::PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_IP), "10.0.0.9");
  // The fallback of -1 tells a missing key from a stored value: 4200 here means the screen really
  // wrote the replacement for the unreadable text.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DebugStartupUI::PREFKEY_CONNECTION_PORT, -1), 4200);
  // This choice is kept as the text "False", not as a number, so it has to be read back as a
  // string.
  EXPECT_EQ(engine::PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_ISTOLVLOGIN), "False");
  EXPECT_TRUE(screen->DebugLoginPlayerOptionsMenu->activeSelf());

  // Clearing the stored login of this user and address.
  engine::PlayerPrefs::SetString("dev_42_10.0.0.9", "stored login");
  ASSERT_TRUE(press(std::string("DebugLoginPlayerOptionsMenu/") + DebugStartupUI::CONNECTION_SETTINGS_BUTTON));
  ASSERT_TRUE(press(std::string("DebugLoginInputMenu/") + DebugStartupUI::CLEAR_AUTH_BUTTON));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("dev_42_10.0.0.9"));

  // Connecting from the connection settings goes on and leaves the screen to its creator.
  EXPECT_FALSE(installer->HasContinued());
  ASSERT_TRUE(press(std::string("DebugLoginInputMenu/") + DebugStartupUI::CONNECT_BUTTON));
  EXPECT_TRUE(installer->HasContinued());
  EXPECT_EQ(flow->starts, 1);
  // One frame gives a removal time to take effect; without it, finding the screen below would
  // prove little.
  Frames(1);
  EXPECT_NE(installer->StartupUI(), nullptr) << "the screen stays";
  EXPECT_FALSE(screen->gameObject()->activeSelf()) << "hidden by the installer's callback";
}

// The screen lists the game servers that the settings' monitoring server watches; pressing one
// fills the address fields with it. Connecting with the device-bundles toggle on points the
// bundles at the built-in folder.
TEST_F(DeveloperStartupInstallerTest, TheStartupScreenListsTheMonitoredServersAndCanTakeTheBuiltInBundles) {
  using debug::DebugStartupUI;
  localserver::DiagnosticsScript diagnostics([](std::string_view) {});
  localserver::LocalServerOptions options;
  // The handler refers to the script above, which is declared before the server and therefore
  // outlives it.
  options.onHttpGet = [&](const std::string& pPath) { return diagnostics.OnGet(pPath, 4321); };
  options.log = [](std::string_view) {};
  localserver::LocalServer monitor(options);
  // The server is started before its port is read for the monitor URL in the settings.
  monitor.Start();
  auto settings = std::make_shared<GameSettings>();
  settings->serverMonitorUrl = "http://127.0.0.1:" + std::to_string(monitor.HttpPort());
  // Only the text of this path is compared later; the folder itself is not created.
  settings->builtInBundlesFolder = (dataDir / "builtin").string();
  // The settings have to be in place before ContinueSetup creates the screen that uses the monitor
  // URL and the bundle folder.
  installer->SetGameSettings(settings);
  installer->SetStartupType(Type::WindowsOnlyOnline);
  installer->ContinueSetup(nullptr);
  DebugStartupUI* screen = installer->StartupUI();
  ASSERT_NE(screen, nullptr);
  const std::string root = screen->gameObject()->name() + "/";
  const auto press = [&](const std::string& pPath) { return ::vyk::testing::UIProbe::Press(root + pPath); };
  ASSERT_TRUE(press(std::string("DebugLoginPrompt/") + DebugStartupUI::PLAYER_OPTIONS_BUTTON));
  ASSERT_TRUE(press(std::string("DebugLoginPlayerOptionsMenu/") + DebugStartupUI::CONNECTION_SETTINGS_BUTTON));
  ASSERT_TRUE(press(std::string("DebugLoginInputMenu/") + DebugStartupUI::SHOW_SERVERS_BUTTON));
  const std::string entry = "DebugLoginServerList/IPListParent/local";
  // The list arrives over a real HTTP connection, which does not follow engine time, so a fixed
  // frame count would not do. The loop steps frames until the entry appears, gives way to other
  // threads in between, and stops after 3000 tries so that the assertion below can report the
  // failure.
  for (int i = 0; i < 3000 && ::vyk::testing::UIProbe::Find(root + entry) == nullptr; ++i) {
    Frames(1);
    std::this_thread::yield();
  }
  ASSERT_NE(::vyk::testing::UIProbe::Find(root + entry), nullptr) << "the monitored server is listed";
  ASSERT_TRUE(press(entry));
  EXPECT_EQ(screen->ConnectionIPInput->text(), "127.0.0.1");
  EXPECT_EQ(screen->ConnectionPortInput->text(), "4200");
  EXPECT_TRUE(screen->DebugLoginInputMenu->activeSelf());

  // Set before the press, since connecting is what applies the toggle to the asset options.
  screen->ToggleUseDeviceAssetBundleSetings->SetIsOn(true);
  ASSERT_TRUE(press(std::string("DebugLoginInputMenu/") + DebugStartupUI::CONNECT_BUTTON));
  EXPECT_TRUE(installer->HasContinued());
  EXPECT_TRUE(AshveldAssetOptions::UseAlternativeBundleLocation());
  EXPECT_EQ(AshveldAssetOptions::AlternativeBundleVersion(), 1);
  EXPECT_EQ(AshveldAssetOptions::AlternativeBundleLocation(), settings->builtInBundlesFolder);
  EXPECT_EQ(engine::PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_IP), "127.0.0.1");
}

// Counterpart to connecting from the connection settings, where the screen stays hidden but alive:
// from the player options the screen is destroyed, and the installer's pointer to it reads null
// one frame later.
TEST_F(DeveloperStartupInstallerTest, ThePlayerOptionsConnectButtonGoesOnAndRemovesTheScreen) {
  using debug::DebugStartupUI;
  installer->SetStartupType(Type::WindowsOnlyOnline);
  installer->ContinueSetup(nullptr);
  DebugStartupUI* screen = installer->StartupUI();
  ASSERT_NE(screen, nullptr);
  const std::string root = screen->gameObject()->name() + "/";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "DebugLoginPrompt/" + DebugStartupUI::PLAYER_OPTIONS_BUTTON));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "DebugLoginPlayerOptionsMenu/" + DebugStartupUI::CONNECT_BUTTON));
  EXPECT_TRUE(installer->HasContinued());
  Frames(1);
  EXPECT_EQ(installer->StartupUI(), nullptr) << "the screen removed itself";
}

TEST_F(DeveloperStartupInstallerTest, WithoutTheStartupManagerNothingStarts) {
  di::Container empty;
  // The installer now has a container with no bindings, so it cannot find the initialization
  // manager there. ContinueSetup must come back without going on.
  installer->SetContainer(&empty);
  installer->SetStartupType(Type::WindowsOnlyOnline);
  installer->ContinueSetup([](IWindowUIStack*) {});
  EXPECT_FALSE(installer->HasContinued());
  EXPECT_EQ(flow->starts, 0);
}

TEST_F(DeveloperStartupInstallerTest, TheWindowStartupContinuesOnceWhenBootedAndInjected) {
  // The installer sits below an inactive root object of the window's scene.
  engine::GameObject* root = engine::GameObject::Create("Root");
  // Under an inactive root the installer is inactive too, so the start-up component has to find it
  // among inactive objects as well.
  installer->transform()->SetParent(root->transform());
  root->SetActive(false);
  auto* startup = engine::GameObject::Create("WindowScene")->AddComponent<WindowsOnlyStartup>();
  Frames(1);
  // Boot comes before injection here. Neither is enough alone: the set-up continues in a later
  // frame, once both have happened.
  startup->BootWindow<PromptWindowData>();
  Frames(1);
  EXPECT_FALSE(startup->HasInit());  // not injected yet
  EXPECT_FALSE(static_cast<bool>(installer->GetBootAction()));
  container.Inject(*startup);
  Frames(1);
  EXPECT_TRUE(startup->HasInit());
  ASSERT_TRUE(static_cast<bool>(installer->GetBootAction()));
  // The editor never answers in the built program: the action opens nothing.
  installer->GetBootAction()(&windows->stack);
  // The empty action replaces the stored one and serves as a marker: if the component continued
  // again in the next frames, GetBootAction would be filled once more.
  installer->ContinueSetup(nullptr);
  Frames(2);
  EXPECT_FALSE(static_cast<bool>(installer->GetBootAction()));  // not continued a second time
}

TEST_F(DeveloperStartupInstallerTest, AWindowSceneWithoutTheInstallerDoesNothing) {
  // Destroyed at once rather than at the end of a frame, so that the search for an installer finds
  // none. The member is cleared because it would otherwise dangle; TearDown does not use it.
  engine::DestroyImmediate(installer->gameObject());
  installer = nullptr;
  auto* startup = engine::GameObject::Create("WindowScene")->AddComponent<WindowsOnlyStartup>();
  startup->BootWindow<PromptWindowData>();
  container.Inject(*startup);
  Frames(2);
  // HasInit tells that the component was booted and injected and has taken its turn, not that an
  // installer was found.
  EXPECT_TRUE(startup->HasInit());
  EXPECT_EQ(flow->starts, 0);
}

// A window played on its own boots its boot scene through the untyped boot: the window's boot
// finds the start-up component as the scene's boot component, and the set-up goes on with no
// window to open (the developer start-up screen shows).
TEST_F(DeveloperStartupInstallerTest, TheUntypedWindowBootContinuesTheSetupWithNothingToOpen) {
  installer->SetStartupType(Type::WindowsOnlyOnline);
  engine::GameObject* bootRoot = engine::GameObject::Create("WindowScene");
  auto* startup = bootRoot->AddComponent<WindowsOnlyStartup>();
  IWindowUIBootScene* boot = bootRoot->GetComponent<IWindowUIBootScene>();
  // The cast gives the address of the interface part of the component, so the two pointers compare
  // equal only if the lookup returned this very component.
  ASSERT_EQ(boot, static_cast<IWindowUIBootScene*>(startup)) << "the window's boot finds it on the root";
  // Here injection comes before boot, the reverse of the earlier case, so waiting does not depend
  // on which of the two is missing.
  container.Inject(*startup);
  Frames(1);
  EXPECT_FALSE(startup->HasInit()) << "not booted yet";
  boot->BootWindow();
  Frames(1);
  EXPECT_TRUE(startup->HasInit());
  EXPECT_FALSE(static_cast<bool>(installer->GetBootAction())) << "no window of a known type to open";
  EXPECT_NE(installer->StartupUI(), nullptr) << "the developer start-up screen is shown";
}

// The developer start-up's components copy with their scene values and none of their run.
TEST_F(DeveloperStartupInstallerTest, TheStartupComponentsCopyWithTheirSceneValues) {
  auto* stored = engine::GameObject::Create("StoredStartup");
  // Made inactive before it gets components, so the stored object stays out of the running frames;
  // the copy is activated explicitly further down.
  stored->SetActive(false);
  auto* storedInstaller = stored->AddComponent<AlternateStartupQuillonInstaller>();
  storedInstaller->SetStartupType(Type::WindowsOnlyOnline);
  storedInstaller->SetContainer(&container);
  // The original is already booted when it is copied. That state belongs to its run and must not
  // travel along.
  stored->AddComponent<WindowsOnlyStartup>()->BootWindow<PromptWindowData>();
  // The scene's stack lies outside the copied object: the copy refers to the same one.
  auto* stack = engine::GameObject::Create("Stack")->AddComponent<WindowUIStack>();
  auto* offline = stored->AddComponent<OfflineWindowStartup>();
  offline->stack = engine::Ref<WindowUIStack>(stack);

  engine::GameObject* copy = engine::Instantiate(stored);
  ASSERT_NE(copy, nullptr) << "each component has a copy of its own";
  auto* copiedInstaller = copy->GetComponent<AlternateStartupQuillonInstaller>();
  ASSERT_NE(copiedInstaller, nullptr);
  EXPECT_EQ(copiedInstaller->GetStartupType(), Type::WindowsOnlyOnline);
  EXPECT_EQ(copiedInstaller->Container(), nullptr) << "its own scene hands it a container";
  EXPECT_FALSE(copiedInstaller->HasContinued());
  auto* copiedStartup = copy->GetComponent<WindowsOnlyStartup>();
  ASSERT_NE(copiedStartup, nullptr);
  // Injecting the copy leaves the boot as the only thing missing, so HasInit staying false shows
  // that the original's boot was not copied.
  container.Inject(*copiedStartup);
  copy->SetActive(true);
  Frames(2);
  EXPECT_FALSE(copiedStartup->HasInit()) << "the copy waits for its own boot";
  auto* copiedOffline = copy->GetComponent<OfflineWindowStartup>();
  ASSERT_NE(copiedOffline, nullptr);
  EXPECT_EQ(copiedOffline->stack.Get(), stack);
  EXPECT_EQ(copiedOffline->Provider(), nullptr) << "the copy makes its own provider at its own boot";
}

// The offline start-up sets up the scene's window stack over a provider of its own; no service is
// asked for and no window opens in the built program.
TEST_F(DeveloperStartupInstallerTest, TheOfflineStartupGivesTheScenesStackAProviderOfItsOwn) {
  // The case sets no start-up type and injects nothing into the component: the scene's stack is
  // all that the offline boot is given.
  auto* stack = engine::GameObject::Create("Stack")->AddComponent<WindowUIStack>();
  auto* offline = engine::GameObject::Create("OfflineStartup")->AddComponent<OfflineWindowStartup>();
  offline->stack = engine::Ref<WindowUIStack>(stack);
  EXPECT_FALSE(stack->HasAssetProvider());
  offline->BootWindow<PromptWindowData>();
  ASSERT_NE(offline->Provider(), nullptr);
  EXPECT_EQ(stack->AssetProvider(), offline->Provider());
  // Kept for comparison with the second boot, which goes through the untyped overload. Replacing
  // the provider there would leave the stack and the component at risk of disagreeing.
  WindowUIAssetProvider* first = offline->Provider();
  offline->BootWindow();
  EXPECT_EQ(offline->Provider(), first) << "a second boot keeps the provider";
  EXPECT_EQ(flow->starts, 0);
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
