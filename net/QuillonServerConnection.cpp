/*
 * Carries requests from a queue to the transport and received messages back to the base class. The
 * main loop's update drives sending. Connects, drops and failed attempts reported by the transport
 * are posted to the main thread, while messages are handed on directly and wait in the base class.
 * sendQueueLock guards the queue and is taken before the request table's lock, not after it.
 * Dispose undoes what Attach subscribed before it ends the transport.
 */
#include "net/QuillonServerConnection.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <stdexcept>

#include "log/Debug.h"
#include "net/BinaryDocumentDecoder.h"
#include "net/TcpSocketConnection.h"

namespace vyk::quillon::network {

using servermessages::BaseMessage;

namespace {

// Logs what pCall throws and lets the caller go on. SendStep depends on this to finish its
// bookkeeping after a listener throws, and OnMalformedMessage to keep a listener's exception out
// of the frame codec.
template <class F>
void Guarded(std::string_view pWhat, F&& pCall) {
  try {
    pCall();
  } catch (const std::exception& e) {
    Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("{} failed: {}", pWhat, e.what()));
  } catch (...) {
    Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("{} failed", pWhat));
  }
}

}  // namespace

QuillonServerConnection::QuillonServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                                 std::shared_ptr<IServerConnectionSettings> pSettings,
                                                 std::shared_ptr<library::ITime> pTime,
                                                 std::shared_ptr<IMonotonicClock> pClock)
    : QuillonBaseServerConnection(std::move(pMainLoopUtility), MAX_CACHED_REQUEST_LIFE, std::move(pClock)),
      connectionSettings(pSettings ? std::move(pSettings) : ServerConnectionSettings::DEFAULT()) {
  // Rejected before this constructor subscribes anything: when a constructor throws, the class's
  // destructor does not run, so Dispose could not undo a subscription.
  if (connectionSettings->ConnectionType() == ConnectionType::WebSocket) {
    throw std::invalid_argument("WebSocket connection not implemented.");
  }
  auto socket = std::make_shared<library::TcpSocketConnection>(SOCKET_BUFFER_SIZE);
  streamedDataProcessor = std::make_shared<StreamedDataMessageProcessor>(
      StreamedDataMessageProcessor::INITIAL_BUFFER_SIZE, StreamedDataMessageProcessor::MAX_BUFFER_SIZE);
  // Binary frames (map views, player documents, relic cities) become replies through it.
  streamedDataProcessor->SetBinaryDocumentDecoder(std::make_shared<BinaryDocumentDecoder>());
  serverConnection = std::make_shared<library::TcpServerConnection<MessageContainer>>(
      streamedDataProcessor, socket, FRAME_BUFFER_INITIAL_SIZE, FRAME_BUFFER_MAX_SIZE);
  // Must be set before AttachConnectionServices, which builds no watchdog without it. It stays a
  // member because a Connect after DisposeConnection builds a new watchdog from it.
  watchdogTime = std::move(pTime);
  AttachConnectionServices();
  Attach();
}

// Connect calls this too, so it must be repeatable: the flag prevents a second malformed-frame
// subscription, and an existing controller ends the method before a second watchdog is built.
void QuillonServerConnection::AttachConnectionServices() {
  if (streamedDataProcessor && !malformedRouteAttached) {
    streamedDataProcessor->SubscribeOnMalformedMessageDetected(
        library::LightweightAction<>::SimpleDelegate::From(this, &QuillonServerConnection::OnMalformedMessage));
    malformedRouteAttached = true;
  }
  if (connectionTimeoutController) return;
  if (const auto& timeouts = connectionSettings->TimeoutSettings(); timeouts && watchdogTime) {
    connectionTimeoutController = std::make_unique<ConnectionTimeoutController>(*this, mainLoopUtility, watchdogTime);
    connectionTimeoutController->SetTimeoutSettings(timeouts->ClientPingInterval(), timeouts->ClientPongWait());
    connectionTimeoutController->SubscribePingTimeout(
        ConnectionTimeoutController::TimeoutDelegate::From(this, &QuillonServerConnection::OnPingTimeout));
  }
}

