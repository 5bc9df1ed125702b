#include "net/QuillonBaseServerConnection.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "log/Debug.h"
#include "net/ICustomSerialization.h"
#include "net/MessageUtil.h"
#include "net/messages/DeveloperMessagePolicy.h"

namespace vyk::quillon::network {

using servermessages::BaseMessage;
using servermessages::BaseResponseMessage;
using servermessages::ErrorNetResponse;
using servermessages::RetryNetRequest;
using servermessages::SuccessNetResponse;

namespace {

std::string Describe(std::exception_ptr pFailure) {
  try {
    if (pFailure) std::rethrow_exception(pFailure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown failure";
}

template <class F>
void Guarded(std::string_view pWhat, F&& pCall) {
  try {
    pCall();
  } catch (...) {
    Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("{} failed: {}", pWhat, Describe(std::current_exception())));
  }
}

}  // namespace

// --- RequestResponseTimeTracker ---------------------------------------------------------

void QuillonBaseServerConnection::RequestResponseTimeTracker::TrackMessage(const std::string& pRequest,
                                                                          const std::string& pReply, float pSeconds) {
  std::lock_guard guard(lock);
  for (auto& [key, time] : times) {
    if (key.first == pRequest && key.second == pReply) {
      time.totalSeconds += pSeconds;
      time.count += 1;
      return;
    }
  }
  times.push_back({{pRequest, pReply}, TrackedTime{pSeconds, 1}});
}

void QuillonBaseServerConnection::RequestResponseTimeTracker::Reset() {
  std::lock_guard guard(lock);
  times.clear();
}

std::string QuillonBaseServerConnection::RequestResponseTimeTracker::GetMetricsMessage(int32_t pCount) const {
  std::lock_guard guard(lock);
  auto sorted = times;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second.Average() > b.second.Average(); });
  std::string text;
  int32_t lines = 0;
  for (const auto& [key, time] : sorted) {
    if (lines >= pCount) break;
    if (lines > 0) text += "\n";
    text += fmt::format("{:.2f}({}) = {} -> {}", time.Average(), time.count, key.first, key.second);
    ++lines;
  }
  return text;
}

// --- construction -------------------------------------------------------------------------

QuillonBaseServerConnection::QuillonBaseServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                                         float pMaxRequestLife, std::shared_ptr<IMonotonicClock> pClock)
    : mainLoopUtility(std::move(pMainLoopUtility)),
      clock(pClock ? std::move(pClock) : IMonotonicClock::Steady()),
      requestMessageCache(pMaxRequestLife, clock),
      taskRunner(mainLoopUtility) {
  requestMessageCache.SubscribeTimeoutExceptionOccurred(
      RequestMessageCache::TimeoutDelegate::From(this, &QuillonBaseServerConnection::OnRequestTimeout));
}

QuillonBaseServerConnection::~QuillonBaseServerConnection() {
  *alive = false;
  requestMessageCache.UnsubscribeTimeoutExceptionOccurred(
      RequestMessageCache::TimeoutDelegate::From(this, &QuillonBaseServerConnection::OnRequestTimeout));
}

void QuillonBaseServerConnection::CheckMainThread([[maybe_unused]] const char* pWhat) const {
#if defined(VYK_DEBUG)
  if (mainLoopUtility && !mainLoopUtility->IsMainThread()) {
    Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("{} must run on the main thread", pWhat));
  }
#endif
}

// --- sending -------------------------------------------------------------------------------

int32_t QuillonBaseServerConnection::SendMessage(std::shared_ptr<BaseMessage> pMessage, ErrorCallback pOnError) {
  return CommonSend(std::move(pMessage), std::move(pOnError), SuccessCallback(), nullptr);
}

int32_t QuillonBaseServerConnection::SendMessage(std::shared_ptr<BaseMessage> pMessage, SuccessCallback pOnSuccess) {
  return CommonSend(std::move(pMessage), ErrorCallback(), std::move(pOnSuccess), nullptr);
}

int32_t QuillonBaseServerConnection::SendMessage(std::shared_ptr<BaseMessage> pMessage, ErrorCallback pOnError,
                                                 SuccessCallback pOnSuccess) {
  return CommonSend(std::move(pMessage), std::move(pOnError), std::move(pOnSuccess), nullptr);
}

int32_t QuillonBaseServerConnection::SendMessage(std::shared_ptr<BaseMessage> pMessage) {
  return CommonSend(std::move(pMessage), ErrorCallback(), SuccessCallback(), nullptr);
}

std::shared_ptr<ResponseTask> QuillonBaseServerConnection::SendMessageTask(std::shared_ptr<BaseMessage> pMessage,
                                                                           bool pFailTaskIfErrorResponse) {
  auto task = taskRunner.CreateDummyTask<std::shared_ptr<BaseResponseMessage>>();
  if (!pMessage) {
    task->SetException(std::make_exception_ptr(std::invalid_argument("A null message cannot be sent")));
  } else if (IsConnected()) {
    CommonSend(std::move(pMessage), ErrorCallback(), SuccessCallback(), task);
  } else {
    task->SetException(
        std::make_exception_ptr(std::runtime_error("No connection established with server to send messages")));
  }
  if (pFailTaskIfErrorResponse) {
    return task->ThenRun([](const std::shared_ptr<BaseResponseMessage>& pReply) {
      MessageUtil::ThrowExceptionIfErrorMessage(pReply);
      return pReply;
    });
  }
  return task;
}

