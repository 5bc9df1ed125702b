// The session start-up services as the client holds them: their declarations against the
// client's table of start-up jobs, the social-network binding of the game account, the prompt
// on a platform account change, and the texts loaded before the platform login, all against
// the local server over loopback with the start-up run by the job graph.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/startup/DeclaredStartupJobs.h"
#include "net/ServerErrorException.h"
#include "net/startup/TolvNotifications.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/net/StartupGraphHarness.h"

namespace vyk::nettest {
namespace {

using localserver::GameProtocol;
using localserver::ScriptedAction;
using localserver::StartupMode;
using quillon::nettest::StartupGraphHarness;
using quillon::nettest::StartupGraphOptions;
using Json = nlohmann::ordered_json;
namespace q = quillon;

// --- declarations ------------------------------------------------------------------------------

struct RowKey {
  // The defaulted comparison orders by className and then by method, which is all std::map needs
  // to use this as a key. Methods of the same name in two classes therefore stay separate rows.
  std::string className, method;
  auto operator<=>(const RowKey&) const = default;
};

// Checks both directions for one class: each declared method must find its row with equal values,
// and the final count catches rows that no method declares. The function has to return void
// because the ASSERT macros leave it with a bare return; the caller then carries on with its next
// manager.
void ExpectMatchesTable(const std::string& pClass, q::IDeclaresStartupMethods& pManager) {
  std::map<RowKey, const q::DeclaredStartupJob*> jobs;
  // The map stores the addresses of the table's own rows, so the loop has to bind by reference. A
  // row taken by value would leave pointers to a dead loop variable.
  for (const auto& row : q::DeclaredStartupJobs::Jobs()) jobs[{std::string(row.ClassName), std::string(row.Method)}] = &row;
  std::map<RowKey, const q::DeclaredResetCallback*> resets;
  for (const auto& row : q::DeclaredStartupJobs::ResetCallbacks())
    resets[{std::string(row.ClassName), std::string(row.Method)}] = &row;

  const q::StartupDeclarations declarations = pManager.GetStartupDeclarations();
  int declaredJobs = 0;
  // Initializing and Resetting are tested independently, so a method may carry both, and a method
  // with neither is passed over.
  for (const q::DeclaredMethod& method : declarations.Methods) {
    SCOPED_TRACE(pClass + "::" + method.MethodName);
    const RowKey key{pClass, method.MethodName};
    if (method.Initializing) {
      ++declaredJobs;
      // This has to stop the function before the subscript below: operator[] on a missing key
      // would insert a null pointer, which the next line would dereference.
      ASSERT_TRUE(jobs.count(key)) << "no row in the client's table";
      const q::DeclaredStartupJob& row = *jobs[key];
      ASSERT_TRUE(row.HasDeclaredName);
      EXPECT_EQ(method.Initializing->JobName(), std::string(row.JobName));
      EXPECT_EQ(static_cast<int32_t>(method.Initializing->Flags()), row.Flags);
      EXPECT_EQ(method.Initializing->LoadingLevel(), row.LoadingLevel);
      // Compared as vectors, so the order of the dependencies counts as well as their names.
      EXPECT_EQ(method.Initializing->Dependencies(),
                std::vector<std::string>(row.DeclaredDependencies.begin(), row.DeclaredDependencies.end()));
      EXPECT_EQ(method.IsRoutine(), row.IsRoutine);
    }
    if (method.Resetting) {
      ASSERT_TRUE(resets.count(key)) << "no reset row in the client's table";
      EXPECT_EQ(static_cast<int32_t>(method.Resetting->Flags()), resets[key]->Flags);
      EXPECT_EQ(method.Resetting->Priority(), resets[key]->Priority);
    }
  }
  // Every row of the class is declared.
  int rows = 0;
  // Each job counted above was found in the table, so equal totals mean no row is left over. With
  // two declared jobs and three rows of the class, the comparison is 2 against 3 and fails.
  for (const auto& [key, row] : jobs) rows += key.className == pClass ? 1 : 0;
  EXPECT_EQ(declaredJobs, rows) << pClass;
}

// The managers are default-constructed here, with no container and no job graph, so reading their
// declarations must not need any injected service.
TEST(SessionServicesDeclarationsTest, EachServiceDeclaresExactlyItsRowsOfTheClientsTable) {
  q::initialization::ServerConnectionStartupManager connect;
  q::initialization::ServerLoginStartupManager loginStep;
  q::servertime::ServerTimeManager clock;
  q::AppUpdateManager update;
  ExpectMatchesTable("ServerConnectionStartupManager", connect);
  ExpectMatchesTable("ServerLoginStartupManager", loginStep);
  ExpectMatchesTable("ServerTimeManager", clock);
  ExpectMatchesTable("AppUpdateManager", update);
  EXPECT_EQ(connect.GetManagerFullName(), "VYK.Quillon.Initialization.ServerConnectionStartupManager");
  EXPECT_EQ(clock.GetManagerFullName(), "VYK.Quillon.ServerTime.ServerTimeManager");
}

// --- through the job graph -----------------------------------------------------------------------

class FakeTexts final : public q::ILocalizedTexts {
 public:
  bool IsInitialized() const override { return initialized; }
  // Counts the load on entry and then spends three frames before reporting itself initialized.
  // Those frames give a platform login that does not wait for the texts the chance to get ahead
  // and be noticed.
  engine::Routine InitFromAssetBundles() override {
    ++loads;
    for (int i = 0; i < 3; ++i) co_await engine::WaitForNextFrame{};
    initialized = true;
    // Takes the number of login requests at the moment loading ends. The field stays -1 if a load
    // never got this far or no platform fake was attached, so 0 can only mean that nothing had
    // been requested yet.
    if (tolv) loginRequestsWhenLoaded = tolv->LoginRequests();
  }
  std::string Get(std::string_view pId) const override { return "text:" + std::string(pId); }
  void Reset() override { initialized = false; }
  bool initialized = false;
  int loads = 0;
  int loginRequestsWhenLoaded = -1;
  std::shared_ptr<quillon::testing::FakeTolvManager> tolv;
};

// Keeps the opened windows instead of showing them, sharing ownership, so a test can compare the
// stored pointer with the one a service holds.
class RecordingStack final : public q::IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<q::WindowUIData> pWindowData) override { opened.push_back(std::move(pWindowData)); }
  std::vector<std::shared_ptr<q::WindowUIData>> opened;
};

