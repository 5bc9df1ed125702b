#pragma once
// ITolvManager: the client's one entry to the account, purchase and support platform: platform
// login and account binding, the bound-account check, store products and purchases, the
// platform's app configuration, translation, support addresses and a few small queries. The
// account platform service (account/TolvManager) implements it; the session start-up, the player
// state and the screens use it.
//
// Guarantees every implementation keeps:
//   - Platform answers carry no request id: one pending set of callbacks per request kind, and a
//     new request of a kind replaces the callbacks of the one before.
//   - Callbacks and task continuations of platform answers run on the main thread, never inside
//     the request call.
//   - A failure carries the platform's message text; a cancelled login or binding fails with
//     sdk::TolvRequestCancelledException.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "platform/sdk/TolvTypes.h"
#include "platform/store/StoreSettings.h"

namespace vyk::quillon {

using SocialAccountTypes = sdk::SocialAccountTypes;

class ITolvManager {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using LoginCallback = std::function<void(const sdk::TolvLoginData&)>;
  using AppConfigCallback = std::function<void(const sdk::TolvAppConfigData&)>;
  using ProductsCallback = std::function<void(const std::vector<sdk::TolvStoreData>&)>;
  using BoundMap = std::map<SocialAccountTypes, int32_t>;
  // Null: the answer could not be read.
  using BoundCallback = std::function<void(const std::optional<BoundMap>&)>;

  virtual ~ITolvManager() = default;

  virtual std::shared_ptr<library::ITask<sdk::TolvLoginData>> TolvLogin(SocialAccountTypes pAccountType, bool pForce) = 0;
  virtual std::shared_ptr<library::ITask<sdk::TolvBindingData>> AccountBind(SocialAccountTypes pAccountType) = 0;
  virtual void BuyBundlePackage(const std::string& pTolvId, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                                std::function<void()> pPurchaseCancelled) = 0;
  virtual void BuyGoldPackage(const std::string& pTolvId, int32_t pGoldAmount, TextCallback pSuccessCallback,
                              TextCallback pFailedCallback) = 0;
  virtual std::shared_ptr<library::ITask<std::vector<sdk::TolvStoreData>>> RequestShopPromotion() = 0;
  virtual void RequestShopPromotion(ProductsCallback pSuccessCallback, TextCallback pFailedCallback) = 0;
  virtual std::shared_ptr<library::ITask<std::string>> Translate(const std::string& pText, const std::string& pTargetLanguage,
                                                                 const std::optional<std::string>& pSourceLanguage) = 0;
  virtual void Translate(const std::string& pText, const std::string& pTargetLanguage,
                         const std::optional<std::string>& pSourceLanguage, TextCallback pSuccessCallback,
                         TextCallback pFailedCallback) = 0;
  virtual void OpenLiveSupport(TextCallback pSuccessCallback, TextCallback pFailedCallback) = 0;
  // The product of that id (the first one), or none.
  virtual std::optional<sdk::TolvStoreData> GetStoreData(const std::string& pTolvId) const = 0;
  virtual std::vector<std::string> GetGoogleAccount() = 0;
  virtual std::shared_ptr<library::ITask<std::optional<BoundMap>>> CheckIsBound(const std::vector<SocialAccountTypes>& pAccountTypes) = 0;
  virtual void CheckIsBound(const std::vector<SocialAccountTypes>& pAccountTypes, BoundCallback pResultCallback) = 0;
  // The product id of the game on the account platform.
  virtual std::string GetGameId() const = 0;
  virtual void GetAppConfig(AppConfigCallback pSuccessCallback, TextCallback pFailedCallback) = 0;
  // The platform's push registration (it calls nothing).
  virtual void SubscribeToPushNotifications() = 0;
  virtual bool IsPushNotificationsEnabled() const = 0;
  virtual bool IsReady() const = 0;
  virtual std::string GetForumURL() = 0;
  virtual std::string GetLivechatURL() = 0;
  virtual std::string GetPaymentLivechatURL() = 0;
  virtual std::string GetServiceURL() = 0;
  virtual std::string GetClientIp() = 0;
  // pUrl is set to pDefaultUrl, then to the named provider's address; true when a provider gave it.
  virtual bool GetDynamicURL(const std::string& pFunctionName, std::string& pUrl, const std::string& pDefaultUrl) = 0;
  virtual void RateUs(TextCallback pSuccessCallback, TextCallback pFailedCallback) = 0;
  virtual void SetStoreSettingsData(std::shared_ptr<const store::IStoreSettings> pStoreSettings) = 0;
};

}  // namespace vyk::quillon
