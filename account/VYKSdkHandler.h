#pragma once
// VYKSdkHandler: the thin layer between the account platform service and the platform SDK. It
// turns each request into exactly one named method call on the SDK's plugin object (text
// arguments in a fixed order), and turns the SDK's answers, engine messages addressed to the
// scene object "VYKSdkHandler" by handler operation name, into one typed event per result kind.
//
// Guarantees:
//   - No matching of answers to requests: an answer is raised on the event of its kind, to
//     whoever is subscribed at that moment; raising an event without subscribers does nothing.
//   - A login or binding answer whose JSON cannot be read is logged by its message name only
//     (never the SDK's text) and dropped; no event is raised.
//   - A payment failure whose JSON cannot be read becomes error -1, "Unknown Payment Error"; error
//     code 2 raises PurchaseCancelled only.
//   - GameCenterLogin, GameCenterBinding and SubscribeToPushNotifications call nothing.
//   - Destroying the component empties the purchase and translation subscriber lists
//     (ClearDelegate).
//
// The SDK's bridge class name is a setting (SetBridgeClassName, before Initialize). Initialize
// fails (the failure passed on unchanged) when the class cannot be reached or refuses "Init";
// before Initialize there is no plugin object and a request raises sdk::JavaException.
//
// Main thread only: requests come from the main thread and the engine delivers answers there.

#include <memory>
#include <string>
#include <vector>

#include "core/LightweightAction.h"
#include "platform/engine/Component.h"
#include "platform/sdk/AndroidJavaBridge.h"
#include "platform/sdk/TolvTypes.h"
#include "platform/store/StoreSettings.h"

namespace vyk::quillon {

class IVYKSdkHandler {
 public:
  template <class... T>
  using Event = library::LightweightAction<T...>;
  using SocialEvent = Event<const sdk::SocialResponse&>;
  using TextEvent = Event<const std::string&>;
  using ErrorEvent = Event<const sdk::PluginError&>;
  using EmptyEvent = Event<>;

  virtual ~IVYKSdkHandler() = default;

  // The events, in the order of the handler's table.
  virtual SocialEvent& LoginSuccessful() = 0;
  virtual SocialEvent& LoginFailed() = 0;
  virtual SocialEvent& LoginCancelled() = 0;
  virtual SocialEvent& AccountBindingSuccessful() = 0;
  virtual SocialEvent& AccountBindingFailed() = 0;
  virtual SocialEvent& AccountBindingCancelled() = 0;
  virtual TextEvent& PurchaseSuccessful() = 0;
  virtual ErrorEvent& PurchaseFailed() = 0;
  virtual EmptyEvent& PurchaseCancelled() = 0;
  virtual TextEvent& ProductListSuccessful() = 0;
  virtual TextEvent& ProductListFailed() = 0;
  virtual TextEvent& TranslateSuccessful() = 0;
  virtual TextEvent& TranslateFailed() = 0;
  virtual TextEvent& CheckIsBoundResult() = 0;
  virtual TextEvent& GetAppConfigSuccessful() = 0;
  virtual TextEvent& GetAppConfigFailed() = 0;
  virtual TextEvent& RateUsSuccessful() = 0;
  virtual TextEvent& RateUsFailed() = 0;

  virtual void AutoLogin() = 0;
  virtual void GuestLogin() = 0;
  virtual void BuyProduct(const std::string& pId) = 0;
  virtual void Initialize(const sdk::TolvSettings& pTolvSettings, const std::shared_ptr<const store::IStoreSettings>& pStoreSettings) = 0;
  virtual void GetProductList() = 0;
  virtual void Translate(const std::string& pText, const std::string& pTargetLanguage,
                         const std::optional<std::string>& pSourceLanguage) = 0;
  virtual std::vector<std::string> GetGoogleAccount() = 0;
  virtual void GoogleLogin(const std::string& pAccountId) = 0;
  virtual void GoogleBinding(const std::string& pAccountId) = 0;
  virtual void GoogleLogin() = 0;
  virtual void GoogleBinding() = 0;
  virtual void FacebookLogin(const std::string& pUserId, const std::string& pAccessToken) = 0;
  virtual void FacebookBinding(const std::string& pUserId, const std::string& pAccessToken) = 0;
  virtual void WechatLogin() = 0;
  virtual void WechatBinding() = 0;
  virtual void GameCenterLogin() = 0;
  virtual void GameCenterBinding() = 0;
  virtual void CheckIsBound(const std::vector<std::string>& pAccountTypes) = 0;
  virtual void GetAppConfig() = 0;
  virtual void SubscribeToPushNotifications() = 0;
  virtual std::string GetForumURL(const std::string& pGameId, const std::string& pSignedKey, const std::string& pUid) = 0;
  virtual std::string GetLivechatURL() = 0;
  virtual std::string GetPaymentLivechatURL() = 0;
  virtual std::string GetServiceURL() = 0;
  virtual std::string GetClientIp() = 0;
  virtual void RateUs() = 0;
};

class VYKSdkHandler final : public engine::Component, public IVYKSdkHandler {
 public:
  static constexpr const char* Name = "VYKSdkHandler";
  static constexpr const char* DEBUG_FILTER = "Tolv";

