/*
 * Sends login and Facebook binding requests over the server connection and turns each reply into
 * stored state, events and a finished or failed task. A request is built from the parameters,
 * sent, and its reply handled in a main-thread continuation that first checks this object still
 * exists. The reply handlers write the stored key, and for a login the status, before they raise
 * the success event, so subscribers see the new state. A throw inside a handler is what fails the
 * caller's task. An object made with the default constructor needs Inject before it can send
 * anything.
 */
#include "net/startup/LoginManager.h"

#include <fmt/format.h>

#include "log/Debug.h"
#include "net/ServerErrorException.h"
#include "net/messages/CoreMessages.h"
#include "net/startup/StartupServices.h"
#include "net/startup/StartupUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebAddress.h"

namespace vyk::quillon::login {
namespace {

using namespace network::servermessages;

}  // namespace

LoginManager::LoginManager()
    : disconnectedDelegate(network::IQuillonServerConnection::EventDelegate::From(this, &LoginManager::OnDisconnected)) {}

// Subscribes at once, so pServerConnection must not be null here. Without a later Inject there are
// no session settings, and only the hosts in the login parameters count as listed.
LoginManager::LoginManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                           std::shared_ptr<ProtectedCredentialStorage> pCredentials,
                           std::shared_ptr<library::ITaskRunner> pTaskRunner)
    : serverConnection(std::move(pServerConnection)),
      taskRunner(std::move(pTaskRunner)),
      credentials(std::move(pCredentials)),
      disconnectedDelegate(network::IQuillonServerConnection::EventDelegate::From(this, &LoginManager::OnDisconnected)) {
  serverConnection->SubscribeDisconnected(disconnectedDelegate);
  // True only while serverConnection holds disconnectedDelegate; Inject and Dispose rely on it to
  // unsubscribe without a null check.
  subscribed = true;
}

void LoginManager::Inject(di::Container& pContainer) {
  // The old connection must lose the delegate before the pointer is replaced below, or it would go
  // on reporting disconnections to this object.
  if (subscribed) serverConnection->UnsubscribeDisconnected(disconnectedDelegate);
  subscribed = false;
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
  taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  const auto settings = startup::ResolveSessionSettings(pContainer);
  sessionSettings = settings;
  // A storage given to the constructor, or opened by an earlier Inject, is kept; the settings'
  // folder is used only when there is none.
  if (!credentials) credentials = std::make_shared<ProtectedCredentialStorage>(settings->EffectiveCredentialFolder());
  // Replaces a number set earlier through SetClientBuild.
  clientBuild = settings->EffectiveBuildNumber();
  if (serverConnection) {
    serverConnection->SubscribeDisconnected(disconnectedDelegate);
    subscribed = true;
  }
}

// Pending reply continuations hold only a weak reference to the alive flag, so once the object is
// gone they fail their task instead of using it. Dispose alone does not clear the flag: a reply
// that arrives between Dispose and destruction is still handled.
LoginManager::~LoginManager() {
  Dispose();
  *alive = false;
}

void LoginManager::Dispose() {
  if (disposed) return;
  disposed = true;
  if (subscribed) serverConnection->UnsubscribeDisconnected(disconnectedDelegate);
  subscribed = false;
}

void LoginManager::ClearLoginData() {
  if (credentials) credentials->Delete(AUTH_KEY);
}

void LoginManager::ClearCredentials() {
  ClearLoginData();
  engine::PlayerPrefs::DeleteKey(USE_FACEBOOK);
}

std::optional<std::string> LoginManager::GetAuthKey() const {
  return credentials ? credentials->Get(AUTH_KEY) : std::nullopt;
}

