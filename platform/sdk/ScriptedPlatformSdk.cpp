#include "platform/sdk/ScriptedPlatformSdk.h"

#include <nlohmann/json.hpp>

#include "platform/engine/EngineMessages.h"

namespace vyk::sdk {

ScriptedPlatformSdk::ScriptedPlatformSdk(std::string pClassName, std::string pAnswerObjectName)
    : className(std::move(pClassName)), answerObjectName(std::move(pAnswerObjectName)) {
  const std::pair<const char*, SocialAccountTypes> logins[] = {
      {"AutoLogin", SocialAccountTypes::Auto},       {"GuestLogin", SocialAccountTypes::Guest},
      {"GooglePlayLogin", SocialAccountTypes::Google_Play}, {"WechatLogin", SocialAccountTypes::WeChat},
      {"FacebookLogin", SocialAccountTypes::Facebook},
  };
  for (const auto& [method, type] : logins) ScriptLoginFailure(method, type, "No platform account");
  SetAnswer("GetAppConfig", {Answer{"AppConfigFailedCallBack", "No platform configuration"}});
  SetAnswer("CheckIsBound", {Answer{"CheckIsBoundCallback", "{}"}});
  SetAnswer("GetProductList", {Answer{"GetProductSuccessfulCallBack", R"({"products":[]})"}});
}

std::shared_ptr<ScriptedPlatformSdk> ScriptedPlatformSdk::Install(std::string pClassName, std::string pAnswerObjectName) {
  auto sdk = std::make_shared<ScriptedPlatformSdk>(pClassName, std::move(pAnswerObjectName));
  std::weak_ptr<ScriptedPlatformSdk> weak = sdk;
  AndroidJavaBridge::RegisterClass(pClassName, [weak](const std::string& pMethod, const JavaArguments&) -> JavaValue {
    if (pMethod != "instance") throw JavaException("java.lang.NoSuchMethodError: " + pMethod);
    if (auto living = weak.lock()) return std::shared_ptr<JavaObject>(living);
    return {};
  });
  return sdk;
}

std::shared_ptr<ScriptedPlatformSdk> ScriptedPlatformSdk::InstallSecondBridge(std::string pClassName) {
  auto sdk = Install(std::move(pClassName), SECOND_BRIDGE_OBJECT);
  // The first bridge's defaults carry its own message names: none of them applies here.
  sdk->answers.clear();
  const std::pair<const char*, const char*> failures[] = {
      {"AutoLogin", "AutoLoginFailedCallBack"},
      {"GeustLogin", "GuestLoginFailedCallBack"},
      {"GoogleAccountLogin", "SwitchingGoogleAccountFailedCallBack"},
      {"LinkGoogleAccount", "BindingGoogleFailedCallBack"},
      {"BuyProduct", "payFailedCallBack"},
  };
  for (const auto& [method, message] : failures) sdk->SetAnswer(method, {Answer{message, "No platform account"}});
  sdk->SetAnswer("RateUs", {Answer{"RateUsFailedCallBack", "No store page"}});
  sdk->SetAnswer("GetProductList", {Answer{"getProductCallBack", R"({"products":[]})"}});
  return sdk;
}

std::string ScriptedPlatformSdk::SecondBridgeLoginText(const TolvLoginData& pLogin, const std::string& pHardwareAddress) {
  return std::to_string(pLogin.VykId) + ";" + pLogin.AccessKey + ";" + (pLogin.HasBind ? "1" : "0") + ";" + pHardwareAddress;
}

void ScriptedPlatformSdk::Uninstall() { AndroidJavaBridge::UnregisterClass(className); }

JavaValue ScriptedPlatformSdk::Call(const std::string& pMethod, const JavaArguments& pArguments) {
  calls.push_back(RecordedCall{pMethod, pArguments});
  if (pMethod == "Init") {
    if (initRefusal) throw JavaException(*initRefusal);
    initialized = true;
  }
  std::vector<Answer> toSend;
  if (auto once = onceAnswers.find(pMethod); once != onceAnswers.end() && !once->second.empty()) {
    toSend = std::move(once->second.front());
    once->second.erase(once->second.begin());
  } else if (auto source = answerSources.find(pMethod); source != answerSources.end() && source->second) {
    toSend = source->second();
  } else if (auto always = answers.find(pMethod); always != answers.end()) {
    toSend = always->second;
  }
  for (auto& answer : toSend) engine::EngineMessages::Post(answerObjectName, answer.message, answer.text);
  if (auto result = results.find(pMethod); result != results.end()) return result->second;
  return {};
}

std::string ScriptedPlatformSdk::SocialResponseText(SocialAccountTypes pType, const std::string& pResult) {
  nlohmann::json response;
  response["SocialAccountType"] = static_cast<int32_t>(pType);
  response["Result"] = pResult;
  return response.dump();
}

std::string ScriptedPlatformSdk::LoginSuccessText(SocialAccountTypes pType, const TolvLoginData& pLogin) {
  nlohmann::json login;
  login["VykId"] = std::to_string(pLogin.VykId);
  login["AccessKey"] = pLogin.AccessKey;
  login["DeviceId"] = pLogin.DeviceId;
  login["Email"] = pLogin.Email;
  login["HasBind"] = pLogin.HasBind ? "1" : "0";
  login["LoginType"] = pLogin.LoginType;
  return SocialResponseText(pType, login.dump());
}

void ScriptedPlatformSdk::ScriptLoginSuccess(const std::string& pMethod, SocialAccountTypes pType,
                                             const TolvLoginData& pLogin) {
  SetAnswer(pMethod, {Answer{"LoginSuccessfulCallBack", LoginSuccessText(pType, pLogin)}});
}

void ScriptedPlatformSdk::ScriptLoginFailure(const std::string& pMethod, SocialAccountTypes pType,
                                             const std::string& pMessage) {
  SetAnswer(pMethod, {Answer{"LoginFailedCallBack", SocialResponseText(pType, pMessage)}});
}

void ScriptedPlatformSdk::ScriptSupportPages(const std::string& pBase) {
  SetResult("GetForumURL", pBase + "/forum");
  SetResult("GetLivechatURL", pBase + "/livechat");
  SetResult("GetPaymentLivechatURL", pBase + "/paymentlivechat");
  SetResult("GetServiceURL", pBase + "/service");
}

std::vector<std::string> ScriptedPlatformSdk::CalledMethods() const {
  std::vector<std::string> methods;
  for (const auto& call : calls) methods.push_back(call.method);
  return methods;
}

int ScriptedPlatformSdk::CountOf(const std::string& pMethod) const {
  int count = 0;
  for (const auto& call : calls) count += call.method == pMethod ? 1 : 0;
  return count;
}

std::optional<ScriptedPlatformSdk::RecordedCall> ScriptedPlatformSdk::LastCall(const std::string& pMethod) const {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->method == pMethod) return *it;
  }
  return std::nullopt;
}

}  // namespace vyk::sdk
