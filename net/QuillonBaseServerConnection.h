#pragma once
// QuillonBaseServerConnection: the transport-independent part of the server connection: ids,
// the pending-request table, reply matching, retries, main-thread delivery, listeners and
// events (see net/IQuillonServerConnection.h for what callers see).
//
// Guarantees beyond the interface's:
//   - Ids: taken under one lock, 0, 1, 2 ... until the next reset (every connect).
//   - Delivery: received messages are queued by the socket thread and delivered by one
//     main-thread pass per posting, in arrival order; a burst costs one posted action. Each
//     message is delivered on its own: a callback, continuation or listener that throws is
//     logged and the pass goes on with the next message, so later replies are never stalled.
//     After the queue is found empty the pending table is swept for requests older than
//     MAX_CACHED_REQUEST_LIFE (task requests fail and the connection disconnects, then
//     MessageTimeoutOccured is raised).
//   - Expiry is on the clock: the transport's owner also sweeps once per frame
//     (SweepPendingRequests), so a request to a server that has fallen silent still ends
//     after its life, with no message arriving at all.
//   - Retries: an error reply with code 24 or 408 to a pending request raises
//     ErrorResponseEvent, calls no callback and leaves the task pending; a RetryNetRequest for
//     that id is sent after min(r + 5 n, 30) seconds (n = the request's retry count, r
//     uniform in [-1, 1]); the original entry keeps its sent time, so its 12 s life still
//     bounds the retries.
//   - No request ends unseen: a reset (connect, disconnect, a drop reported by the
//     transport, dispose) fails every pending task with ServerDisconnectedException and calls
//     every pending callback request's error callback with an error reply of the same text
//     (code -1, class "ServerDisconnectedException"), sent or still queued; one dropped
//     unsent from the send queue is also logged by class and id.
//   - A binary document reply whose body did not decode (net/ICustomSerialization.h) fails
//     its request's task with BinaryDocumentDecodeError and the reason, and calls its error
//     callback likewise (class "BinaryDocumentDecodeError"); listeners still hear the reply,
//     without its document. The connection goes on.
//   - Latency: the whole milliseconds from the matched request's sending to its reply.
//   - Time (ages, bursts, retry delays, latency) comes from the injected monotonic clock.
//
// Thread affinity: sending and delivery on the main thread (debug builds log a call from any
// other thread); the received-queue append and MalformedMessageOccured on the socket thread.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "core/IMainLoopUtility.h"
#include "net/IMonotonicClock.h"
#include "net/IQuillonServerConnection.h"
#include "net/RequestMessageCache.h"

namespace vyk::quillon::network {

class QuillonBaseServerConnection : public IQuillonServerConnection {
 public:
  static constexpr int32_t RETRY_ERRORCODES[] = {24, 408};
  static constexpr float MAX_CACHED_REQUEST_LIFE = 12.0f;
  static constexpr float RETRY_BACKOFF_TIME = 5.0f;
  static constexpr float MAX_RETRY_DELAY = 30.0f;

  struct RetryCacheRequestWrapper {
    RequestMessageCache::CachedRequest cachedRequest;
    int32_t CurrentRetryCount = 0;
  };

  // Per (request class, reply class) the time from sending to reply (developer builds).
  class RequestResponseTimeTracker {
   public:
    struct TrackedTime {
      float totalSeconds = 0;
      int32_t count = 0;
      float Average() const { return count < 1 ? 0.0f : totalSeconds / static_cast<float>(count); }
    };
    void TrackMessage(const std::string& pRequest, const std::string& pReply, float pSeconds);
    void Reset();
    std::string GetMetricsMessage(int32_t pCount) const;

   private:
    mutable std::mutex lock;
    std::vector<std::pair<std::pair<std::string, std::string>, TrackedTime>> times;
  };

  QuillonBaseServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility, float pMaxRequestLife,
                              std::shared_ptr<IMonotonicClock> pClock = IMonotonicClock::Steady());
  ~QuillonBaseServerConnection() override;

  void SubscribeConnected(const EventDelegate& d) override { connected.Subscribe(d); }
  void UnsubscribeConnected(const EventDelegate& d) override { connected.Unsubscribe(d); }
  void SubscribeDisconnected(const EventDelegate& d) override { disconnected.Subscribe(d); }
  void UnsubscribeDisconnected(const EventDelegate& d) override { disconnected.Unsubscribe(d); }
  void SubscribeConnectionAttemptFail(const EventDelegate& d) override { connectionAttemptFail.Subscribe(d); }
  void UnsubscribeConnectionAttemptFail(const EventDelegate& d) override { connectionAttemptFail.Unsubscribe(d); }
  void SubscribeMessageTimeoutOccured(const EventDelegate& d) override { messageTimeoutOccured.Subscribe(d); }
  void UnsubscribeMessageTimeoutOccured(const EventDelegate& d) override { messageTimeoutOccured.Unsubscribe(d); }
  void SubscribeMalformedMessageOccured(const EventDelegate& d) override { malformedMessageOccured.Subscribe(d); }
  void UnsubscribeMalformedMessageOccured(const EventDelegate& d) override {
    malformedMessageOccured.Unsubscribe(d);
  }
  void SubscribeMessageSentEvent(const MessageSentDelegate& d) override { messageSentEvent.Subscribe(d); }
  void UnsubscribeMessageSentEvent(const MessageSentDelegate& d) override { messageSentEvent.Unsubscribe(d); }
  void SubscribeMessageReceivedEvent(const MessageReceivedDelegate& d) override { messageReceivedEvent.Subscribe(d); }
  void UnsubscribeMessageReceivedEvent(const MessageReceivedDelegate& d) override {
    messageReceivedEvent.Unsubscribe(d);
  }
  void SubscribeErrorResponseEvent(const ErrorResponseDelegate& d) override { errorResponseEvent.Subscribe(d); }
  void UnsubscribeErrorResponseEvent(const ErrorResponseDelegate& d) override { errorResponseEvent.Unsubscribe(d); }

