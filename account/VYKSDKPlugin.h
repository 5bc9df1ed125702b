#pragma once
// VYKSDKPlugin: the catalogue of the platform SDK's second bridge (the sender's bridge class):
// each operation forwards its arguments to the SDK method of its name on the plugin object; the
// SDK answers, where it does, to VykSdkReceiver. Only on Android: elsewhere nothing is called and
// the default is returned. Failures are dropped, except IsAppInstalled's on Android.
//
// Forward carries every operation that follows that rule (the name is the SDK method); the
// operations below are those whose method, arguments or result differ from it, and the set-ups.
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

  static void GeustLogin();
  static void GoogleAccountLogin(const std::string& pName);
  static void GoogleAccountLogin();
  static void ShowAccount(bool pBind);
  static bool IsAppInstalled(const std::string& pAppId);
  static void RateGooglePlayApplication(const std::string& pApplicationId);
  static void OpenGooglePlayStoreApp(const std::string& pUrl, const std::string& pApplicationId);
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
