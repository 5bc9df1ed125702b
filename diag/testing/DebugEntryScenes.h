#pragma once
// Entry components of developer test scenes that skip the normal start-up: on injection they
// wipe every local preference, connect to a development game server, log in once under a
// fixed device id and then run what the scene wired to Run (for example one window under test).
//
//   - UIDebugEntryScene: a web socket when the server connection settings ask for one.
//   - UIGeneralDebugEntryScene: a web socket when its own useWebSockets is set.
//
// The connected handler is removed after the first connection, so a reconnection does not log
// in again. On quit: disconnect when connected, then the data centre, the main-loop utility and
// the notification centre are destroyed. The game never loads these scenes.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>

#include "core/LightweightAction.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/ILoginManager.h"
#include "platform/engine/Component.h"

namespace vyk::di {
class Container;
}
namespace vyk::quillon {
class IServerConnectionSettings;
}

namespace vyk::quillon::debug {

class DebugEntrySceneBase : public engine::Component {
 public:
  static constexpr const char* WEB_SOCKET_PREFIX = "ws://";
  using RunEvent = library::LightweightAction<>;

  // Scene fields. GameUIAssetsDefinition and GameSpriteDefinition of the legacy UI set-up
  // have no effect and are not kept.
  std::string ipAddress = "127.0.0.1";
  int32_t TCPPort = 4200;
  int32_t WebPort = 8080;
  std::string userDeviceId = "User Device Id";
  // Run once after the login succeeded.
  RunEvent Run;

  DebugEntrySceneBase() = default;
  // A copy takes the scene values and Run's listeners, none of a run (not subscribed, not
  // connected, no services).
  DebugEntrySceneBase(const DebugEntrySceneBase& pOther);
  DebugEntrySceneBase& operator=(const DebugEntrySceneBase&) = delete;
  ~DebugEntrySceneBase() override;

  // Resolves the connection and the login service, then starts (see above).
  void Inject(di::Container& pContainer);

  bool IsReadyToLogin() const { return isReadyToLogin; }
  // The host and port the component connects to.
  std::string ConnectionHost() const;
  int32_t ConnectionPort() const;

 protected:
  virtual bool UsesWebSocket() const = 0;
  virtual void ResolveSettings(di::Container& /*pContainer*/) {}

  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<login::ILoginManager> loginManager;

 private:
  void OnConnected();
  void OnLoginSucceeded(const std::string& pAuthKey,
                        const std::shared_ptr<network::servermessages::UserData>& pUser, const std::string& pName,
                        int32_t pAvatar, sdk::SocialAccountTypes pType, const std::string& pEmail);
  void Unsubscribe();

  bool isReadyToLogin = false;
  network::IQuillonServerConnection::EventDelegate connectedHandler;
  login::ILoginManager::LoginSucceededEvent::SimpleDelegate loginHandler;
  bool connectedSubscribed = false;
  bool loginSubscribed = false;
};

class UIDebugEntryScene final : public engine::Cloneable<UIDebugEntryScene, DebugEntrySceneBase> {
 protected:
  bool UsesWebSocket() const override;
  void ResolveSettings(di::Container& pContainer) override;

 private:
  std::shared_ptr<IServerConnectionSettings> gameSettings;
};

class UIGeneralDebugEntryScene final : public engine::Cloneable<UIGeneralDebugEntryScene, DebugEntrySceneBase> {
 public:
  UIGeneralDebugEntryScene() = default;
  UIGeneralDebugEntryScene(const UIGeneralDebugEntryScene& pOther)
      : engine::Cloneable<UIGeneralDebugEntryScene, DebugEntrySceneBase>(pOther), useWebSockets(pOther.useWebSockets) {}
  bool useWebSockets = false;
  const std::shared_ptr<network::IQuillonServerConnection>& ServerConnection() const { return serverConnection; }

 protected:
  bool UsesWebSocket() const override { return useWebSockets; }
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
