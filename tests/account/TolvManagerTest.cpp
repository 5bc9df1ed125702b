// The account platform service over the SDK message handler and the scripted platform SDK: the
// SDK calls it makes, the answers it takes (a frame later, as engine messages), logins with their
// kinds, bindings, the bound check, the store and the smaller requests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "account/VYKSDKPlugin.h"
#include "account/VykSdkReceiver.h"
#include "account/VykSdkSender.h"
#include "net/startup/TolvNotifications.h"
#include "platform/engine/Resources.h"
#include "tests/account/AccountTestSupport.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::quillon::accounttest {
namespace {

using sdk::JavaArguments;
using sdk::JavaValue;
using sdk::SocialAccountTypes;
using Answer = sdk::ScriptedPlatformSdk::Answer;

// Turns SDK arguments into plain strings for comparison. An argument that is not a string, a null
// included, becomes "<other>" and keeps its place, so count and order can still be compared.
std::vector<std::string> Texts(const JavaArguments& pArguments) {
  std::vector<std::string> texts;
  for (const auto& argument : pArguments) {
    texts.push_back(std::holds_alternative<std::string>(argument) ? std::get<std::string>(argument) : std::string("<other>"));
  }
  return texts;
}

// Gives the text of a failed task. The task must hold an exception, since rethrowing a null
// exception_ptr is undefined; a test should know that the task has failed before it calls this. A
// failure not derived from std::exception passes through to the test.
std::string FailureOf(const std::shared_ptr<library::ITask<sdk::TolvLoginData>>& pTask) {
  try {
    std::rethrow_exception(pTask->Exception());
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

// The harness is built with the fixture, but the service starts only when a test calls h.Start().
// Answers, settings and preferences that have to be there at start-up are set before that call.
class TolvManagerTest : public ::testing::Test {
 protected:
  AccountHarness h;
};

TEST_F(TolvManagerTest, RequestsCallTheSdkByNameWithTheirArgumentsInOrder) {
  auto& manager = h.Start();
  ASSERT_TRUE(h.platformSdk->Initialized());
  EXPECT_TRUE(manager.IsReady());
  EXPECT_FALSE(sdk::AndroidJavaBridge::Debug());
  // The SDK gets these by position: game id, secret, enhanced secret, store key. Two swapped
  // strings would still make a valid call, so the whole list is compared.
  EXPECT_EQ(Texts(h.platformSdk->LastCall("Init")->arguments),
            (std::vector<std::string>{"0123456789", "test-secret", "test-enhanced-secret", "store-key"}));
  EXPECT_EQ(manager.GetGameId(), "0123456789");

  // An empty list of kinds still sends one argument, an empty string, and not an empty argument
  // list.
  manager.CheckIsBound(std::vector<SocialAccountTypes>{}, nullptr);
  EXPECT_EQ(Texts(h.platformSdk->LastCall("CheckIsBound")->arguments), (std::vector<std::string>{""}));
  // Several kinds travel as one comma-separated string. GameCenter goes out as "AppleGameCenter",
  // so the SDK's names are not simply the enumerator names.
  manager.CheckIsBound({SocialAccountTypes::Guest, SocialAccountTypes::Facebook, SocialAccountTypes::GameCenter}, nullptr);
  EXPECT_EQ(Texts(h.platformSdk->LastCall("CheckIsBound")->arguments), (std::vector<std::string>{"Guest,Facebook,AppleGameCenter"}));

  // The Facebook token goes first, the user id second.
  h.social->ScriptLogin({"fb-user", "fb-token"});
  auto login = manager.TolvLogin(SocialAccountTypes::Facebook, false);
  // The social login has to answer before the SDK call can be made with its token, so a few frames
  // pass before the call is looked for.
  h.Frames(3);
  EXPECT_EQ(Texts(h.platformSdk->LastCall("FacebookLogin")->arguments), (std::vector<std::string>{"fb-token", "fb-user"}));
  manager.AccountBind(SocialAccountTypes::Facebook);
  h.Frames(3);
  EXPECT_EQ(Texts(h.platformSdk->LastCall("FacebookBinding")->arguments), (std::vector<std::string>{"fb-token", "fb-user"}));
  EXPECT_EQ(h.social->LogoutCalls(), 1);  // a forced new token logs the remembered user out first

  manager.Translate("hallo", "en", std::nullopt);
  const auto translate = h.platformSdk->LastCall("Translate")->arguments;
  // The missing third value is sent as a null argument instead of being left out, so the count
  // stays at three.
  ASSERT_EQ(translate.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(translate[2]));

  // This request returns its value directly from the SDK call; SetResult scripts that value, where
  // SetAnswer scripts a message that arrives later.
  h.platformSdk->SetResult("GetForumURL", std::string("https://forum.example"));
  EXPECT_EQ(manager.GetForumURL(), "https://forum.example");
  EXPECT_TRUE(h.platformSdk->LastCall("GetForumURL")->arguments.empty());

  // None of the next three requests reaches the SDK, so the call count must stay where it is. The
  // push setting is still reported as enabled afterwards, without an SDK call behind it.
  const auto before = h.platformSdk->Calls().size();
  manager.SubscribeToPushNotifications();
  manager.AccountBind(SocialAccountTypes::GameCenter);
  manager.TolvLogin(SocialAccountTypes::GameCenter, false);
  EXPECT_EQ(h.platformSdk->Calls().size(), before);
  EXPECT_TRUE(manager.IsPushNotificationsEnabled());
}

TEST_F(TolvManagerTest, AFailedAutomaticLoginBecomesOneGuestLoginUntilTheKindIsGuest) {
  h.platformSdk->ScriptLoginFailure("AutoLogin", SocialAccountTypes::Auto, "no automatic account");
  h.platformSdk->ScriptLoginSuccess("GuestLogin", SocialAccountTypes::Guest, Login(11));
  auto& manager = h.Start();
  EXPECT_EQ(manager.CurrentLoginType(), SocialAccountTypes::Auto);
  // The second argument forces a new login, so a cached result is not used. The automatic login
  // fails, the service then asks for a guest login, and the guest's answer completes this same
  // task.
  auto first = manager.TolvLogin(SocialAccountTypes::Auto, true);
  h.Frames(3);
  ASSERT_TRUE(first->IsFinished());
  ASSERT_FALSE(first->Exception());
  EXPECT_EQ(first->Result().VykId, 11);
  EXPECT_EQ(h.platformSdk->CountOf("GuestLogin"), 1);
  // The stored kind is what ends the fallback: from here on a failed automatic login is no longer
  // turned into a guest login.
  EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentLoginType"), "Guest");
  // The cached login answers an unforced automatic login at once.
  auto cached = manager.TolvLogin(SocialAccountTypes::Auto, false);
  EXPECT_TRUE(cached->IsFinished());
  EXPECT_EQ(h.platformSdk->CountOf("AutoLogin"), 1);
  // Every successful SDK login refreshed the product list once.
  EXPECT_EQ(h.platformSdk->CountOf("GetProductList"), 1);

  // Now the stored kind is Guest: the failure reaches the caller with the SDK's text.
  auto second = manager.TolvLogin(SocialAccountTypes::Auto, true);
  h.Frames(3);
  ASSERT_TRUE(second->IsFinished());
  EXPECT_EQ(FailureOf(second), "no automatic account");
  // The guest login is still scripted to succeed, so a count that stays at one shows that the
  // service did not ask for it again.
  EXPECT_EQ(h.platformSdk->CountOf("GuestLogin"), 1);
}

// Nothing stored gives Auto, while a stored text that matches no kind gives Guest. The two
// defaults differ, and only the second one rules out the guest fallback.
TEST(TolvManagerLoginKindTest, TheStoredLoginKindIsReadWithoutRegardToCase) {
  const std::vector<std::pair<std::optional<std::string>, SocialAccountTypes>> cases = {
      {std::nullopt, SocialAccountTypes::Auto},
      {"google_play", SocialAccountTypes::Google_Play},
      {"Nonsense", SocialAccountTypes::Guest},
  };
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored.value_or("(none)"));
    // Each case builds its own harness, which is why this test does not use the fixture. The
    // preference is written after the harness is built and before Start, so it is in place when
    // the service comes up.
    AccountHarness local;
    if (stored) engine::PlayerPrefs::SetString("CurrentLoginType", *stored);
    EXPECT_EQ(local.Start().CurrentLoginType(), expected);
  }
}

TEST_F(TolvManagerTest, AnotherPlatformIdAfterALoginRaisesTheAccountChangeOnce) {
  auto& manager = h.Start();
  std::vector<int64_t> changes;
  h.bus->AddListener(TolvNotifications::VYKID_Changed(), library::NotifyDelegate<std::shared_ptr<sdk::TolvLoginData>>(
                                                             [&](const std::shared_ptr<sdk::TolvLoginData>& pLogin) {
                                                               changes.push_back(pLogin->VykId);
                                                             }));
  // The first 5 has no earlier id to differ from, the second 5 is the same account, and 7 differs
  // from 5. Only the last login may raise the notification.
  for (int64_t id : {5, 5, 7}) {
    h.platformSdk->SetAnswerOnce("GuestLogin", {Answer{"LoginSuccessfulCallBack",
                                                       sdk::ScriptedPlatformSdk::LoginSuccessText(SocialAccountTypes::Guest, Login(id))}});
    // Set in the callback and checked after the frames, since the expectation inside the callback
    // would prove nothing if the callback never ran.
    bool calledBack = false;
    manager.TolvLogin(SocialAccountTypes::Guest, false)->ThenRunInMainThread([&](const sdk::TolvLoginData&) {
      calledBack = true;
      // The callback runs before the account change is raised.
      EXPECT_TRUE(changes.empty());
    });
    h.Frames(2);
    EXPECT_TRUE(calledBack);
  }
  EXPECT_EQ(changes, (std::vector<int64_t>{7}));
}

TEST_F(TolvManagerTest, KindsTheSdkCannotServeFailAtOnceWithTheirTexts) {
  auto& manager = h.Start();
  auto gameCenter = manager.TolvLogin(SocialAccountTypes::GameCenter, false);
  // No frame has passed, so the refusal is made within the call itself.
  ASSERT_TRUE(gameCenter->IsFinished());
  EXPECT_EQ(FailureOf(gameCenter), "Login Type GameCenter not implemented");
  // The number 6 selects no login the service can make, and the failure text carries the number in
  // place of a name.
  auto unknown = manager.TolvLogin(static_cast<SocialAccountTypes>(6), false);
  EXPECT_EQ(FailureOf(unknown), "Login Type 6 not implemented");
  for (auto [kind, text] : std::vector<std::pair<SocialAccountTypes, std::string>>{
           {SocialAccountTypes::Guest, "Binding not supported for Guest"},
           {SocialAccountTypes::Auto, "Binding not supported for Auto"},
           {SocialAccountTypes::GameCenter, "Binding not supported for GameCenter"}}) {
    // A refused binding is reported differently from a refused login: the task finishes normally
    // with Result false and a reason, not with an exception. Callers of AccountBind have to look
    // at the result.
    auto bind = manager.AccountBind(kind);
    ASSERT_TRUE(bind->IsFinished());
    EXPECT_FALSE(bind->Result().Result);
    EXPECT_EQ(bind->Result().FailedReason, text);
  }
}

TEST_F(TolvManagerTest, ATaskWhoseCallbacksANewerRequestReplacedFails) {
  auto& manager = h.Start();
  // Logins of different kinds share one set of callbacks. The WeChat login takes them over from
  // the Google Play login, whose task could then never be answered and is failed at once.
  auto first = manager.TolvLogin(SocialAccountTypes::Google_Play, false);
  auto second = manager.TolvLogin(SocialAccountTypes::WeChat, false);
  ASSERT_TRUE(first->IsFinished());
  EXPECT_EQ(FailureOf(first), "The request was replaced by a newer one.");
  // No answer is scripted for the second login yet, so it stays open until the third login below.
  EXPECT_FALSE(second->IsFinished());

  // A login's own product refresh keeps the callbacks of a waiting product-list request.
  h.platformSdk->SetAnswer("GetProductList", {});
  // With an empty answer list the product request goes out and stays waiting. The real answer is
  // scripted only afterwards, so it can come only from the refresh that the login starts.
  auto products = manager.RequestShopPromotion();
  h.platformSdk->SetAnswerOnce("WechatLogin", {Answer{"LoginSuccessfulCallBack",
                                                      sdk::ScriptedPlatformSdk::LoginSuccessText(SocialAccountTypes::WeChat, Login(3))}});
  h.platformSdk->SetAnswer("GetProductList", {Answer{"GetProductSuccessfulCallBack", R"({"products":[{"pc_id":"p1"},{"pc_id":"p1","pc_name":"second"}]})"}});
  auto third = manager.TolvLogin(SocialAccountTypes::WeChat, false);
  // The steps follow one another: the login's answer arrives, the login asks for the products, and
  // that answer arrives in turn. Fewer frames could stop the chain before the products are in.
  h.Frames(4);
  ASSERT_TRUE(third->IsFinished());
  ASSERT_TRUE(products->IsFinished());
  ASSERT_FALSE(products->Exception());
  // The list keeps both entries with the id "p1"; only the lookup by id settles on one of them.
  EXPECT_EQ(products->Result().size(), 2u);
  ASSERT_TRUE(manager.GetStoreData("p1"));
  EXPECT_FALSE(manager.GetStoreData("p1")->Name.has_value());  // the first of the same id
  EXPECT_FALSE(manager.GetStoreData("p2"));
}

TEST_F(TolvManagerTest, PurchaseFailuresByCode) {
  auto& manager = h.Start();
  // What each row expects: failed means the failure callback gets the description and one crash
  // record is written, cancelled means only the cancellation callback runs, and error592 means
  // error 592 is raised as well, with the same description.
  struct Case {
    std::string answer;
    bool failed, cancelled, error592;
    std::string description;
  };
  // Code 2 is a cancellation and leaves no record. Codes 1 and 4 fail quietly, while code 3 also
  // raises error 592. Text that is not JSON is treated like code 3 with a fixed description, so
  // the SDK's raw text does not reach the caller.
  const std::vector<Case> cases = {
      {R"({"ErrorCode":1,"Description":"one"})", true, false, false, "one"},
      {R"({"ErrorCode":2,"Description":"two"})", false, true, false, ""},
      {R"({"ErrorCode":3,"Description":"three"})", true, false, true, "three"},
      {R"({"ErrorCode":4,"Description":"four"})", true, false, false, "four"},
      {R"(not json)", true, false, true, "Unknown Payment Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The error and crash lists belong to the harness and live through the whole loop, so they are
    // emptied for each row; otherwise the counts below would add up across rows.
    h.errors->thrown.clear();
    h.crashes->records.clear();
    h.platformSdk->SetAnswerOnce("BuyProduct", {Answer{"PayFailedCallBack", c.answer}});
    std::vector<std::string> failures;
    int cancels = 0;
    manager.BuyBundlePackage("p1", nullptr, [&](const std::string& pText) { failures.push_back(pText); }, [&] { ++cancels; });
    h.Frames(2);
    EXPECT_EQ(failures.size(), c.failed ? 1u : 0u);
    if (c.failed) {
      EXPECT_EQ(failures[0], c.description);
    }
    EXPECT_EQ(cancels, c.cancelled ? 1 : 0);
    EXPECT_EQ(h.crashes->records.size(), c.failed ? 1u : 0u);
    EXPECT_EQ(h.errors->thrown.size(), c.error592 ? 1u : 0u);
    if (c.error592) {
      EXPECT_EQ(h.errors->thrown[0], std::make_pair(592, c.description));
    }
  }
  // This is the record of the last row, the unreadable answer; the earlier ones were cleared as
  // the loop went on.
  EXPECT_EQ(h.crashes->records.size(), 1u);
  // A cancelled premium-currency purchase calls the cancellation left by the last bundle purchase.
  int bundleCancels = 0;
  // This purchase is left unanswered on purpose. All it does here is leave its cancellation
  // callback behind.
  manager.BuyBundlePackage("p1", nullptr, nullptr, [&] { ++bundleCancels; });
  // Scripted after the bundle purchase, so that the one-time answer goes to the premium-currency
  // purchase that follows.
  h.platformSdk->SetAnswerOnce("BuyProduct", {Answer{"PayFailedCallBack", R"({"ErrorCode":2})"}});
  manager.BuyGoldPackage("p2", 100, nullptr, nullptr);
  h.Frames(2);
  EXPECT_EQ(bundleCancels, 1);
  // A success without a stored callback still announces the purchase.
  std::vector<std::string> purchases;
  h.bus->AddListener(TolvNotifications::PurchaseKey(),
                     library::NotifyDelegate<std::string>([&](const std::string& pText) { purchases.push_back(pText); }));
  h.platformSdk->SetAnswerOnce("BuyProduct", {Answer{"PaySuccessCallBack", "p3"}});
  // Both callbacks are null, so the notification is the only way the purchase can be heard of; it
  // carries the product id from the SDK's answer.
  manager.BuyGoldPackage("p3", 1, nullptr, nullptr);
  h.Frames(2);
  EXPECT_EQ(purchases, (std::vector<std::string>{"p3"}));
}

TEST_F(TolvManagerTest, UnreadableAnswersTakeTheUnreadablePathAndLogNoSdkText) {
  // Capturing starts before the service does, so lines written during start-up are covered too.
  LogCapture log;
  auto& manager = h.Start();
  // Login JSON that cannot be read is dropped: the request stays unanswered.
  h.platformSdk->SetAnswerOnce("GooglePlayLogin", {Answer{"LoginSuccessfulCallBack", "{\"SocialAccountType\": SECRET-TEXT"}});
  auto dropped = manager.TolvLogin(SocialAccountTypes::Google_Play, false);
  h.Frames(2);
  // The task has neither a result nor a failure, so a caller waiting on it goes on waiting until a
  // newer login replaces it.
  EXPECT_FALSE(dropped->IsFinished());
  // A platform id that is no decimal 64-bit integer: the login fails with the fixed text.
  for (const char* id : {"12x", "99999999999999999999"}) {
    SCOPED_TRACE(id);
    // The JSON around the id is well formed, so the failure can come only from the id. "12x" has a
    // character left over after the digits, and twenty nines exceed the largest 64-bit integer,
    // which has nineteen digits.
    const std::string result = nlohmann::json{{"VykId", id}, {"AccessKey", "SECRET-KEY"}}.dump();
    h.platformSdk->SetAnswerOnce("WechatLogin",
                                 {Answer{"LoginSuccessfulCallBack", sdk::ScriptedPlatformSdk::SocialResponseText(SocialAccountTypes::WeChat, result)}});
    auto login = manager.TolvLogin(SocialAccountTypes::WeChat, false);
    h.Frames(2);
    ASSERT_TRUE(login->IsFinished());
    EXPECT_EQ(FailureOf(login), "There are error when deserialize login data");
  }
  // An unreadable bound check completes with no map.
  h.platformSdk->SetAnswerOnce("CheckIsBound", {Answer{"CheckIsBoundCallback", "SECRET-TEXT"}});
  auto bound = manager.CheckIsBound({SocialAccountTypes::Facebook});
  h.Frames(2);
  ASSERT_TRUE(bound->IsFinished());
  // The task succeeds with an empty optional. That differs from an empty map, so callers must test
  // for a value before they read it.
  EXPECT_FALSE(bound->Result().has_value());
  // An unreadable app configuration reaches the failure with the fixed text.
  h.platformSdk->SetAnswerOnce("GetAppConfig", {Answer{"AppConfigSuccessfulCallBack", "null"}});
  std::string configFailure;
  // The scripted body "null" is valid JSON but holds no configuration, so parsing alone is not
  // enough to count as success.
  manager.GetAppConfig(nullptr, [&](const std::string& pText) { configFailure = pText; });
  h.Frames(2);
  EXPECT_EQ(configFailure, "There are error when deserialize ITolvAppConfigData data");
  // The unreadable login, the access key and the bound check all carried the word SECRET, so one
  // search covers these paths.
  EXPECT_EQ(log.Text().find("SECRET"), std::string::npos) << log.Text();
}

TEST_F(TolvManagerTest, NoKeyOrTokenIsLoggedByALoginABindOrAPurchase) {
  LogCapture log;
  auto& manager = h.Start();
  h.platformSdk->ScriptLoginSuccess("AutoLogin", SocialAccountTypes::Guest, Login(21, "ACCESS-KEY-21"));
  // The login, the binding and the purchase start without a frame between them and then share the
  // five frames below, so their answers are handled together.
  manager.TolvLogin(SocialAccountTypes::Auto, true);
  h.social->ScriptLogin({"fb-user", "FB-TOKEN-1"});
  h.platformSdk->SetAnswer("FacebookBinding", {Answer{"AccountBindingSuccessfulCallBack", R"({"SocialAccountType":1,"Result":"ok"})"}});
  auto bind = manager.AccountBind(SocialAccountTypes::Facebook);
  h.platformSdk->SetAnswer("BuyProduct", {Answer{"PayFailedCallBack", R"({"ErrorCode":3,"Description":"declined"})"}});
  manager.BuyBundlePackage("p1", nullptr, nullptr, nullptr);
  h.Frames(5);
  // The binding and the login are checked for success as well: a log without secrets would mean
  // little if the requests had stopped before handling any.
  ASSERT_TRUE(bind->IsFinished());
  EXPECT_TRUE(bind->Result().Result);
  const std::string text = log.Text();
  // The login went through (its line is written in developer builds only; the state is in every one).
  ASSERT_TRUE(manager.CachedLoginResult().has_value());
  EXPECT_EQ(manager.CachedLoginResult()->VykId, 21);
#if defined(VYK_DEBUG)
  EXPECT_NE(text.find("platform id 21"), std::string::npos) << text;
#endif
  // Besides the access key and the social token, the list covers the credentials passed to the SDK
  // at start-up.
  for (const char* secret : {"ACCESS-KEY-21", "FB-TOKEN-1", "test-secret", "test-enhanced-secret", "store-key", "dev-key"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
}

TEST_F(TolvManagerTest, SupportAddressesComeFromTheirProvidersOnceTheSignUpJobRan) {
  auto& manager = h.Start();
  // The SDK can answer from the beginning, so the false result below comes from the providers not
  // being registered yet, not from a missing address.
  h.platformSdk->SetResult("GetServiceURL", std::string("https://service.example"));
  std::string url;
  // A failed lookup still writes to its output: the url receives the default, so the caller has
  // something usable either way.
  EXPECT_FALSE(manager.GetDynamicURL("GetServiceURL", url, "default"));
  EXPECT_EQ(url, "default");
  // The job runs as a routine on the main loop, so frames have to pass before the providers are
  // there; RunUntil returns once the service reports it.
  h.mainLoop->StartRoutine(manager.AfterBlobDataLoaded());
  h.RunUntil([&] { return manager.IsAttributionInitialized(); });
  ASSERT_TRUE(manager.IsAttributionInitialized());
  EXPECT_TRUE(manager.GetDynamicURL("GetServiceURL", url, "default"));
  EXPECT_EQ(url, "https://service.example");
  EXPECT_FALSE(manager.GetDynamicURL("", url, "default"));
  // No provider has this name. The url held the service address two lines earlier, so finding the
  // default in it afterwards shows that a failed lookup overwrites an older value.
  EXPECT_FALSE(manager.GetDynamicURL("GetNothing", url, "default"));
  EXPECT_EQ(url, "default");
}

TEST_F(TolvManagerTest, StartUpPointsTheSecondBridgeAtItsOwnClassAndStoreApplication) {
  // Works on a copy, so the settings object shared with the harness stays unchanged; the harness
  // is then pointed at the copy before it starts.
  auto settings = std::make_shared<PlatformSettings>(*h.settings);
  settings->playStoreApplicationId = "test.store.app";
  h.settings = settings;
  // Installed under the second class name before Start, so that calls made through that bridge are
  // recorded separately from those of the first.
  auto second = sdk::ScriptedPlatformSdk::Install(settings->secondBridgeClass, VykSdkReceiver::OBJECT_NAME);
  h.Start();
  VykSdkSender::VisitForum();
  VYKSDKPlugin::OpenGooglePlayStoreApp("https://store");
  // Both calls must land on the second SDK in this order, while the count on the first one stays
  // at zero. The store call also brings the application id from the settings along, after the
  // address.
  EXPECT_EQ(second->CalledMethods(), (std::vector<std::string>{"ForumLink", "OpenGooglePlayStoreUrl"}));
  EXPECT_EQ(second->LastCall("OpenGooglePlayStoreUrl")->arguments, (JavaArguments{"https://store", "test.store.app"}));
  EXPECT_EQ(h.platformSdk->CountOf("ForumLink"), 0);
  // The sender and the plugin are used through static functions, so their state would outlive this
  // test. Removing the second SDK and resetting both keeps later tests from meeting it.
  second->Uninstall();
  VykSdkSender::Reset();
  VYKSDKPlugin::Reset();
}

// A build given no platform settings file takes its credentials by language from the built-in
// settings map, read once (a file with a map of its own stands for it: the tests' settings above).
class TolvManagerSettingsMapTest : public TolvManagerTest {
 protected:
  // The settings carry no credentials, which sends the service to the map, but they keep the
  // harness's bridge class so that the calls still reach the scripted SDK.
  void SetUp() override {
    std::filesystem::create_directories(folder);
    previousFolder = engine::Resources::Folder();
    engine::Resources::SetFolder(folder.string());
    auto settings = std::make_shared<PlatformSettings>(PlatformSettings::WithoutCredentials());
    settings->bridgeClass = h.settings->bridgeClass;
    h.settings = settings;
  }
  void TearDown() override {
    // The resource folder is global to the process, so the earlier one is put back before this
    // test's folder is deleted.
    engine::Resources::SetFolder(previousFolder);
    std::filesystem::remove_all(folder);
  }
  // Opening the stream replaces any earlier content, and the temporary stream is closed at the end
  // of the statement, so the file is complete before the next line can read it.
  void WriteMap(const std::string& pText) { std::ofstream(folder / "TolvSettingsMap.json") << pText; }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vyk-tolv-map-" + std::to_string(::getpid()));
  std::string previousFolder;
};

TEST_F(TolvManagerSettingsMapTest, TheLanguagesEntryOfTheBuiltInMapInitialisesThePlatform) {
  // Only one entry fits both platform and language. The first has the language but the wrong
  // platform, the second has no language and serves as the fallback, and the third matches "DE"
  // although it is written "de".
  WriteMap(R"({"mapping": [
      {"platform": "IPhone", "language": "De", "settings": {"gameId": "1000000001"}},
      {"platform": "Android", "language": "", "settings": {"gameId": "1000000002", "secretKey": "fallback-secret"}},
      {"platform": "Android", "language": "de", "settings": {"gameId": "1000000003", "secretKey": "german-secret", "enhancedSecretKey": "german-enhanced"}}]})");
  engine::PlayerPrefs::SetString("Language", "DE");
  auto& manager = h.Start();
  ASSERT_TRUE(manager.IsReady());
  // The first three values come from the chosen entry. The store key is not part of the map and
  // still comes from elsewhere.
  EXPECT_EQ(Texts(h.platformSdk->LastCall("Init")->arguments),
            (std::vector<std::string>{"1000000003", "german-secret", "german-enhanced", "store-key"}));
  EXPECT_EQ(manager.GetGameId(), "1000000003");
  // Loaded once: a changed resource is not read again.
  WriteMap(R"({"mapping": []})");
  // No entry names "It", so the fallback for Android answers with 1000000002. The file on disk is
  // empty of entries by now, so the answer must come from the map already in memory.
  EXPECT_EQ(manager.GetTolvSettingsByLanguage("It").gameId, "1000000002");
}

TEST_F(TolvManagerSettingsMapTest, WithoutTheResourceNoProductIsNamedAndTheStartFails) {
  // WriteMap was not called, so the folder holds no map. The start throws before the SDK is
  // initialised, which the next line confirms.
  EXPECT_THROW(h.Start(), std::runtime_error);
  EXPECT_FALSE(h.platformSdk->Initialized());
}

TEST_F(TolvManagerSettingsMapTest, AnUnusableResourceNamesNoProduct) {
  // The file can be read as JSON, but its entry names a platform that is not known and has no
  // settings. The outcome is the same as for a missing file.
  WriteMap(R"({"mapping": [{"platform": "Mars"}]})");
  EXPECT_THROW(h.Start(), std::runtime_error);
  EXPECT_FALSE(h.platformSdk->Initialized());
}

// The address reader: a JSON body read into the record, an HTTP error to the failure callback, an
// unreadable body to neither, and a success callback's own failure dropped.
TEST_F(TolvManagerTest, ReadingARecordFromAnAddress) {
  localserver::LocalServerOptions options;
  options.log = [](std::string_view) {};
  // A path without an answer returns nullopt, which the reader sees as HTTP 404, as the /missing
  // case shows.
  options.onHttpGet = [](const std::string& pPath) -> std::optional<localserver::HttpAnswer> {
    if (pPath == "/config") return localserver::HttpAnswer{200, "application/json", R"({"server":{"URL":"h:4200"},"RealmIds":"1,2"})"};
    if (pPath == "/broken") return localserver::HttpAnswer{200, "application/json", "{not json"};
    return std::nullopt;
  };
  localserver::LocalServer server(std::move(options));
  server.Start();
  const std::string base = "http://127.0.0.1:" + std::to_string(server.HttpPort());
  // What was heard and whether the routine ended are kept apart, because an unreadable body calls
  // neither callback: an empty list counts as an outcome only once the routine has ended.
  struct Outcome {
    std::vector<std::string> heard;
    bool ended = false;
  };
  const auto read = [&](const std::string& pPath, bool pThrowing) {
    // Shared with the routine and its callbacks, so the record stays alive for them even if the
    // wait below gives up and this function returns first.
    auto outcome = std::make_shared<Outcome>();
    // The lambda captures nothing and takes everything as parameters. A coroutine copies its
    // parameters into its own frame, while captures would stay in the lambda object, which is gone
    // once this function returns.
    auto routine = [](std::shared_ptr<Outcome> pOutcome, std::string pUrl, bool pThrows) -> engine::Routine {
      engine::Routine inner = TolvManager::DeserializeDataFromUrl<sdk::TolvAppConfigData>(
          std::move(pUrl),
          [pOutcome, pThrows](const sdk::TolvAppConfigData& pConfig) {
            pOutcome->heard.push_back("ok " + (pConfig.Server ? pConfig.Server->Url : std::string()) + " " + pConfig.RealmIds);
            // Thrown after the entry is recorded, so the list shows that the callback ran and the
            // ended flag shows that its exception did not stop the routine.
            if (pThrows) throw std::runtime_error("the caller's own failure");
          },
          [pOutcome](const std::string& pError) { pOutcome->heard.push_back("failed " + pError); });
      co_await inner;
      // Reached only when the inner routine has finished; an exception leaving it would skip this
      // line and the wait would fail.
      pOutcome->ended = true;
    };
    h.mainLoop->StartRoutine(routine(outcome, base + pPath, pThrowing));
    EXPECT_TRUE(h.RunUntil([&] { return outcome->ended; }, 50000)) << pPath;
    return outcome->heard;
  };
  EXPECT_EQ(read("/config", false), std::vector<std::string>{"ok h:4200 1,2"});
  EXPECT_EQ(read("/config", true), std::vector<std::string>{"ok h:4200 1,2"}) << "and the routine ends";
  EXPECT_EQ(read("/missing", false), std::vector<std::string>{"failed HTTP 404"});
  EXPECT_TRUE(read("/broken", false).empty());
  server.Stop();
}

// The address reader fetches only https addresses and http ones of this machine (127.0.0.0/8,
// localhost, [::1]); any other is refused before anything is sent, through the failure callback.
TEST_F(TolvManagerTest, ReadingFromAnAddressOnlyOverHttpsOrFromThisMachine) {
  localserver::LocalServerOptions options;
  options.log = [](std::string_view) {};
  // Counts every request that arrives, whatever its path. A refused address that was fetched after
  // all would show up here even if the server had no answer for it.
  auto asked = std::make_shared<int>(0);
  options.onHttpGet = [asked](const std::string& pPath) -> std::optional<localserver::HttpAnswer> {
    ++*asked;
    if (pPath == "/config") return localserver::HttpAnswer{200, "application/json", R"({"server":{"URL":"h:4200"},"RealmIds":"1"})"};
    return std::nullopt;
  };
  localserver::LocalServer server(std::move(options));
  server.Start();
  const std::string port = std::to_string(server.HttpPort());
  const auto read = [&](const std::string& pUrl) {
    auto heard = std::make_shared<std::vector<std::string>>();
    auto ended = std::make_shared<bool>(false);
    // As in the test above, a lambda without captures, so that the coroutine owns copies of all it
    // needs.
    auto routine = [](std::shared_ptr<std::vector<std::string>> pHeard, std::shared_ptr<bool> pEnded,
                      std::string pAddress) -> engine::Routine {
      engine::Routine inner = TolvManager::DeserializeDataFromUrl<sdk::TolvAppConfigData>(
          std::move(pAddress), [pHeard](const sdk::TolvAppConfigData& pConfig) { pHeard->push_back("ok " + pConfig.RealmIds); },
          [pHeard](const std::string& pError) { pHeard->push_back("failed " + pError); });
      co_await inner;
      *pEnded = true;
    };
    h.mainLoop->StartRoutine(routine(heard, ended, pUrl));
    // Ten seconds and more: a TLS handshake refused by a loaded machine can take a while.
    EXPECT_TRUE(h.RunUntil([&] { return *ended; }, 50000)) << pUrl;
    return *heard;
  };
  // The exact text of a refusal. It separates an address turned away by the check from one that
  // was tried and failed in the transfer.
  const std::vector<std::string> refusal{std::string("failed ") + TolvManager::DOWNLOAD_REFUSED};

  // Fetched from this machine's server.
  for (const std::string host : {"127.0.0.1", "localhost", "LOCALHOST"}) {
    EXPECT_EQ(read("http://" + host + ":" + port + "/config"), std::vector<std::string>{"ok 1"}) << host;
  }
  // Allowed, and tried: the server speaks no TLS and listens on one address, so these fail in
  // the transfer, not at the check.
  for (const std::string& address : std::vector<std::string>{"https://127.0.0.1:" + port + "/config",
                                                              "http://[::1]:" + port + "/config", "http://127.0.0.2:1/config"}) {
    const auto heard = read(address);
    // Exactly one callback ran. Its text is left open, since it depends on how the connection
    // failed; it only must not be the refusal.
    ASSERT_EQ(heard.size(), 1u) << address;
    EXPECT_NE(heard, refusal) << address;
  }
  // Refused unsent.
  const int before = *asked;
  // Among these are a private network address, loopback addresses extended into a longer name or
  // placed behind a user part, and one whose first number has a leading zero, which some readers
  // take as octal 127. The others use a scheme other than http and https, or have none.
  const std::vector<std::string> refused = {
      "http://example.com/config",  "http://10.0.0.1:" + port + "/config", "http://127.0.0.1.example.net:" + port + "/config",
      "http://user@127.0.0.1:" + port + "/config", "http://0177.0.0.1:" + port + "/config", "ftp://127.0.0.1/config",
      "file:///etc/passwd", "javascript:alert(1)", ""};
  for (const std::string& address : refused) {
    EXPECT_EQ(read(address), refusal) << address;
  }
  // The refusal text alone shows only what the caller was told; the unchanged counter shows that
  // no request came in at this server.
  EXPECT_EQ(*asked, before) << "nothing reached the server";
  server.Stop();
}

}  // namespace
}  // namespace vyk::quillon::accounttest
