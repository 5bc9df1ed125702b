#include "account/TolvManager.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "account/TolvRetentionData.h"
#include "account/VYKSDKPlugin.h"
#include "account/VykSdkSender.h"
#include "app/runtime/Time.h"
#include "app/services/BlobStorage.h"
#include "core/BoundedJson.h"
#include "core/UserSharedData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "net/startup/TolvNotifications.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WebAddress.h"

namespace vyk::quillon {
namespace {

constexpr const char* kReplaced = "The request was replaced by a newer one.";
constexpr const char* kLoginDataUnreadable = "There are error when deserialize login data";
constexpr const char* kAppConfigUnreadable = "There are error when deserialize ITolvAppConfigData data";

std::exception_ptr Failure(const std::string& pMessage) { return std::make_exception_ptr(std::runtime_error(pMessage)); }

template <class T>
void Call(const std::function<void(T)>& pCallback, T pValue) {
  if (pCallback) pCallback(pValue);
}

std::string DefaultLanguage() { return GameText::GetDefaultLanguageBasedOnSystemLanguage(); }

}  // namespace

TolvManager::TolvManager(std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<library::IMainLoopUtility>,
                         std::shared_ptr<FacebookContainer> pFacebookContainer,
                         std::shared_ptr<AttributionIntegration> pAttributionIntegration,
                         std::shared_ptr<IErrorResponseManager> pErrorResponseManager,
                         std::shared_ptr<IBlobManager> pBlobManager,
                         std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                         std::shared_ptr<library::IDataCenter> pDataCenter)
    : _errorResponseManager(std::move(pErrorResponseManager)),
      _notificationCenter(std::move(pNotificationCenter)),
      taskRunner(std::move(pTaskRunner)),
      _facebookContainer(std::move(pFacebookContainer)),
      _attributionIntegration(std::move(pAttributionIntegration)),
      _blobManager(std::move(pBlobManager)),
      _dataCenter(std::move(pDataCenter)) {}

TolvManager::~TolvManager() {
  *alive = false;
  // The handler's events hold this service: its object goes with it.
  if (auto* living = handlerComponent.Get()) engine::DestroyImmediate(living->gameObject());
}

const std::vector<MethodDeclaration<TolvManager>>& TolvManager::StartupMethods() {
  static const std::vector<MethodDeclaration<TolvManager>> table = {
      {"InitializeData", &TolvManager::InitializeData,
       InitializingMethodAttribute("VYK_SDK_INITIALIZED", InitializingFlag::ForceIgnoreLiveUpdate, 0,
                                   {"LANAGUAGE_DATA_INITIALIZE"}),
       std::nullopt},
      {"AfterBlobDataLoaded", &TolvManager::AfterBlobDataLoaded,
       InitializingMethodAttribute("TOLV_SIGN_UP", InitializingFlag::DependOnData, 0, {"BLOB_MANAGER_READY"}), std::nullopt},
      {"ResetManager", &TolvManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// --- start-up -----------------------------------------------------------------------------------

void TolvManager::InitializeData() {
  if (!PrepareForInitialization(false, false)) return;
  std::string language = engine::PlayerPrefs::GetString("Language");
  if (language.empty() && GameText::IsLanguageDataInitialized()) language = DefaultLanguage();
  if (auto* living = handlerComponent.Get()) engine::Destroy(living->gameObject());
  _currentTolvSettings = GetTolvSettingsByLanguage(language);
  auto* component = VYKSdkHandler::Create();
  handlerComponent = engine::Ref<VYKSdkHandler>(component);
  handler = component;
  component->SetBridgeClassName(platformSettings ? platformSettings->bridgeClass : std::string());
  // The second bridge (sender and plugin catalogue) reaches its own SDK class.
  const std::string secondBridge = platformSettings ? platformSettings->secondBridgeClass : std::string();
  VykSdkSender::SetBridgeClassName(secondBridge);
  VYKSDKPlugin::SetBridgeClassName(secondBridge);
  VYKSDKPlugin::SetStoreApplicationId(platformSettings ? platformSettings->playStoreApplicationId : std::string());
  handler->Initialize(_currentTolvSettings, _storeSettingsData);
  Subscribe();
  const std::string stored = engine::PlayerPrefs::GetString(PLAYER_PREFS_CURRENTLOGINTYPE, "Auto");
  if (auto kind = sdk::ParseSocialAccountType(stored)) {
    _currentLoginType = *kind;
  } else {
    Debug::LogError(DEBUG_FILTER, "The stored login type names no account kind; using Guest.");
    _currentLoginType = SocialAccountTypes::Guest;
  }
  isReady = true;
  FinishInitialization();
}

void TolvManager::Subscribe() {
  using library::Delegate;
  handler->LoginSuccessful() += Delegate<void(const sdk::SocialResponse&)>::From(this, &TolvManager::OnLoginSuccessfulHandler);
  handler->LoginFailed() += Delegate<void(const sdk::SocialResponse&)>::From(this, &TolvManager::OnLoginFailedCallBack);
  handler->LoginCancelled() += Delegate<void(const sdk::SocialResponse&)>::From(this, &TolvManager::OnLoginCancelledCallback);
  handler->AccountBindingSuccessful() +=
      Delegate<void(const sdk::SocialResponse&)>::From(this, &TolvManager::OnAccountBindSuccessCallback);
  handler->AccountBindingFailed() +=
      Delegate<void(const sdk::SocialResponse&)>::From(this, &TolvManager::OnAccountBindFailedCallback);
  handler->AccountBindingCancelled() +=
      Delegate<void(const sdk::SocialResponse&)>::From(this, &TolvManager::OnAccountBindCancelledCallback);
  handler->PurchaseSuccessful() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnPurchaseSuccessCallback);
  handler->PurchaseFailed() += Delegate<void(const sdk::PluginError&)>::From(this, &TolvManager::OnPurchaseFailedCallback);
  handler->PurchaseCancelled() += Delegate<void()>::From(this, &TolvManager::OnPurchaseCancelledCallback);
  handler->ProductListSuccessful() +=
      Delegate<void(const std::string&)>::From(this, &TolvManager::OnPurchaseItemListSuccessfulCallback);
  handler->ProductListFailed() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnPurchaseItemListFailedCallback);
  handler->TranslateFailed() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnTranslateFailedCallBack);
  handler->TranslateSuccessful() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnTranslateSuccessfulCallBack);
  handler->CheckIsBoundResult() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnCheckIsBoundResult);
  handler->GetAppConfigSuccessful() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnGetAppConfigSuccessful);
  handler->GetAppConfigFailed() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnGetAppConfigFailed);
  handler->RateUsSuccessful() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnRateUsSuccessful);
  handler->RateUsFailed() += Delegate<void(const std::string&)>::From(this, &TolvManager::OnRateUsFailed);
}

