#pragma once
// BaseMessageDebugger: the base of developer message debuggers that work on the game's own
// connection and login service. A derived debugger calls Init() when it is ready: when a user
// is already known OnLogin is raised at once; otherwise it connects (address form and port by
// connectionType) and, on the frame after the connected event, logs in under userDeviceId.
// OnLogin is raised at most once per component. The auth key is never written to the log.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>

#include "core/LightweightAction.h"
#include "net/IQuillonServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/startup/ILoginManager.h"
#include "platform/engine/Component.h"

namespace vyk::di {
class Container;
}

namespace vyk::quillon::debug::common {

class BaseMessageDebugger : public engine::Cloneable<BaseMessageDebugger> {
 public:
  static constexpr int32_t TCP_PORT = 4200;
  static constexpr int32_t WEB_SOCKET_PORT = 8080;
  static constexpr int32_t UNKNOWN_PORT = -1;
  static constexpr const char* WEB_SOCKET_URL_PREFIX = "ws://";

  std::string ipAddress = "localhost";
  std::string userDeviceId = "debugger-device";
  quillon::ConnectionType connectionType = quillon::ConnectionType::Tcp;
  library::LightweightAction<> OnLogin;

  BaseMessageDebugger() = default;
  // A copy takes the scene values and OnLogin's listeners, none of a run: it is not subscribed,
  // not connected and has not raised OnLogin.
  BaseMessageDebugger(const BaseMessageDebugger& pOther);
  BaseMessageDebugger& operator=(const BaseMessageDebugger&) = delete;
  ~BaseMessageDebugger() override;

  void Inject(di::Container& pContainer);

  void Init();
  void NotifyLoginEvent();
  void CheckLoginStatus();
  bool HasLogged() const { return GetUserId() != 0; }
  // The id of the current user of the shared user record; 0 when either is missing.
  static int64_t GetUserId();

  virtual void OnConnected();
  virtual std::string GetConnectionIP(quillon::ConnectionType pType) const;
  virtual int32_t GetConnectionPort(quillon::ConnectionType pType) const;

 protected:
  void Update() override;
  void OnDestroy() override;

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<login::ILoginManager> loginManager;

 private:
  void HandleConnected();
  void HandleDisconnected();
  void HandleLoginSucceeded(const std::string& pAuthKey,
                            const std::shared_ptr<network::servermessages::UserData>& pUser, const std::string& pName,
                            int32_t pAvatar, sdk::SocialAccountTypes pType, const std::string& pEmail);
  void Unsubscribe();

  bool isConnected = false;
  bool haveNotfied = false;
  bool subscribed = false;
  network::IQuillonServerConnection::EventDelegate connectedHandler;
  network::IQuillonServerConnection::EventDelegate disconnectedHandler;
  login::ILoginManager::LoginSucceededEvent::SimpleDelegate loginHandler;
};

}  // namespace vyk::quillon::debug::common

#endif  // VYK_DEBUG
