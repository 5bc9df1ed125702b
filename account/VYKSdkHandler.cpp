#include "account/VYKSdkHandler.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "platform/engine/EngineMessages.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Messages the SDK sends that the client takes and ignores.
constexpr std::array<std::string_view, 17> kIgnoredMessages{
    "GCMRegisterSuccessfulCallBack",       "GCMRegisterFailedCallBack",          "SwitchingGoogleAccountSuccessfulCallBack",
    "SwitchingGoogleAccountCancelCallBack", "SwitchingGoogleAccountFailedCallBack", "TapcashViewSuccessfulCallBack",
    "TapcashViewFailedCallBack",           "AliPayCallBackSuccessful",           "AliPayCallBackFailed",
    "AliPayConfirming",                    "WeChatPayCallBackSuccessful",        "WeChatPayCallBackFailed",
    "WeChatPatCallBackCencel",             "TranslateBatchSuccessfulCallBack",   "TranslateBatchFailedCallBack",
    "EventCarnivalCallBackSuccessful",     "EventCarnivalCallBackFailed",
};

// The operation names the SDK addresses, in the handler's table.
constexpr std::array<std::string_view, 19> kHandledMessages{
    "LoginSuccessfulCallBack",   "LoginFailedCallBack",        "LoginCancelledCallBack",
    "AccountBindingSuccessfulCallBack", "AccountBindingFailedCallBack", "AccountBindingCanceledCallBack",
    "PaySuccessCallBack",        "PayFailedCallBack",          "GetProductCallBack",
    "GetProductSuccessfulCallBack", "GetProductFailedCallBack", "TranslateSuccessfulCallBack",
    "TranslateFailedCallBack",   "CheckIsBoundCallback",       "AppConfigSuccessfulCallBack",
    "AppConfigFailedCallBack",   "RateUsSuccessfulCallBack",   "RateUsFailedCallBack",
    "ClientIpCallBack",
};

}  // namespace

VYKSdkHandler* VYKSdkHandler::Create() {
  return engine::GameObject::Create(Name)->AddComponent<VYKSdkHandler>();
}

void VYKSdkHandler::Awake() {
  auto* receiver = gameObject()->AddComponent<engine::TextMessageReceiver>();
  for (std::string_view name : kHandledMessages) {
    receiver->Register(std::string(name), [this, message = std::string(name)](const std::string& pText) {
      ReceiveMessage(message, pText);
    });
  }
  for (std::string_view name : kIgnoredMessages) receiver->Register(std::string(name), [](const std::string&) {});
}

void VYKSdkHandler::Initialize(const sdk::TolvSettings& pTolvSettings,
                               const std::shared_ptr<const store::IStoreSettings>& pStoreSettings) {
  sdk::AndroidJavaBridge::SetDebug(false);
  _plugin = sdk::OpenInstance(bridgeClassName);
  const auto* googlePlay = dynamic_cast<const store::GooglePlayStoreSettings*>(pStoreSettings.get());
  if (googlePlay == nullptr) throw std::invalid_argument("The store settings are not the app store's settings.");
  _plugin.Call("Init", {pTolvSettings.gameId, pTolvSettings.secretKey, pTolvSettings.enhancedSecretKey,
                        googlePlay->StorePublicKey()});
}

void VYKSdkHandler::Translate(const std::string& pText, const std::string& pTargetLanguage,
                              const std::optional<std::string>& pSourceLanguage) {
  Send("Translate", {pText, pTargetLanguage, pSourceLanguage ? sdk::JavaValue{*pSourceLanguage} : sdk::JavaValue{}});
}

std::vector<std::string> VYKSdkHandler::GetGoogleAccount() {
  return _plugin.Call<std::vector<std::string>>("GetGoogleAccount");
}

void VYKSdkHandler::CheckIsBound(const std::vector<std::string>& pAccountTypes) {
  std::string joined;
  for (size_t i = 0; i < pAccountTypes.size(); ++i) joined += (i == 0 ? "" : ",") + pAccountTypes[i];
  Send("CheckIsBound", {joined});
}