namespace {

sdk::TolvSettingsMap LoadTolvSettingsMap(const PlatformSettings* pSettings) {
  if (pSettings != nullptr && !pSettings->tolvSettingsMap.mapping.empty()) return pSettings->tolvSettingsMap;
  const auto asset = engine::Resources::Load(PlatformSettings::TOLV_SETTINGS_MAP_RESOURCE);
  if (!asset) {
    Debug::LogError(TolvManager::DEBUG_FILTER, fmt::format("The built-in resource {} is missing: no account platform product is named.",
                                                           PlatformSettings::TOLV_SETTINGS_MAP_RESOURCE));
    return {};
  }
  try {
    return PlatformSettings::TolvSettingsMapFromJsonText(asset->text());
  } catch (const std::exception& failure) {
    Debug::LogError(TolvManager::DEBUG_FILTER, fmt::format("The built-in resource {} is unusable: {}",
                                                           PlatformSettings::TOLV_SETTINGS_MAP_RESOURCE, failure.what()));
    return {};
  }
}

}  // namespace

sdk::TolvSettings TolvManager::GetTolvSettingsByLanguage(std::string pLanguageCodeId) {
  if (pLanguageCodeId.empty()) pLanguageCodeId = DefaultLanguage();
  if (!_tolvMap) _tolvMap = LoadTolvSettingsMap(platformSettings.get());
  const auto* mapping = _tolvMap->GetMappingByTargetLanguage(pLanguageCodeId);
  if (mapping == nullptr) throw std::runtime_error("The platform settings name no account platform product for the language.");
  return mapping->settings;
}

