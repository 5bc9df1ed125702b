#pragma once
// QuillonServerConnection: the server connection over TCP: the transport, the frame codec,
// the throttled send queue and the ping watchdog on top of QuillonBaseServerConnection.
//
// The send step runs once per frame on the main thread (the main-loop utility's update
// list), after any retry whose delay has passed and the sweep of the requests whose life has
// ended:
//   - at most one message leaves per frame;
//   - up to 20 (MAX_SIMULTANEOUS_MESSAGE_COUNT) leave on consecutive frames while each follows
//     the previous one within 400 ms (MINIMUM_MILLISECONDS_BETWEEN_REQUESTS); after the 20th
//     nothing leaves until more than 400 ms have passed since it, then a new burst starts;
//   - while the transport is not connected the queue is kept; the next reset empties it
//     (tasks among its requests fail with the disconnection failure, callback-only requests
//     are logged by class and id and get their error callback).
//   - A message whose frame cannot be written is dropped from the queue; its entry is swept
//     later (a task request then times out).
//
// Events: Connected, Disconnected and ConnectionAttemptFail on the main thread (posted from
// the socket thread); MalformedMessageOccured on the socket thread, directly.
//
// Activity: every connect, connection, failed connect and drop, and every ping and its answer,
// is told to the activity log (SetActivityLog; developer builds also write it to the NETWORK
// filter) as one line of addresses, class names, ids and reasons, never message contents:
//   "connecting to 127.0.0.1:4200"          "connected to 127.0.0.1:4200"
//   "could not connect to 127.0.0.1:4200 [ErrorInfo: ...]"
//   "dropped: no sign of life from the server for 8 s (a ping went unanswered)"
//   "dropped: a request got no answer within 12 s"
//   "dropped: the connection broke [ErrorInfo: ...]"   (the transport's drop)
//   "dropped: closed by the client"                    (any other Disconnect)
//   "ping sent (id=7)"                      "ping answered (id=7) in 3 ms"
// LastDisconnectReason() keeps the reason of the last drop.
//
// Thread affinity: the main thread, except where noted.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "app/runtime/ITime.h"
#include "net/ConnectionTimeoutController.h"
#include "net/MessageContainer.h"
#include "net/QuillonBaseServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/TcpServerConnection.h"

namespace vyk::quillon::network {

class QuillonServerConnection : public QuillonBaseServerConnection {
 public:
  static constexpr int32_t MAX_SIMULTANEOUS_MESSAGE_COUNT = 20;
  static constexpr int32_t MINIMUM_MILLISECONDS_BETWEEN_REQUESTS = 400;
  static constexpr size_t SOCKET_BUFFER_SIZE = 2048;
  static constexpr size_t FRAME_BUFFER_INITIAL_SIZE = 4096;
  static constexpr size_t FRAME_BUFFER_MAX_SIZE = 8192;

  using Transport = library::AbstractServerConnection<MessageContainer>;

  // Throws std::invalid_argument "WebSocket connection not implemented." for that type.
  // pTime drives the ping watchdog (its real time); pClock the ages and the throttle.
  QuillonServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                          std::shared_ptr<IServerConnectionSettings> pSettings,
                          std::shared_ptr<library::ITime> pTime,
                          std::shared_ptr<IMonotonicClock> pClock = IMonotonicClock::Steady());
  // For developer tools: the given transport in place of the TCP one (no frame codec).
  QuillonServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                          std::shared_ptr<Transport> pTransport,
                          std::shared_ptr<IMonotonicClock> pClock = IMonotonicClock::Steady());
  ~QuillonServerConnection() override;

  void StartPing() override;
  void StopPing() override;
  void DisposeConnection() override;
  void Connect(const std::string& pHost, int32_t pPort) override;
  void Disconnect() override;
  bool IsConnected() const override;
  bool IsTryingToConnect() const override;
  void ResetForConnection() override;
  void Dispose();

  // The address text Connect hands to the transport for (host, port).
  static std::string BuildAddress(const std::string& pHost, int32_t pPort);

  using ActivityLog = std::function<void(std::string_view)>;
  // Main thread. An empty log stops the lines.
  void SetActivityLog(ActivityLog pLog) { activityLog = std::move(pLog); }
  // Why the connection last ended (see Activity); empty before the first drop.
  const std::string& LastDisconnectReason() const { return lastDisconnectReason; }

  std::string DebugPrintMessageMetrics() const;
  void ResetMessageMetrics();

  const std::shared_ptr<IServerConnectionSettings>& ConnectionSettings() const { return connectionSettings; }
  void SetConnectionSettings(std::shared_ptr<IServerConnectionSettings> pSettings) {
    connectionSettings = std::move(pSettings);
  }
  // Null when the transport was given from outside.
  const std::shared_ptr<StreamedDataMessageProcessor>& FrameCodec() const { return streamedDataProcessor; }
  ConnectionTimeoutController* Watchdog() const { return connectionTimeoutController.get(); }
  size_t QueuedMessageCount() const;

 protected:
  void QueueMessageSending(const std::shared_ptr<servermessages::BaseMessage>& pMessage) override;
  void DisconnectFor(std::string pReason) override;

 private:
  void Attach();
  // The malformed-frame route and the ping watchdog (when the settings have time-outs); both are
  // detached by DisposeConnection and attached again by the next Connect.
  void AttachConnectionServices();
  void SendStep();
  void ClearSendQueue();

  void OnTransportMessage(const std::shared_ptr<MessageContainer>& pMessage, Transport* pTransport);
  void OnTransportConnected(Transport* pTransport);
  void OnTransportDisconnected(Transport* pTransport, library::networkconsts::ErrorInfo pError);
  void OnTransportConnectionFailed(Transport* pTransport, library::networkconsts::ErrorInfo pError);
  void OnPingTimeout();
  void OnMalformedMessage();
  void PostToMainThread(std::function<void()> pAction);
  void Tell(std::string_view pLine) const;
  void OnMessageSent(const std::shared_ptr<servermessages::BaseMessage>& pMessage);
  void OnMessageReceived(const std::shared_ptr<servermessages::BaseResponseMessage>& pMessage);

  std::shared_ptr<IServerConnectionSettings> connectionSettings;
  std::shared_ptr<StreamedDataMessageProcessor> streamedDataProcessor;
  std::shared_ptr<Transport> serverConnection;
  std::unique_ptr<ConnectionTimeoutController> connectionTimeoutController;
  std::shared_ptr<library::ITime> watchdogTime;
  bool malformedRouteAttached = false;
  std::deque<std::shared_ptr<servermessages::BaseMessage>> messageQueue;
  MessageContainer auxiliarContainer;
  mutable std::recursive_mutex sendQueueLock;
  IMonotonicClock::TimePoint lastSendMessageTimeStamp{};
  bool hasSentMessage = false;
  int32_t simultaneousMessageCount = 0;
  bool disposed = false;
  ActivityLog activityLog;
  std::string address;
  // Set by the connection's own time-outs just before they disconnect.
  std::string dropReason;
  std::string lastDisconnectReason;
};

}  // namespace vyk::quillon::network
