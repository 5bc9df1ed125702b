#include "diag/testing/ServerConnectionDebuggers.h"

#if defined(VYK_DEBUG)

#include <algorithm>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "app/runtime/Time.h"
#include "net/JsonContract.h"
#include "net/JsonMessageProcessor.h"
#include "net/JsonWriter.h"
#include "net/MessageContainer.h"
#include "net/QuillonServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/messages/BattlesMessages.h"
#include "net/messages/CoreMessages.h"
#include "net/messages/DeveloperMessages.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ProtectedCredentialStorage.h"
#include "net/startup/StartupMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::debug {

namespace sm = network::servermessages;
using engine::GUI;

// --- ConnectionDebuggerScreen ----------------------------------------------------------------

ConnectionDebuggerScreen::~ConnectionDebuggerScreen() = default;

void ConnectionDebuggerScreen::Start() {
  heartbeat = gameObject()->AddComponent<library::EngineHeartbeat>();
  library::MainLoopUtility::Create(heartbeat, this, CALLBACK_LIMIT);
  auto loop = library::MainLoopUtility::Instance();
  std::shared_ptr<library::ITime> engineTime(&library::Time::Default(), [](library::ITime*) {});
  serverConnection = std::make_shared<network::QuillonServerConnection>(
      loop, std::make_shared<ServerConnectionSettings>(false, std::nullopt, quillon::ConnectionType::Tcp), engineTime);
  using Event = network::IQuillonServerConnection::EventDelegate;
  // The connection is this screen's own and goes with it, so the handlers may hold this.
  serverConnection->SubscribeConnected(Event([this] { connectionStatus = "Connected!"; }));
  serverConnection->SubscribeDisconnected(Event([this] { connectionStatus = "Disconnected!"; }));
  serverConnection->SubscribeConnectionAttemptFail(Event([this] { connectionStatus = "ConnectionAttemptFail!"; }));
  StartScreen();
}

void ConnectionDebuggerScreen::End() {
  if (ended || !serverConnection) return;
  ended = true;
  EndScreen();
  if (serverConnection->IsConnected()) serverConnection->Disconnect();
  serverConnection->Dispose();
  library::MainLoopUtility::Destroy();
}

void ConnectionDebuggerScreen::RemapCopiedParts(const engine::CloneRemap&) {
  serverConnection.reset();
  connectionStatus = "Just started";
  heartbeat = nullptr;
  ended = false;
  ResetRun();
}

void ConnectionDebuggerScreen::OnApplicationQuit() { End(); }
void ConnectionDebuggerScreen::OnDestroy() { End(); }

int ConnectionDebuggerScreen::DrawScreen(const std::string& pFirst, const std::string& pSecond,
                                         const std::vector<std::string>& pButtons, int pSlots) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float m = 0.025f * w;
  const float g = 0.025f * h;
  const float b = 0.325f * h;
  const float n = static_cast<float>(std::max<int>(pSlots, 1));
  int pressed = -1;
  GUI::BeginHorizontal(0, 0.1f * h);
  for (size_t i = 0; i < pButtons.size(); ++i) {
    if (GUI::Button(pButtons[i], w / n - m, 0.1f * h)) pressed = static_cast<int>(i);
  }
  GUI::EndHorizontal();
  // What is typed into the areas is not kept.
  GUI::TextArea(pFirst, w - 2 * m, b);
  GUI::TextArea(pSecond, w - 2 * m, b);
  GUI::TextArea(connectionStatus, w - 2 * m, 0.1f * h);
  (void)g;
  return pressed;
}

// --- MessageSendingDebugger ------------------------------------------------------------------

void MessageSendingDebugger::ResetRun() {
  dataReceived = "none";
  dataSent = "none";
}

void TcpServerConnectionDebugger::ResetRun() {
  MessageSendingDebugger::ResetRun();
  secondsSinceLastAutomaticMessage = 0;
}

