#pragma once
// Stand-alone developer screens that drive a game-server connection by hand, each in a
// developer scene of its own. On Start a screen makes its own main-loop utility (on a heartbeat
// added to its object) and its own connection, and shows three text areas and a row of buttons:
//
//   - ServerConnectionDebugger: Connect ("ws://" + address), Disconnect, Auth, Client Ready for
//     Battle, Send Ping, Request PlayerDoc; shows what was sent and the last reply of a listened
//     class as JSON (the wire envelope, secrets shown as "***").
//   - TcpServerConnectionDebugger: Connect (bare address), Disconnect, Auth, Client Ready for
//     Battle; optionally a battle-ready request each time more than the set seconds have passed
//     while connected.
//   - LoginConnectionDebugger: runs its own login service; shows the login request as logged
//     (an ordinary log line holding "LOGIN_REQUEST") and the login result, the auth key masked.
//
// The status area follows the last connection event ("Just started", "Connected!",
// "Disconnected!", "ConnectionAttemptFail!"); nothing is retried. On quit or destruction a
// screen disconnects and destroys its main-loop utility. The game never loads these scenes.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/IQuillonServerConnection.h"
#include "net/startup/ILoginManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineLog.h"

namespace vyk::library {
class EngineHeartbeat;
class TaskRunner;
}
namespace vyk::quillon::network {
class QuillonServerConnection;
}
namespace vyk::quillon::network::servermessages {
class AuthNetResponse;
class BattleLogResponse;
class ErrorNetResponse;
class PingNetResponse;
class PlayerDocumentNetResponse;
class TestPostBattle;
}  // namespace vyk::quillon::network::servermessages
namespace vyk::quillon::login {
class LoginManager;
}

namespace vyk::quillon::debug {

// The part the three screens share: own utility and connection, status, layout.
class ConnectionDebuggerScreen : public engine::Component {
 public:
  static constexpr int32_t CALLBACK_LIMIT = 1000;

  std::string ipAddress = "127.0.0.1";
  int32_t port = 4200;

  ~ConnectionDebuggerScreen() override;

  // A copy keeps the scene values (address, port, switches) and none of a run: it makes its own
  // utility and connection when it starts, its texts at their initial values.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  const std::string& ConnectionStatus() const { return connectionStatus; }
  const std::shared_ptr<network::QuillonServerConnection>& ServerConnection() const { return serverConnection; }

 protected:
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  // After the connection exists and its status events are subscribed.
  virtual void StartScreen() {}
  virtual void EndScreen() {}
  // Drops what a run of the original left in a copy.
  virtual void ResetRun() {}

  // The row of buttons (each W / pSlots - m wide) and the three areas (sent, received,
  // status); answers the index of the button pressed in this pass, or -1.
  int DrawScreen(const std::string& pFirst, const std::string& pSecond, const std::vector<std::string>& pButtons,
                 int pSlots);

  std::shared_ptr<network::QuillonServerConnection> serverConnection;
  std::string connectionStatus = "Just started";

 private:
  void End();
  library::EngineHeartbeat* heartbeat = nullptr;
  bool ended = false;
};

// The two screens that send hand-made requests.
class MessageSendingDebugger : public ConnectionDebuggerScreen {
 public:
  const std::string& DataSent() const { return dataSent; }
  const std::string& DataReceived() const { return dataReceived; }

  void GeneralMessageReceived(const std::shared_ptr<network::servermessages::BaseMessage>& pMessage);
  static std::string SerializeMessage(const std::shared_ptr<network::servermessages::BaseMessage>& pMessage);
  void SendMessage(std::shared_ptr<network::servermessages::BaseMessage> pMessage);
  // The listeners: each shows its message.
  void BattleLogReceived(const std::shared_ptr<network::servermessages::BattleLogResponse>& pMessage);
  void TestPostBattleReceived(const std::shared_ptr<network::servermessages::TestPostBattle>& pMessage);
  void LoginResponseReceived(const std::shared_ptr<network::servermessages::AuthNetResponse>& pMessage);
  void OnServerError(const std::shared_ptr<network::servermessages::ErrorNetResponse>& pMessage);
  // The login request of the Auth button; its platform is the running platform's name in lower
  // case ("android" on Android).
  static std::shared_ptr<network::servermessages::BaseMessage> MakeAuthRequest();
  static std::string PlatformName(engine::RuntimePlatform pPlatform);

 protected:
  void StartScreen() override;
  void ResetRun() override;
  virtual bool LogsSentText() const { return false; }

  std::string dataReceived = "none";
  std::string dataSent = "none";
};

class ServerConnectionDebugger final : public engine::Cloneable<ServerConnectionDebugger, MessageSendingDebugger> {
 public:
  static constexpr const char* TEST_DEVICE_ID = "dbg";

  // Shows the reply, then logs "Ping received".
  void OnPingResponse(const std::shared_ptr<network::servermessages::PingNetResponse>& pMessage);
  void OnPlayerDocumentResponse(const std::shared_ptr<network::servermessages::PlayerDocumentNetResponse>& pMessage);

 protected:
  void StartScreen() override;
  void OnGUI() override;
};

class TcpServerConnectionDebugger final : public engine::Cloneable<TcpServerConnectionDebugger, MessageSendingDebugger> {
 public:
  bool automaticallySendMessage = false;
  float secondsBetweenAutomaticMessages = 1.0f;
  float SecondsSinceLastAutomaticMessage() const { return secondsSinceLastAutomaticMessage; }

 protected:
  void Update() override;
  void OnGUI() override;
  bool LogsSentText() const override { return true; }
  void ResetRun() override;

 private:
  float secondsSinceLastAutomaticMessage = 0;
};

class LoginConnectionDebugger final : public engine::Cloneable<LoginConnectionDebugger, ConnectionDebuggerScreen> {
 public:
  static constexpr std::string_view LOGIN_REQUEST_MESSAGE_FILTER = "LOGIN_REQUEST";

  const std::string& LoginDataSent() const { return loginDataSent; }
  const std::string& LoginDataReceived() const { return loginDataReceived; }
  const std::shared_ptr<login::LoginManager>& Login() const { return login; }

  // The text from its first "{" through the first "}" after it; empty when there is none.
  static std::string StripMessageToJson(std::string_view pText);
  void HandleLog(std::string_view pText, std::string_view pStackTrace, engine::LogType pType);

 protected:
  void StartScreen() override;
  void EndScreen() override;
  void ResetRun() override;
  void OnGUI() override;

 private:
  void OnLoginSucceeded(const std::string& pAuthKey, const std::shared_ptr<network::servermessages::UserData>& pUser,
                        const std::string& pName, int32_t pAvatar, sdk::SocialAccountTypes pType,
                        const std::string& pEmail);
  void OnLoginFailed(int32_t pCode, const std::string& pMessage);
  void OnBindWithFacebookSucceeded();
  void OnBindWithFacebookFailed(int32_t pCode, const std::string& pMessage);
  void OnUnbindWithFacebookSucceeded();
  void OnUnbindWithFacebookFailed(int32_t pCode, const std::string& pMessage);

  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<login::LoginManager> login;
  std::string loginDataReceived = "none";
  std::string loginDataSent = "none";
  uint64_t logToken = 0;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
