// The SDK's second bridge: the sender's methods and defaults, the receiver's messages and
// four-field logins, and the plugin catalogue's differing operations.
#include <gtest/gtest.h>

#include "account/VYKSDKPlugin.h"
#include "account/VykSdkReceiver.h"
#include "account/VykSdkSender.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineMessages.h"
#include "platform/sdk/ScriptedPlatformSdk.h"

namespace vyk::quillon {
namespace {

class SecondBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ResetToDefaults();
    engine::EngineMessages::Reset();
    sdk = sdk::ScriptedPlatformSdk::Install("test.GameSdk", VykSdkReceiver::OBJECT_NAME);
    VykSdkSender::SetBridgeClassName("test.GameSdk");
    VYKSDKPlugin::SetBridgeClassName("test.GameSdk");
  }
  void TearDown() override {
    sdk->Uninstall();
    VykSdkSender::Reset();
    VYKSDKPlugin::Reset();
    engine::Application::ResetToDefaults();
    engine::EngineMessages::Reset();
  }
  engine::Engine engine;
  std::shared_ptr<sdk::ScriptedPlatformSdk> sdk;
};

TEST_F(SecondBridgeTest, TheSenderCallsItsMethodsOnAndroidAndAnswersDefaultsElsewhere) {
  sdk->SetResult("GetGoogleAccountList", std::vector<std::string>{"a", "b", "c"});
  sdk->SetResult("GetOSVersion", int32_t{33});
  VykSdkSender::VisitForum();
  VykSdkSender::GoogleAccountLogin();
  VykSdkSender::GoogleAccountLogin("name");
  EXPECT_EQ(VykSdkSender::GetGoogleEmailAcount(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(VykSdkSender::PlatformOSVersion(), 33);
  EXPECT_EQ(sdk->CalledMethods(), (std::vector<std::string>{"ForumLink", "GoogleAccountLogin", "GoogleAccountLogin",
                                                            "GetGoogleAccountList", "GetOSVersion"}));
  EXPECT_EQ(sdk->LastCall("GoogleAccountLogin")->arguments.size(), 1u);

  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  const auto before = sdk->Calls().size();
  EXPECT_EQ(VykSdkSender::GetDeviceModel(), "");
  EXPECT_EQ(VykSdkSender::PlatformOSVersion(), 0);
  EXPECT_FALSE(VykSdkSender::IsPaymentReady());
  EXPECT_FALSE(VykSdkSender::IsAppInstalled("x"));
  EXPECT_FALSE(VykSdkSender::GetGoogleEmailAcount().has_value());
  EXPECT_FALSE(VYKSDKPlugin::isWXAppInstalled());
  EXPECT_EQ(VYKSDKPlugin::GetCountry(), "");
  EXPECT_EQ(sdk->Calls().size(), before);

  // A bridge class that cannot be found: quiet defaults, except IsAppInstalled.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  VykSdkSender::SetBridgeClassName("no.such.Bridge");
  EXPECT_EQ(VykSdkSender::GetDeviceModel(), "");
  EXPECT_THROW(VykSdkSender::IsAppInstalled("x"), sdk::JavaException);
}

TEST_F(SecondBridgeTest, LoginAnswersNeedFourFieldsAndSlotsAreCalledByTheirOwnNames) {
  auto* receiver = VykSdkReceiver::Instance();
  std::vector<std::string> logins;
  receiver->GuestLoginSuccessful = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    logins.push_back(a + "|" + b + "|" + c + "|" + d);
  };
  std::vector<std::string> texts;
  receiver->LinkGoogleAccountFailed = [&](const std::string& pText) { texts.push_back(pText); };
  for (const char* text : {"1;key;0;mac", "1;;0;mac;extra", "1;key;0", ""}) {
    engine::EngineMessages::Post("VYKGameSDK", "GuestLoginSuccessfulCallBack", text);
  }
  engine::EngineMessages::Post("VYKGameSDK", "BindingGoogleFailedCallBack", "failed");
  engine::EngineMessages::Post("VYKGameSDK", "payCancelCallBack", "ignored");
  engine::EngineMessages::Post("VYKGameSDK", "AutoLoginSuccessfulCallBack", "1;2;3;4");  // no slot set
  engine.Step(0.1f);
  EXPECT_EQ(logins, (std::vector<std::string>{"1|key|0|mac", "1||0|mac"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"failed"}));
  // A destroyed receiver's slots are gone; the next one starts empty.
  engine::DestroyImmediate(receiver->gameObject());
  EXPECT_FALSE(VykSdkReceiver::Instance()->GuestLoginSuccessful);
}

TEST_F(SecondBridgeTest, ThePluginsDifferingOperations) {
  VYKSDKPlugin::InitFlurry("api", false, true, false);
  EXPECT_EQ(sdk->LastCall("InitFlurry")->arguments.size(), 5u);
  EXPECT_EQ(std::get<bool>(sdk->LastCall("InitFlurry")->arguments[4]), true);
  VYKSDKPlugin::OpenGooglePlayStoreApp("https://store", "app.id");
  EXPECT_EQ(sdk->LastCall("OpenGooglePlayStoreUrl")->arguments.size(), 2u);
  VYKSDKPlugin::RateGooglePlayApplication("app.id");
  EXPECT_EQ(std::get<std::string>(sdk->LastCall("RateGooglePlayApplication")->arguments[0]), "market://details?id=app.id");
  VYKSDKPlugin::LogEvent("event", {{"k", "v"}, {"none", std::nullopt}}, true);
  const auto call = sdk->LastCall("LogEvent");
  ASSERT_EQ(call->arguments.size(), 3u);
  const auto map = std::dynamic_pointer_cast<sdk::JavaHashMap>(std::get<std::shared_ptr<sdk::JavaObject>>(call->arguments[1]));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->Entries(), (std::map<std::string, std::string>{{"k", "v"}, {"none", ""}}));
}

}  // namespace
}  // namespace vyk::quillon