void LoginConnectionDebugger::ResetRun() {
  taskRunner.reset();
  login.reset();
  loginDataReceived = "none";
  loginDataSent = "none";
  logToken = 0;
}

void MessageSendingDebugger::StartScreen() {
  using C = network::IQuillonServerConnection;
  serverConnection->RegisterMessageListener<sm::BattleLogResponse>(
      C::ListenerCallback<sm::BattleLogResponse>::From(this, &MessageSendingDebugger::BattleLogReceived));
  serverConnection->RegisterMessageListener<sm::TestPostBattle>(
      C::ListenerCallback<sm::TestPostBattle>::From(this, &MessageSendingDebugger::TestPostBattleReceived));
  serverConnection->RegisterMessageListener<sm::AuthNetResponse>(
      C::ListenerCallback<sm::AuthNetResponse>::From(this, &MessageSendingDebugger::LoginResponseReceived));
  serverConnection->RegisterMessageListener<sm::ErrorNetResponse>(
      C::ListenerCallback<sm::ErrorNetResponse>::From(this, &MessageSendingDebugger::OnServerError));
}

void MessageSendingDebugger::BattleLogReceived(const std::shared_ptr<sm::BattleLogResponse>& pMessage) {
  GeneralMessageReceived(pMessage);
}
void MessageSendingDebugger::TestPostBattleReceived(const std::shared_ptr<sm::TestPostBattle>& pMessage) {
  GeneralMessageReceived(pMessage);
}
void MessageSendingDebugger::LoginResponseReceived(const std::shared_ptr<sm::AuthNetResponse>& pMessage) {
  GeneralMessageReceived(pMessage);
}
void MessageSendingDebugger::OnServerError(const std::shared_ptr<sm::ErrorNetResponse>& pMessage) {
  GeneralMessageReceived(pMessage);
}

void MessageSendingDebugger::GeneralMessageReceived(const std::shared_ptr<sm::BaseMessage>& pMessage) {
  if (!pMessage) return;
  dataReceived = "Message " + std::string(pMessage->FullClassName()) + "\n" + SerializeMessage(pMessage);
}

std::string MessageSendingDebugger::SerializeMessage(const std::shared_ptr<sm::BaseMessage>& pMessage) {
  // The wire envelope as the message log renders it: secrets (auth and session keys) are shown
  // and logged as "***".
  static const network::JsonMessageProcessor processor;
  if (!pMessage) return "null";
  try {
    return "{\"data\":" + processor.RenderForLog(*pMessage) + "}";
  } catch (const std::exception&) {
    return "null";
  }
}

void MessageSendingDebugger::SendMessage(std::shared_ptr<sm::BaseMessage> pMessage) {
  dataSent = SerializeMessage(pMessage);
  dataReceived = "none";
  if (LogsSentText()) engine::EngineLog::DeviceDebugLog(dataSent);
  serverConnection->SendMessage(std::move(pMessage));
}

std::shared_ptr<sm::BaseMessage> MessageSendingDebugger::MakeAuthRequest() {
  auto request = std::make_shared<sm::AuthNetRequest>();
  request->VykId = -1;
  request->DeviceId = ServerConnectionDebugger::TEST_DEVICE_ID;
  request->AuthType = 1;
  request->ClientBuild = 0;
  request->Platform = PlatformName(engine::Application::platform());
  return request;
}

std::string MessageSendingDebugger::PlatformName(engine::RuntimePlatform pPlatform) {
  switch (pPlatform) {
    case engine::RuntimePlatform::OSXEditor: return "osxeditor";
    case engine::RuntimePlatform::OSXPlayer: return "osxplayer";
    case engine::RuntimePlatform::WindowsPlayer: return "windowsplayer";
    case engine::RuntimePlatform::WindowsEditor: return "windowseditor";
    case engine::RuntimePlatform::IPhonePlayer: return "iphoneplayer";
    case engine::RuntimePlatform::Android: return "android";
    case engine::RuntimePlatform::LinuxPlayer: return "linuxplayer";
    case engine::RuntimePlatform::LinuxEditor: return "linuxeditor";
  }
  return std::to_string(static_cast<int32_t>(pPlatform));
}