  // A new scene object "VYKSdkHandler" with the handler and its message receiver.
  static VYKSdkHandler* Create();

  void SetBridgeClassName(std::string pClassName) { bridgeClassName = std::move(pClassName); }

  SocialEvent& LoginSuccessful() override { return loginSuccessful; }
  SocialEvent& LoginFailed() override { return loginFailed; }
  SocialEvent& LoginCancelled() override { return loginCancelled; }
  SocialEvent& AccountBindingSuccessful() override { return accountBindingSuccessful; }
  SocialEvent& AccountBindingFailed() override { return accountBindingFailed; }
  SocialEvent& AccountBindingCancelled() override { return accountBindingCancelled; }
  TextEvent& PurchaseSuccessful() override { return purchaseSuccessful; }
  ErrorEvent& PurchaseFailed() override { return purchaseFailed; }
  EmptyEvent& PurchaseCancelled() override { return purchaseCancelled; }
  TextEvent& ProductListSuccessful() override { return productListSuccessful; }
  TextEvent& ProductListFailed() override { return productListFailed; }
  TextEvent& TranslateSuccessful() override { return translateSuccessful; }
  TextEvent& TranslateFailed() override { return translateFailed; }
  TextEvent& CheckIsBoundResult() override { return checkIsBoundResult; }
  TextEvent& GetAppConfigSuccessful() override { return getAppConfigSuccessful; }
  TextEvent& GetAppConfigFailed() override { return getAppConfigFailed; }
  TextEvent& RateUsSuccessful() override { return rateUsSuccessful; }
  TextEvent& RateUsFailed() override { return rateUsFailed; }

  void AutoLogin() override { Send("AutoLogin"); }
  void GuestLogin() override { Send("GuestLogin"); }
  void BuyProduct(const std::string& pId) override { Send("BuyProduct", {pId}); }
  void Initialize(const sdk::TolvSettings& pTolvSettings, const std::shared_ptr<const store::IStoreSettings>& pStoreSettings) override;
  void GetProductList() override { Send("GetProductList"); }
  void Translate(const std::string& pText, const std::string& pTargetLanguage,
                 const std::optional<std::string>& pSourceLanguage) override;
  std::vector<std::string> GetGoogleAccount() override;
  void GoogleLogin(const std::string& pAccountId) override { Send("GooglePlayLogin", {pAccountId}); }
  void GoogleBinding(const std::string& pAccountId) override { Send("GooglePlayBinding", {pAccountId}); }
  void GoogleLogin() override { Send("GooglePlayLogin"); }
  void GoogleBinding() override { Send("GooglePlayBinding"); }
  // The SDK takes the access token first, then the user id.
  void FacebookLogin(const std::string& pUserId, const std::string& pAccessToken) override {
    Send("FacebookLogin", {pAccessToken, pUserId});
  }
  void FacebookBinding(const std::string& pUserId, const std::string& pAccessToken) override {
    Send("FacebookBinding", {pAccessToken, pUserId});
  }
  void WechatLogin() override { Send("WechatLogin"); }
  void WechatBinding() override { Send("WechatBinding"); }
  void GameCenterLogin() override {}
  void GameCenterBinding() override {}
  void CheckIsBound(const std::vector<std::string>& pAccountTypes) override;
  void GetAppConfig() override { Send("GetAppConfig"); }
  void SubscribeToPushNotifications() override {}
  // The three values are not passed on.
  std::string GetForumURL(const std::string&, const std::string&, const std::string&) override { return Text("GetForumURL"); }
  std::string GetLivechatURL() override { return Text("GetLivechatURL"); }
  std::string GetPaymentLivechatURL() override { return Text("GetPaymentLivechatURL"); }
  std::string GetServiceURL() override { return Text("GetServiceURL"); }
  std::string GetClientIp() override { return ClientIp; }
  void RateUs() override { Send("RateUs"); }

  // Empties the purchase and translation subscriber lists.
  void ClearDelegate();
  // The engine message of that operation name with its text (what the SDK sends).
  bool ReceiveMessage(const std::string& pMessage, const std::string& pText);

  std::string ClientIp;

  void Awake() override;
  void OnDestroy() override { ClearDelegate(); }

 private:
  void Send(const std::string& pMethod, const sdk::JavaArguments& pArguments = {});
  std::string Text(const std::string& pMethod);
  void SendJsonResponse(const std::string& pMessage, const std::string& pJson, SocialEvent& pEvent);
  void OnPayFailed(const std::string& pJson);

  std::string bridgeClassName;
  sdk::AndroidJavaObject _plugin;
  SocialEvent loginSuccessful, loginFailed, loginCancelled;
  SocialEvent accountBindingSuccessful, accountBindingFailed, accountBindingCancelled;
  TextEvent purchaseSuccessful;
  ErrorEvent purchaseFailed;
  EmptyEvent purchaseCancelled;
  TextEvent productListSuccessful, productListFailed, translateSuccessful, translateFailed, checkIsBoundResult;
  TextEvent getAppConfigSuccessful, getAppConfigFailed, rateUsSuccessful, rateUsFailed;
};

}  // namespace vyk::quillon
