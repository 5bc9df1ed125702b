/*
 * Chains a start-up across callbacks: Inject subscribes and connects, OnConnected raises a flag,
 * Update turns that flag into a login request, and OnLoginSucceeded fires Run. Two subscription
 * flags record which handlers are still registered, so the callbacks, OnDestroy and the destructor
 * can share the clean-up. Derived classes only choose between web socket and TCP, which settles
 * both the host text and the port.
 */
#include "diag/testing/DebugEntryScenes.h"

#if defined(VYK_DEBUG)

#include "app/runtime/MainLoopUtility.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "net/ServerConnectionSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon::debug {

// The handlers and their flags stay at their defaults: the source's delegates are bound to the
// source object, and a copy must not remove subscriptions it never made.
DebugEntrySceneBase::DebugEntrySceneBase(const DebugEntrySceneBase& pOther)
    : engine::Component(pOther),
      ipAddress(pOther.ipAddress),
      TCPPort(pOther.TCPPort),
      WebPort(pOther.WebPort),
      userDeviceId(pOther.userDeviceId) {
  for (const auto& listener : pOther.Run.GetAsMulticastDelegate()) Run.Subscribe(listener);
}

DebugEntrySceneBase::~DebugEntrySceneBase() { Unsubscribe(); }

void DebugEntrySceneBase::Inject(di::Container& pContainer) {
  serverConnection = pContainer.Resolve<network::IQuillonServerConnection>();
  loginManager = pContainer.Resolve<login::ILoginManager>();
  // Has to come before Connect, because UsesWebSocket may read what is resolved here.
  ResolveSettings(pContainer);

  engine::Application::SetRunInBackground(true);
  engine::PlayerPrefs::DeleteAll();

  connectedHandler = network::IQuillonServerConnection::EventDelegate::From(this, &DebugEntrySceneBase::OnConnected);
  loginHandler = login::ILoginManager::LoginSucceededEvent::SimpleDelegate::From(
      this, &DebugEntrySceneBase::OnLoginSucceeded);
  // Both subscriptions precede Connect, so a connection reported during that call is not missed.
  serverConnection->SubscribeConnected(connectedHandler);
  connectedSubscribed = true;
  loginManager->SubscribeLoginSucceeded(loginHandler);
  loginSubscribed = true;

  serverConnection->Connect(ConnectionHost(), ConnectionPort());
}

std::string DebugEntrySceneBase::ConnectionHost() const {
  return UsesWebSocket() ? std::string(WEB_SOCKET_PREFIX) + ipAddress : ipAddress;
}

int32_t DebugEntrySceneBase::ConnectionPort() const { return UsesWebSocket() ? WebPort : TCPPort; }

void DebugEntrySceneBase::OnConnected() {
  isReadyToLogin = true;
  if (connectedSubscribed) {
    serverConnection->UnsubscribeConnected(connectedHandler);
    connectedSubscribed = false;
  }
}

void DebugEntrySceneBase::Update() {
  if (!isReadyToLogin || !loginManager) return;
  login::LoginParameters parameters;
  parameters.VykSessionKeyOverride = userDeviceId;
  // Cleared before the call so that later frames do not log in again.
  isReadyToLogin = false;
  loginManager->Login(parameters);
}

void DebugEntrySceneBase::OnLoginSucceeded(const std::string& /*pAuthKey*/,
                                           const std::shared_ptr<network::servermessages::UserData>& /*pUser*/,
                                           const std::string& pName, int32_t /*pAvatar*/,
                                           sdk::SocialAccountTypes /*pType*/, const std::string& /*pEmail*/) {
  engine::EngineLog::DeviceDebugLog("logged into the user : " + pName);
  // Unsubscribing before Run.Invoke keeps a login made by one of Run's listeners from starting Run
  // a second time.
  if (loginSubscribed) {
    loginManager->UnsubscribeLoginSucceeded(loginHandler);
    loginSubscribed = false;
  }
  Run.Invoke();
}

void DebugEntrySceneBase::OnApplicationQuit() {
  if (serverConnection && serverConnection->IsConnected()) serverConnection->Disconnect();
  library::DataCenter::Destroy();
  library::MainLoopUtility::Destroy();
  library::NotificationCenter::Destroy();
}

void DebugEntrySceneBase::OnDestroy() { Unsubscribe(); }

void DebugEntrySceneBase::Unsubscribe() {
  if (connectedSubscribed && serverConnection) serverConnection->UnsubscribeConnected(connectedHandler);
  if (loginSubscribed && loginManager) loginManager->UnsubscribeLoginSucceeded(loginHandler);
  // With both flags down, a second call, such as the destructor's after OnDestroy, does nothing.
  connectedSubscribed = false;
  loginSubscribed = false;
}

bool UIDebugEntryScene::UsesWebSocket() const {
  // Without resolved settings the answer is false, so the scene falls back to TCP.
  return gameSettings && gameSettings->ConnectionType() == ConnectionType::WebSocket;
}

void UIDebugEntryScene::ResolveSettings(di::Container& pContainer) {
  gameSettings = pContainer.TryResolve<IServerConnectionSettings>();
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