// Order and duplicates are kept. For "4,,x,9" the pieces are "4", "", "x" and "9", and the result
// is 4 and 9.
std::vector<int32_t> LoginManager::ParseRealmIds(std::string_view pText) {
  std::vector<int32_t> ids;
  size_t start = 0;
  // The bound includes the size itself: after a trailing comma start equals the size, substr still
  // accepts that and gives an empty piece, and the loop then ends at the missing comma.
  while (start <= pText.size()) {
    const size_t comma = pText.find(',', start);
    const std::string_view piece = pText.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (auto id = startup::ParseInt32(piece)) ids.push_back(*id);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ids;
}

std::shared_ptr<AuthNetRequest> LoginManager::BuildRequest(const LoginParameters& pParameters, int32_t pClientBuild) {
  auto request = std::make_shared<AuthNetRequest>();
  request->VykId = pParameters.VykId;
  request->VykSessionKey = pParameters.VykSessionKeyOverride;
  request->DeviceId = pParameters.DeviceIdOverride;
  request->AuthType = static_cast<int32_t>(GameLoginType::VykId);
  request->GameId = pParameters.GameId;
  request->AuthDetails = std::nullopt;
  // Without a platform configuration the behaviour is 0, the value of RANDOM, and RealmIds keeps
  // its default.
  request->RealmSelectionBehaviour = pParameters.TolvAppConfig ? pParameters.TolvAppConfig->RealmSelection : 0;
  if (pParameters.TolvAppConfig) request->RealmIds = ParseRealmIds(pParameters.TolvAppConfig->RealmIds);
  request->UserIP = pParameters.Ip;
  request->ClientBuild = pClientBuild;
  request->Platform = "android";
  return request;
}

// A missing connection throws straight to the caller, while later failures arrive through the
// returned task. The continuation takes its own copy of the parameters because the reply comes
// after this call has returned.
std::shared_ptr<network::ResponseTask> LoginManager::Login(const LoginParameters& pParameters) {
  if (!serverConnection) throw std::logic_error("The login manager has no server connection (not injected).");
  auto request = BuildRequest(pParameters, clientBuild);
  auto sent = serverConnection->SendMessageTask(request, false);
  std::weak_ptr<bool> token = alive;
  return sent->ThenRunInMainThread(
      [this, token, pParameters](const std::shared_ptr<BaseResponseMessage>& pReply) -> std::shared_ptr<BaseResponseMessage> {
        // Must come before any use of this. The lock gives null once the object is destroyed, and
        // the flag is false when its destructor has already run Dispose.
        if (auto living = token.lock(); !living || !*living) throw ServerErrorException(-2, "Login manager is gone");
        return HandleReply(pReply, pParameters);
      });
}

std::shared_ptr<BaseResponseMessage> LoginManager::HandleReply(const std::shared_ptr<BaseResponseMessage>& pReply,
                                                               const LoginParameters& pParameters) {
  // Cleared for every reply, so a failed login or a refused address cannot leave the previous
  // login's data address in place.
  currentVersioning.reset();
  const auto* authReply = dynamic_cast<const IAuthNetResponse*>(pReply.get());
  if (authReply != nullptr) {
    // The bundles' manifest comes from there with nothing else to check it: https, or plain
    // http to this machine only.
    // Its host must be one the remote configuration (over https) or the build lists: the
    // game stream could be rewritten on the way.
    const std::string& url = authReply->GetStaticGameDataUrl();
    const bool listed = IsListedHost(url, pParameters.GameDataHosts) ||
                        (sessionSettings && IsListedHost(url, sessionSettings->gameDataHosts));
    // Both conditions are needed: an https address on an unlisted host is refused, and so is a
    // loopback one. The branches below only choose the log line; an address that fits none of them
    // leaves the versioning unset silently.
    if (engine::WebAddress::IsSecureOrLoopback(url) && listed) {
      currentVersioning = VersioningData(url, authReply->GetVersionNumber());
    } else if (engine::WebAddress::IsSecureOrLoopback(url)) {
      Debug::LogError(DebugFilterConsts::NETWORK,
                      fmt::format("The game data host '{}' is listed neither by the remote configuration nor by the "
                                  "build; the game update is skipped.",
                                  engine::WebAddress::Host(url)));
    } else if (engine::WebAddress::IsHttp(url)) {
      Debug::LogError(DebugFilterConsts::NETWORK,
                      "The game data address is plain http off this machine; the game update is skipped.");
    }
  }
  // Maintenance raises the failed event with code -1 and yet returns the reply, so the task
  // succeeds. Callers must look at the status or the reply type to tell it from a real login.
  if (std::dynamic_pointer_cast<MaintenanceNetResponse>(pReply)) {
    connectionStatus.store(ConnectionStatus::MaintenanceMode);
    loginFailed.Invoke(-1, "Server down for maintenance");
    return pReply;
  }
  if (auto auth = std::dynamic_pointer_cast<AuthNetResponse>(pReply)) {
    // A storage failure is only logged; the login still succeeds with the key from the reply.
    if (credentials && !credentials->Set(AUTH_KEY, auth->AuthKey)) {
      Debug::LogError(DebugFilterConsts::NETWORK, "The auth key could not be kept; the next login starts without it.");
    }
    connectionStatus.store(ConnectionStatus::LoggedIn);
    // A login type that cannot be parsed is reported to subscribers as Guest.
    const sdk::SocialAccountTypes type =
        sdk::ParseSocialAccountType(pParameters.LoginType).value_or(sdk::SocialAccountTypes::Guest);
    loginSucceeded.Invoke(auth->AuthKey, auth->User, auth->Name, auth->Avatar, type,
                          pParameters.LoginEmail.value_or(std::string()));
    // Here -1 means no id; any other value raises the Tolv event after the general one.
    if (pParameters.VykId != -1) {
      isTolvLogin = true;
      tolvLoginSucceeded.Invoke(pParameters.VykId);
    }
    return pReply;
  }
  if (auto error = std::dynamic_pointer_cast<ErrorNetResponse>(pReply)) {
    connectionStatus.store(ConnectionStatus::None);
    loginFailed.Invoke(error->ErrorCode, error->ErrorMsg);
    throw ServerErrorException(error->ErrorCode, "ErrorNetResponse: " + error->Clazz + " " + error->ErrorMsg);
  }
  // Null replies end here too, since the casts above give null for them. This path raises no event
  // and leaves the connection status as it was.
  const std::string name = pReply ? std::string(pReply->ClassName()) : std::string("null");
  throw ServerErrorException(-2, "Unexpected error when trying to login. Received message type " + name);
}

bool LoginManager::IsListedHost(std::string_view pAddress, const std::vector<std::string>& pHosts) {
  const std::string host = engine::WebAddress::Host(pAddress);
  // Without this check, a listed entry that yields no host would match an address that has none.
  if (host.empty()) return false;
  for (const std::string& listed : pHosts) {
    // Listed entries are bare hosts, so a scheme is added to put both sides through the same
    // parser. The match is on the whole host: listing a parent domain does not admit its
    // subdomains.
    if (engine::WebAddress::Host("https://" + listed) == host) return true;
  }
  return false;
}

// An empty override counts as none. The result is empty when no key is stored either, and the
// request is then sent with an empty key.
std::string LoginManager::BindingAuthKey(const std::optional<std::string>& pOverride) const {
  if (pOverride && !pOverride->empty()) return *pOverride;
  return GetAuthKey().value_or(std::string());
}

std::shared_ptr<network::ResponseTask> LoginManager::BindWithFacebook(const std::string& pFacebookId,
                                                                      const std::string& pFacebookToken,
                                                                      std::optional<std::string> pAuthKeyOverride) {
  if (pFacebookId.empty() || pFacebookToken.empty()) {
    // A failed task can only be made by the task runner, so without one the same message is thrown
    // to the caller.
    if (!taskRunner) throw std::runtime_error(FACEBOOK_NOT_IMPLEMENTED);
    auto failed = taskRunner->CreateDummyTask<std::shared_ptr<BaseResponseMessage>>();
    failed->SetException(std::make_exception_ptr(std::runtime_error(FACEBOOK_NOT_IMPLEMENTED)));
    return failed;
  }
  if (!serverConnection) throw std::logic_error("The login manager has no server connection (not injected).");
  auto request = std::make_shared<BindFacebookRequest>(pFacebookId, pFacebookToken, BindingAuthKey(pAuthKeyOverride));
  std::weak_ptr<bool> token = alive;
  return serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread(
          [this, token](const std::shared_ptr<BaseResponseMessage>& pReply) -> std::shared_ptr<BaseResponseMessage> {
            if (auto living = token.lock(); !living || !*living) throw ServerErrorException(-2, "Login manager is gone");
            return HandleBindReply(pReply, true);
          });
}

std::shared_ptr<network::ResponseTask> LoginManager::UnbindWithFacebook(std::optional<std::string> pAuthKeyOverride) {
  if (!serverConnection) throw std::logic_error("The login manager has no server connection (not injected).");
  auto request = std::make_shared<UnbindFacebookRequest>(BindingAuthKey(pAuthKeyOverride));
  std::weak_ptr<bool> token = alive;
  return serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread(
          [this, token](const std::shared_ptr<BaseResponseMessage>& pReply) -> std::shared_ptr<BaseResponseMessage> {
            if (auto living = token.lock(); !living || !*living) throw ServerErrorException(-2, "Login manager is gone");
            return HandleBindReply(pReply, false);
          });
}

// pBinding says which request was sent, and only its matching reply type is accepted: an unbinding
// reply to a binding request ends in the -2 failure. The connection status is not touched on any
// path.
std::shared_ptr<BaseResponseMessage> LoginManager::HandleBindReply(const std::shared_ptr<BaseResponseMessage>& pReply,
                                                                   bool pBinding) {
  // The server's key replaces the stored one in both directions. If storing fails, the binding
  // still counts as done and its event is raised.
  auto keep = [this](const std::string& pAuthKey) {
    if (credentials && !credentials->Set(AUTH_KEY, pAuthKey)) {
      Debug::LogError(DebugFilterConsts::NETWORK, "The auth key could not be kept; the next login starts without it.");
    }
  };
  if (pBinding) {
    if (auto bound = std::dynamic_pointer_cast<BindFacebookResponse>(pReply)) {
      engine::PlayerPrefs::SetInt(USE_FACEBOOK, 1);
      keep(bound->AuthKey);
      bindSucceeded.Invoke();
      return pReply;
    }
  } else if (auto unbound = std::dynamic_pointer_cast<UnbindFacebookResponse>(pReply)) {
    engine::PlayerPrefs::DeleteKey(USE_FACEBOOK);
    keep(unbound->AuthKey);
    unbindSucceeded.Invoke();
    return pReply;
  }
  if (auto error = std::dynamic_pointer_cast<ErrorNetResponse>(pReply)) {
    (pBinding ? bindFailed : unbindFailed).Invoke(error->ErrorCode, error->ErrorMsg);
    throw ServerErrorException(error->ErrorCode, "ErrorNetResponse: " + error->Clazz + " " + error->ErrorMsg);
  }
  // As with login, an unexpected reply fails the task without raising a failed event.
  const std::string name = pReply ? std::string(pReply->ClassName()) : std::string("null");
  throw ServerErrorException(-2, std::string(pBinding ? "Unexpected error when trying to bind to facebook. "
                                                      : "Unexpected error when trying to unbind from facebook. ") +
                                     "Received message type " + name);
}

}  // namespace vyk::quillon::login
