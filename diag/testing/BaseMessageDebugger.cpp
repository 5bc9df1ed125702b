/*
 * Takes a debugging component from no known user to a raised OnLogin, using the injected
 * connection and login services. Init either finishes at once through NotifyLoginEvent or
 * subscribes three handlers and starts connecting. The connected handler only sets isConnected;
 * the next Update consumes that flag and calls OnConnected, which starts the login, and the
 * success handler ends in NotifyLoginEvent. Inject has to come before Init, which without both
 * services returns before connecting.
 */
#include "diag/testing/BaseMessageDebugger.h"

#if defined(VYK_DEBUG)

#include "core/DataCenter.h"
#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/EngineLog.h"

namespace vyk::quillon::debug::common {

BaseMessageDebugger::BaseMessageDebugger(const BaseMessageDebugger& pOther)
    : engine::Cloneable<BaseMessageDebugger>(pOther),
      ipAddress(pOther.ipAddress),
      userDeviceId(pOther.userDeviceId),
      connectionType(pOther.connectionType) {
  // The injected services are not copied either, so a copy needs its own Inject before Init can
  // connect.
  for (const auto& listener : pOther.OnLogin.GetAsMulticastDelegate()) OnLogin.Subscribe(listener);
}

BaseMessageDebugger::~BaseMessageDebugger() { Unsubscribe(); }

void BaseMessageDebugger::Inject(di::Container& pContainer) {
  serverConnection = pContainer.Resolve<network::IQuillonServerConnection>();
  loginManager = pContainer.Resolve<login::ILoginManager>();
}

int64_t BaseMessageDebugger::GetUserId() {
  auto center = library::DataCenter::Instance();
  if (!center) return 0;
  // The cast gives null for a missing container or one of another type, and each later step passes
  // null on, so any gap ends as id 0.
  auto container = std::dynamic_pointer_cast<library::DataContainer<UserSharedData>>(
      center->FindContainer(UserSharedData::KEY));
  auto data = container ? container->Data() : nullptr;
  auto info = data ? data->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

void BaseMessageDebugger::NotifyLoginEvent() {
  if (haveNotfied) return;
  // Set before the listeners run, so one that calls back into Init or CheckLoginStatus cannot
  // raise the event again.
  haveNotfied = true;
  OnLogin.Invoke();
}

void BaseMessageDebugger::CheckLoginStatus() {
  if (GetUserId() != 0) NotifyLoginEvent();
}

void BaseMessageDebugger::Init() {
  if (GetUserId() != 0) {
    NotifyLoginEvent();
    return;
  }
  if (!serverConnection || !loginManager) return;
  // A repeated Init keeps the existing subscriptions but still calls Connect again.
  if (!subscribed) {
    connectedHandler = network::IQuillonServerConnection::EventDelegate::From(this, &BaseMessageDebugger::HandleConnected);
    disconnectedHandler =
        network::IQuillonServerConnection::EventDelegate::From(this, &BaseMessageDebugger::HandleDisconnected);
    loginHandler = login::ILoginManager::LoginSucceededEvent::SimpleDelegate::From(
        this, &BaseMessageDebugger::HandleLoginSucceeded);
    serverConnection->SubscribeConnected(connectedHandler);
    serverConnection->SubscribeDisconnected(disconnectedHandler);
    loginManager->SubscribeLoginSucceeded(loginHandler);
    subscribed = true;
  }
  // Comes after subscribing, so a connected event raised during the call itself still reaches
  // HandleConnected.
  serverConnection->Connect(GetConnectionIP(connectionType), GetConnectionPort(connectionType));
}

void BaseMessageDebugger::HandleConnected() {
  engine::EngineLog::DeviceDebugLog("Connected!");
  isConnected = true;
}

void BaseMessageDebugger::HandleDisconnected() { engine::EngineLog::DeviceDebugLog("Disconnected!"); }

void BaseMessageDebugger::HandleLoginSucceeded(const std::string& /*pAuthKey*/,
                                               const std::shared_ptr<network::servermessages::UserData>& /*pUser*/,
                                               const std::string& pName, int32_t /*pAvatar*/,
                                               sdk::SocialAccountTypes /*pType*/, const std::string& /*pEmail*/) {
  engine::EngineLog::DeviceDebugLog("Login succeeded for " + pName);
  NotifyLoginEvent();
}

void BaseMessageDebugger::Update() {
  if (!isConnected) return;
  // Cleared before the login starts; several connected events between two updates lead to one
  // OnConnected call.
  isConnected = false;
  OnConnected();
}

void BaseMessageDebugger::OnConnected() {
  if (!loginManager) return;
  login::LoginParameters parameters;
  parameters.DeviceIdOverride = userDeviceId;
  loginManager->Login(parameters);
}

std::string BaseMessageDebugger::GetConnectionIP(quillon::ConnectionType pType) const {
  return pType == quillon::ConnectionType::WebSocket ? std::string(WEB_SOCKET_URL_PREFIX) + ipAddress : ipAddress;
}

int32_t BaseMessageDebugger::GetConnectionPort(quillon::ConnectionType pType) const {
  switch (pType) {
    case quillon::ConnectionType::Tcp: return TCP_PORT;
    case quillon::ConnectionType::WebSocket: return WEB_SOCKET_PORT;
    default: return UNKNOWN_PORT;
  }
}

void BaseMessageDebugger::OnDestroy() { Unsubscribe(); }

// Runs from both OnDestroy and the destructor; the flag turns the second call into a no-op. The
// handlers are bound to this object, so they must be removed before it goes, using the delegates
// stored by Init.
void BaseMessageDebugger::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  if (serverConnection) {
    serverConnection->UnsubscribeConnected(connectedHandler);
    serverConnection->UnsubscribeDisconnected(disconnectedHandler);
  }
  if (loginManager) loginManager->UnsubscribeLoginSucceeded(loginHandler);
}

}  // namespace vyk::quillon::debug::common

#endif  // VYK_DEBUG
