#include "account/FacebookContainer.h"

#include <utility>

namespace vyk::quillon {

FacebookContainer::FacebookContainer(std::shared_ptr<sdk::ISocialSdk> pSdk) : sdk(std::move(pSdk)) {
  Init([] {});
}

void FacebookContainer::Init(std::function<void()> pOnComplete) {
  switch (_initializationStatus) {
    case InitializationStatus::Initializing:
      _intializationCompleteListener.push_back(std::move(pOnComplete));
      return;
    case InitializationStatus::InitializationDone:
      if (pOnComplete) pOnComplete();
      return;
    case InitializationStatus::NotInitialized:
      break;
  }
  _intializationCompleteListener.push_back(std::move(pOnComplete));
  _initializationStatus = InitializationStatus::Initializing;
  if (!sdk) return;
  sdk->Init([this, alive = std::weak_ptr<bool>(alive)] {
    if (alive.expired()) return;
    _initializationStatus = InitializationStatus::InitializationDone;
    auto waiting = std::move(_intializationCompleteListener);
    _intializationCompleteListener.clear();
    for (auto& callback : waiting) {
      if (callback) callback();
    }
  });
}

void FacebookContainer::Login(const std::vector<std::string>& pReadPermissions, bool pForceNewToken, LoginDelegate pOnLogin) {
  Init([this, permissions = pReadPermissions, pForceNewToken, onLogin = std::move(pOnLogin)] {
    if (sdk->IsLoggedIn() && !pForceNewToken) {
      if (onLogin) onLogin(Result::Success, sdk->CurrentAccessToken(), std::string());
      return;
    }
    if (sdk->IsLoggedIn()) sdk->LogOut();
    sdk->LogInWithReadPermissions(permissions, [this, onLogin, alive = std::weak_ptr<bool>(alive)](const sdk::SocialLoginResult* pResult) {
      if (alive.expired() || !onLogin) return;
      if (pResult == nullptr) {
        onLogin(Result::Error, std::nullopt, "ERROR_FACEBOOK_CONNECTION");
      } else if (!pResult->Error.empty()) {
        onLogin(Result::Error, std::nullopt, pResult->Error);
      } else if (pResult->Cancelled) {
        onLogin(Result::Cancelled, std::nullopt, "ERROR_FACEBOOK_CANCELLED");
      } else {
        onLogin(Result::Success, sdk->CurrentAccessToken(), std::string());
      }
    });
  });
}

void FacebookContainer::Logout() {
  if (_initializationStatus == InitializationStatus::InitializationDone && sdk) sdk->LogOut();
}

}  // namespace vyk::quillon
