#pragma once
// TolvManager: the account platform service (bound as ITolvManager). It creates and owns the SDK
// message handler (VYKSdkHandler), subscribes to all of its result events and turns every SDK
// answer into the task or callback its caller expects: platform login with its account kinds,
// account binding and the bound-account check, the product list and purchases, the platform's app
// configuration, translation, support addresses, and the retention and install-attribution job.
//
// Guarantees (beyond ITolvManager's):
//   - One pending set of callbacks per request kind; the SDK's answer goes to what is stored when
//     it arrives. A task-form request whose callbacks a newer request of its kind replaced fails
//     with "The request was replaced by a newer one." instead of waiting for good.
//   - TolvLogin(Auto, false) with a cached login completes at once with it and asks nothing. A
//     failed automatic login while the stored kind ("CurrentLoginType") is not Guest becomes one
//     guest login with the same callbacks, and the stored kind becomes Guest.
//   - Every successful SDK login refreshes the product list; a product-list request still
//     waiting keeps its callbacks through that refresh.
//   - A login with another platform id than the cached one raises "TOLV.VYKID_Changed" after the
//     login's callback; the first login and a login with the same id raise nothing.
//   - GameCenter, for which the SDK answers nothing, fails at once: the login with
//     "Login Type GameCenter not implemented", the binding with "Binding not supported for
//     GameCenter".
//   - Unreadable SDK answers are logged by their kind only; no SDK text, key or token is logged.
//   - A purchase failure is recorded with the crash reporter (when one is bound) and, unless its
//     code is 1 or 4, raised as error 592 through the error responses.
//
// Start-up: job "VYK_SDK_INITIALIZED" (flags 8, level 0, after LANAGUAGE_DATA_INITIALIZE) makes
// and connects the handler once per process; job "TOLV_SIGN_UP" (flags 1, level 0, after
// BLOB_MANAGER_READY) runs the retention and attribution routine once per process; the reset
// callback (every reset, priority 0) does nothing.
//
// Main thread only.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/FacebookContainer.h"
#include "account/ICrashReporter.h"
#include "account/PlatformSettings.h"
#include "account/VYKSdkHandler.h"
#include "core/IMainLoopUtility.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/startup/BaseGameManager.h"
#include "app/startup/IErrorResponseManager.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/BoundedJson.h"
#include "net/startup/HttpRequest.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/AttributionSdk.h"

namespace vyk::quillon {

// The install-attribution component: the attribution SDK and its developer key (a setting).
class AttributionIntegration {
 public:
  AttributionIntegration(std::shared_ptr<sdk::IAttributionSdk> pSdk, std::string pDeveloperKey)
      : sdk(std::move(pSdk)), developerKey(std::move(pDeveloperKey)) {}
  void SetCustomerUserId(const std::string& pId) {
    if (sdk) sdk->SetCustomerUserId(pId);
  }
  void Start() {
    if (sdk) sdk->Start(developerKey);
  }
  void SendEvent(const std::string& pName, const std::map<std::string, std::string>& pParameters) {
    if (sdk) sdk->SendEvent(pName, pParameters);
  }

 private:
  std::shared_ptr<sdk::IAttributionSdk> sdk;
  std::string developerKey;
};

class TolvManager final : public BaseGameManager, public ITolvManager, public di::IDisposable {
 public:
  static constexpr const char* PLAYER_PREFS_CURRENTLOGINTYPE = "CurrentLoginType";
  static constexpr const char* KVS_RETENTION_DATA = "TOLV_Retention";
  static constexpr int32_t PURCHASE_FAILED_ERROR_CODE = 592;
  static constexpr const char* DEBUG_FILTER = "Tolv";
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  TolvManager(std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<library::IMainLoopUtility> pMainLoop,
              std::shared_ptr<FacebookContainer> pFacebookContainer,
              std::shared_ptr<AttributionIntegration> pAttributionIntegration,
              std::shared_ptr<IErrorResponseManager> pErrorResponseManager, std::shared_ptr<IBlobManager> pBlobManager,
              std::shared_ptr<library::INotificationCenter> pNotificationCenter,
              std::shared_ptr<library::IDataCenter> pDataCenter);
  ~TolvManager() override;

  // The operator's settings (the credentials by language, the bridge class); set before the
  // start-up job runs.
  void SetPlatformSettings(std::shared_ptr<const PlatformSettings> pSettings) { platformSettings = std::move(pSettings); }
  void SetCrashReporter(std::shared_ptr<ICrashReporter> pReporter) { crashReporter = std::move(pReporter); }
  // Tests: the UTC clock of the retention record.
  void SetUtcClock(UtcClock pClock) { utcNow = std::move(pClock); }

  static const std::vector<MethodDeclaration<TolvManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeData();
  engine::Routine AfterBlobDataLoaded();
  void ResetManager() {}
  void Dispose() override {}

