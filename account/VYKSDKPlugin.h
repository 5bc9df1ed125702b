#pragma once
// VYKSDKPlugin: the catalogue of the platform SDK's second bridge (the sender's bridge class):
// each operation forwards its arguments to the SDK method of its name on the plugin object; the
// SDK answers, where it does, to VykSdkReceiver. Only on Android: elsewhere nothing is called and
// the default is returned. Failures are dropped, except IsAppInstalled's on Android.
//
// The plain operations call the SDK method of their own name with their parameters in order
// (Forward); the second group differs from that rule in method, arguments or result. The bridge
// class name and the store's application id are settings (SetBridgeClassName,
// SetStoreApplicationId), applied by the platform service at start-up.
// GeustLogin, both GoogleAccountLogin operations and ShowAccount set the plugin up first when it
// is missing; no other operation does.
//
// Main thread only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AndroidJavaBridge.h"

namespace vyk::quillon {

class VYKSDKPlugin {
 public:
  static void SetBridgeClassName(std::string pClassName);
  // Opens the bridge class and keeps its "instance" (on any platform); a failure keeps what was there.
  static void InitPlugin();
  static void Reset();

  // An operation of the rule: the SDK method of the same name with the arguments in order.
  static void Forward(const std::string& pMethod, const sdk::JavaArguments& pArguments = {});

  static void SetStoreApplicationId(std::string pApplicationId);