class FakeWindows final : public q::IWindowUIManager {
 public:
  void Reset() override {}
  q::IWorldUIManager* WorldUIManager() override { return nullptr; }
  // Points into this object, so the pointer is valid only while the FakeWindows lives; the
  // fixture's shared pointer keeps it for the whole test.
  q::IWindowUIStack* CurrentGameStack() override { return &stack; }
  RecordingStack stack;
};

class SessionServicesTest : public ::testing::Test {
 protected:
  // The graph works on dataDir, so it is destroyed before the directory is removed.
  void TearDown() override {
    graph.reset();
    std::filesystem::remove_all(dataDir);
  }
  // Builds the harness without starting it. Tests use the gap before Start to set platform data
  // and subscribe to events that fire during start-up.
  void Make(Server& pServer, bool pIgnoreTolv = true) {
    StartupGraphOptions options;
    options.configUrl = pServer.ConfigUrl();
    options.ipEchoUrl = pServer.IpUrl();
    options.shouldIgnoreTolv = pIgnoreTolv;
    // The container gets the fixture's own fakes, so what the services do to them can be read back
    // through texts and windows.
    options.beforeServices = [this](di::Container& pContainer) {
      pContainer.BindInstance<q::ILocalizedTexts>(texts);
      pContainer.BindInstance<q::IWindowUIManager>(windows);
    };
    graph = std::make_unique<StartupGraphHarness>(dataDir, options);
    // The platform fake belongs to the harness and exists only once that is built, so the texts
    // get it afterwards and before Start runs their load.
    texts->tolv = graph->tolv;
  }
  bool RunUntil(const std::function<bool()>& pDone) { return graph->RunUntil(pDone); }
  // Runs until the task ends; its failure message, empty on success.
  std::string Await(const std::shared_ptr<q::network::ResponseTask>& pTask) {
    // EXPECT rather than ASSERT, because this function returns a string and ASSERT's bare return
    // would not compile. If the task never ends, the failure is recorded here and the code goes
    // on.
    EXPECT_TRUE(RunUntil([&] { return pTask->IsFinished(); }));
    if (!pTask->Exception()) return {};
    try {
      // Rethrowing recovers the concrete type behind the exception pointer. The server error is
      // caught first so that its id can lead the text, as in "8 ErrorNetResponse:
      // BindFacebookRequest NOT_AUTHENTICATED"; other exceptions give their message alone.
      std::rethrow_exception(pTask->Exception());
    } catch (const q::ServerErrorException& e) {
      return std::to_string(e.ErrorId()) + " " + e.what();
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  // The process id and the test name keep runs side by side out of each other's data. The current
  // test is already known when fixture members are initialized, so its name can be read here.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vyk-services-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::shared_ptr<FakeTexts> texts = std::make_shared<FakeTexts>();
  std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
  std::unique_ptr<StartupGraphHarness> graph;
};

TEST_F(SessionServicesTest, SocialBindingRepliesKeepTheKeyAndTheBindingFlag) {
  Server server(Opts(StartupMode::Normal, 60, "login-key"));
  Make(server);
  graph->Start();
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  int bound = 0, unbound = 0;
  std::vector<std::pair<int32_t, std::string>> failures;
  graph->login->SubscribeBindWithFacebookSucceeded(q::login::LoginManager::BindSucceededEvent::SimpleDelegate([&] { ++bound; }));
  graph->login->SubscribeUnbindWithFacebookSucceeded(
      q::login::LoginManager::BindSucceededEvent::SimpleDelegate([&] { ++unbound; }));
  graph->login->SubscribeBindWithFacebookFailed(q::login::LoginManager::BindFailedEvent::SimpleDelegate(
      [&](int32_t c, const std::string& m) { failures.emplace_back(c, m); }));

  // Without an override the stored key goes with the request; an empty override counts as none.
  server.protocol.Script("BindFacebookRequest",
                         {ScriptedAction::Reply({{"$type", Tag("BindFacebookResponse")}, {"authKey", "bound-key"}})},
                         GameProtocol::Use::Once);
  // The third argument is the empty override, so the key sent should be "login-key", the one the
  // server was set up with.
  EXPECT_EQ(Await(graph->login->BindWithFacebook("fb-1", "token-1", std::string())), "");
  auto sent = server.protocol.Received("BindFacebookRequest");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["facebookId"], "fb-1");
  EXPECT_EQ(sent[0]["facebookToken"], "token-1");
  EXPECT_EQ(sent[0]["authKey"], "login-key");
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(graph->login->GetAuthKey(), "bound-key");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(q::login::LoginManager::USE_FACEBOOK), 1);