// --- login --------------------------------------------------------------------------------------

void TolvManager::Abandon(std::function<void()>& pAbandon) {
  auto abandon = std::move(pAbandon);
  pAbandon = nullptr;
  if (abandon) abandon();
}

std::shared_ptr<library::ITask<sdk::TolvLoginData>> TolvManager::TolvLogin(SocialAccountTypes pAccountType, bool pForce) {
  auto task = taskRunner->CreateDummyTask<sdk::TolvLoginData>();
  if (pAccountType == SocialAccountTypes::Auto && cachedLoginResult && !pForce) {
    task->Set(*cachedLoginResult);
    return task;
  }
  Abandon(loginAbandon);
  DoLogin(
      pAccountType,
      [this, task](const sdk::TolvLoginData& pLogin) {
        task->Set(pLogin);
        cachedLoginResult = pLogin;
      },
      [task](const std::string& pMessage) { task->SetException(Failure(pMessage)); },
      [task](const std::string&) { task->SetException(std::make_exception_ptr(sdk::TolvRequestCancelledException())); });
  loginAbandon = [task] { task->SetException(Failure(kReplaced)); };
  return task;
}

void TolvManager::DoLogin(SocialAccountTypes pAccountType, LoginSuccess pSuccessCallback, TextCallback pFailedCallback,
                          TextCallback pCancelledCallback) {
  TextCallback wrapper = [this, pAccountType, pSuccessCallback, pFailedCallback](const std::string& pMessage) {
    if (pAccountType == SocialAccountTypes::Auto && _currentLoginType != SocialAccountTypes::Guest) {
      SetCurrentLoginType(SocialAccountTypes::Guest);
      DoLogin(SocialAccountTypes::Guest, pSuccessCallback, pFailedCallback, nullptr);
      return;
    }
    Call<const std::string&>(pFailedCallback, pMessage);
  };
  loginSuccessCallback = pSuccessCallback;
  loginFailedCallback = wrapper;
  loginCancelledCallback = pCancelledCallback;
  switch (pAccountType) {
    case SocialAccountTypes::Guest:
      handler->GuestLogin();
      return;
    case SocialAccountTypes::Facebook:
      FacebookSDKLoginHelper(wrapper, pCancelledCallback, false, true);
      return;
    case SocialAccountTypes::Google_Play:
      handler->GoogleLogin();
      return;
    case SocialAccountTypes::WeChat:
      handler->WechatLogin();
      return;
    case SocialAccountTypes::Auto:
      handler->AutoLogin();
      return;
    case SocialAccountTypes::GameCenter:
      // The SDK answers nothing for this kind: refused at once rather than waiting for good.
      break;
  }
  wrapper(fmt::format("Login Type {} not implemented", sdk::NameOrNumber(pAccountType)));
}