  // --- plain operations -------------------------------------------------------------------------
  // Login and account.
  static void AutoLogin() { Forward("AutoLogin"); }
  static void LoginWeChat() { Forward("LoginWeChat"); }
  static void InitVykData() { Forward("InitVykData"); }
  static void SetupVYKPlatform(const std::string& pGameId, const std::string& pSecretKey,
                               const std::string& pPaymentKey, const std::string& pSenderId) {
    Forward("SetupVYKPlatform", {pGameId, pSecretKey, pPaymentKey, pSenderId});
  }
  // Store and payment.
  static void GetProductList() { Forward("GetProductList"); }
  static void BuyProduct(const std::string& pId, int32_t pServerId) { Forward("BuyProduct", {pId, pServerId}); }
  static void ThirdPartPayment() { Forward("ThirdPartPayment"); }
  static void OpenThirdPartyPayment(int32_t pServerId) { Forward("OpenThirdPartyPayment", {pServerId}); }
  static void GetWeChatProductList() { Forward("GetWeChatProductList"); }
  static void WeChatPay(const std::string& pItemId, const std::string& pItemName, const std::string& pPrice) {
    Forward("WeChatPay", {pItemId, pItemName, pPrice});
  }
  static void AliPay(const std::string& pItemId, const std::string& pItemName, const std::string& pPrice) {
    Forward("AliPay", {pItemId, pItemName, pPrice});
  }
  // Support and pages.
  static void SupportLiveOnLogin() { Forward("SupportLiveOnLogin"); }
  static void SupportLiveOnShop() { Forward("SupportLiveOnShop"); }
  static void SupportLiveOnLogin_GlobalEdition() { Forward("SupportLiveOnLogin_GlobalEdition"); }
  static void SupportLiveOnShop_GlobalEdition() { Forward("SupportLiveOnShop_GlobalEdition"); }
  static void SendTicket() { Forward("SendTicket"); }
  static void SubmitQuestion() { Forward("SubmitQuestion"); }
  static void TermsofService() { Forward("TermsofService"); }
  static void PrivacyPolicy() { Forward("PrivacyPolicy"); }
  static void RateUs() { Forward("RateUs"); }
  static void FacebookLike() { Forward("FacebookLike"); }
  static void LoadWebView(const std::string& pUrl) { Forward("LoadWebView", {pUrl}); }
  static void OpenFbByUrl(const std::string& pUrl) { Forward("OpenFbByUrl", {pUrl}); }
  static void GoToNews(const std::string& pUrl, const std::string& pKey) { Forward("GoToNews", {pUrl, pKey}); }
  static void Guide(const std::string& pUrl) { Forward("Guide", {pUrl}); }
  static void SendMail(const std::string& pMailTo, const std::string& pSubject, const std::string& pUTCTime,
                       const std::string& pGameName, const std::string& pGameVersion, const std::string& pPlayerID,
                       const std::string& pLanguage, const std::string& pDeviceType, const std::string& pOsVersion) {
    Forward("SendMail", {pMailTo, pSubject, pUTCTime, pGameName, pGameVersion, pPlayerID, pLanguage, pDeviceType,
                         pOsVersion});
  }
  // Configuration and logs.
  static void LoadGameConfig() { Forward("LoadGameConfig"); }
  static void LoadEventConfig() { Forward("LoadEventConfig"); }
  static void LoadAdLog() { Forward("LoadAdLog"); }
  static void LoginLog() { Forward("LoginLog"); }
  // Notifications.
  static void OpenPushNotification() { Forward("OpenPushNotification"); }
  static void ClosePushNotification() { Forward("ClosePushNotification"); }
  static void OpenGeTuiNotification() { Forward("OpenGeTuiNotification"); }
  static void NotificationUninitialize() { Forward("NotificationUninitialize"); }
  static void UninitializeGeTu() { Forward("UninitializeGeTu"); }
  static void SetLocalNotification(int32_t pNid, const std::string& pMsg, int32_t pSec) {
    Forward("SetLocalNotification", {pNid, pMsg, pSec});
  }
  static void CancelNotification(int32_t pNid) { Forward("CancelNotification", {pNid}); }
  // Analytics events (the key-value forms; the map forms are below).
  static void LogEvent(const std::string& pEventId, const std::vector<std::string>& pKeyVals, bool pTimed) {
    Forward("LogEvent", {pEventId, pKeyVals, pTimed});
  }
  static void EndTimedEvent(const std::string& pEventId, const std::vector<std::string>& pKeyVals) {
    Forward("EndTimedEvent", {pEventId, pKeyVals});
  }
  static void LogError(const std::string& pErrorId, const std::string& pMessage, const std::string& pErrorClass) {
    Forward("LogError", {pErrorId, pMessage, pErrorClass});
  }
  static void LogPageview() { Forward("LogPageview"); }
  static void SetUserGender(bool pIsFemale) { Forward("SetUserGender", {pIsFemale}); }
  static void SetUserLocation(float pLatitude, float pLongitude) { Forward("SetUserLocation", {pLatitude, pLongitude}); }
  static void SetSessionTimeout(int32_t pSeconds) { Forward("SetSessionTimeout", {pSeconds}); }
  // Social network app events.
  static void SetFacebookSdkInitialize() { Forward("SetFacebookSdkInitialize"); }
  static void SetFacebookEventActivateApp() { Forward("SetFacebookEventActivateApp"); }
  static void SetFacebookEventDeactivateApp() { Forward("SetFacebookEventDeactivateApp"); }
  static void SetFacebookEventLaunched() { Forward("SetFacebookEventLaunched"); }
  static void CompleteRegistration(const std::string& pRegistrationMethod) {
    Forward("CompleteRegistration", {pRegistrationMethod});
  }
  static void SetFacebookEventCompletedTutorial() { Forward("SetFacebookEventCompletedTutorial"); }
  static void SetFacebookEventPurchases(double pPrice, const std::string& pNumItems, const std::string& pContentType,
                                        const std::string& pContentId, const std::string& pCurrency) {
    Forward("SetFacebookEventPurchases", {pPrice, pNumItems, pContentType, pContentId, pCurrency});
  }
  static void SetFacebookEventSpentCredits(double pValue, const std::string& pContentType, const std::string& pContentId) {
    Forward("SetFacebookEventSpentCredits", {pValue, pContentType, pContentId});
  }
  static void ShareOnFacebook() { Forward("ShareOnFacebook"); }
  static void ShowFacebookDebug() { Forward("ShowFacebookDebug"); }
  static void GetToken() { Forward("GetToken"); }
  static void SwitchFacebook() { Forward("SwitchFacebook"); }
  static void RegisterCallback() { Forward("RegisterCallback"); }
  static void ClearFacebookSession() { Forward("ClearFacebookSession"); }
  // Install attribution.
  static void SetAppsFlyerKey() { Forward("SetAppsFlyerKey"); }
  static void AppsFlyerSignUp() { Forward("AppsFlyerSignUp"); }
  static void LaunchEvent() { Forward("LaunchEvent"); }
  static void AppsFlyerTutorialCompletion() { Forward("AppsFlyerTutorialCompletion"); }
  // Offer walls.
  static void TapCashOfferWall() { Forward("TapCashOfferWall"); }
  static void TapjoyInit() { Forward("TapjoyInit"); }
  static void TapjoyOfferWall() { Forward("TapjoyOfferWall"); }
  // Translation.
  static void SetTragetLanguage(const std::string& pStr) { Forward("SetTragetLanguage", {pStr}); }
  static void Translate(const std::string& pStr) { Forward("Translate", {pStr}); }
  static void TranslateBatch(const std::string& pStr) { Forward("TranslateBatch", {pStr}); }
  static void Translate_Mail(const std::string& pStr) { Forward("Translate_Mail", {pStr}); }
  static void TranslateBatch_Mail(const std::string& pStr) { Forward("TranslateBatch_Mail", {pStr}); }
  static void TranslateBatch_Diplomatic(const std::string& pStr) { Forward("TranslateBatch_Diplomatic", {pStr}); }
  static void Translate_KA(const std::string& pStr) { Forward("Translate_KA", {pStr}); }