  // An override is sent as it is; the unbinding reply keeps its key and drops the flag.
  server.protocol.Script("UnbindFacebookRequest",
                         {ScriptedAction::Reply({{"$type", Tag("UnbindFacebookResponse")}, {"authKey", "unbound-key"}})},
                         GameProtocol::Use::Once);
  EXPECT_EQ(Await(graph->login->UnbindWithFacebook(std::string("override-key"))), "");
  EXPECT_EQ(server.protocol.Received("UnbindFacebookRequest").at(0)["authKey"], "override-key");
  EXPECT_EQ(unbound, 1);
  EXPECT_EQ(graph->login->GetAuthKey(), "unbound-key");
  // Asks for the absence of the key, not for a value of 0: unbinding has to delete the preference.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(q::login::LoginManager::USE_FACEBOOK));
  // The keys never reach the plain preferences.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("AUTH_KEY"));

  // The event has its own field because a failed task does not imply a failed event: an error
  // reply raises both, while a reply of an unexpected type fails only the task.
  struct Case {
    Json reply;
    std::string failure;
    bool failedEvent;
  };
  const Case cases[] = {
      {{{"$type", Tag("ErrorNetResponse")}, {"errorCode", 8}, {"errorMsg", "NOT_AUTHENTICATED"}, {"clazz", "BindFacebookRequest"}},
       "8 ErrorNetResponse: BindFacebookRequest NOT_AUTHENTICATED",
       true},
      {{{"$type", Tag("SuccessNetResponse")}},
       "-2 Unexpected error when trying to bind to facebook. Received message type SuccessNetResponse",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    // Without this the entry left by the first case would be counted in the second, which expects
    // none.
    failures.clear();
    server.protocol.Script("BindFacebookRequest", {ScriptedAction::Reply(c.reply)}, GameProtocol::Use::Once);
    EXPECT_EQ(Await(graph->login->BindWithFacebook("fb-2", "token-2")), c.failure);
    EXPECT_EQ(failures.size(), c.failedEvent ? 1u : 0u);
    // A failed binding must leave the state of the earlier unbinding untouched, both the key and
    // the missing flag.
    EXPECT_EQ(graph->login->GetAuthKey(), "unbound-key");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(q::login::LoginManager::USE_FACEBOOK));
  }

