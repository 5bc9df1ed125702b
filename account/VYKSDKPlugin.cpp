#include "account/VYKSDKPlugin.h"

#include <exception>

#include "platform/engine/Application.h"

namespace vyk::quillon {
namespace {

struct PluginState {
  std::string className;
  std::string storeApplicationId;
  bool classSetUp = false;
  sdk::AndroidJavaObject plugin;
};

PluginState& State() {
  static PluginState state;
  return state;
}

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// The class set-up: once, on first use, on Android only.
void ClassSetUp() {
  if (State().classSetUp) return;
  State().classSetUp = true;
  if (OnAndroid()) VYKSDKPlugin::InitPlugin();
}

template <class T>
T As(const std::optional<sdk::JavaValue>& pResult, T pDefault) {
  if (!pResult) return pDefault;
  const T* value = std::get_if<T>(&*pResult);
  return value != nullptr ? *value : pDefault;
}

}  // namespace

void VYKSDKPlugin::SetBridgeClassName(std::string pClassName) {
  Reset();
  State().className = std::move(pClassName);
}

void VYKSDKPlugin::SetStoreApplicationId(std::string pApplicationId) {
  State().storeApplicationId = std::move(pApplicationId);
}

void VYKSDKPlugin::Reset() {
  State().classSetUp = false;
  State().plugin = sdk::AndroidJavaObject();
}

void VYKSDKPlugin::InitPlugin() {
  try {
    if (auto plugin = sdk::OpenInstance(State().className)) State().plugin = plugin;
  } catch (const std::exception&) {
    // A failed set-up leaves the plugin object as it was.
  }
}

std::optional<sdk::JavaValue> VYKSDKPlugin::Call(const std::string& pMethod, const sdk::JavaArguments& pArguments) {
  ClassSetUp();
  if (!OnAndroid()) return std::nullopt;
  try {
    return State().plugin.Call<sdk::JavaValue>(pMethod, pArguments);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void VYKSDKPlugin::Forward(const std::string& pMethod, const sdk::JavaArguments& pArguments) { Call(pMethod, pArguments); }

void VYKSDKPlugin::GeustLogin() {
  if (OnAndroid() && !State().plugin) InitPlugin();
  Forward("GeustLogin");
}

void VYKSDKPlugin::GoogleAccountLogin(const std::string& pName) {
  if (OnAndroid() && !State().plugin) InitPlugin();
  Forward("GoogleAccountLogin", {pName});
}

void VYKSDKPlugin::GoogleAccountLogin() {
  if (OnAndroid() && !State().plugin) InitPlugin();
  Forward("GoogleAccountLogin");
}

void VYKSDKPlugin::ShowAccount(bool pBind) {
  if (OnAndroid() && !State().plugin) InitPlugin();
  Forward("ShowAccount", {pBind});
}

bool VYKSDKPlugin::IsAppInstalled(const std::string& pAppId) {
  ClassSetUp();
  if (!OnAndroid()) return false;
  return State().plugin.Call<bool>("IsAppInstalled", {pAppId});
}

void VYKSDKPlugin::RateGooglePlayApplication(const std::string& pApplicationId) {
  Forward("RateGooglePlayApplication", {"market://details?id=" + pApplicationId});
}

void VYKSDKPlugin::OpenGooglePlayStoreApp(const std::string& pUrl) {
  Forward("OpenGooglePlayStoreUrl", {pUrl, State().storeApplicationId});
}

std::string VYKSDKPlugin::GetDeviceName() { return As<std::string>(Call("getDeviceName", {}), std::string()); }
int32_t VYKSDKPlugin::PlatformSdkVersion() { return As<int32_t>(Call("getSdkVersion", {}), 0); }
bool VYKSDKPlugin::CheckGooglePlayServicesUtil() { return As<bool>(Call("CheckGooglePlayServicesUtil", {}), false); }
std::string VYKSDKPlugin::GetCountry() { return As<std::string>(Call("GetCountry", {}), std::string()); }
bool VYKSDKPlugin::isWXAppInstalled() { return As<bool>(Call("isWXAppInstalled", {}), false); }

std::optional<std::vector<std::string>> VYKSDKPlugin::GetGoogleEmailAcount() {
  const auto result = Call("GetGoogleAccountList", {});
  if (!result) return std::nullopt;
  const auto* texts = std::get_if<std::vector<std::string>>(&*result);
  return texts != nullptr ? std::optional<std::vector<std::string>>(*texts) : std::nullopt;
}

sdk::AndroidJavaObject VYKSDKPlugin::MakeHashMap(const std::map<std::string, std::optional<std::string>>& pParameters) {
  sdk::AndroidJavaObject map(sdk::JavaHashMap::CLASS_NAME, {});
  for (const auto& [key, value] : pParameters) {
    sdk::AndroidJavaObject keyText("java.lang.String", {key});
    sdk::AndroidJavaObject valueText("java.lang.String", {value.value_or(std::string())});
    map.Call("put", {keyText.Raw(), valueText.Raw()});
  }
  return map;
}

void VYKSDKPlugin::LogEvent(const std::string& pEventId, const std::map<std::string, std::optional<std::string>>& pParameters,
                            bool pTimed) {
  ClassSetUp();
  if (!OnAndroid()) return;
  try {
    auto map = MakeHashMap(pParameters);
    State().plugin.Call("LogEvent", {pEventId, map.Raw(), pTimed});
  } catch (const std::exception&) {
  }
}

void VYKSDKPlugin::EndTimedEvent(const std::string& pEventId,
                                 const std::map<std::string, std::optional<std::string>>& pParameters) {
  ClassSetUp();
  if (!OnAndroid()) return;
  try {
    auto map = MakeHashMap(pParameters);
    State().plugin.Call("EndTimedEvent", {pEventId, map.Raw()});
  } catch (const std::exception&) {
  }
}

}  // namespace vyk::quillon
