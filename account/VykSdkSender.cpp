/*
 * Forwards requests by method name to a Java plugin object and turns the answers into plain C++
 * values. Most operations go through Call, which checks the platform, gets the object from Plugin
 * and turns a std::exception into an empty result. The class name, the set-up flag and the object
 * live in one static state, so the class name has to be set before the first request that reaches
 * Plugin.
 */
#include "account/VykSdkSender.h"

#include <exception>

#include "platform/engine/Application.h"

namespace vyk::quillon {
namespace {

struct SenderState {
  std::string className;
  bool setUp = false;
  sdk::AndroidJavaObject plugin;
};

SenderState& State() {
  static SenderState state;
  return state;
}

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

}  // namespace

void VykSdkSender::SetBridgeClassName(std::string pClassName) {
  // The class name is read only at set-up, so the old object must be forgotten for the new name to
  // take effect.
  Reset();
  State().className = std::move(pClassName);
}

void VykSdkSender::Reset() {
  State().setUp = false;
  State().plugin = sdk::AndroidJavaObject();
}

sdk::AndroidJavaObject* VykSdkSender::Plugin() {
  auto& state = State();
  if (!state.setUp) {
    // Set before the attempt, so a throwing OpenInstance also counts as done and later calls get
    // the empty object until Reset.
    state.setUp = true;
    try {
      state.plugin = sdk::OpenInstance(state.className);
    } catch (const std::exception&) {
      state.plugin = sdk::AndroidJavaObject();
    }
  }
  return &state.plugin;
}

std::optional<sdk::JavaValue> VykSdkSender::Call(const std::string& pMethod, const sdk::JavaArguments& pArguments) {
  if (!OnAndroid()) return std::nullopt;
  try {
    return Plugin()->Call<sdk::JavaValue>(pMethod, pArguments);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> VykSdkSender::GetGoogleEmailAcount() {
  const auto result = Call("GetGoogleAccountList");
  if (!result) return std::nullopt;
  try {
    // A result that cannot be converted is treated like a failed call.
    return sdk::JavaResultAs<std::optional<std::vector<std::string>>>(*result);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool VykSdkSender::IsPaymentReady() {
  const auto result = Call("IsPaymentReady");
  // An answer of another type than bool counts as not ready.
  const bool* flag = result ? std::get_if<bool>(&*result) : nullptr;
  return flag != nullptr && *flag;
}

bool VykSdkSender::IsAppInstalled(const std::string& pAppId) {
  if (!OnAndroid()) return false;
  // Goes past Call on purpose of its error path: nothing here catches, so an exception leaves this
  // method.
  return Plugin()->Call<bool>("IsAppInstalled", {pAppId});
}

std::string VykSdkSender::GetDeviceModel() {
  const auto result = Call("GetDeviceModel");
  const std::string* text = result ? std::get_if<std::string>(&*result) : nullptr;
  return text != nullptr ? *text : std::string();
}

int32_t VykSdkSender::PlatformOSVersion() {
  const auto result = Call("GetOSVersion");
  // Only an int32_t answer is taken; a version sent as text, for example, gives 0.
  const int32_t* number = result ? std::get_if<int32_t>(&*result) : nullptr;
  return number != nullptr ? *number : 0;
}

}  // namespace vyk::quillon