  // Without both the id and the token nothing is sent.
  const size_t before = server.protocol.Received("BindFacebookRequest").size();
  EXPECT_EQ(Await(graph->login->BindWithFacebook("fb-3", "")), "Facebook login is not implemented.");
  EXPECT_EQ(Await(graph->login->BindWithFacebook("", "token-3")), "Facebook login is not implemented.");
  // A few frames let a request sent by mistake reach the server before the count is compared.
  for (int i = 0; i < 5; ++i) graph->Frame();
  EXPECT_EQ(server.protocol.Received("BindFacebookRequest").size(), before);
}

TEST_F(SessionServicesTest, APlatformAccountChangeOpensTheQuitPrompt) {
  Server server(Opts(StartupMode::Normal));
  Make(server);
  graph->Start();
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  EXPECT_EQ(graph->loginStep->AccountChangePrompt(), nullptr);
  // The prompt is read straight after this call with no frame in between, so the notification has
  // to be handled synchronously. The login data is empty, so the prompt cannot depend on its
  // contents.
  graph->bus->Notify(q::TolvNotifications::VYKID_Changed(), std::make_shared<sdk::TolvLoginData>());
  const auto prompt = graph->loginStep->AccountChangePrompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->title, "text:ACCOUNT_BINDING_PROMPT_TITLE");
  EXPECT_EQ(prompt->message, "text:ACCOUNT_BINDING_LOGIN_SUCCESS");
  ASSERT_EQ(prompt->buttons.size(), 1u);
  EXPECT_EQ(prompt->buttons[0].label, "text:QUIT_GAME_TEXT");
  EXPECT_TRUE(prompt->buttons[0].positive);
  ASSERT_EQ(windows->stack.opened.size(), 1u);
  EXPECT_EQ(windows->stack.opened[0], prompt);
  EXPECT_FALSE(engine::Engine::IsQuitRequested());
  // Closing the window is enough to request the quit; the button itself is not pressed. The check
  // before it shows that opening the prompt does not quit.
  prompt->Close();
  EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