int32_t QuillonBaseServerConnection::CommonSend(std::shared_ptr<BaseMessage> pMessage, ErrorCallback pOnError,
                                                SuccessCallback pOnSuccess, std::shared_ptr<ResponseDummyTask> pTask) {
  if (!pMessage) {
    Debug::LogError(DebugFilterConsts::NETWORK, "A null message cannot be sent");
    return BaseMessage::NO_ID;
  }
  if (!MaySendMessage(*pMessage)) {
    const DeveloperMessageRefusedException refused{std::string(pMessage->ClassName())};
    Debug::LogError(DebugFilterConsts::NETWORK, refused.what());
    if (pTask) pTask->SetException(std::make_exception_ptr(refused));
    return BaseMessage::NO_ID;
  }
  int32_t id = 0;
  {
    std::lock_guard guard(messageIdUpdateLock);
    id = nextMessageId.fetch_add(1);
    pMessage->Id = id;
  }
  {
    std::lock_guard guard(requestMessageCache.ObjectLock());
    requestMessageCache.AddRequestMessage(pMessage, std::move(pOnError), std::move(pOnSuccess), std::move(pTask));
  }
  QueueMessageSending(pMessage);
  return id;
}

// --- receiving -----------------------------------------------------------------------------

void QuillonBaseServerConnection::EnqueueReceivedMessage(std::shared_ptr<BaseMessage> pMessage) {
  if (!pMessage) return;
  bool post = false;
  {
    std::lock_guard guard(receivedQueueLock);
    receivedMessageQueue.push_back(std::move(pMessage));
    if (!hasRequestedToSendOffMessages) {
      hasRequestedToSendOffMessages = true;
      post = true;
    }
  }
  if (post) {
    std::weak_ptr<bool> token = alive;
    mainLoopUtility->RunOnMainThread([this, token] {
      if (auto living = token.lock(); living && *living) DeliverReceivedMessages();
    });
  }
}

void QuillonBaseServerConnection::DeliverReceivedMessages() {
  CheckMainThread("Delivery of server messages");
  while (true) {
    std::deque<std::shared_ptr<BaseMessage>> batch;
    {
      std::lock_guard guard(receivedQueueLock);
      if (receivedMessageQueue.empty()) {
        hasRequestedToSendOffMessages = false;
        break;
      }
      batch.swap(receivedMessageQueue);
    }
    for (const auto& message : batch) DeliverOne(message);
  }
  SweepPendingRequests();
}

void QuillonBaseServerConnection::SweepPendingRequests() {
  Guarded("The sweep of pending requests", [&] { requestMessageCache.CleanUpRequests(false); });
}

void QuillonBaseServerConnection::DeliverOne(const std::shared_ptr<BaseMessage>& pMessage) {
  auto reply = std::dynamic_pointer_cast<BaseResponseMessage>(pMessage);
  if (!reply) {
    Debug::LogWarning(DebugFilterConsts::NETWORK,
                      fmt::format("Dropped a received {} that is not a reply", pMessage->ClassName()));
    return;
  }
  Guarded(fmt::format("Matching reply {}(id={})", reply->ClassName(), reply->Id), [&] { MatchReply(reply); });
  Guarded(fmt::format("A listener of {}", reply->ClassName()), [&] { messageDelegator.FireListeners(pMessage); });
  Guarded("MessageReceivedEvent", [&] { messageReceivedEvent.Invoke(reply); });
}

void QuillonBaseServerConnection::MatchReply(const std::shared_ptr<BaseResponseMessage>& pReply) {
  const int32_t id = pReply->Id;
  if (id < 0) return;
  RequestMessageCache::CachedRequest entry;
  {
    std::lock_guard guard(requestMessageCache.ObjectLock());
    if (!requestMessageCache.RetrieveCachedRequest(id, entry)) return;
  }
  const auto elapsed = clock->Now() - entry.SentTime;
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  latency = static_cast<int32_t>(std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<int32_t>::max()));
  pReply->Request = entry.Message;
#if defined(VYK_DEBUG)
  debugTimeRequestResponse.TrackMessage(std::string(entry.Message->ClassName()), std::string(pReply->ClassName()),
                                        static_cast<float>(entry.ElapsedTimeInSecs(clock->Now())));
  if (replyMatchedHook) {
    const double elapsedMs = std::chrono::duration<double, std::milli>(elapsed).count();
    Guarded("ReplyMatchedHook", [&] { replyMatchedHook(pReply, entry, elapsedMs); });
  }
