// The native-bridge stand-in, the scripted platform SDK behind it (recorded calls, answers as
// engine messages a frame later) and the scripted social-network SDK.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/AndroidJavaBridge.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace vyk::sdk {
namespace {

// An unknown class fails on construction, while an empty object can be created and fails only when
// called.
TEST(AndroidJavaBridgeTest, ClassesObjectsAndTypedResults) {
  EXPECT_THROW(AndroidJavaClass("no.such.Class"), JavaException);
  AndroidJavaObject none;
  EXPECT_THROW(none.Call("Anything"), JavaException);

  AndroidJavaObject map(JavaHashMap::CLASS_NAME, {});
  ASSERT_TRUE(map);
  AndroidJavaObject key("java.lang.String", {std::string("k")});
  AndroidJavaObject value("java.lang.String", {std::string("v")});
  // The entry is stored with Java string objects but read back with a plain string, so keys are
  // matched by content and not by object identity.
  map.Call("put", {key.Raw(), value.Raw()});
  EXPECT_EQ(map.Call<std::string>("get", {std::string("k")}), "v");
  EXPECT_EQ(map.Call<int32_t>("size"), 1);
  // Results are not converted: size gives an integer, and asking for it as a bool throws.
  EXPECT_THROW(map.Call<bool>("size"), JavaException);
  EXPECT_THROW(map.Call("remove", {std::string("k")}), JavaException);

  // A null Java result becomes the empty value of the requested type. Only the optional form lets
  // a caller tell null from an empty list.
  EXPECT_EQ(JavaResultAs<std::vector<std::string>>(JavaValue{}), std::vector<std::string>());
  EXPECT_FALSE(JavaResultAs<std::optional<std::vector<std::string>>>(JavaValue{}).has_value());
  EXPECT_EQ(JavaResultAs<std::string>(JavaValue{}), "");
}

// Plays the application side: an object with the name given to Install receives the SDK's messages
// and notes each one with its text, in order of arrival.
class ScriptedPlatformSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineMessages::Reset();
    auto* receiver = engine::GameObject::Create("VYKSdkHandler")->AddComponent<engine::TextMessageReceiver>();
    for (const char* message : {"LoginSuccessfulCallBack", "LoginFailedCallBack", "AppConfigFailedCallBack", "CheckIsBoundCallback"}) {
      // The name is copied into each handler as a string of its own, so the handlers can share one
      // body and still record which message came.
      receiver->Register(message, [this, name = std::string(message)](const std::string& pText) {
        received.emplace_back(name, pText);
      });
    }
    sdk = ScriptedPlatformSdk::Install("test.Bridge", "VYKSdkHandler");
  }
  void TearDown() override {
    sdk->Uninstall();
    engine::EngineMessages::Reset();
  }

  // As a member the engine exists before SetUp creates the receiver object, and being declared
  // first it is destroyed after the other members.
  engine::Engine engine;
  std::shared_ptr<ScriptedPlatformSdk> sdk;
  std::vector<std::pair<std::string, std::string>> received;
};

