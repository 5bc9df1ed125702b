#pragma once
// ITolvManager: the account platform bridge, as far as the session start-up and the player
// state use it: the platform's application configuration, the platform login, the game's
// product id and the device's push registration.
//
// Guarantees every implementation keeps:
//   - GetAppConfig and TolvLogin call exactly one of their two callbacks, later (never inside
//     the call), on the main thread.
//   - A failure carries the platform's message text.
//
// The platform login is callback-shaped here (the bridge sits below the task library); the
// start-up turns it into a task of its own.
//
// Main thread only.

#include <functional>
#include <string>

#include "platform/sdk/TolvTypes.h"

namespace vyk::sdk {

class ITolvManager {
 public:
  using AppConfigSuccess = std::function<void(const TolvAppConfigData&)>;
  using LoginSuccess = std::function<void(const TolvLoginData&)>;
  using Failure = std::function<void(const std::string&)>;

  virtual ~ITolvManager() = default;

  virtual void GetAppConfig(AppConfigSuccess pOnSuccess, Failure pOnFailure) = 0;
  virtual void TolvLogin(SocialAccountTypes pAccountType, bool pForce, LoginSuccess pOnSuccess, Failure pOnFailure) = 0;
  // The product id of the game on the account platform.
  virtual std::string GetGameId() const = 0;
  // Registers the device for push notifications with the platform (nothing is answered).
  virtual void SubscribeToPushNotifications() = 0;
};

}  // namespace vyk::sdk