// --- ServerConnectionDebugger ----------------------------------------------------------------

void ServerConnectionDebugger::StartScreen() {
  MessageSendingDebugger::StartScreen();
  using C = network::IQuillonServerConnection;
  serverConnection->RegisterMessageListener<sm::PingNetResponse>(
      C::ListenerCallback<sm::PingNetResponse>::From(this, &ServerConnectionDebugger::OnPingResponse));
  serverConnection->RegisterMessageListener<sm::PlayerDocumentNetResponse>(
      C::ListenerCallback<sm::PlayerDocumentNetResponse>::From(this, &ServerConnectionDebugger::OnPlayerDocumentResponse));
}

void ServerConnectionDebugger::OnPingResponse(const std::shared_ptr<sm::PingNetResponse>& pMessage) {
  GeneralMessageReceived(pMessage);
  engine::EngineLog::DeviceDebugLog("Ping received");
}

void ServerConnectionDebugger::OnPlayerDocumentResponse(const std::shared_ptr<sm::PlayerDocumentNetResponse>& pMessage) {
  GeneralMessageReceived(pMessage);
}

void ServerConnectionDebugger::OnGUI() {
  if (!serverConnection) return;
  switch (DrawScreen(dataSent, dataReceived,
                     {"Connect", "Disconnect", "Auth", "Client Ready for Battle", "Send Ping", "Request PlayerDoc"}, 6)) {
    case 0: serverConnection->Connect("ws://" + ipAddress, port); break;
    case 1: serverConnection->Disconnect(); break;
    case 2: SendMessage(MakeAuthRequest()); break;
    case 3: SendMessage(std::make_shared<sm::StartBattleRequest>()); break;
    case 4: SendMessage(std::make_shared<sm::PingNetRequest>()); break;
    case 5: SendMessage(std::make_shared<sm::PlayerDocumentNetRequest>(std::nullopt)); break;
    default: break;
  }
}

// --- TcpServerConnectionDebugger -------------------------------------------------------------

void TcpServerConnectionDebugger::Update() {
  if (!serverConnection || !serverConnection->IsConnected() || !automaticallySendMessage) return;
  secondsSinceLastAutomaticMessage += library::Time::Default().DeltaTime();
  if (secondsSinceLastAutomaticMessage > secondsBetweenAutomaticMessages) {
    SendMessage(std::make_shared<sm::StartBattleRequest>());
    secondsSinceLastAutomaticMessage = 0;
  }
}

void TcpServerConnectionDebugger::OnGUI() {
  if (!serverConnection) return;
  switch (DrawScreen(dataSent, dataReceived, {"Connect", "Disconnect", "Auth", "Client Ready for Battle"}, 5)) {
    case 0: serverConnection->Connect(ipAddress, port); break;
    case 1: serverConnection->Disconnect(); break;
    case 2: SendMessage(MakeAuthRequest()); break;
    case 3: SendMessage(std::make_shared<sm::StartBattleRequest>()); break;
    default: break;
  }
}

// --- LoginConnectionDebugger -----------------------------------------------------------------

std::string LoginConnectionDebugger::StripMessageToJson(std::string_view pText) {
  const size_t open = pText.find('{');
  if (open == std::string_view::npos) return {};
  const size_t close = pText.find('}', open);
  if (close == std::string_view::npos) return {};
  return std::string(pText.substr(open, close - open + 1));
}

void LoginConnectionDebugger::HandleLog(std::string_view pText, std::string_view /*pStackTrace*/,
                                        engine::LogType pType) {
  if (pType != engine::LogType::Log) return;
  if (pText.find(LOGIN_REQUEST_MESSAGE_FILTER) == std::string_view::npos) return;
  auto json = StripMessageToJson(pText);
  if (!json.empty()) loginDataSent = std::move(json);
}