QuillonServerConnection::QuillonServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                                 std::shared_ptr<Transport> pTransport,
                                                 std::shared_ptr<IMonotonicClock> pClock)
    : QuillonBaseServerConnection(std::move(pMainLoopUtility), MAX_CACHED_REQUEST_LIFE, std::move(pClock)),
      connectionSettings(ServerConnectionSettings::DEFAULT()),
      serverConnection(std::move(pTransport)) {
  if (!serverConnection) throw std::invalid_argument("A transport is required");
  Attach();
}

QuillonServerConnection::~QuillonServerConnection() { Dispose(); }

// Each subscription needs its counterpart in Dispose, because the delegates are bound to the raw
// this pointer and would otherwise outlive the object.
void QuillonServerConnection::Attach() {
  serverConnection->SubscribeMessageReceived(
      Transport::MessageDelegate::From(this, &QuillonServerConnection::OnTransportMessage));
  serverConnection->SubscribeServerConnected(
      Transport::ConnectionDelegate::From(this, &QuillonServerConnection::OnTransportConnected));
  serverConnection->SubscribeServerDisconnected(
      Transport::ErrorDelegate::From(this, &QuillonServerConnection::OnTransportDisconnected));
  serverConnection->SubscribeConnectionFailed(
      Transport::ErrorDelegate::From(this, &QuillonServerConnection::OnTransportConnectionFailed));
  mainLoopUtility->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &QuillonServerConnection::SendStep));
  messageSentEvent.Subscribe(MessageSentDelegate::From(this, &QuillonServerConnection::OnMessageSent));
  messageReceivedEvent.Subscribe(MessageReceivedDelegate::From(this, &QuillonServerConnection::OnMessageReceived));
}

// Ends the connection for good; a second call returns at once. disposed is set first so that a
// Connect made by a listener during the teardown cannot attach the codec route and the watchdog
// again.
void QuillonServerConnection::Dispose() {
  if (disposed) return;
  disposed = true;
  DisposeConnection();
  mainLoopUtility->UnsubscribeOnUpdate(
      library::IHeartbeat::UpdateDelegate::From(this, &QuillonServerConnection::SendStep));
  messageSentEvent.Unsubscribe(MessageSentDelegate::From(this, &QuillonServerConnection::OnMessageSent));
  messageReceivedEvent.Unsubscribe(MessageReceivedDelegate::From(this, &QuillonServerConnection::OnMessageReceived));
  serverConnection->UnsubscribeMessageReceived(
      Transport::MessageDelegate::From(this, &QuillonServerConnection::OnTransportMessage));
  serverConnection->UnsubscribeServerConnected(
      Transport::ConnectionDelegate::From(this, &QuillonServerConnection::OnTransportConnected));
  serverConnection->UnsubscribeServerDisconnected(
      Transport::ErrorDelegate::From(this, &QuillonServerConnection::OnTransportDisconnected));
  serverConnection->UnsubscribeConnectionFailed(
      Transport::ErrorDelegate::From(this, &QuillonServerConnection::OnTransportConnectionFailed));
  *alive = false;
  // The transport (and its I/O thread) ends here, before the members it calls into.
  serverConnection->Dispose();
  serverConnection.reset();
}

void QuillonServerConnection::Tell(std::string_view pLine) const {
  Debug::Log(DebugFilterConsts::NETWORK, pLine);
  if (activityLog) Guarded("The connection's activity log", [&] { activityLog(pLine); });
}

void QuillonServerConnection::OnMessageSent(const std::shared_ptr<BaseMessage>& pMessage) {
  if (dynamic_cast<const servermessages::PingNetRequest*>(pMessage.get()) != nullptr) {
    Tell(fmt::format("ping sent (id={})", pMessage->Id));
  }
}

