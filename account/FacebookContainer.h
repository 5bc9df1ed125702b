#pragma once
// FacebookContainer: the one wrapper of the social-network SDK. It starts the SDK's
// initialisation once (at construction), queues callers until it has finished, and runs a
// Facebook login that reports success with the SDK's access token, cancellation or an error text.
//
// Guarantees:
//   - The status only moves forward: NotInitialized, Initializing (first Init), InitializationDone
//     (the SDK's completion). Callers of Init while Initializing are called once, in the order
//     they came, when the SDK completes; after that Init calls back at once.
//   - Login waits for the initialisation. With a user logged in and forceNewToken false it
//     succeeds with the current token; otherwise it logs a logged-in user out first and logs in:
//     no result object gives Error "ERROR_FACEBOOK_CONNECTION", an error text gives Error with it,
//     a cancellation Cancelled "ERROR_FACEBOOK_CANCELLED", else Success with the current token.
//   - Logout does nothing before the initialisation finished.
//   - SetUserProperties has no effect; SetUserId keeps the id.
//
// Without an SDK (null) the initialisation never completes and logins never answer.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "platform/di/IDisposable.h"
#include "platform/sdk/SocialSdk.h"

namespace vyk::engine {
class Texture2D;
}

namespace vyk::quillon {

class FacebookContainer final : public di::IDisposable {
 public:
  static constexpr const char* JOB_NAME = "Facebook";

  enum class InitializationStatus : int32_t { NotInitialized = 0, Initializing = 1, InitializationDone = 2 };
  enum class Result : int32_t { Success = 0, Cancelled = 1, Error = 2 };
  // The token is set only on success.
  using LoginDelegate = std::function<void(Result, const std::optional<sdk::SocialAccessToken>&, const std::string&)>;

  explicit FacebookContainer(std::shared_ptr<sdk::ISocialSdk> pSdk);

  void Init(std::function<void()> pOnComplete);
  void Login(const std::vector<std::string>& pReadPermissions, bool pForceNewToken, LoginDelegate pOnLogin);
  void Logout();
  void Dispose() override {}
  void SetUserId(std::string pUserId) { _userId = std::move(pUserId); }
  void SetUserProperties(const std::vector<std::pair<std::string, bool>>&) {}

  InitializationStatus Status() const { return _initializationStatus; }
  const std::optional<std::string>& UserId() const { return _userId; }

 private:
  std::shared_ptr<sdk::ISocialSdk> sdk;
  InitializationStatus _initializationStatus = InitializationStatus::NotInitialized;
  std::vector<std::function<void()>> _intializationCompleteListener;
  std::optional<std::string> _userId;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

 public:
  ~FacebookContainer() override { *alive = false; }
};

// The login namespace's two small types; nothing in the client calls or raises them.
class FacebookLogin {
 public:
  FacebookLogin() = delete;
  // A task of the runner completed as successful at once; it does no work.
  static std::shared_ptr<library::ITask<void>> AuthenticateWithFacebook(library::ITaskRunner& pTaskRunner) {
    auto task = pTaskRunner.CreateDummyTask();
    task->Done();
    return task;
  }
};

// A login failure with a text and an image, both always empty.
class FacebookLoginException : public std::runtime_error {
 public:
  FacebookLoginException() : std::runtime_error("Facebook login failed") {}
  const std::optional<std::string>& Text() const { return text; }
  const engine::Texture2D* Texture() const { return nullptr; }

 private:
  std::optional<std::string> text;
};

}  // namespace vyk::quillon