void TolvManager::FacebookSDKLoginHelper(TextCallback pFailedCallback, TextCallback pCancelledCallback, bool pIsBind,
                                         bool pForceNewToken) {
  if (!_facebookContainer) {
    Call<const std::string&>(pFailedCallback, "ERROR_FACEBOOK_CONNECTION");
    return;
  }
  _facebookContainer->Login(
      {}, pForceNewToken,
      [this, pFailedCallback, pCancelledCallback, pIsBind, alive = std::weak_ptr<bool>(alive)](
          FacebookContainer::Result pResult, const std::optional<sdk::SocialAccessToken>& pToken, const std::string& pError) {
        if (alive.expired()) return;
        switch (pResult) {
          case FacebookContainer::Result::Success: {
            const auto token = pToken.value_or(sdk::SocialAccessToken{});
            if (pIsBind) {
              handler->FacebookBinding(token.UserId, token.TokenString);
            } else {
              handler->FacebookLogin(token.UserId, token.TokenString);
            }
            return;
          }
          case FacebookContainer::Result::Cancelled:
            Call<const std::string&>(pCancelledCallback, pError);
            return;
          case FacebookContainer::Result::Error:
            Call<const std::string&>(pFailedCallback, pError);
            return;
        }
      });
}

void TolvManager::OnLoginSuccessfulHandler(const sdk::SocialResponse& pResponse) {
  std::optional<sdk::TolvLoginData> login;
  std::string loginType;
  try {
    if (!pResponse.Result) throw std::invalid_argument("no login data");
    const auto data = sdk::LoginDataJsonFormat::FromJson(library::BoundedJson::Parse<nlohmann::json>(*pResponse.Result));
    login = sdk::TolvLoginData::FromLoginData(data);
    loginType = data.LoginType.value_or(std::string());
  } catch (const std::exception&) {
    Debug::LogError(DEBUG_FILTER, "The login data of the platform could not be read.");
  }
  if (!login || !loginSuccessCallback) {
    if (loginFailedCallback) loginFailedCallback(kLoginDataUnreadable);
    return;
  }
  // The product list is refreshed without replacing a product-list request still waiting.
  handler->GetProductList();
  SetCurrentLoginType(sdk::ParseSocialAccountType(loginType).value_or(SocialAccountTypes::Auto));
  const std::optional<int64_t> previousId =
      cachedLoginResult ? std::optional<int64_t>(cachedLoginResult->VykId) : std::nullopt;
  cachedLoginResult = *login;
  Debug::Log(DEBUG_FILTER, fmt::format("Platform login: kind {}, platform id {}.", loginType, login->VykId));
  loginSuccessCallback(*login);
  if (previousId && *previousId != login->VykId && _notificationCenter) {
    _notificationCenter->Notify(TolvNotifications::VYKID_Changed(), std::make_shared<sdk::TolvLoginData>(*login));
  }
}

void TolvManager::OnLoginFailedCallBack(const sdk::SocialResponse& pResponse) {
  if (loginFailedCallback) loginFailedCallback(pResponse.Result.value_or(std::string()));
}

void TolvManager::OnLoginCancelledCallback(const sdk::SocialResponse& pResponse) {
  if (loginCancelledCallback) loginCancelledCallback(pResponse.Result.value_or(std::string()));
}

void TolvManager::SetCurrentLoginType(SocialAccountTypes pLoginType) {
  engine::PlayerPrefs::SetString(PLAYER_PREFS_CURRENTLOGINTYPE, sdk::NameOrNumber(pLoginType));
  _currentLoginType = pLoginType;
  engine::PlayerPrefs::Save();
}

void TolvManager::TolvLoginHelperSuccess(int64_t pVykId, const std::string& pAccessKey, const std::string& pDeviceId,
                                         const std::string& pEmail, bool pHasBind, const std::string& pLoginType) {
  if (handler) handler->GetProductList();
  if (loginSuccessCallback) loginSuccessCallback(sdk::TolvLoginData(pVykId, pAccessKey, pDeviceId, pEmail, pHasBind, pLoginType));
}

// --- binding ------------------------------------------------------------------------------------

std::shared_ptr<library::ITask<sdk::TolvBindingData>> TolvManager::AccountBind(SocialAccountTypes pAccountType) {
  auto task = taskRunner->CreateDummyTask<sdk::TolvBindingData>();
  Abandon(bindingAbandon);
  DoBinding(
      pAccountType, [task](const std::string&) { task->Set(sdk::TolvBindingData{true, std::string()}); },
      [task](const std::string& pMessage) { task->Set(sdk::TolvBindingData{false, pMessage}); },
      [task](const std::string&) { task->SetException(std::make_exception_ptr(sdk::TolvRequestCancelledException())); });
  bindingAbandon = [task] { task->SetException(Failure(kReplaced)); };
  return task;
}