  int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage, ErrorCallback pOnError) override;
  int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage, SuccessCallback pOnSuccess) override;
  int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage, ErrorCallback pOnError,
                      SuccessCallback pOnSuccess) override;
  int32_t SendMessage(std::shared_ptr<servermessages::BaseMessage> pMessage) override;
  std::shared_ptr<ResponseTask> SendMessageTask(std::shared_ptr<servermessages::BaseMessage> pMessage,
                                                bool pFailTaskIfErrorResponse) override;

  int32_t NextMessageId() const override { return nextMessageId.load(); }
  int32_t Latency() const override { return latency.load(); }

  void StartPing() override {}
  void StopPing() override {}
  void DisposeConnection() override {}
  void Connect(const std::string&, int32_t) override {}
  void Disconnect() override {}
  bool IsConnected() const override { return true; }
  bool IsTryingToConnect() const override { return false; }
  virtual void ResetForConnection();
  virtual void SetClientTimeoutDisabled(bool) {}

  const RequestMessageCache& PendingRequests() const { return requestMessageCache; }
#if defined(VYK_DEBUG)
  // Called on the main thread each time a reply is matched to its pending request, with the
  // milliseconds from the request's sending (developer tools: the message monitor).
  using ReplyMatchedHook = std::function<void(const std::shared_ptr<servermessages::BaseResponseMessage>&,
                                              const RequestMessageCache::CachedRequest&, double)>;
  void SetReplyMatchedHook(ReplyMatchedHook pHook) { replyMatchedHook = std::move(pHook); }
#endif
  size_t PendingRetryCount() const;
  const RequestResponseTimeTracker& ResponseTimes() const { return debugTimeRequestResponse; }

 protected:
  MessageDelegator<servermessages::BaseMessage>& MessageListeners() override { return messageDelegator; }

  virtual void QueueMessageSending(const std::shared_ptr<servermessages::BaseMessage>& pMessage) = 0;

  int32_t CommonSend(std::shared_ptr<servermessages::BaseMessage> pMessage, ErrorCallback pOnError,
                     SuccessCallback pOnSuccess, std::shared_ptr<ResponseDummyTask> pTask);
  // Socket thread: queues a received message and posts a delivery pass when none is pending.
  void EnqueueReceivedMessage(std::shared_ptr<servermessages::BaseMessage> pMessage);
  // Main thread: sends the retries whose delay has passed.
  void RunDueRetries();
  // Fails the pending tasks (disconnection) and forgets the table; used by every reset.
  void DropPendingRequests();
  // Main thread: ends the pending requests older than their life (see the guarantees).
  void SweepPendingRequests();
  // Disconnect, for the given reason (the connection's own time-outs). Here: Disconnect().
  virtual void DisconnectFor(std::string pReason) {
    (void)pReason;
    Disconnect();
  }
  void CheckMainThread(const char* pWhat) const;

  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IMonotonicClock> clock;
  // Cleared at destruction: actions posted to the main thread find it expired.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  library::LightweightAction<> connected;
  library::LightweightAction<> disconnected;
  library::LightweightAction<> connectionAttemptFail;
  library::LightweightAction<> messageTimeoutOccured;
  library::LightweightAction<> malformedMessageOccured;
  library::LightweightAction<const std::shared_ptr<servermessages::BaseMessage>&> messageSentEvent;
  library::LightweightAction<const std::shared_ptr<servermessages::BaseResponseMessage>&> messageReceivedEvent;
  library::LightweightAction<const std::shared_ptr<servermessages::ErrorNetResponse>&> errorResponseEvent;

  RequestMessageCache requestMessageCache;
  std::recursive_mutex messageIdUpdateLock;
  std::atomic<int32_t> nextMessageId{0};
  std::atomic<int32_t> latency{0};
  RequestResponseTimeTracker debugTimeRequestResponse;
#if defined(VYK_DEBUG)
  ReplyMatchedHook replyMatchedHook;
#endif

 private:
  struct ScheduledRetry {
    IMonotonicClock::TimePoint due;
    int32_t requestId = 0;
  };

  void DeliverReceivedMessages();
  void DeliverOne(const std::shared_ptr<servermessages::BaseMessage>& pMessage);
  void MatchReply(const std::shared_ptr<servermessages::BaseResponseMessage>& pReply);
  void ScheduleRetry(const RequestMessageCache::CachedRequest& pEntry);
  void OnRequestTimeout();

  MessageDelegator<servermessages::BaseMessage> messageDelegator;
  std::mutex receivedQueueLock;
  std::deque<std::shared_ptr<servermessages::BaseMessage>> receivedMessageQueue;
  bool hasRequestedToSendOffMessages = false;
  mutable std::recursive_mutex retryLock;
  std::vector<RetryCacheRequestWrapper> pendingRetryInstances;
  std::vector<ScheduledRetry> scheduledRetries;
  std::mt19937 random{std::random_device{}()};
  library::TaskRunner taskRunner;
};

}  // namespace vyk::quillon::network