void LoginConnectionDebugger::StartScreen() {
  taskRunner = std::make_shared<library::TaskRunner>(library::MainLoopUtility::Instance());
  serverConnection->Connect(ipAddress, port);
  login = std::make_shared<login::LoginManager>(
      serverConnection,
      std::make_shared<ProtectedCredentialStorage>(engine::Application::persistentDataPath()), taskRunner);
  login->SubscribeLoginSucceeded(login::ILoginManager::LoginSucceededEvent::SimpleDelegate::From(
      this, &LoginConnectionDebugger::OnLoginSucceeded));
  login->SubscribeLoginFailed(
      login::ILoginManager::LoginFailedEvent::SimpleDelegate::From(this, &LoginConnectionDebugger::OnLoginFailed));
  using Failed = login::LoginManager::BindFailedEvent::SimpleDelegate;
  using Succeeded = login::LoginManager::BindSucceededEvent::SimpleDelegate;
  login->SubscribeBindWithFacebookFailed(Failed::From(this, &LoginConnectionDebugger::OnBindWithFacebookFailed));
  login->SubscribeUnbindWithFacebookFailed(Failed::From(this, &LoginConnectionDebugger::OnUnbindWithFacebookFailed));
  login->SubscribeBindWithFacebookSucceeded(Succeeded::From(this, &LoginConnectionDebugger::OnBindWithFacebookSucceeded));
  login->SubscribeUnbindWithFacebookSucceeded(
      Succeeded::From(this, &LoginConnectionDebugger::OnUnbindWithFacebookSucceeded));
  // Lines are taken on the thread that logs them; this screen's lines come from the main thread.
  logToken = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
      [this](std::string_view pText, std::string_view pStack, engine::LogType pType) { HandleLog(pText, pStack, pType); });
}

void LoginConnectionDebugger::EndScreen() {
  if (login) login->Dispose();
  if (logToken != 0) engine::EngineLog::Unsubscribe(logToken);
  logToken = 0;
}

void LoginConnectionDebugger::OnLoginSucceeded(const std::string& /*pAuthKey*/,
                                               const std::shared_ptr<sm::UserData>& pUser, const std::string& /*pName*/,
                                               int32_t /*pAvatar*/, sdk::SocialAccountTypes /*pType*/,
                                               const std::string& /*pEmail*/) {
  std::string text;
  if (pUser) {
    network::JsonWriter writer(text);
    writer.BeginObject();
    network::WriteMembers(sm::UserData::JsonDescriptor(), *pUser, writer);
    writer.EndObject();
  } else {
    text = "null";
  }
  // The key itself is never shown.
  loginDataReceived = "AuthKey *** " + text;
}

void LoginConnectionDebugger::OnLoginFailed(int32_t pCode, const std::string& pMessage) {
  loginDataReceived = "ErrorCode " + std::to_string(pCode) + ", Error Message: '" + pMessage + "'";
}

void LoginConnectionDebugger::OnBindWithFacebookSucceeded() { loginDataReceived = "Bind with Facebook succeeded"; }
void LoginConnectionDebugger::OnBindWithFacebookFailed(int32_t pCode, const std::string& pMessage) {
  OnLoginFailed(pCode, pMessage);
}
void LoginConnectionDebugger::OnUnbindWithFacebookSucceeded() { loginDataReceived = "Unbind with Facebook succeeded"; }
void LoginConnectionDebugger::OnUnbindWithFacebookFailed(int32_t pCode, const std::string& pMessage) {
  OnLoginFailed(pCode, pMessage);
}

void LoginConnectionDebugger::OnGUI() {
  if (!login) return;
  switch (DrawScreen(loginDataSent, loginDataReceived, {"Login", "Clear login credentials"}, 5)) {
    case 0: login->Login(login::LoginParameters{}); break;
    case 1: login->ClearCredentials(); break;
    default: break;
  }
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