TEST_F(SessionServicesTest, ThePlatformLoginWaitsForTheTextsAndCarriesThePlatformAccount) {
  // "tolvConfigure" false drops the platform's configuration: neither its server address (an
  // endpoint nobody listens on here) nor its realms are used.
  for (const bool tolvConfigure : {true, false}) {
    SCOPED_TRACE(tolvConfigure ? "platform configuration kept" : "platform configuration dropped");
    Server server(Opts(StartupMode::Normal));
    const uint16_t port = server.server->TcpPort();
    server.configOverride = [port, tolvConfigure](int) {
      Json config = localserver::StartupScript::RemoteConfiguration(port);
      config["android"]["version"]["default"]["tolvConfigure"] = tolvConfigure;
      return localserver::HttpAnswer{200, "application/json", config.dump()};
    };
    *texts = FakeTexts();
    // The texts are blanked before this call because the assignment also clears their platform
    // pointer, which Make sets again.
    Make(server, /*pIgnoreTolv=*/false);
    sdk::TolvAppConfigData platformConfig;
    platformConfig.RealmSelection = 3;
    platformConfig.RealmIds = "4,7,9";
    // The kept configuration names the local server's real port. The dropped one names port 1, so
    // using it by mistake would show as a second end point.
    platformConfig.Server = sdk::AppConfigServerData{tolvConfigure ? "127.0.0.1:" + std::to_string(port) : "127.0.0.1:1"};
    graph->tolv->SetAppConfig(platformConfig);
    sdk::TolvLoginData account;
    account.VykId = 77;
    account.AccessKey = "platform-session";
    account.DeviceId = "platform-device";
    account.LoginType = "google_play";
    account.Email = "player@example.test";
    graph->tolv->SetLogin(account);
    graph->tolv->SetGameId("game-42");
    std::vector<int64_t> platformLogins;
    graph->login->SubscribeTolvLoginSucceeded(q::login::LoginManager::TolvLoginSucceededEvent::SimpleDelegate(
        [&](int64_t pId) { platformLogins.push_back(pId); }));
    std::vector<sdk::SocialAccountTypes> types;
    graph->login->SubscribeLoginSucceeded(q::login::LoginManager::LoginSucceededEvent::SimpleDelegate(
        [&](const std::string&, const std::shared_ptr<q::network::servermessages::UserData>&, const std::string&, int32_t,
            sdk::SocialAccountTypes pType, const std::string&) { types.push_back(pType); }));
    graph->Start();
    ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));

    EXPECT_EQ(texts->loads, 1);
    // Zero proves the order: the load had run its three frames and finished before the first login
    // request.
    EXPECT_EQ(texts->loginRequestsWhenLoaded, 0);
    EXPECT_EQ(graph->tolv->LoginRequests(), 1);
    EXPECT_EQ(graph->tolv->LastLoginType(), sdk::SocialAccountTypes::Auto);
    EXPECT_FALSE(graph->tolv->LastLoginForced());
    EXPECT_EQ(graph->connectionStartup->TolvAppConfig().has_value(), tolvConfigure);
    EXPECT_EQ(graph->connectionStartup->AvailableEndPoints().size(), tolvConfigure ? 2u : 1u);
    auto auth = server.protocol.Received("AuthNetRequest");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0]["vykId"], 77);
    EXPECT_EQ(auth[0]["vykSessionKey"], "platform-session");
    EXPECT_EQ(auth[0]["deviceId"], "platform-device");
    EXPECT_EQ(auth[0]["gameId"], "game-42");
    EXPECT_EQ(auth[0]["realmSelectionBehaviour"], tolvConfigure ? 3 : 0);
    // The platform gives the realms as the text "4,7,9", and the request must carry them as the
    // numbers 4, 7 and 9. When the configuration is dropped, the list is sent empty and the
    // behaviour above is 0.
    EXPECT_EQ(auth[0]["realmIds"], tolvConfigure ? Json::array({4, 7, 9}) : Json::array());
    EXPECT_EQ(platformLogins, std::vector<int64_t>{77});
    // The account's text "google_play" arrives as the enum value, although the login was requested
    // as Auto.
    EXPECT_EQ(types, std::vector<sdk::SocialAccountTypes>{sdk::SocialAccountTypes::Google_Play});
    EXPECT_TRUE(graph->login->IsTolvLogin());
    // Make constructs the new harness before the assignment releases the old one, so without this
    // two graphs would share one data directory for a moment. It also ends the graph before this
    // pass's server.
    graph.reset();
  }
}

TEST_F(SessionServicesTest, AFailedPlatformLoginIsReportedAndRestartsWithoutAServerLogin) {
  Server server(Opts(StartupMode::Normal));
  Make(server, /*pIgnoreTolv=*/false);
  graph->tolv->SetLoginFailure("account banned");
  std::vector<std::string> reported;
  graph->bus->AddListener(q::initialization::ServerLoginStartupManager::STARTUP_TOLV_ERROR(),
                          library::NotifyDelegate<std::string>([&](std::string pMessage) { reported.push_back(pMessage); }));
  graph->Start();
  // Stops at the first restart, so the checks below see the state the failed run left behind.
  ASSERT_TRUE(RunUntil([&] { return graph->restarts == 1; }));
  EXPECT_EQ(reported, std::vector<std::string>{"account banned"});
  EXPECT_TRUE(server.protocol.Received("AuthNetRequest").empty());
  EXPECT_EQ(graph->loginStep->LoginResponse(), nullptr);
  EXPECT_FALSE(graph->Loader().IsJobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"));
  // The platform answers the next time: the restarted start-up logs in.
  sdk::TolvLoginData account;
  account.VykId = 5;
  // Replaces the failure set above before the frames go on, so the restarted run gets an account.
  graph->tolv->SetLogin(account);
  ASSERT_TRUE(RunUntil([&] { return graph->Ready(); }));
  // None had been sent at the restart, so this one request belongs to the second run.
  EXPECT_EQ(server.protocol.Received("AuthNetRequest").size(), 1u);
  // The restart does not load the texts again.
  EXPECT_EQ(texts->loads, 1);
}

}  // namespace
}  // namespace vyk::nettest