#endif

  // A binary document reply whose body did not decode ends its request as a failure with the
  // decoder's reason: nothing of the document reaches a success path.
  if (const auto* document = dynamic_cast<const ICustomSerialization*>(pReply.get());
      document != nullptr && document->DecodeFailure()) {
    Guarded(fmt::format("Failing {}(id={})", entry.Message->ClassName(), id), [&] {
      entry.FailOnClientSide(std::make_exception_ptr(BinaryDocumentDecodeError(*document->DecodeFailure())),
                             "BinaryDocumentDecodeError");
    });
    requestMessageCache.RemoveCachedRequest(id);
    return;
  }

  const std::type_info& type = typeid(*pReply);
  if (type == typeid(ErrorNetResponse)) {
    auto error = std::static_pointer_cast<ErrorNetResponse>(pReply);
    Guarded("ErrorResponseEvent", [&] { errorResponseEvent.Invoke(error); });
    if (std::find(std::begin(RETRY_ERRORCODES), std::end(RETRY_ERRORCODES), error->ErrorCode) !=
        std::end(RETRY_ERRORCODES)) {
      ScheduleRetry(entry);
      return;
    }
    if (entry.ErrorCallback) {
      Guarded(fmt::format("The error callback of {}(id={})", entry.Message->ClassName(), id),
              [&] { entry.ErrorCallback(error); });
    }
  } else if (type == typeid(SuccessNetResponse)) {
    {
      std::lock_guard guard(retryLock);
      std::erase_if(pendingRetryInstances,
                    [id](const RetryCacheRequestWrapper& pRetry) { return pRetry.cachedRequest.Message->Id == id; });
    }
    if (entry.SuccessCallback) {
      auto success = std::static_pointer_cast<SuccessNetResponse>(pReply);
      Guarded(fmt::format("The success callback of {}(id={})", entry.Message->ClassName(), id),
              [&] { entry.SuccessCallback(success); });
    }
  }
  if (entry.Task) {
    Guarded(fmt::format("Completing {}(id={})", entry.Message->ClassName(), id), [&] { entry.Task->Set(pReply); });
  }
  requestMessageCache.RemoveCachedRequest(id);
}

// --- retries -------------------------------------------------------------------------------

void QuillonBaseServerConnection::ScheduleRetry(const RequestMessageCache::CachedRequest& pEntry) {
  std::lock_guard guard(retryLock);
  const int32_t id = pEntry.Message->Id;
  auto it = std::find_if(pendingRetryInstances.begin(), pendingRetryInstances.end(),
                         [id](const RetryCacheRequestWrapper& pRetry) { return pRetry.cachedRequest.Message->Id == id; });
  if (it == pendingRetryInstances.end()) {
    pendingRetryInstances.push_back(RetryCacheRequestWrapper{pEntry, 0});
    it = std::prev(pendingRetryInstances.end());
  }
  it->CurrentRetryCount += 1;
  std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
  const float delay =
      std::min(jitter(random) + RETRY_BACKOFF_TIME * static_cast<float>(it->CurrentRetryCount), MAX_RETRY_DELAY);
  const auto due = clock->Now() + std::chrono::duration_cast<IMonotonicClock::TimePoint::duration>(
                                      std::chrono::duration<float>(delay));
  scheduledRetries.push_back(ScheduledRetry{due, id});
}

void QuillonBaseServerConnection::RunDueRetries() {
  std::vector<int32_t> due;
  {
    std::lock_guard guard(retryLock);
    if (scheduledRetries.empty()) return;
    const auto now = clock->Now();
    for (auto it = scheduledRetries.begin(); it != scheduledRetries.end();) {
      if (it->due <= now) {
        due.push_back(it->requestId);
        it = scheduledRetries.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (int32_t requestId : due) {
    // A request that was answered, swept or reset in the meantime is not asked for again.
    if (!requestMessageCache.ContainsRequest(requestId)) continue;
    const int32_t retryId = CommonSend(std::make_shared<RetryNetRequest>(requestId), ErrorCallback(), SuccessCallback(), nullptr);
    requestMessageCache.RemoveCachedRequest(retryId);
  }
}

size_t QuillonBaseServerConnection::PendingRetryCount() const {
  std::lock_guard guard(retryLock);
  return pendingRetryInstances.size();
}

// --- resets and time-outs ------------------------------------------------------------------

void QuillonBaseServerConnection::DropPendingRequests() {
  // Every entry is ended and removed. A request that a failure handler sends meanwhile stays
  // pending: it leaves on the next connection or is ended by the next reset.
  Guarded("Failing the pending requests", [&] { requestMessageCache.CleanUpRequests(true); });
}

void QuillonBaseServerConnection::ResetForConnection() {
  {
    std::lock_guard guard(messageIdUpdateLock);
    nextMessageId = 0;
  }
  DropPendingRequests();
  // Retry records belong to ids of the connection that ends here.
  std::lock_guard guard(retryLock);
  pendingRetryInstances.clear();
  scheduledRetries.clear();
}

void QuillonBaseServerConnection::OnRequestTimeout() {
  DisconnectFor(fmt::format("a request got no answer within {} s", requestMessageCache.MaxRequestLife()));
  messageTimeoutOccured.Invoke();
}

}  // namespace vyk::quillon::network