void QuillonServerConnection::OnMessageReceived(const std::shared_ptr<servermessages::BaseResponseMessage>& pMessage) {
  if (dynamic_cast<const servermessages::PingNetResponse*>(pMessage.get()) == nullptr) return;
  if (pMessage->Request) {
    Tell(fmt::format("ping answered (id={}) in {} ms", pMessage->Id, Latency()));
  } else {
    Tell(fmt::format("ping answered (id={})", pMessage->Id));
  }
}

// Posted actions capture this and may come up after the connection is gone. The weak token covers
// both cases: it no longer locks once the object is destroyed, and it reads false after Dispose
// while the object still exists.
void QuillonServerConnection::PostToMainThread(std::function<void()> pAction) {
  std::weak_ptr<bool> token = alive;
  mainLoopUtility->RunOnMainThread([token, action = std::move(pAction)] {
    if (auto living = token.lock(); living && *living) action();
  });
}

// --- sending -------------------------------------------------------------------------------

void QuillonServerConnection::QueueMessageSending(const std::shared_ptr<BaseMessage>& pMessage) {
  std::lock_guard guard(sendQueueLock);
  messageQueue.push_back(pMessage);
}

size_t QuillonServerConnection::QueuedMessageCount() const {
  std::lock_guard guard(sendQueueLock);
  return messageQueue.size();
}

void QuillonServerConnection::SendStep() {
  CheckMainThread("The send step");
  RunDueRetries();
  // Requests expire on the clock, not only when something arrives: a silent server must
  // still fail the request that waits for it.
  SweepPendingRequests();
  std::lock_guard guard(sendQueueLock);
  if (messageQueue.empty() || !serverConnection) return;
  const auto now = clock->Now();
  // Example with a frame every 16 ms: messages 1 to 20 leave at 0 to 304 ms. At 704 ms exactly 400
  // ms have passed, which is not more than the limit, so the step still returns; at 720 ms the
  // count restarts and message 21 leaves.
  if (!hasSentMessage || now - lastSendMessageTimeStamp > std::chrono::milliseconds(MINIMUM_MILLISECONDS_BETWEEN_REQUESTS)) {
    simultaneousMessageCount = 0;
  } else if (simultaneousMessageCount >= MAX_SIMULTANEOUS_MESSAGE_COUNT) {
    return;
  }
  if (!serverConnection->IsConnected()) return;
  std::shared_ptr<BaseMessage> message = messageQueue.front();
  messageQueue.pop_front();
  auxiliarContainer.Data = message;
  // Stays false when SendMessage throws, so an exception and a false return both count as not
  // written.
  bool sent = false;
  Guarded(fmt::format("Sending {}(id={})", message->ClassName(), message->Id),
          [&] { sent = serverConnection->SendMessage(auxiliarContainer); });
  // The container is reused between sends; clearing it keeps it from holding the message alive
  // until the next one.
  auxiliarContainer.Data = nullptr;
  if (!sent) {
    Debug::LogError(DebugFilterConsts::NETWORK,
                    fmt::format("Request {}(id={}) could not be written and was dropped", message->ClassName(), message->Id));
    // Leaves the time stamp untouched and the count unraised, so a failed write uses up none of
    // the burst and the next frame may try the following message.
    return;
  }
  // Listeners run with sendQueueLock held. It is recursive, so a listener on this thread may queue
  // another message; that one waits for a later frame.
  Guarded("MessageSentEvent", [&] { messageSentEvent.Invoke(message); });
  {
    // Takes the table's lock while holding the queue's, the same order as in ClearSendQueue; the
    // opposite order elsewhere could deadlock.
    std::lock_guard tableGuard(requestMessageCache.ObjectLock());
    requestMessageCache.MarkSent(message->Id);
  }
  lastSendMessageTimeStamp = now;
  hasSentMessage = true;
  simultaneousMessageCount += 1;
  if (connectionTimeoutController) connectionTimeoutController->ProcessMessageSent();
}

