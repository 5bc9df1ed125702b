#pragma once
// ScriptedPlatformSdk: the stand-in for the account and purchase platform SDK's platform side.
// It is a platform object reached through the native bridge (AndroidJavaBridge) under a class
// name of its owner's choice, whose static "instance" returns it. It records every call and
// answers the way the real SDK does: by engine messages to a scene object of a fixed name
// ("VYKSdkHandler" for the game's bridge, "VYKGameSDK" for the second one), which the engine
// delivers at the start of the next frame.
//
// Guarantees:
//   - Every call is recorded with its arguments, in order.
//   - A call answers with the messages scripted for its method: first those of SetAnswerOnce
//     (for that one call), otherwise those of SetAnswer (every call, the defaults below
//     included); other methods answer nothing. A method with a scripted result (SetResult) returns it, every other returns null.
//   - "Init" with RefuseInit set raises JavaException (the platform's refusal); otherwise it
//     records the call and marks the SDK initialised.
//   - Install replaces any object registered under the class name; the registration holds the
//     stand-in weakly, so a destroyed stand-in makes "instance" return null.
//
//   auto sdk = ScriptedPlatformSdk::Install("com.example.Bridge", "VYKSdkHandler");
//   sdk->ScriptLoginSuccess("AutoLogin", SocialAccountTypes::Guest, login);
//
// The second bridge (the SDK class the sender and the plugin catalogue reach) has a stand-in of its
// own, made by InstallSecondBridge: it answers to "VYKGameSDK" with the second bridge's message
// names, and unscripted its logins, its Google account switch and link and its purchases fail with
// "No platform account", its rating fails with "No store page" and its product list is empty.
//
// The recorded calls hold what the client passed, secrets included: they stay in memory and the
// stand-in writes none of them anywhere. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AndroidJavaBridge.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::sdk {

class ScriptedPlatformSdk final : public JavaObject, public std::enable_shared_from_this<ScriptedPlatformSdk> {
 public:
  struct Answer {
    std::string message;  // the engine message (a handler operation's name)
    std::string text;     // its one text argument
  };
  struct RecordedCall {
    std::string method;
    JavaArguments arguments;
  };

  // Unscripted, the logins fail with "No platform account", the app configuration with "No
  // platform configuration", the bound check answers no bound kind and the product list is empty.
  ScriptedPlatformSdk(std::string pClassName, std::string pAnswerObjectName);
  // Makes one and registers it under the class name.
  static std::shared_ptr<ScriptedPlatformSdk> Install(std::string pClassName, std::string pAnswerObjectName);
  // Makes the second bridge's stand-in (answers to SECOND_BRIDGE_OBJECT, defaults above) and
  // registers it under the class name.
  static std::shared_ptr<ScriptedPlatformSdk> InstallSecondBridge(std::string pClassName);
  void Uninstall();

  // The scene object the second bridge answers to.
  static constexpr const char* SECOND_BRIDGE_OBJECT = "VYKGameSDK";
  // The second bridge's login answer: the four fields the receiver splits at ";" (platform id,
  // access key, bind mark, hardware address).
  static std::string SecondBridgeLoginText(const TolvLoginData& pLogin, const std::string& pHardwareAddress);

  std::string ClassName() const override { return className; }
  JavaValue Call(const std::string& pMethod, const JavaArguments& pArguments) override;

  void SetAnswer(const std::string& pMethod, std::vector<Answer> pAnswers) { answers[pMethod] = std::move(pAnswers); }
  void SetAnswerOnce(const std::string& pMethod, std::vector<Answer> pAnswers) {
    onceAnswers[pMethod].push_back(std::move(pAnswers));
  }
  // Every call of the method answers with what the source gives at the time of the call (before
  // SetAnswer's answers, after SetAnswerOnce's).
  void SetAnswerSource(const std::string& pMethod, std::function<std::vector<Answer>()> pSource) {
    answerSources[pMethod] = std::move(pSource);
  }
  void SetResult(const std::string& pMethod, JavaValue pResult) { results[pMethod] = std::move(pResult); }
  void RefuseInit(std::string pReason) { initRefusal = std::move(pReason); }

  // The JSON of a login answer: a SocialResponse whose Result is the login data's own JSON text.
  static std::string LoginSuccessText(SocialAccountTypes pType, const TolvLoginData& pLogin);
  static std::string SocialResponseText(SocialAccountTypes pType, const std::string& pResult);
  // Every call of the login method answers with LoginSuccessfulCallBack of that login.
  void ScriptLoginSuccess(const std::string& pMethod, SocialAccountTypes pType, const TolvLoginData& pLogin);
  // ... with LoginFailedCallBack carrying the text.
  void ScriptLoginFailure(const std::string& pMethod, SocialAccountTypes pType, const std::string& pMessage);
  // The platform's support page addresses ("GetForumURL", "GetLivechatURL",
  // "GetPaymentLivechatURL", "GetServiceURL") answer pBase followed by "/forum", "/livechat",
  // "/paymentlivechat" and "/service".
  void ScriptSupportPages(const std::string& pBase);

  bool Initialized() const { return initialized; }
  const std::vector<RecordedCall>& Calls() const { return calls; }
  std::vector<std::string> CalledMethods() const;
  int CountOf(const std::string& pMethod) const;
  // The last call of the method; none when it was never called.
  std::optional<RecordedCall> LastCall(const std::string& pMethod) const;

 private:
  std::string className;
  std::string answerObjectName;
  std::map<std::string, std::vector<Answer>> answers;
  std::map<std::string, std::vector<std::vector<Answer>>> onceAnswers;
  std::map<std::string, std::function<std::vector<Answer>()>> answerSources;
  std::map<std::string, JavaValue> results;
  std::optional<std::string> initRefusal;
  bool initialized = false;
  std::vector<RecordedCall> calls;
};

// The second bridge's stand-in as the client's service container holds it, apart from the first
// bridge's (bound as ScriptedPlatformSdk).
struct ScriptedGameSdk {
  std::shared_ptr<ScriptedPlatformSdk> sdk;
};

}  // namespace vyk::sdk
