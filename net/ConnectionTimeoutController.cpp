/*
 * Watches for silence from the server by running Check on each main-loop update and pause event.
 * Received messages only raise a flag; Check turns it into a timestamp, then compares the quiet
 * time with the two intervals, first sending a ping and later raising the time-out. Start and Stop
 * control the main-loop subscriptions, and the re-entrant lock lets these methods call each other.
 */
#include "net/ConnectionTimeoutController.h"

#include "net/IQuillonServerConnection.h"

namespace vyk::quillon::network {

ConnectionTimeoutController::ConnectionTimeoutController(IQuillonServerConnection& pConnection,
                                                         std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                                         std::shared_ptr<library::ITime> pTime)
    : connection(pConnection), mainLoopUtility(std::move(pMainLoopUtility)), timeController(std::move(pTime)) {}

ConnectionTimeoutController::~ConnectionTimeoutController() { Stop(); }

void ConnectionTimeoutController::SetTimeoutSettings(float pPingInterval, float pPongWaitInterval) {
  std::lock_guard guard(locker);
  pingInterval = pPingInterval;
  pongWaitInterval = pPongWaitInterval;
}

// Callers hold the lock. Returning to WillPing allows a new ping in the next quiet period.
void ConnectionTimeoutController::MarkReceived() {
  updateReceivedMessageTime.store(true, std::memory_order_seq_cst);
  pingPongState = PingPongState::WillPing;
}

void ConnectionTimeoutController::Start() {
  std::lock_guard guard(locker);
  isClientTimeoutDisabled = false;
  // Makes the first check stamp the current time; otherwise the quiet time would be counted from
  // an old stamp or from 0.
  MarkReceived();
  // Starting a running watchdog restarts the quiet period without subscribing twice.
  if (subscribed) return;
  subscribed = true;
  mainLoopUtility->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &ConnectionTimeoutController::OnUpdate));
  mainLoopUtility->SubscribeOnApplicationPaused(
      library::IHeartbeat::PauseDelegate::From(this, &ConnectionTimeoutController::OnApplicationPaused));
}

void ConnectionTimeoutController::Stop() {
  std::lock_guard guard(locker);
  if (!subscribed) return;
  subscribed = false;
  mainLoopUtility->UnsubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &ConnectionTimeoutController::OnUpdate));
  mainLoopUtility->UnsubscribeOnApplicationPaused(
      library::IHeartbeat::PauseDelegate::From(this, &ConnectionTimeoutController::OnApplicationPaused));
}

void ConnectionTimeoutController::Dispose() { Stop(); }

void ConnectionTimeoutController::ProcessMessageReceived() {
  std::lock_guard guard(locker);
  MarkReceived();
}

void ConnectionTimeoutController::ProcessMessageSent() { std::lock_guard guard(locker); }

void ConnectionTimeoutController::SetClientTimeoutDisable(bool pDisable) {
  std::lock_guard guard(locker);
  isClientTimeoutDisabled = pDisable;
  // Time spent disabled must not count as silence once checking is enabled again.
  if (!pDisable) MarkReceived();
}

void ConnectionTimeoutController::SubscribePingTimeout(const TimeoutDelegate& pSubscriber) {
  pingTimeout.Subscribe(pSubscriber);
}

void ConnectionTimeoutController::UnsubscribePingTimeout(const TimeoutDelegate& pSubscriber) {
  pingTimeout.Unsubscribe(pSubscriber);
}

ConnectionTimeoutController::PingPongState ConnectionTimeoutController::State() const {
  std::lock_guard guard(locker);
  return pingPongState;
}

bool ConnectionTimeoutController::IsRunning() const {
  std::lock_guard guard(locker);
  return subscribed;
}

void ConnectionTimeoutController::OnUpdate() { Check(); }

void ConnectionTimeoutController::OnApplicationPaused(bool) { Check(); }

void ConnectionTimeoutController::Check() {
  std::lock_guard guard(locker);
  if (!subscribed) return;
  // Reading and clearing the flag in one step keeps a message that arrives in between from being
  // lost. This runs even while the time-out is disabled.
  if (updateReceivedMessageTime.exchange(false, std::memory_order_seq_cst)) {
    lastReceivedMessageTime = timeController->RealTime();
  }
  const float now = timeController->RealTime();
  if (isClientTimeoutDisabled) return;
  const float quiet = now - lastReceivedMessageTime;
  if (quiet < pingInterval) return;
  // With intervals of 3 and 5 and the last stamp at 10, the ping goes out at 13 and the time-out
  // comes at 18. After a long gap the first check still only pings, and the time-out waits for a
  // later check.
  if (pingPongState == PingPongState::WillPing) {
    connection.SendMessage(std::make_shared<servermessages::PingNetRequest>(),
                           SuccessCallback([](const std::shared_ptr<servermessages::SuccessNetResponse>&) {}));
    pingPongState = PingPongState::WaitingPong;
  } else if (quiet >= pingInterval + pongWaitInterval) {
    // Stopping first means that a subscriber calling Start from the event is not undone
    // afterwards. Subscribers run with the lock held.
    Stop();
    OnPingTimeout();
  }
}

void ConnectionTimeoutController::OnPingTimeout() { pingTimeout.Invoke(); }

}  // namespace vyk::quillon::network