void TolvManager::DoBinding(SocialAccountTypes pAccountType, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                            TextCallback pCancelledCallback) {
  accountBindingSuccessCallback = pSuccessCallback;
  accountBindingFailedCallback = pFailedCallback;
  accountBindingCancelledCallback = pCancelledCallback;
  switch (pAccountType) {
    case SocialAccountTypes::Facebook:
      FacebookSDKLoginHelper(pFailedCallback, pCancelledCallback, true, true);
      return;
    case SocialAccountTypes::Google_Play:
      handler->GoogleBinding();
      return;
    case SocialAccountTypes::WeChat:
      handler->WechatBinding();
      return;
    default:
      // Guest, Auto and GameCenter (for which the SDK answers nothing) are refused at once.
      Call<const std::string&>(pFailedCallback, fmt::format("Binding not supported for {}", sdk::NameOrNumber(pAccountType)));
  }
}

void TolvManager::OnAccountBindSuccessCallback(const sdk::SocialResponse& pResponse) {
  if (accountBindingSuccessCallback) accountBindingSuccessCallback(pResponse.Result.value_or(std::string()));
}

void TolvManager::OnAccountBindFailedCallback(const sdk::SocialResponse& pResponse) {
  if (accountBindingFailedCallback) accountBindingFailedCallback(pResponse.Result.value_or(std::string()));
}

void TolvManager::OnAccountBindCancelledCallback(const sdk::SocialResponse& pResponse) {
  if (accountBindingCancelledCallback) accountBindingCancelledCallback(pResponse.Result.value_or(std::string()));
}

// --- bound check --------------------------------------------------------------------------------

std::shared_ptr<library::ITask<std::optional<ITolvManager::BoundMap>>> TolvManager::CheckIsBound(
    const std::vector<SocialAccountTypes>& pAccountTypes) {
  auto task = taskRunner->CreateDummyTask<std::optional<BoundMap>>();
  CheckIsBound(pAccountTypes, [task](const std::optional<BoundMap>& pMap) { task->Set(pMap); });
  checkIsBoundAbandon = [task] { task->SetException(Failure(kReplaced)); };
  return task;
}

void TolvManager::CheckIsBound(const std::vector<SocialAccountTypes>& pAccountTypes, BoundCallback pResultCallback) {
  Abandon(checkIsBoundAbandon);
  checkIsBoundResultCallback = std::move(pResultCallback);
  std::vector<std::string> names;
  for (auto type : pAccountTypes) {
    names.push_back(type == SocialAccountTypes::GameCenter ? std::string("AppleGameCenter") : sdk::NameOrNumber(type));
  }
  handler->CheckIsBound(names);
}

void TolvManager::OnCheckIsBoundResult(const std::string& pText) {
  std::optional<BoundMap> map;
  try {
    map = sdk::CheckIsBoundFromJson(library::BoundedJson::Parse<nlohmann::json>(sdk::PrepareCheckIsBoundText(pText)));
  } catch (const std::exception&) {
    Debug::LogError(DEBUG_FILTER, "The bound-account answer of the platform could not be read.");
  }
  if (checkIsBoundResultCallback) checkIsBoundResultCallback(map);
}

// --- store --------------------------------------------------------------------------------------

std::shared_ptr<library::ITask<std::vector<sdk::TolvStoreData>>> TolvManager::RequestShopPromotion() {
  auto task = taskRunner->CreateDummyTask<std::vector<sdk::TolvStoreData>>();
  RequestShopPromotion([task](const std::vector<sdk::TolvStoreData>& pList) { task->Set(pList); },
                       [task](const std::string& pMessage) { task->SetException(Failure(pMessage)); });
  productsAbandon = [task] { task->SetException(Failure(kReplaced)); };
  return task;
}

