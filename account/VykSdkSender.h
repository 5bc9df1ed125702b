#pragma once
// VykSdkSender: single requests to the platform SDK's second bridge, one named SDK method per
// operation, arguments passed on unchanged. It never waits for an answer (the SDK answers the
// receiver, VykSdkReceiver). It acts only on Android: elsewhere every operation returns its
// default at once and calls nothing.
//
// Guarantees: a failed call, a refused one or a missing plugin object gives the default result
// without a word; only IsAppInstalled passes the failure on (on Android). The plugin object is
// reached once, on the first operation on Android; a failed set-up is not retried.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AndroidJavaBridge.h"

namespace vyk::quillon {

class VykSdkSender {
 public:
  VykSdkSender() = delete;

  // The bridge class of the second bridge (a setting of the build).
  static void SetBridgeClassName(std::string pClassName);
  // Forgets the plugin object (tests, a new bridge class).
  static void Reset();

  static void AutoLogin() { Call("AutoLogin"); }
  static void GeustLogin() { Call("GeustLogin"); }
  static void GoogleAccountLogin(const std::string& pName) { Call("GoogleAccountLogin", {pName}); }
  static void GoogleAccountLogin() { Call("GoogleAccountLogin"); }
  static std::optional<std::vector<std::string>> GetGoogleEmailAcount();
  static void LinkingGoogleAccount(const std::string& pId) { Call("LinkGoogleAccount", {pId}); }
  static void LinkingGoogleAccount() { Call("LinkGoogleAccount"); }
  static bool IsPaymentReady();
  static void GetProductList() { Call("GetProductList"); }
  static void BuyProduct(const std::string& pId) { Call("BuyProduct", {pId}); }
  static void ThirdPartPayment() { Call("ThirdPartPayment"); }
  static void SupportLiveOnLogin() { Call("SupportLiveOnLogin"); }
  static void SupportLiveOnShop() { Call("SupportLiveOnShop"); }
  static void SendTicket() { Call("SendTicket"); }
  static void VisitForum() { Call("ForumLink"); }
  static void TermsofService() { Call("TermsofService"); }
  static void PrivacyPolicy() { Call("PrivacyPolicy"); }
  static void LoadGameConfig() { Call("LoadGameConfig"); }
  static void LoadEventConfig() { Call("LoadEventConfig"); }
  static void LoadWebView(const std::string& pUrl) { Call("LoadWebView", {pUrl}); }
  // On Android a failure of the call (a missing plugin object included) reaches the caller.
  static bool IsAppInstalled(const std::string& pAppId);
  static void RateUs() { Call("RateUs"); }
  static void UpdateAppInStore(const std::string& pUrl) { Call("UpdateAppInStore", {pUrl}); }
  static void UpdateAppInStore() { Call("UpdateAppInStore"); }
  static std::string GetDeviceModel();
  static int32_t PlatformOSVersion();
  static void AddShortcut() { Call("addShortcut"); }
  static void TapcashInit() { Call("TapcashInit"); }
  static void TapcashOfferWall() { Call("TapcashOfferWall"); }
  static void TapjoyInit() { Call("TapjoyInit"); }
  static void TapjoyOfferWall() { Call("TapjoyOfferWall"); }
  static void LoadAdLog() { Call("LoadAdLog"); }
  static void InitVykData() { Call("InitVykData"); }
  static void OpenPushNotification() { Call("OpenPushNotification"); }
  static void ClosePushNotification() { Call("ClosePushNotification"); }

 private:
  // The call's result, or none (not Android, no plugin, a failed call).
  static std::optional<sdk::JavaValue> Call(const std::string& pMethod, const sdk::JavaArguments& pArguments = {});
  static sdk::AndroidJavaObject* Plugin();
};

}  // namespace vyk::quillon
