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
//   - CurrentVersioning is set only for a data address that is https, or plain http to this
//     machine (platform/engine/WebAddress.h; letter case ignored), and whose host is listed
//     by the remote configuration (LoginParameters::GameDataHosts, its "gameDataHosts") or by
//     the build's session settings (SessionStartupSettings::gameDataHosts). The game stream is
//     plain TCP and the data's manifest carries the hashes of every bundle, scripts included,
//     so the reply alone never chooses where they come from. Any other address (a plain http
//     one off the machine, an unlisted host) is logged as an error and leaves it unset (no
//     game update); the login itself goes on.
//   - Social binding: BindWithFacebook needs both the social id and its token, else its task
//     fails with "Facebook login is not implemented." without sending anything. A binding
//     reply stores its auth key (protected storage) and sets the plain preference
//     "USE_FACEBOOK" to 1; an unbinding reply stores its key and deletes "USE_FACEBOOK". An
//     error reply raises the matching failed event and fails the task with the server
//     error; any other reply fails it with code -2.
//
// As a service: the container makes it with the default constructor; Inject takes the server
// connection and opens the protected storage in the session start-up settings' credential
// folder (the persistent data folder by default).
//
// Main thread only, except the Disconnected handler (any thread; writes the status only).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/runtime/ITaskRunner.h"
#include "core/LightweightAction.h"
#include "net/IQuillonServerConnection.h"
#include "net/NetCallbacks.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/ProtectedCredentialStorage.h"
#include "net/startup/SessionStartupSettings.h"
#include "net/startup/StartupMessages.h"
#include "net/startup/VersioningData.h"
#include "platform/di/Container.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::quillon::login {

class LoginManager final : public ILoginManager {
 public:
  enum class GameLoginType : int32_t { VykId = 1, FaceBook = 2, GooglePlay = 3, GameCenter = 4, IAmABot = 5 };
  enum class RealmSelectionBehaviours : int32_t { RANDOM = 0, TARGETED = 1, LEAST_POPULATED = 3, ROUND_ROBIN = 4 };

  static constexpr std::string_view AUTH_KEY = "AUTH_KEY";
  static constexpr std::string_view USE_FACEBOOK = "USE_FACEBOOK";
  static constexpr const char* FACEBOOK_NOT_IMPLEMENTED = "Facebook login is not implemented.";

  using BindSucceededEvent = library::LightweightAction<>;
  using BindFailedEvent = library::LightweightAction<int32_t, const std::string&>;

  // For the service container: everything comes in Inject.
  LoginManager();
  LoginManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<ProtectedCredentialStorage> pCredentials,
               std::shared_ptr<library::ITaskRunner> pTaskRunner = nullptr);
  ~LoginManager() override;
  LoginManager(const LoginManager&) = delete;
  LoginManager& operator=(const LoginManager&) = delete;

  void Inject(di::Container& pContainer);

  void SubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) override { loginSucceeded.Subscribe(d); }
  void UnsubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate& d) override {
    loginSucceeded.Unsubscribe(d);
  }
  void SubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate& d) override { loginFailed.Subscribe(d); }
  void UnsubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate& d) override { loginFailed.Unsubscribe(d); }
  void SubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) override {
    tolvLoginSucceeded.Subscribe(d);
  }
  void UnsubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate& d) override {
    tolvLoginSucceeded.Unsubscribe(d);
  }

  const std::optional<VersioningData>& CurrentVersioning() const override { return currentVersioning; }
  bool IsLoggedIn() const override { return GetConnectionStatus() == ConnectionStatus::LoggedIn; }
  ConnectionStatus GetConnectionStatus() const override { return connectionStatus.load(); }
  bool IsTolvLogin() const override { return isTolvLogin; }
  void ClearLoginData() override;
  // Deletes "AUTH_KEY" and "USE_FACEBOOK".
  void ClearCredentials();
  std::optional<std::string> GetAuthKey() const override;

  std::shared_ptr<network::ResponseTask> Login(const LoginParameters& pParameters) override;

  // Social-network binding of the game account (pAuthKeyOverride: empty means none; without
  // one the stored auth key is sent).
  std::shared_ptr<network::ResponseTask> BindWithFacebook(const std::string& pFacebookId,
                                                          const std::string& pFacebookToken,
                                                          std::optional<std::string> pAuthKeyOverride = std::nullopt);
  std::shared_ptr<network::ResponseTask> UnbindWithFacebook(std::optional<std::string> pAuthKeyOverride = std::nullopt);
  void SubscribeBindWithFacebookSucceeded(const BindSucceededEvent::SimpleDelegate& d) { bindSucceeded.Subscribe(d); }
  void SubscribeBindWithFacebookFailed(const BindFailedEvent::SimpleDelegate& d) { bindFailed.Subscribe(d); }
  void SubscribeUnbindWithFacebookSucceeded(const BindSucceededEvent::SimpleDelegate& d) { unbindSucceeded.Subscribe(d); }
  void SubscribeUnbindWithFacebookFailed(const BindFailedEvent::SimpleDelegate& d) { unbindFailed.Subscribe(d); }
  ProtectedCredentialStorage* Credentials() const { return credentials.get(); }

  // The request Login sends for pParameters (without its id).
  static std::shared_ptr<network::servermessages::AuthNetRequest> BuildRequest(const LoginParameters& pParameters,
                                                                               int32_t pClientBuild);
  // The platform configuration's realm id text read as integers; pieces that are not
  // integers (empty ones included) are skipped.
  static std::vector<int32_t> ParseRealmIds(std::string_view pText);

  // Whether pAddress's host is one of pHosts (letter case ignored); an address without a host
  // never is.
  static bool IsListedHost(std::string_view pAddress, const std::vector<std::string>& pHosts);

  // The client's build number for the request ("BuildVersion"); 0 by default.
  void SetClientBuild(int32_t pBuild) { clientBuild = pBuild; }

  void Dispose();

 private:
  std::shared_ptr<network::servermessages::BaseResponseMessage> HandleReply(
      const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply, const LoginParameters& pParameters);
  std::shared_ptr<network::servermessages::BaseResponseMessage> HandleBindReply(
      const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply, bool pBinding);
  std::string BindingAuthKey(const std::optional<std::string>& pOverride) const;
  void OnDisconnected() { connectionStatus.store(ConnectionStatus::None); }

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<ProtectedCredentialStorage> credentials;
  std::shared_ptr<const SessionStartupSettings> sessionSettings;
  std::atomic<ConnectionStatus> connectionStatus{ConnectionStatus::None};
  bool isTolvLogin = false;
  int32_t clientBuild = 0;
  std::optional<VersioningData> currentVersioning;
  LoginSucceededEvent loginSucceeded;
  LoginFailedEvent loginFailed;
  TolvLoginSucceededEvent tolvLoginSucceeded;
  BindSucceededEvent bindSucceeded;
  BindFailedEvent bindFailed;
  BindSucceededEvent unbindSucceeded;
  BindFailedEvent unbindFailed;
  network::IQuillonServerConnection::EventDelegate disconnectedDelegate;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool subscribed = false;
  bool disposed = false;
};

}  // namespace vyk::quillon::login