TEST_F(ScriptedPlatformSdkTest, CallsAreRecordedAndAnsweredByEngineMessagesAFrameLater) {
  AndroidJavaClass bridge("test.Bridge");
  AndroidJavaObject plugin = bridge.CallStaticObject("instance");
  ASSERT_TRUE(plugin);
  plugin.Call("Init", {std::string("id"), std::string("secret"), std::string("enhanced"), std::string("store")});
  EXPECT_TRUE(sdk->Initialized());

  TolvLoginData login(5, "key", "device", "", true, "Guest");
  sdk->ScriptLoginSuccess("GuestLogin", SocialAccountTypes::Guest, login);
  plugin.Call("GuestLogin");
  plugin.Call("AutoLogin");
  plugin.Call("GetAppConfig");
  // The calls only queue their answers; the messages arrive during Step.
  EXPECT_TRUE(received.empty());
  engine.Step(0.1f);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].first, "LoginSuccessfulCallBack");
  const auto response = nlohmann::json::parse(received[0].second);
  EXPECT_EQ(response["SocialAccountType"], 0);
  // Result is itself JSON text inside the outer JSON, so it has to be parsed a second time. Its
  // values are strings: the number 5 arrives as "5" and true as "1".
  const auto data = nlohmann::json::parse(response["Result"].get<std::string>());
  EXPECT_EQ(data["VykId"], "5");
  EXPECT_EQ(data["HasBind"], "1");
  // Unscripted: the automatic login fails and the configuration is refused.
  EXPECT_EQ(received[1].first, "LoginFailedCallBack");
  EXPECT_EQ(received[2], std::make_pair(std::string("AppConfigFailedCallBack"), std::string("No platform configuration")));
  EXPECT_EQ(sdk->CalledMethods(), (std::vector<std::string>{"Init", "GuestLogin", "AutoLogin", "GetAppConfig"}));

  // A one-time answer comes first; a scripted result is returned at once.
  sdk->SetAnswerOnce("CheckIsBound", {{"CheckIsBoundCallback", R"({"Facebook":1})"}});
  plugin.Call("CheckIsBound", {std::string("Facebook")});
  plugin.Call("CheckIsBound", {std::string("Facebook")});
  engine.Step(0.1f);
  EXPECT_EQ(received[3].second, R"({"Facebook":1})");
  EXPECT_EQ(received[4].second, "{}");
  // Unlike the answers sent as messages, this value comes back from the call itself, with no Step
  // in between.
  sdk->SetResult("GetServiceURL", std::string("https://service"));
  EXPECT_EQ(plugin.Call<std::string>("GetServiceURL"), "https://service");
  EXPECT_EQ(sdk->CountOf("CheckIsBound"), 2);
}

TEST_F(ScriptedPlatformSdkTest, ARefusedInitFailsTheCallAndADestroyedSdkLeavesNoInstance) {
  sdk->RefuseInit("platform refused");
  AndroidJavaObject plugin = AndroidJavaClass("test.Bridge").CallStaticObject("instance");
  EXPECT_THROW(plugin.Call("Init", {}), JavaException);
  EXPECT_FALSE(sdk->Initialized());
  // The plugin object is released first so that it cannot keep the SDK alive.
  plugin.Dispose();
  // The second pointer holds the SDK while the fixture's own is cleared; resetting it then drops
  // the last reference held here.
  auto kept = sdk;
  sdk.reset();
  kept.reset();
  EXPECT_FALSE(AndroidJavaClass("test.Bridge").CallStaticObject("instance"));
  // TearDown calls Uninstall through this pointer, which would be null without a new SDK.
  sdk = ScriptedPlatformSdk::Install("test.Bridge", "VYKSdkHandler");
}

TEST(ScriptedSocialSdkTest, LoginsAnswerOnTheNextPumpFromTheScriptOfTheirTime) {
  ScriptedSocialSdk social;
  bool initialized = false;
  social.Init([&] { initialized = true; });
  EXPECT_FALSE(initialized);
  social.Pump();
  EXPECT_TRUE(initialized);

  std::vector<std::string> results;
  auto record = [&](const SocialLoginResult* pResult) {
    // The order of the tests matters: null is handled before any field is read, and a cancelled
    // login is reported as such before its error text is looked at.
    results.push_back(pResult == nullptr ? "none" : pResult->Cancelled ? "cancelled" : pResult->Error.empty() ? "ok" : pResult->Error);
  };
  // Four logins are queued with a different script in force for each, the first with none. All are
  // answered by one Pump, in call order, which shows that each kept the script of its own moment.
  social.LogInWithReadPermissions({}, record);
  social.ScriptLoginError("denied");
  social.LogInWithReadPermissions({}, record);
  social.ScriptLoginCancelled();
  social.LogInWithReadPermissions({}, record);
  social.ScriptLogin({"user", "token"});
  social.LogInWithReadPermissions({}, record);
  EXPECT_TRUE(results.empty());
  social.Pump();
  EXPECT_EQ(results, (std::vector<std::string>{"none", "denied", "cancelled", "ok"}));
  // The last login succeeded, so its token is the current one.
  ASSERT_TRUE(social.IsLoggedIn());
  EXPECT_EQ(social.CurrentAccessToken()->TokenString, "token");
  social.LogOut();
  EXPECT_FALSE(social.IsLoggedIn());
}

}  // namespace
}  // namespace vyk::sdk
