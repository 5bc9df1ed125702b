#pragma once
// LoginManager: the game server login itself: builds AuthNetRequest from LoginParameters,
// interprets the reply, keeps the login status, the stored auth key and the location and
// version of the static game data, and raises the login events.
//
// Guarantees:
//   - Login returns a task that succeeds only with an authentication reply (AuthNetResponse,
//     or MaintenanceNetResponse while the server is in maintenance). An error reply raises
//     LoginFailed(code, message), sets the status to None and fails the task with a
//     ServerErrorException of that code; any other reply fails it with code -2. A request the
//     connection could not complete (disconnection, time-out) fails it with that failure.
//   - The auth key of a successful login is kept in the protected credential storage under
//     "AUTH_KEY", never in the plain preferences and never in a log line; the request's
//     session key and the reply's auth key are Secret members, so the message log masks them.
//   - A disconnection sets the status to None (from whatever thread it is reported on).
//   - CurrentVersioning is set only for a data address beginning with http:// or https://
//     (letter case ignored).
//
// Main thread only, except the Disconnected handler (any thread; writes the status only).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/LightweightAction.h"
#include "net/IQuillonServerConnection.h"
#include "net/NetCallbacks.h"
#include "net/startup/ProtectedCredentialStorage.h"
#include "net/startup/StartupMessages.h"
#include "net/startup/VersioningData.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::quillon::login {

struct LoginParameters {
  int64_t VykId = -1;
  std::optional<std::string> VykSessionKeyOverride;
  std::string DeviceIdOverride;
  std::string LoginType = "Guest";
  std::string GameId;
  std::optional<std::string> LoginEmail;
  std::optional<sdk::TolvAppConfigData> TolvAppConfig;
  std::string Ip;
};

class LoginManager {
 public:
  enum class ConnectionStatus : int32_t { None = 0, LoggedIn = 1, MaintenanceMode = 2 };
  enum class GameLoginType : int32_t { VykId = 1, FaceBook = 2, GooglePlay = 3, GameCenter = 4, IAmABot = 5 };
  enum class RealmSelectionBehaviours : int32_t { RANDOM = 0, TARGETED = 1, LEAST_POPULATED = 3, ROUND_ROBIN = 4 };

  static constexpr std::string_view AUTH_KEY = "AUTH_KEY";

  using LoginSucceededEvent =
      library::LightweightAction<const std::string&, const std::shared_ptr<network::servermessages::UserData>&,
                                 const std::string&, int32_t, sdk::SocialAccountTypes, const std::string&>;
  using LoginFailedEvent = library::LightweightAction<int32_t, const std::string&>;
  using TolvLoginSucceededEvent = library::LightweightAction<int64_t>;

  LoginManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<ProtectedCredentialStorage> pCredentials);
  ~LoginManager();
  LoginManager(const LoginManager&) = delete;
  LoginManager& operator=(const LoginManager&) = delete;

  void SubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) { loginSucceeded.Subscribe(d); }
  void UnsubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) { loginSucceeded.Unsubscribe(d); }
  void SubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate& d) { loginFailed.Subscribe(d); }
  void UnsubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate& d) { loginFailed.Unsubscribe(d); }
  void SubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) { tolvLoginSucceeded.Subscribe(d); }
  void UnsubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) {
    tolvLoginSucceeded.Unsubscribe(d);
  }

  const std::optional<VersioningData>& CurrentVersioning() const { return currentVersioning; }
  bool IsLoggedIn() const { return GetConnectionStatus() == ConnectionStatus::LoggedIn; }
  ConnectionStatus GetConnectionStatus() const { return connectionStatus.load(); }
  bool IsTolvLogin() const { return isTolvLogin; }
  void ClearLoginData();
  std::optional<std::string> GetAuthKey() const;

  std::shared_ptr<network::ResponseTask> Login(const LoginParameters& pParameters);

  // The request Login sends for pParameters (without its id).
  static std::shared_ptr<network::servermessages::AuthNetRequest> BuildRequest(const LoginParameters& pParameters,
                                                                               int32_t pClientBuild);
  // The platform configuration's realm id text read as integers; pieces that are not
  // integers (empty ones included) are skipped.
  static std::vector<int32_t> ParseRealmIds(std::string_view pText);

  // The client's build number for the request ("BuildVersion"); 0 by default.
  void SetClientBuild(int32_t pBuild) { clientBuild = pBuild; }

  void Dispose();

 private:
  std::shared_ptr<network::servermessages::BaseResponseMessage> HandleReply(
      const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply, const LoginParameters& pParameters);
  void OnDisconnected() { connectionStatus.store(ConnectionStatus::None); }

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<ProtectedCredentialStorage> credentials;
  std::atomic<ConnectionStatus> connectionStatus{ConnectionStatus::None};
  bool isTolvLogin = false;
  int32_t clientBuild = 0;
  std::optional<VersioningData> currentVersioning;
  LoginSucceededEvent loginSucceeded;
  LoginFailedEvent loginFailed;
  TolvLoginSucceededEvent tolvLoginSucceeded;
  network::IQuillonServerConnection::EventDelegate disconnectedDelegate;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool disposed = false;
};

}  // namespace vyk::quillon::login