  // ITolvManager.
  std::shared_ptr<library::ITask<sdk::TolvLoginData>> TolvLogin(SocialAccountTypes pAccountType, bool pForce) override;
  std::shared_ptr<library::ITask<sdk::TolvBindingData>> AccountBind(SocialAccountTypes pAccountType) override;
  void BuyBundlePackage(const std::string& pTolvId, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                        std::function<void()> pPurchaseCancelled) override;
  void BuyGoldPackage(const std::string& pTolvId, int32_t pGoldAmount, TextCallback pSuccessCallback,
                      TextCallback pFailedCallback) override;
  std::shared_ptr<library::ITask<std::vector<sdk::TolvStoreData>>> RequestShopPromotion() override;
  void RequestShopPromotion(ProductsCallback pSuccessCallback, TextCallback pFailedCallback) override;
  std::shared_ptr<library::ITask<std::string>> Translate(const std::string& pText, const std::string& pTargetLanguage,
                                                         const std::optional<std::string>& pSourceLanguage) override;
  void Translate(const std::string& pText, const std::string& pTargetLanguage,
                 const std::optional<std::string>& pSourceLanguage, TextCallback pSuccessCallback,
                 TextCallback pFailedCallback) override;
  void OpenLiveSupport(TextCallback, TextCallback) override {}
  std::optional<sdk::TolvStoreData> GetStoreData(const std::string& pTolvId) const override;
  std::vector<std::string> GetGoogleAccount() override;
  std::shared_ptr<library::ITask<std::optional<BoundMap>>> CheckIsBound(const std::vector<SocialAccountTypes>& pAccountTypes) override;
  void CheckIsBound(const std::vector<SocialAccountTypes>& pAccountTypes, BoundCallback pResultCallback) override;
  std::string GetGameId() const override { return _currentTolvSettings.gameId; }
  void GetAppConfig(AppConfigCallback pSuccessCallback, TextCallback pFailedCallback) override;
  void SubscribeToPushNotifications() override;
  bool IsPushNotificationsEnabled() const override { return true; }
  bool IsReady() const override { return isReady; }
  std::string GetForumURL() override;
  std::string GetLivechatURL() override;
  std::string GetPaymentLivechatURL() override;
  std::string GetServiceURL() override;
  std::string GetClientIp() override;
  bool GetDynamicURL(const std::string& pFunctionName, std::string& pUrl, const std::string& pDefaultUrl) override;
  void RateUs(TextCallback pSuccessCallback, TextCallback pFailedCallback) override;
  void SetStoreSettingsData(std::shared_ptr<const store::IStoreSettings> pStoreSettings) override {
    _storeSettingsData = std::move(pStoreSettings);
  }

  // Completes a pending login without the SDK; changes neither the cached login nor the kind.
  void TolvLoginHelperSuccess(int64_t pVykId, const std::string& pAccessKey, const std::string& pDeviceId,
                              const std::string& pEmail, bool pHasBind, const std::string& pLoginType);
  static std::vector<uint8_t> GetPushDeviceToken() { return {}; }

  // A routine (nothing in the client starts one): an HTTP GET of the address; a failed request
  // gives its error text to pFailedCallback; otherwise the body, read as JSON (bounded) into a T
  // with T::FromJson, goes to pSuccessCallback. A body that cannot be read calls nothing, and an
  // error of the success callback is dropped. The request is released in every case. Only an
  // https address, or an http one of this machine, is fetched (engine::WebAddress, as for every
  // address the client reaches); any other is refused before anything is sent: an error line,
  // and DOWNLOAD_REFUSED to pFailedCallback.
  static constexpr const char* DOWNLOAD_REFUSED = "The address is neither https nor this machine: nothing was fetched.";
  template <class T>
  static engine::Routine DeserializeDataFromUrl(std::string pUrl, std::function<void(const T&)> pSuccessCallback,
                                                TextCallback pFailedCallback);
  // True when DeserializeDataFromUrl may fetch the address; otherwise logs the refusal.
  static bool MayDownloadFrom(const std::string& pUrl);

  // The settings of the language (an empty code: the device's default language); throws when the
  // settings name none. The map is loaded at the first call and kept for the process: the
  // platform settings file's map when the run was given one with entries (the operator's
  // credentials), else the built-in resource PlatformSettings::TOLV_SETTINGS_MAP_RESOURCE; a
  // resource that is missing or unusable is logged and leaves the map empty.
  sdk::TolvSettings GetTolvSettingsByLanguage(std::string pLanguageCodeId);

  IVYKSdkHandler* VykSdkHandler() const { return handler; }
  SocialAccountTypes CurrentLoginType() const { return _currentLoginType; }
  const std::optional<sdk::TolvLoginData>& CachedLoginResult() const { return cachedLoginResult; }
  const sdk::ProductData& TolvProducts() const { return tolvProducts; }
  bool IsAttributionInitialized() const { return _isAttributionInitialized; }

 private:
  using LoginSuccess = std::function<void(const sdk::TolvLoginData&)>;
  void DoLogin(SocialAccountTypes pAccountType, LoginSuccess pSuccessCallback, TextCallback pFailedCallback,
               TextCallback pCancelledCallback);
  void DoBinding(SocialAccountTypes pAccountType, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                 TextCallback pCancelledCallback);
  void FacebookSDKLoginHelper(TextCallback pFailedCallback, TextCallback pCancelledCallback, bool pIsBind, bool pForceNewToken);
  void SetCurrentLoginType(SocialAccountTypes pLoginType);
  // Fails a task-form request whose callbacks are about to be replaced.
  static void Abandon(std::function<void()>& pAbandon);
  void Subscribe();