void TolvManager::RequestShopPromotion(ProductsCallback pSuccessCallback, TextCallback pFailedCallback) {
  Abandon(productsAbandon);
  storePromotionSuccessCallback = std::move(pSuccessCallback);
  storePromotionFailedCallback = std::move(pFailedCallback);
  handler->GetProductList();
}

void TolvManager::OnPurchaseItemListSuccessfulCallback(const std::string& pText) {
  try {
    tolvProducts = sdk::ProductData::FromJson(library::BoundedJson::Parse<nlohmann::json>(pText));
  } catch (const std::exception&) {
    // The list held stays usable; a waiting request hears of the failure.
    Debug::LogError(DEBUG_FILTER, "The product list of the platform could not be read.");
    if (storePromotionFailedCallback) {
      auto failed = std::move(storePromotionFailedCallback);
      storePromotionSuccessCallback = nullptr;
      storePromotionFailedCallback = nullptr;
      productsAbandon = nullptr;
      failed("The product list could not be read.");
    }
    return;
  }
  if (storePromotionSuccessCallback) {
    auto success = std::move(storePromotionSuccessCallback);
    storePromotionSuccessCallback = nullptr;
    storePromotionFailedCallback = nullptr;
    productsAbandon = nullptr;
    success(tolvProducts.products);
  }
}

void TolvManager::OnPurchaseItemListFailedCallback(const std::string& pText) {
  if (!storePromotionFailedCallback) return;
  auto failed = std::move(storePromotionFailedCallback);
  storePromotionSuccessCallback = nullptr;
  storePromotionFailedCallback = nullptr;
  productsAbandon = nullptr;
  failed(pText);
}

std::optional<sdk::TolvStoreData> TolvManager::GetStoreData(const std::string& pTolvId) const {
  for (const auto& product : tolvProducts.products) {
    if (product.Id && *product.Id == pTolvId) return product;
  }
  return std::nullopt;
}

void TolvManager::BuyBundlePackage(const std::string& pTolvId, TextCallback pSuccessCallback, TextCallback pFailedCallback,
                                   std::function<void()> pPurchaseCancelled) {
  purchaseSuccessCallback = std::move(pSuccessCallback);
  purchaseFailedCallback = std::move(pFailedCallback);
  purchaseCancelledCallback = std::move(pPurchaseCancelled);
  handler->BuyProduct(pTolvId);
}

void TolvManager::BuyGoldPackage(const std::string& pTolvId, int32_t, TextCallback pSuccessCallback,
                                 TextCallback pFailedCallback) {
  purchaseSuccessCallback = std::move(pSuccessCallback);
  purchaseFailedCallback = std::move(pFailedCallback);
  handler->BuyProduct(pTolvId);
}

void TolvManager::OnPurchaseSuccessCallback(const std::string& pText) {
  if (purchaseSuccessCallback) purchaseSuccessCallback(pText);
  if (_notificationCenter) _notificationCenter->Notify(TolvNotifications::PurchaseKey(), pText);
}

void TolvManager::OnPurchaseFailedCallback(const sdk::PluginError& pError) {
  const std::string description = pError.Description.value_or(std::string());
  if (purchaseFailedCallback) purchaseFailedCallback(description);
  if (crashReporter) {
    crashReporter->RecordCustomException("Purchase Failed", fmt::format("Error {}, {}", pError.ErrorCode, description),
                                         "TolvManager.OnPurchaseFailedCallback");
  }
  if (!tolvPurchaseErrorsToIgnore.contains(pError.ErrorCode) && _errorResponseManager) {
    _errorResponseManager->Throw(PURCHASE_FAILED_ERROR_CODE, description);
  }
}

void TolvManager::OnPurchaseCancelledCallback() {
  if (purchaseCancelledCallback) purchaseCancelledCallback();
}

