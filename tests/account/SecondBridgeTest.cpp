// The SDK's second bridge: the sender's methods and defaults, the receiver's messages and
// four-field logins, and the plugin catalogue's differing operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/VYKSDKPlugin.h"
#include "account/VykSdkReceiver.h"
#include "account/VykSdkSender.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineMessages.h"
#include "platform/sdk/ScriptedPlatformSdk.h"

namespace vyk::quillon {
namespace {

// Gives each test a fresh engine and one scripted SDK that the sender and the plugin catalogue
// both call, so a single call log covers the two. The SDK's answers go to the receiver's object by
// name.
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
  // A member, so it is running before SetUp and until after TearDown; posted messages are
  // delivered when a test steps it.
  engine::Engine engine;
  std::shared_ptr<sdk::ScriptedPlatformSdk> sdk;
};

TEST_F(SecondBridgeTest, TheSenderCallsItsMethodsOnAndroidAndAnswersDefaultsElsewhere) {
  // Results are scripted under the SDK's method names, which differ from the sender's:
  // GetGoogleEmailAcount reads "GetGoogleAccountList" and PlatformOSVersion reads "GetOSVersion".
  sdk->SetResult("GetGoogleAccountList", std::vector<std::string>{"a", "b", "c"});
  sdk->SetResult("GetOSVersion", int32_t{33});
  VykSdkSender::VisitForum();
  VykSdkSender::GoogleAccountLogin();
  VykSdkSender::GoogleAccountLogin("name");
  EXPECT_EQ(VykSdkSender::GetGoogleEmailAcount(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(VykSdkSender::PlatformOSVersion(), 33);
  // VisitForum goes out as "ForumLink", and both GoogleAccountLogin overloads share one SDK name,
  // so only their arguments tell them apart.
  EXPECT_EQ(sdk->CalledMethods(), (std::vector<std::string>{"ForumLink", "GoogleAccountLogin", "GoogleAccountLogin",
                                                            "GetGoogleAccountList", "GetOSVersion"}));
  // The last call is the overload with a name; the one without parameters came before it.
  EXPECT_EQ(sdk->LastCall("GoogleAccountLogin")->arguments.size(), 1u);

  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  // The count is taken after the platform switch and compared again after all the queries. Equal
  // counts show that the defaults come from the platform check and not from an SDK that happened
  // to answer the same.
  const auto before = sdk->Calls().size();
  EXPECT_EQ(VykSdkSender::GetDeviceModel(), "");
  EXPECT_EQ(VykSdkSender::PlatformOSVersion(), 0);
  EXPECT_FALSE(VykSdkSender::IsPaymentReady());
  EXPECT_FALSE(VykSdkSender::IsAppInstalled("x"));
  // No list at all, which a caller can tell from an account list that is empty.
  EXPECT_FALSE(VykSdkSender::GetGoogleEmailAcount().has_value());
  EXPECT_FALSE(VYKSDKPlugin::isWXAppInstalled());
  EXPECT_EQ(VYKSDKPlugin::GetCountry(), "");
  EXPECT_EQ(sdk->Calls().size(), before);

  // A bridge class that cannot be found: quiet defaults, except IsAppInstalled.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  VykSdkSender::SetBridgeClassName("no.such.Bridge");
  EXPECT_EQ(VykSdkSender::GetDeviceModel(), "");
  // This query lets the bridge failure out while GetDeviceModel turns it into an empty text, so a
  // caller on Android has to be ready for the exception.
  EXPECT_THROW(VykSdkSender::IsAppInstalled("x"), sdk::JavaException);
}

// Covers how a login text is split, which messages end up nowhere, and what becomes of the slots
// when the receiver is destroyed.
TEST_F(SecondBridgeTest, LoginAnswersNeedFourFieldsAndSlotsAreCalledByTheirOwnNames) {
  auto* receiver = VykSdkReceiver::Instance();
  std::vector<std::string> logins;
  receiver->GuestLoginSuccessful = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    logins.push_back(a + "|" + b + "|" + c + "|" + d);
  };
  std::vector<std::string> texts;
  receiver->LinkGoogleAccountFailed = [&](const std::string& pText) { texts.push_back(pText); };
  // Four fields are the minimum. "1;key;0;mac" passes as it is; "1;;0;mac;extra" passes with its
  // empty second field kept and the fifth ignored; "1;key;0" has three fields and the last text is
  // empty, so neither raises a login. Two of the four texts are heard.
  for (const char* text : {"1;key;0;mac", "1;;0;mac;extra", "1;key;0", ""}) {
    engine::EngineMessages::Post("VYKGameSDK", "GuestLoginSuccessfulCallBack", text);
  }
  engine::EngineMessages::Post("VYKGameSDK", "BindingGoogleFailedCallBack", "failed");
  engine::EngineMessages::Post("VYKGameSDK", "payCancelCallBack", "ignored");
  // The payload is well formed, so only the missing slot can stop it. Calling an empty
  // std::function would throw, which is why the receiver has to test a slot before using it.
  engine::EngineMessages::Post("VYKGameSDK", "AutoLoginSuccessfulCallBack", "1;2;3;4");  // no slot set
  // One step delivers everything posted above, in a single frame.
  engine.Step(0.1f);
  EXPECT_EQ(logins, (std::vector<std::string>{"1|key|0|mac", "1||0|mac"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"failed"}));
  // A destroyed receiver's slots are gone; the next one starts empty.
  engine::DestroyImmediate(receiver->gameObject());
  // Instance() makes a new receiver once the old one is destroyed, so the earlier pointer must not
  // be used from here on.
  EXPECT_FALSE(VykSdkReceiver::Instance()->GuestLoginSuccessful);
}

// Every message of the second bridge, answered by the SDK stand-in to a request of the sender,
// reaches exactly the slot of its row, with every slot of the receiver set; the rows without a
// slot (setFailed, payCancel, both Tapcash views) reach none. Slot names differ from message
// names in places (a Google account switch feeds the Google account login slots).
TEST_F(SecondBridgeTest, EachMessageReachesItsOwnSlotAndTheNoOpsReachNone) {
  auto* receiver = VykSdkReceiver::Instance();
  std::vector<std::string> heard;
  // Builds a four-field slot that writes its own name and the fields into the shared list. The
  // name is captured by value because the parameter ends when this factory returns; the list is
  // captured by reference and outlives the steps that deliver messages.
  const auto login = [&](const char* pSlot) {
    return [&heard, pSlot](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
      heard.push_back(std::string(pSlot) + "(" + a + "," + b + "," + c + "," + d + ")");
    };
  };
  // The same for slots that take one text: the payload "a" on AutoLoginFailed is recorded as
  // "AutoLoginFailed(a)".
  const auto text = [&](const char* pSlot) {
    return [&heard, pSlot](const std::string& pText) { heard.push_back(std::string(pSlot) + "(" + pText + ")"); };
  };
  // With all of these set, a message routed to the wrong slot leaves a wrong or an extra entry;
  // had only the expected slot been set, a stray call to another would go unnoticed.
  receiver->AutoLoginSuccessful = login("AutoLoginSuccessful");
  receiver->AutoLoginFailed = text("AutoLoginFailed");
  receiver->GuestLoginSuccessful = login("GuestLoginSuccessful");
  receiver->GuestLoginFailed = text("GuestLoginFailed");
  receiver->GoogleAccountLoginSuccessful = login("GoogleAccountLoginSuccessful");
  receiver->GoogleAccountLoginFailed = text("GoogleAccountLoginFailed");
  receiver->SwitchingGoogleAccountCancel = text("SwitchingGoogleAccountCancel");
  receiver->GameCenterLoginSuccessful = login("GameCenterLoginSuccessful");
  receiver->PayGatewayFailedCallBack = text("PayGatewayFailedCallBack");
  receiver->BuyPurchaseSuccessful = text("BuyPurchaseSuccessful");
  receiver->BuyPurchaseFailed = text("BuyPurchaseFailed");
  receiver->PurchaseItemList = text("PurchaseItemList");
  receiver->PreparingPaymentFailed = text("PreparingPaymentFailed");
  receiver->LinkGoogleAccountSuccessful = text("LinkGoogleAccountSuccessful");
  receiver->LinkGoogleAccountFailed = text("LinkGoogleAccountFailed");
  receiver->GCMRegisterSuccessful = text("GCMRegisterSuccessful");
  receiver->GCMRegisterFailed = text("GCMRegisterFailed");
  receiver->EventCarnivalCallBack = text("EventCarnivalCallBack");
  receiver->GameMaintanceCallBack = text("GameMaintanceCallBack");
  receiver->EventCarnivalFailedCallBack = text("EventCarnivalFailedCallBack");
  receiver->GameMaintanceFailedCallBack = text("GameMaintanceFailedCallBack");
  receiver->RateUsSucceeded = text("RateUsSucceeded");
  receiver->RateUsFailed = text("RateUsFailed");
  receiver->FacebookLikeSucceeded = text("FacebookLikeSucceeded");

  // One message and what it should leave in the list: the name the SDK sends, the payload, and the
  // exact recorded text.
  struct Row {
    const char* message;
    const char* payload;
    const char* slot;  // what the slot hears; empty: no slot
  };
  // The payloads differ from row to row, so an entry also tells which message caused it. Login
  // payloads use semicolons and are recorded with commas: "4;k;name;m" becomes
  // GoogleAccountLoginSuccessful(4,k,name,m), which also shows that the third field is passed on
  // as text and need not be a number.
  const std::vector<Row> rows = {
      {"AutoLoginSuccessfulCallBack", "1;k;0;m", "AutoLoginSuccessful(1,k,0,m)"},
      {"AutoLoginFailedCallBack", "a", "AutoLoginFailed(a)"},
      {"GuestLoginSuccessfulCallBack", "2;k;1;m", "GuestLoginSuccessful(2,k,1,m)"},
      {"GuestLoginFailedCallBack", "b", "GuestLoginFailed(b)"},
      {"GameCenterLoginSuccessfulCallBack", "3;k;0;m", "GameCenterLoginSuccessful(3,k,0,m)"},
      {"SwitchingGoogleAccountSuccessfulCallBack", "4;k;name;m", "GoogleAccountLoginSuccessful(4,k,name,m)"},
      {"SwitchingGoogleAccountCancelCallBack", "c", "SwitchingGoogleAccountCancel(c)"},
      {"SwitchingGoogleAccountFailedCallBack", "d", "GoogleAccountLoginFailed(d)"},
      {"setFailedCallBack", "e", ""},
      {"preparingPaymentFailedCallBack", "f", "PreparingPaymentFailed(f)"},
      {"paySuccessCallBack", "g", "BuyPurchaseSuccessful(g)"},
      {"payGatewayFailedCallBack", "h", "PayGatewayFailedCallBack(h)"},
      {"payFailedCallBack", "i", "BuyPurchaseFailed(i)"},
      {"payCancelCallBack", "j", ""},
      {"getProductCallBack", "k", "PurchaseItemList(k)"},
      {"GCMRegisterSuccessfulCallBack", "l", "GCMRegisterSuccessful(l)"},
      {"GCMRegisterFailedCallBack", "m", "GCMRegisterFailed(m)"},
      {"BindingGoogleSuccessfulCallBack", "n", "LinkGoogleAccountSuccessful(n)"},
      {"BindingGoogleFailedCallBack", "o", "LinkGoogleAccountFailed(o)"},
      {"TapcashViewSuccessfulCallBack", "p", ""},
      {"TapcashViewFailedCallBack", "q", ""},
      {"RateUsSuccessfulCallBack", "r", "RateUsSucceeded(r)"},
      {"RateUsFailedCallBack", "s", "RateUsFailed(s)"},
      {"FacebookLikeCallBack", "t", "FacebookLikeSucceeded(t)"},
      {"EventCarnivalCallBackSuccessful", "u", "EventCarnivalCallBack(u)"},
      {"EventCarnivalCallBackFailed", "v", "EventCarnivalFailedCallBack(v)"},
      {"GameMaintanceCallBackSuccessful", "w", "GameMaintanceCallBack(w)"},
      {"GameMaintanceCallBackFailed", "x", "GameMaintanceFailedCallBack(x)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // Emptied for each row, since the comparison below covers the whole list.
    heard.clear();
    sdk->SetAnswerOnce("RateUs", {{row.message, row.payload}});
    VykSdkSender::RateUs();
    engine.Step(0.1f);
    // Compares the complete list, so a row passes only with exactly one entry, or with none where
    // the slot text is empty. A message delivered twice would fail here too.
    EXPECT_EQ(heard, std::string(row.slot).empty() ? std::vector<std::string>{} : std::vector<std::string>{row.slot});
  }
  // The names are matched letter for letter: another case reaches nothing.
  heard.clear();
  // Near misses of paySuccessCallBack and AutoLoginFailedCallBack, both of which reach a slot in
  // the table above. One request carries the two messages, so a single step is enough.
  sdk->SetAnswerOnce("RateUs", {{"PaySuccessCallBack", "y"}, {"autologinfailedcallback", "z"}});
  VykSdkSender::RateUs();
  engine.Step(0.1f);
  EXPECT_TRUE(heard.empty());
}

// These operations do more than pass their parameters on: they add an argument, use a stored
// value, build an address or convert a map. The plain ones have a table of their own below.
TEST_F(SecondBridgeTest, ThePluginsDifferingOperations) {
  VYKSDKPlugin::InitFlurry("api", false, true, false);
  // Four parameters go in and five arguments come out; the last one sent is true although the
  // caller's last flag is false.
  EXPECT_EQ(sdk->LastCall("InitFlurry")->arguments.size(), 5u);
  EXPECT_EQ(std::get<bool>(sdk->LastCall("InitFlurry")->arguments[4]), true);
  // The stored id is sent as the second argument of the store call that follows, so it has to be
  // set first. That call also reaches the SDK under another name, OpenGooglePlayStoreUrl.
  VYKSDKPlugin::SetStoreApplicationId("app.id");
  VYKSDKPlugin::OpenGooglePlayStoreApp("https://store");
  EXPECT_EQ(sdk->LastCall("OpenGooglePlayStoreUrl")->arguments, (sdk::JavaArguments{"https://store", "app.id"}));
  VYKSDKPlugin::RateGooglePlayApplication("app.id");
  // The caller gives a bare id; the plugin wraps it into the store address.
  EXPECT_EQ(std::get<std::string>(sdk->LastCall("RateGooglePlayApplication")->arguments[0]), "market://details?id=app.id");
  // The map overload: its entries travel as one Java hash map object in second place, between the
  // event name and the flag.
  VYKSDKPlugin::LogEvent("event", {{"k", "v"}, {"none", std::nullopt}}, true);
  const auto call = sdk->LastCall("LogEvent");
  // An assertion that ends the test, because the next line indexes into the arguments.
  ASSERT_EQ(call->arguments.size(), 3u);
  const auto map = std::dynamic_pointer_cast<sdk::JavaHashMap>(std::get<std::shared_ptr<sdk::JavaObject>>(call->arguments[1]));
  // The cast gives null when the second argument is another kind of Java object, and the entries
  // could not be read then.
  ASSERT_TRUE(map);
  // A parameter without a value keeps its key and is sent as an empty text; it is not left out.
  EXPECT_EQ(map->Entries(), (std::map<std::string, std::string>{{"k", "v"}, {"none", ""}}));
}

// Each plain operation reaches the SDK method of its own name with its parameters in order and
// in their platform kinds (texts, text arrays, flags, 32-bit integers, floats and doubles).
TEST_F(SecondBridgeTest, ThePluginsPlainOperationsForwardByTheirOwnNames) {
  using Args = sdk::JavaArguments;
  using Texts = std::vector<std::string>;
  // The call is stored as a function and not made while the table is built, so the same table can
  // run once on Android and once elsewhere, with the call count read just before each use.
  struct Case {
    const char* method;
    std::function<void()> call;
    Args arguments;
  };
  // Arguments are compared by kind as well as by value, so the literals matter: int32_t{7} is a
  // 32-bit integer, 1.5f a float and 4.99 a double. Writing 1.5 for SetUserLocation would expect a
  // double and fail. LogEvent appears here in its text-array form; the map form is tested above.
  const std::vector<Case> cases = {
      {"AutoLogin", [] { VYKSDKPlugin::AutoLogin(); }, {}},
      {"LoginWeChat", [] { VYKSDKPlugin::LoginWeChat(); }, {}},
      {"InitVykData", [] { VYKSDKPlugin::InitVykData(); }, {}},
      {"SetupVYKPlatform", [] { VYKSDKPlugin::SetupVYKPlatform("g", "s", "p", "id"); }, {"g", "s", "p", "id"}},
      {"GetProductList", [] { VYKSDKPlugin::GetProductList(); }, {}},
      {"BuyProduct", [] { VYKSDKPlugin::BuyProduct("gem.1", 7); }, {"gem.1", int32_t{7}}},
      {"ThirdPartPayment", [] { VYKSDKPlugin::ThirdPartPayment(); }, {}},
      {"OpenThirdPartyPayment", [] { VYKSDKPlugin::OpenThirdPartyPayment(-3); }, {int32_t{-3}}},
      {"GetWeChatProductList", [] { VYKSDKPlugin::GetWeChatProductList(); }, {}},
      {"WeChatPay", [] { VYKSDKPlugin::WeChatPay("i", "n", "1.99"); }, {"i", "n", "1.99"}},
      {"AliPay", [] { VYKSDKPlugin::AliPay("i", "n", "2"); }, {"i", "n", "2"}},
      {"SupportLiveOnLogin", [] { VYKSDKPlugin::SupportLiveOnLogin(); }, {}},
      {"SupportLiveOnShop", [] { VYKSDKPlugin::SupportLiveOnShop(); }, {}},
      {"SupportLiveOnLogin_GlobalEdition", [] { VYKSDKPlugin::SupportLiveOnLogin_GlobalEdition(); }, {}},
      {"SupportLiveOnShop_GlobalEdition", [] { VYKSDKPlugin::SupportLiveOnShop_GlobalEdition(); }, {}},
      {"SendTicket", [] { VYKSDKPlugin::SendTicket(); }, {}},
      {"SubmitQuestion", [] { VYKSDKPlugin::SubmitQuestion(); }, {}},
      {"TermsofService", [] { VYKSDKPlugin::TermsofService(); }, {}},
      {"PrivacyPolicy", [] { VYKSDKPlugin::PrivacyPolicy(); }, {}},
      {"RateUs", [] { VYKSDKPlugin::RateUs(); }, {}},
      {"FacebookLike", [] { VYKSDKPlugin::FacebookLike(); }, {}},
      {"LoadWebView", [] { VYKSDKPlugin::LoadWebView("https://a"); }, {"https://a"}},
      {"OpenFbByUrl", [] { VYKSDKPlugin::OpenFbByUrl("https://b"); }, {"https://b"}},
      {"GoToNews", [] { VYKSDKPlugin::GoToNews("https://c", "k"); }, {"https://c", "k"}},
      {"Guide", [] { VYKSDKPlugin::Guide("https://d"); }, {"https://d"}},
      {"SendMail", [] { VYKSDKPlugin::SendMail("to", "su", "t", "g", "v", "p", "l", "d", "o"); },
       {"to", "su", "t", "g", "v", "p", "l", "d", "o"}},
      {"LoadGameConfig", [] { VYKSDKPlugin::LoadGameConfig(); }, {}},
      {"LoadEventConfig", [] { VYKSDKPlugin::LoadEventConfig(); }, {}},
      {"LoadAdLog", [] { VYKSDKPlugin::LoadAdLog(); }, {}},
      {"LoginLog", [] { VYKSDKPlugin::LoginLog(); }, {}},
      {"OpenPushNotification", [] { VYKSDKPlugin::OpenPushNotification(); }, {}},
      {"ClosePushNotification", [] { VYKSDKPlugin::ClosePushNotification(); }, {}},
      {"OpenGeTuiNotification", [] { VYKSDKPlugin::OpenGeTuiNotification(); }, {}},
      {"NotificationUninitialize", [] { VYKSDKPlugin::NotificationUninitialize(); }, {}},
      {"UninitializeGeTu", [] { VYKSDKPlugin::UninitializeGeTu(); }, {}},
      {"SetLocalNotification", [] { VYKSDKPlugin::SetLocalNotification(4, "m", 60); }, {int32_t{4}, "m", int32_t{60}}},
      {"CancelNotification", [] { VYKSDKPlugin::CancelNotification(4); }, {int32_t{4}}},
      {"LogEvent", [] { VYKSDKPlugin::LogEvent("e", Texts{"k", "v"}, false); }, {"e", Texts{"k", "v"}, false}},
      {"EndTimedEvent", [] { VYKSDKPlugin::EndTimedEvent("e", Texts{}); }, {"e", Texts{}}},
      {"LogError", [] { VYKSDKPlugin::LogError("id", "m", "c"); }, {"id", "m", "c"}},
      {"LogPageview", [] { VYKSDKPlugin::LogPageview(); }, {}},
      {"SetUserGender", [] { VYKSDKPlugin::SetUserGender(true); }, {true}},
      {"SetUserLocation", [] { VYKSDKPlugin::SetUserLocation(1.5f, -2.25f); }, {1.5f, -2.25f}},
      {"SetSessionTimeout", [] { VYKSDKPlugin::SetSessionTimeout(30); }, {int32_t{30}}},
      {"SetFacebookSdkInitialize", [] { VYKSDKPlugin::SetFacebookSdkInitialize(); }, {}},
      {"SetFacebookEventActivateApp", [] { VYKSDKPlugin::SetFacebookEventActivateApp(); }, {}},
      {"SetFacebookEventDeactivateApp", [] { VYKSDKPlugin::SetFacebookEventDeactivateApp(); }, {}},
      {"SetFacebookEventLaunched", [] { VYKSDKPlugin::SetFacebookEventLaunched(); }, {}},
      {"CompleteRegistration", [] { VYKSDKPlugin::CompleteRegistration("guest"); }, {"guest"}},
      {"SetFacebookEventCompletedTutorial", [] { VYKSDKPlugin::SetFacebookEventCompletedTutorial(); }, {}},
      {"SetFacebookEventPurchases", [] { VYKSDKPlugin::SetFacebookEventPurchases(4.99, "2", "t", "c", "USD"); },
       {4.99, "2", "t", "c", "USD"}},
      {"SetFacebookEventSpentCredits", [] { VYKSDKPlugin::SetFacebookEventSpentCredits(0.5, "t", "c"); }, {0.5, "t", "c"}},
      {"ShareOnFacebook", [] { VYKSDKPlugin::ShareOnFacebook(); }, {}},
      {"ShowFacebookDebug", [] { VYKSDKPlugin::ShowFacebookDebug(); }, {}},
      {"GetToken", [] { VYKSDKPlugin::GetToken(); }, {}},
      {"SwitchFacebook", [] { VYKSDKPlugin::SwitchFacebook(); }, {}},
      {"RegisterCallback", [] { VYKSDKPlugin::RegisterCallback(); }, {}},
      {"ClearFacebookSession", [] { VYKSDKPlugin::ClearFacebookSession(); }, {}},
      {"SetAppsFlyerKey", [] { VYKSDKPlugin::SetAppsFlyerKey(); }, {}},
      {"AppsFlyerSignUp", [] { VYKSDKPlugin::AppsFlyerSignUp(); }, {}},
      {"LaunchEvent", [] { VYKSDKPlugin::LaunchEvent(); }, {}},
      {"AppsFlyerTutorialCompletion", [] { VYKSDKPlugin::AppsFlyerTutorialCompletion(); }, {}},
      {"TapCashOfferWall", [] { VYKSDKPlugin::TapCashOfferWall(); }, {}},
      {"TapjoyInit", [] { VYKSDKPlugin::TapjoyInit(); }, {}},
      {"TapjoyOfferWall", [] { VYKSDKPlugin::TapjoyOfferWall(); }, {}},
      {"SetTragetLanguage", [] { VYKSDKPlugin::SetTragetLanguage("fr"); }, {"fr"}},
      {"Translate", [] { VYKSDKPlugin::Translate("a"); }, {"a"}},
      {"TranslateBatch", [] { VYKSDKPlugin::TranslateBatch("b"); }, {"b"}},
      {"Translate_Mail", [] { VYKSDKPlugin::Translate_Mail("c"); }, {"c"}},
      {"TranslateBatch_Mail", [] { VYKSDKPlugin::TranslateBatch_Mail("d"); }, {"d"}},
      {"TranslateBatch_Diplomatic", [] { VYKSDKPlugin::TranslateBatch_Diplomatic("e"); }, {"e"}},
      {"Translate_KA", [] { VYKSDKPlugin::Translate_KA("f"); }, {"f"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Read anew for each case, because the log goes on growing through the loop.
    const auto before = sdk->Calls().size();
    c.call();
    // Exactly one new call is required before the last one is examined. Without this stop, an
    // operation that sent nothing would be judged by the call of the case before it.
    ASSERT_EQ(sdk->Calls().size(), before + 1);
    EXPECT_EQ(sdk->Calls().back().method, c.method);
    EXPECT_EQ(sdk->Calls().back().arguments, c.arguments);
  }

  // Elsewhere than on Android none of them calls anything.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  // A new baseline after the switch: by now the log holds the calls of the whole Android pass, and
  // the second pass must leave it at that size.
  const auto before = sdk->Calls().size();
  for (const auto& c : cases) c.call();
  EXPECT_EQ(sdk->Calls().size(), before);

  // Without a plugin object (a bridge class that is not there) a plain operation calls nothing
  // and drops the failure, while the logins with lazy set-up try the set-up again each time.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  VYKSDKPlugin::SetBridgeClassName("no.such.Bridge");
  // The two kinds are tried in turn: AutoLogin is a plain operation and GeustLogin a login with
  // lazy set-up. Neither lets the failure out, unlike the sender's IsAppInstalled.
  EXPECT_NO_THROW(VYKSDKPlugin::AutoLogin());
  EXPECT_NO_THROW(VYKSDKPlugin::GeustLogin());
  // The baseline from the pass off Android still serves, as that pass added nothing; an equal
  // count shows that the failed set-up reached no SDK method either.
  EXPECT_EQ(sdk->Calls().size(), before);
}

}  // namespace
}  // namespace vyk::quillon