  // --- operations that differ from the rule ---------------------------------------------------
  static void GeustLogin();
  static void GoogleAccountLogin(const std::string& pName);
  static void GoogleAccountLogin();
  static void ShowAccount(bool pBind);
  static bool IsAppInstalled(const std::string& pAppId);
  static void RateGooglePlayApplication(const std::string& pApplicationId);
  // Passes the store's application id (a setting) after the address.
  static void OpenGooglePlayStoreApp(const std::string& pUrl);
  static std::string GetDeviceName();
  static int32_t PlatformSdkVersion();
  static void AddShortcut(const std::string& pGameName, const std::string& pClassName) {
    Forward("addShortcut", {pGameName, pClassName});
  }
  static std::optional<std::vector<std::string>> GetGoogleEmailAcount();
  static void LinkingGoogleAccount(const std::string& pId) { Forward("LinkGoogleAccount", {pId}); }
  static void LinkingGoogleAccount() { Forward("LinkGoogleAccount"); }
  static void VisitForum() { Forward("ForumLink"); }
  static void InitFlurry(const std::string& pApiKey, bool pLogUseHttps, bool pEnableCrashReporting, bool pEnableDebugging) {
    Forward("InitFlurry", {pApiKey, pLogUseHttps, pEnableCrashReporting, pEnableDebugging, true});
  }
  // The map travels as a platform hash map, a null value as the empty text.
  static void LogEvent(const std::string& pEventId, const std::map<std::string, std::optional<std::string>>& pParameters,
                       bool pTimed);
  static void EndTimedEvent(const std::string& pEventId, const std::map<std::string, std::optional<std::string>>& pParameters);
  static void SetUserId(const std::string& pUserId) { Forward("FlurrySetUserId", {pUserId}); }
  static void SetUserAge(int32_t pUserAge) { Forward("FlurrySetUserAge", {pUserAge}); }
  static void UseExchangeCode() { Forward("UseExchange"); }
  static bool CheckGooglePlayServicesUtil();
  static std::string GetCountry();
  static void BindWeChat() { Forward("BindToWeChat"); }
  static bool isWXAppInstalled();
  static void DebugLog(const std::string&) {}

 private:
  static std::optional<sdk::JavaValue> Call(const std::string& pMethod, const sdk::JavaArguments& pArguments);
  static sdk::AndroidJavaObject MakeHashMap(const std::map<std::string, std::optional<std::string>>& pParameters);
};

}  // namespace vyk::quillon