// --- configuration, translation, addresses ------------------------------------------------------

void TolvManager::GetAppConfig(AppConfigCallback pSuccessCallback, TextCallback pFailedCallback) {
  GetAppConfigSuccessCallback = std::move(pSuccessCallback);
  GetAppConfigFailedCallback = std::move(pFailedCallback);
  handler->GetAppConfig();
}

void TolvManager::OnGetAppConfigSuccessful(const std::string& pText) {
  std::optional<sdk::TolvAppConfigData> config;
  try {
    const auto json = library::BoundedJson::Parse<nlohmann::json>(pText);
    if (!json.is_null()) config = sdk::TolvAppConfigData::FromJson(json);
  } catch (const std::exception&) {
    Debug::LogError(DEBUG_FILTER, "The app configuration of the platform could not be read.");
  }
  if (config && GetAppConfigSuccessCallback) {
    GetAppConfigSuccessCallback(*config);
    return;
  }
  if (GetAppConfigFailedCallback) GetAppConfigFailedCallback(kAppConfigUnreadable);
}

void TolvManager::OnGetAppConfigFailed(const std::string& pText) {
  if (GetAppConfigFailedCallback) GetAppConfigFailedCallback(pText);
}

std::shared_ptr<library::ITask<std::string>> TolvManager::Translate(const std::string& pText, const std::string& pTargetLanguage,
                                                                    const std::optional<std::string>& pSourceLanguage) {
  auto task = taskRunner->CreateDummyTask<std::string>();
  Translate(
      pText, pTargetLanguage, pSourceLanguage, [task](const std::string& pTranslation) { task->Set(pTranslation); },
      [task](const std::string& pMessage) { task->SetException(Failure(pMessage)); });
  translateAbandon = [task] { task->SetException(Failure(kReplaced)); };
  return task;
}

void TolvManager::Translate(const std::string& pText, const std::string& pTargetLanguage,
                            const std::optional<std::string>& pSourceLanguage, TextCallback pSuccessCallback,
                            TextCallback pFailedCallback) {
  Abandon(translateAbandon);
  translateSuccessCallback = std::move(pSuccessCallback);
  translateFailedCallback = std::move(pFailedCallback);
  handler->Translate(pText, pTargetLanguage, pSourceLanguage);
}

void TolvManager::OnTranslateSuccessfulCallBack(const std::string& pText) {
  if (translateSuccessCallback) translateSuccessCallback(pText);
}

void TolvManager::OnTranslateFailedCallBack(const std::string& pText) {
  if (translateFailedCallback) translateFailedCallback(pText);
}

void TolvManager::RateUs(TextCallback pSuccessCallback, TextCallback pFailedCallback) {
  rateUsSuccessCallback = std::move(pSuccessCallback);
  rateUsFailedCallback = std::move(pFailedCallback);
  handler->RateUs();
}

void TolvManager::OnRateUsSuccessful(const std::string& pText) {
  if (rateUsSuccessCallback) rateUsSuccessCallback(pText);
}

void TolvManager::OnRateUsFailed(const std::string& pText) {
  if (rateUsFailedCallback) rateUsFailedCallback(pText);
}

std::vector<std::string> TolvManager::GetGoogleAccount() { return handler ? handler->GetGoogleAccount() : std::vector<std::string>(); }

void TolvManager::SubscribeToPushNotifications() {
  if (handler) handler->SubscribeToPushNotifications();
}

std::string TolvManager::GetForumURL() {
  const std::string accessKey = cachedLoginResult ? cachedLoginResult->AccessKey : std::string();
  const std::string uid = cachedLoginResult ? std::to_string(cachedLoginResult->VykId) : std::string();
  return handler ? handler->GetForumURL(_currentTolvSettings.gameId, accessKey, uid) : std::string();
}