  void OnLoginSuccessfulHandler(const sdk::SocialResponse& pResponse);
  void OnLoginFailedCallBack(const sdk::SocialResponse& pResponse);
  void OnLoginCancelledCallback(const sdk::SocialResponse& pResponse);
  void OnAccountBindSuccessCallback(const sdk::SocialResponse& pResponse);
  void OnAccountBindFailedCallback(const sdk::SocialResponse& pResponse);
  void OnAccountBindCancelledCallback(const sdk::SocialResponse& pResponse);
  void OnPurchaseSuccessCallback(const std::string& pText);
  void OnPurchaseFailedCallback(const sdk::PluginError& pError);
  void OnPurchaseCancelledCallback();
  void OnPurchaseItemListSuccessfulCallback(const std::string& pText);
  void OnPurchaseItemListFailedCallback(const std::string& pText);
  void OnTranslateFailedCallBack(const std::string& pText);
  void OnTranslateSuccessfulCallBack(const std::string& pText);
  void OnCheckIsBoundResult(const std::string& pText);
  void OnGetAppConfigSuccessful(const std::string& pText);
  void OnGetAppConfigFailed(const std::string& pText);
  void OnRateUsSuccessful(const std::string& pText);
  void OnRateUsFailed(const std::string& pText);

  IVYKSdkHandler* handler = nullptr;
  engine::Ref<VYKSdkHandler> handlerComponent;
  std::shared_ptr<IErrorResponseManager> _errorResponseManager;
  std::shared_ptr<library::INotificationCenter> _notificationCenter;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<FacebookContainer> _facebookContainer;
  std::shared_ptr<AttributionIntegration> _attributionIntegration;
  std::shared_ptr<IBlobManager> _blobManager;
  std::shared_ptr<library::IDataCenter> _dataCenter;
  std::shared_ptr<ICrashReporter> crashReporter;
  std::shared_ptr<const PlatformSettings> platformSettings;
  std::optional<sdk::TolvLoginData> cachedLoginResult;
  sdk::TolvSettings _currentTolvSettings;
  std::optional<sdk::TolvSettingsMap> _tolvMap;
  std::set<int32_t> tolvPurchaseErrorsToIgnore{1, 4};
  std::optional<std::map<std::string, std::function<std::string()>>> dynamicURLFunctions;
  bool isReady = false;

  LoginSuccess loginSuccessCallback;
  TextCallback loginFailedCallback;
  TextCallback loginCancelledCallback;
  std::function<void()> loginAbandon;
  TextCallback accountBindingSuccessCallback;
  TextCallback accountBindingFailedCallback;
  TextCallback accountBindingCancelledCallback;
  std::function<void()> bindingAbandon;
  ProductsCallback storePromotionSuccessCallback;
  TextCallback storePromotionFailedCallback;
  std::function<void()> productsAbandon;
  TextCallback purchaseSuccessCallback;
  TextCallback purchaseFailedCallback;
  std::function<void()> purchaseCancelledCallback;
  TextCallback translateSuccessCallback;
  TextCallback translateFailedCallback;
  std::function<void()> translateAbandon;
  BoundCallback checkIsBoundResultCallback;
  std::function<void()> checkIsBoundAbandon;
  AppConfigCallback GetAppConfigSuccessCallback;
  TextCallback GetAppConfigFailedCallback;
  TextCallback rateUsSuccessCallback;
  TextCallback rateUsFailedCallback;

  sdk::ProductData tolvProducts;
  SocialAccountTypes _currentLoginType = SocialAccountTypes::Auto;
  std::shared_ptr<const store::IStoreSettings> _storeSettingsData;
  bool _isAttributionInitialized = false;
  UtcClock utcNow = [] { return std::chrono::system_clock::now(); };
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

template <class T>
engine::Routine TolvManager::DeserializeDataFromUrl(std::string pUrl, std::function<void(const T&)> pSuccessCallback,
                                                    TextCallback pFailedCallback) {
  if (!MayDownloadFrom(pUrl)) {
    if (pFailedCallback) pFailedCallback(DOWNLOAD_REFUSED);
    co_return;
  }
  auto request = std::make_unique<library::HttpRequest>(std::move(pUrl));
  while (!request->IsDone()) co_await engine::WaitForNextFrame{};
  if (request->Failed()) {
    const std::string error = request->Error();
    request.reset();
    if (pFailedCallback) pFailedCallback(error);
    co_return;
  }
  const std::string body = request->Body();
  request.reset();
  std::optional<T> value;
  try {
    value = T::FromJson(library::BoundedJson::Parse<nlohmann::json>(body));
  } catch (const std::exception&) {
    co_return;
  }
  try {
    if (pSuccessCallback) pSuccessCallback(*value);
  } catch (const std::exception&) {
    // The caller's failure is its own.
  }
}

VYK_TYPE_NAME(TolvManager, "VYK.Quillon.TolvManager")

}  // namespace vyk::quillon