void VYKSdkHandler::ClearDelegate() {
  purchaseSuccessful.Clear();
  purchaseFailed.Clear();
  translateSuccessful.Clear();
  translateFailed.Clear();
}

void VYKSdkHandler::Send(const std::string& pMethod, const sdk::JavaArguments& pArguments) { _plugin.Call(pMethod, pArguments); }

std::string VYKSdkHandler::Text(const std::string& pMethod) { return _plugin.Call<std::string>(pMethod); }

void VYKSdkHandler::SendJsonResponse(const std::string& pMessage, const std::string& pJson, SocialEvent& pEvent) {
  sdk::SocialResponse response;
  try {
    response = sdk::SocialResponse::FromJson(library::BoundedJson::Parse<nlohmann::json>(pJson));
  } catch (const std::exception&) {
    // The SDK's text may carry account data: only the message's name is logged.
    Debug::LogError(DEBUG_FILTER, pMessage + ": the answer could not be read; dropped.");
    return;
  }
  if (pEvent.Count() == 0) return;
  pEvent.Invoke(response);
}

void VYKSdkHandler::OnPayFailed(const std::string& pJson) {
  sdk::PluginError error;
  try {
    error = sdk::PluginError::FromJson(library::BoundedJson::Parse<nlohmann::json>(pJson));
  } catch (const std::exception&) {
    Debug::LogError(DEBUG_FILTER, "PayFailedCallBack: the answer could not be read.");
    error = sdk::PluginError(-1, std::string("Unknown Payment Error"));
  }
  if (error.ErrorCode == 2) {
    purchaseCancelled.Invoke();
    return;
  }
  purchaseFailed.Invoke(error);
}

bool VYKSdkHandler::ReceiveMessage(const std::string& pMessage, const std::string& pText) {
  if (pMessage == "LoginSuccessfulCallBack") {
    SendJsonResponse(pMessage, pText, loginSuccessful);
  } else if (pMessage == "LoginFailedCallBack") {
    SendJsonResponse(pMessage, pText, loginFailed);
  } else if (pMessage == "LoginCancelledCallBack") {
    SendJsonResponse(pMessage, pText, loginCancelled);
  } else if (pMessage == "AccountBindingSuccessfulCallBack") {
    SendJsonResponse(pMessage, pText, accountBindingSuccessful);
  } else if (pMessage == "AccountBindingFailedCallBack") {
    SendJsonResponse(pMessage, pText, accountBindingFailed);
  } else if (pMessage == "AccountBindingCanceledCallBack") {
    SendJsonResponse(pMessage, pText, accountBindingCancelled);
  } else if (pMessage == "PaySuccessCallBack") {
    purchaseSuccessful.Invoke(pText);
  } else if (pMessage == "PayFailedCallBack") {
    OnPayFailed(pText);
  } else if (pMessage == "GetProductCallBack" || pMessage == "GetProductSuccessfulCallBack") {
    productListSuccessful.Invoke(pText);
  } else if (pMessage == "GetProductFailedCallBack") {
    productListFailed.Invoke(pText);
  } else if (pMessage == "TranslateSuccessfulCallBack") {
    translateSuccessful.Invoke(pText);
  } else if (pMessage == "TranslateFailedCallBack") {
    translateFailed.Invoke(pText);
  } else if (pMessage == "CheckIsBoundCallback") {
    checkIsBoundResult.Invoke(pText);
  } else if (pMessage == "AppConfigSuccessfulCallBack") {
    getAppConfigSuccessful.Invoke(pText);
  } else if (pMessage == "AppConfigFailedCallBack") {
    getAppConfigFailed.Invoke(pText);
  } else if (pMessage == "RateUsSuccessfulCallBack") {
    rateUsSuccessful.Invoke(pText);
  } else if (pMessage == "RateUsFailedCallBack") {
    rateUsFailed.Invoke(pText);
  } else if (pMessage == "ClientIpCallBack") {
    ClientIp = pText;
  } else {
    return false;
  }
  return true;
}

}  // namespace vyk::quillon