// Locks again although Disconnect and ResetForConnection already hold the lock, which is why the
// mutex must be recursive. Just the queue is emptied here; the table entries stay until a reset or
// the sweep ends them.
void QuillonServerConnection::ClearSendQueue() {
  std::lock_guard guard(sendQueueLock);
  for (const auto& message : messageQueue) {
    RequestMessageCache::CachedRequest entry;
    if (requestMessageCache.RetrieveCachedRequest(message->Id, entry) && !entry.Task) {
      // A task request fails with the reset; a callback-only request would vanish unseen.
      Debug::LogError(DebugFilterConsts::NETWORK,
                      fmt::format("Request {}(id={}) was dropped unsent: the connection was reset",
                                  message->ClassName(), message->Id));
    }
  }
  messageQueue.clear();
}

// --- connection control --------------------------------------------------------------------

std::string QuillonServerConnection::BuildAddress(const std::string& pHost, int32_t pPort) {
  std::string address;
  if (pHost.find("://") == std::string::npos) address = "http://";
  address += pHost + ":" + std::to_string(pPort);
  if (pHost.find("ws://") != std::string::npos) address += "/game";
  return address;
}

// Drops whatever was queued before the call, so requests have to follow Connect. Returning says
// nothing about success; the outcome arrives through the connected or connectionAttemptFail event.
void QuillonServerConnection::Connect(const std::string& pHost, int32_t pPort) {
  // A connection disposed for a reconnect gets its malformed-frame route and its watchdog back.
  if (!disposed) AttachConnectionServices();
  ResetForConnection();
  address = fmt::format("{}:{}", pHost, pPort);
  Tell("connecting to " + address);
  if (serverConnection) serverConnection->Connect(BuildAddress(pHost, pPort));
}

void QuillonServerConnection::DisconnectFor(std::string pReason) {
  dropReason = std::move(pReason);
  Disconnect();
}

void QuillonServerConnection::Disconnect() {
  std::string reason = dropReason.empty() ? std::string("closed by the client") : std::move(dropReason);
  // A moved-from string has no specified content, so it is cleared explicitly; a leftover reason
  // would be reported by the next plain Disconnect.
  dropReason.clear();
  // Asked before the transport is told to disconnect, while the answer still shows whether there
  // was anything to drop. On an idle connection the last reason is kept, yet the rest runs and
  // disconnected is still raised.
  if (IsConnected() || IsTryingToConnect()) {
    lastDisconnectReason = reason;
    Tell("dropped: " + reason);
  }
  StopPing();
  {
    std::lock_guard guard(sendQueueLock);
    simultaneousMessageCount = 0;
    // Done before DropPendingRequests, because ClearSendQueue looks up each message in the request
    // table to decide whether its loss needs a log line.
    ClearSendQueue();
  }
  DropPendingRequests();
  ResetForConnection();
  if (serverConnection) serverConnection->Disconnect();
  // Raised last, after the queue, the requests and the transport have been dealt with, so a
  // listener that connects again does not have its new state reset by this call.
  disconnected.Invoke();
}

void QuillonServerConnection::ResetForConnection() {
  {
    std::lock_guard guard(sendQueueLock);
    simultaneousMessageCount = 0;
    ClearSendQueue();
  }
  QuillonBaseServerConnection::ResetForConnection();
}

bool QuillonServerConnection::IsConnected() const { return serverConnection && serverConnection->IsConnected(); }

bool QuillonServerConnection::IsTryingToConnect() const {
  return serverConnection && serverConnection->IsTryingToConnect();
}

void QuillonServerConnection::StartPing() {
  if (connectionTimeoutController && IsConnected()) connectionTimeoutController->Start();
}

void QuillonServerConnection::StopPing() {
  if (connectionTimeoutController) connectionTimeoutController->Stop();
}

// Releases what Connect can build again and keeps the transport object. Unlike Disconnect, it
// records no reason and does not invoke disconnected itself.
void QuillonServerConnection::DisposeConnection() {
  if (streamedDataProcessor) {
    streamedDataProcessor->UnsubscribeOnMalformedMessageDetected(
        library::LightweightAction<>::SimpleDelegate::From(this, &QuillonServerConnection::OnMalformedMessage));
    malformedRouteAttached = false;
  }
  ResetForConnection();
  if (serverConnection && serverConnection->IsConnected()) serverConnection->Disconnect();
  if (connectionTimeoutController) {
    connectionTimeoutController->UnsubscribePingTimeout(
        ConnectionTimeoutController::TimeoutDelegate::From(this, &QuillonServerConnection::OnPingTimeout));
    connectionTimeoutController->Dispose();
    connectionTimeoutController.reset();
  }
}

