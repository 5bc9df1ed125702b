#pragma once
// ConnectionTimeoutController: the ping watchdog. A TCP connection that silently stops
// carrying data is detected by the client: after pingInterval seconds without any message
// from the server it sends one PingNetRequest, and when nothing at all arrives within a
// further pongWaitInterval it stops itself and raises PingTimeout (the connection then
// disconnects). Any received message, not only the ping's reply, is a sign of life.
//
// Guarantees:
//   - With the defaults (3 s, 5 s) a silent connection is pinged 3 s after the last message
//     and declared dead 8 s after it; one ping per quiet period.
//   - The quiet time is read on the main thread from the injected time source's real time;
//     ProcessMessageReceived (socket thread) only sets a flag that the next check reads.
//   - The check also runs on every application pause and resume, so a resume after a long
//     pause pings at once and times out on the next frame.
//   - PingTimeout is raised on the main thread after the watchdog has unsubscribed itself;
//     watching resumes only with another Start.
//   - The watchdog never closes anything itself.
//
// Thread affinity: ProcessMessageReceived on any thread; everything else on the main thread.
// One re-entrant lock guards every operation.

#include <atomic>
#include <memory>
#include <mutex>

#include "app/runtime/ITime.h"
#include "core/IMainLoopUtility.h"
#include "core/LightweightAction.h"

namespace vyk::quillon::network {

class IQuillonServerConnection;

class ConnectionTimeoutController {
 public:
  static constexpr float PING_TIMEOUT_SEC = 3.0f;
  static constexpr float PONG_TIMEOUT_SEC = 5.0f;

  enum class PingPongState { WillPing = 0, WaitingPong = 1 };

  using TimeoutDelegate = library::LightweightAction<>::SimpleDelegate;

  // The connection must outlive the watchdog (it owns it).
  ConnectionTimeoutController(IQuillonServerConnection& pConnection,
                              std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                              std::shared_ptr<library::ITime> pTime);
  ~ConnectionTimeoutController();
  ConnectionTimeoutController(const ConnectionTimeoutController&) = delete;
  ConnectionTimeoutController& operator=(const ConnectionTimeoutController&) = delete;

  void SetTimeoutSettings(float pPingInterval, float pPongWaitInterval);
  void Start();
  void Stop();
  void Dispose();
  void ProcessMessageReceived();
  void ProcessMessageSent();
  void SetClientTimeoutDisable(bool pDisable);

  void SubscribePingTimeout(const TimeoutDelegate& pSubscriber);
  void UnsubscribePingTimeout(const TimeoutDelegate& pSubscriber);

  PingPongState State() const;
  bool IsRunning() const;

 private:
  void Check();
  void OnUpdate();
  void OnApplicationPaused(bool pPaused);
  void OnPingTimeout();
  void MarkReceived();

  IQuillonServerConnection& connection;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::ITime> timeController;
  mutable std::recursive_mutex locker;
  float lastReceivedMessageTime = 0.0f;
  std::atomic<bool> updateReceivedMessageTime{false};
  PingPongState pingPongState = PingPongState::WillPing;
  float pingInterval = PING_TIMEOUT_SEC;
  float pongWaitInterval = PONG_TIMEOUT_SEC;
  bool isClientTimeoutDisabled = false;
  bool subscribed = false;
  library::LightweightAction<> pingTimeout;
};

}  // namespace vyk::quillon::network
