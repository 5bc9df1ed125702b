#pragma once
// ILoginManager: the game server login as the rest of the client sees it (status, stored auth
// key, static game data versioning, login events). See net/startup/LoginManager.h for what
// the service guarantees.
//
// Main thread only, except GetConnectionStatus (any thread).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LightweightAction.h"
#include "net/NetCallbacks.h"
#include "net/startup/StartupMessages.h"
#include "net/startup/VersioningData.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::quillon::login {

// The input of one login; every field is public.
struct LoginParameters {
  int64_t VykId = -1;
  std::optional<std::string> VykSessionKeyOverride;
  std::string DeviceIdOverride;
  std::string LoginType = "Guest";
  std::string GameId;
  std::optional<std::string> LoginEmail;
  std::optional<sdk::TolvAppConfigData> TolvAppConfig;
  std::string Ip;
  // The game data hosts the remote configuration lists (besides the build's own).
  std::vector<std::string> GameDataHosts;
};

class ILoginManager {
 public:
  enum class ConnectionStatus : int32_t { None = 0, LoggedIn = 1, MaintenanceMode = 2 };

  // (auth key, user, name, avatar, login type, login e-mail)
  using LoginSucceededEvent =
      library::LightweightAction<const std::string&, const std::shared_ptr<network::servermessages::UserData>&,
                                 const std::string&, int32_t, sdk::SocialAccountTypes, const std::string&>;
  using LoginFailedEvent = library::LightweightAction<int32_t, const std::string&>;
  using TolvLoginSucceededEvent = library::LightweightAction<int64_t>;

  virtual ~ILoginManager() = default;

  virtual void SubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) = 0;
  virtual void UnsubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) = 0;
  virtual void SubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate& d) = 0;
  virtual void UnsubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate& d) = 0;
  virtual void SubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) = 0;
  virtual void UnsubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) = 0;
  virtual const std::optional<VersioningData>& CurrentVersioning() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual ConnectionStatus GetConnectionStatus() const = 0;
  // Deletes the stored auth key.
  virtual void ClearLoginData() = 0;
  virtual std::optional<std::string> GetAuthKey() const = 0;
  // The task of the raw reply; it fails for anything but an authentication reply.
  virtual std::shared_ptr<network::ResponseTask> Login(const LoginParameters& pParameters) = 0;
  virtual bool IsTolvLogin() const = 0;
};

}  // namespace vyk::quillon::login