// --- transport events ----------------------------------------------------------------------

void QuillonServerConnection::OnTransportMessage(const std::shared_ptr<MessageContainer>& pMessage, Transport*) {
  if (!pMessage || !pMessage->Data) return;
  // The watchdog hears of the message before the main thread can: whoever sees it delivered
  // also sees the quiet time it restarted.
  if (connectionTimeoutController) connectionTimeoutController->ProcessMessageReceived();
  EnqueueReceivedMessage(pMessage->Data);
}

void QuillonServerConnection::OnTransportConnected(Transport*) {
  PostToMainThread([this] {
    Tell("connected to " + address);
    connected.Invoke();
  });
}

void QuillonServerConnection::OnTransportDisconnected(Transport*, library::networkconsts::ErrorInfo pError) {
  PostToMainThread([this, pError] {
    lastDisconnectReason = "the connection broke " + pError.ToString();
    Tell("dropped: " + lastDisconnectReason);
    StopPing();
    ResetForConnection();
    disconnected.Invoke();
  });
}

void QuillonServerConnection::OnTransportConnectionFailed(Transport*, library::networkconsts::ErrorInfo pError) {
  PostToMainThread([this, pError] {
    Tell(fmt::format("could not connect to {} {}", address, pError.ToString()));
    // A failed attempt empties the queue but not the request table, whose entries end by a later
    // reset or the sweep. lastDisconnectReason stays, since nothing had been connected.
    ClearSendQueue();
    connectionAttemptFail.Invoke();
  });
}

void QuillonServerConnection::OnPingTimeout() {
  // A time-out can arrive after the connection has ended; without this test Disconnect would raise
  // its event once more.
  if (!IsConnected()) return;
  const auto& timeouts = connectionSettings->TimeoutSettings();
  // The silence is the quiet time before the ping plus the wait for its answer: 5 s and 3 s are
  // reported as 8 s.
  const float silence = timeouts ? timeouts->ClientPingInterval() + timeouts->ClientPongWait()
                                 : ConnectionTimeoutController::PING_TIMEOUT_SEC + ConnectionTimeoutController::PONG_TIMEOUT_SEC;
  DisconnectFor(fmt::format("no sign of life from the server for {} s (a ping went unanswered)", silence));
}

void QuillonServerConnection::OnMalformedMessage() {
  Guarded("MalformedMessageOccured", [&] { malformedMessageOccured.Invoke(); });
}

// --- diagnostics -----------------------------------------------------------------------------

std::string QuillonServerConnection::DebugPrintMessageMetrics() const {
  std::string text;
  if (streamedDataProcessor) {
    text = streamedDataProcessor->DebugPrintSerializationMetrics();
  } else {
    text = "Serialization Metrics is only implemented for TCP connection. Are you using Websockets?";
    Debug::Log(DebugFilterConsts::NETWORK, text);
  }
  const std::string times = "Avg Request - Response Times in secs: \n" + debugTimeRequestResponse.GetMetricsMessage(20);
  Debug::Log(DebugFilterConsts::NETWORK, times);
  return text + "\n" + times;
}

void QuillonServerConnection::ResetMessageMetrics() {
  if (streamedDataProcessor) {
    streamedDataProcessor->ResetSerializationMetrics();
  } else {
    Debug::Log(DebugFilterConsts::NETWORK,
               "Serialization Metrics is only implemented for TCP connection. Are you using Websockets?");
  }
  // The request times are kept apart from the codec's figures, so they are reset with either kind
  // of transport.
  debugTimeRequestResponse.Reset();
}

}  // namespace vyk::quillon::network