std::string TolvManager::GetLivechatURL() { return handler ? handler->GetLivechatURL() : std::string(); }
std::string TolvManager::GetPaymentLivechatURL() { return handler ? handler->GetPaymentLivechatURL() : std::string(); }
std::string TolvManager::GetServiceURL() { return handler ? handler->GetServiceURL() : std::string(); }
std::string TolvManager::GetClientIp() { return handler ? handler->GetClientIp() : std::string(); }

bool TolvManager::GetDynamicURL(const std::string& pFunctionName, std::string& pUrl, const std::string& pDefaultUrl) {
  pUrl = pDefaultUrl;
  if (pFunctionName.empty() || !dynamicURLFunctions) return false;
  const auto it = dynamicURLFunctions->find(pFunctionName);
  if (it == dynamicURLFunctions->end() || !it->second) return false;
  pUrl = it->second();
  return true;
}

// --- retention and attribution ------------------------------------------------------------------

engine::Routine TolvManager::AfterBlobDataLoaded() {
  if (_isAttributionInitialized) co_return;
  PrepareForInitialization(false, false);
  dynamicURLFunctions = std::map<std::string, std::function<std::string()>>{
      {"GetForumURL", [this] { return GetForumURL(); }},
      {"GetLivechatURL", [this] { return GetLivechatURL(); }},
      {"GetPaymentLivechatURL", [this] { return GetPaymentLivechatURL(); }},
      {"GetServiceURL", [this] { return GetServiceURL(); }},
  };
  auto read = _blobManager->GetDataStorage<StorageData<TolvRetentionData>>(KVS_RETENTION_DATA);
  while (!read->IsFinished()) co_await engine::WaitForNextFrame{};
  while (handler == nullptr) co_await engine::WaitForNextFrame{};
  const auto user = _dataCenter ? _dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  if (_attributionIntegration) {
    nlohmann::json customer;
    customer["g_id"] = _currentTolvSettings.gameId;
    _attributionIntegration->SetCustomerUserId(customer.dump());
  }
  // A failed read ends the job with its error.
  const std::shared_ptr<StorageData<TolvRetentionData>> stored = read->Result();
  if (_attributionIntegration) _attributionIntegration->Start();
  float remaining = 3.0f;
  while (true) {
    co_await engine::WaitForNextFrame{};
    auto* engine = engine::Engine::Current();
    remaining -= engine != nullptr ? engine->time().unscaledDeltaTime() : 0.0f;
    if (remaining < 0) break;
  }
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  const int64_t vykId = info ? info->VYKId() : 0;
  const std::map<std::string, std::string> parameters{{"userid", std::to_string(vykId)}};
  if (_facebookContainer) {
    _facebookContainer->SetUserId(vykId != 0 ? std::to_string(vykId) : fmt::format("d:{}", info ? info->Id() : 0));
  }
  const auto now = utcNow();
  auto send = [this, &parameters](const std::string& pName) {
    if (_attributionIntegration) _attributionIntegration->SendEvent(pName, parameters);
  };
  if (stored) {
    TolvRetentionData record = stored->Data();
    for (const auto& event : TolvRetentionData::CountLaunch(record, now)) send(event);
    _blobManager->SaveData(KVS_RETENTION_DATA, record);
  } else {
    const auto record = TolvRetentionData::First(now);
    send("VYK_LAUNCH");
    send("SIGN_UP");
    _blobManager->SaveData(KVS_RETENTION_DATA, record);
    if (_facebookContainer) _facebookContainer->SetUserProperties({{"debug_user", vykId == 0}});
  }
  _isAttributionInitialized = true;
  Debug::Log(DEBUG_FILTER, "TOLV_SIGN_UP: retention and install attribution done.");
}

bool TolvManager::MayDownloadFrom(const std::string& pUrl) {
  if (engine::WebAddress::IsSecureOrLoopback(pUrl)) return true;
  // The address itself may carry keys in its query: only the refusal is logged.
  Debug::LogError(DEBUG_FILTER, DOWNLOAD_REFUSED);
  return false;
}

}  // namespace vyk::quillon
