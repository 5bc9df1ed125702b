/*
 * Holds the requests that wait for an answer, keyed by id, each with the task or callbacks that
 * learn its outcome. mapLock guards both the table and the allowed life, and lookups hand out
 * copies. CleanUpRequests ends entries that are overdue or cut off, first taking them out and then
 * telling their owners.
 */
#include "net/RequestMessageCache.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

#include "log/Debug.h"
#include "net/NetErrorCodes.h"
#include "net/RequestTimeoutException.h"
#include "net/ServerDisconnectedException.h"

namespace vyk::quillon::network {

// Rethrowing is how the text is read back out of an exception_ptr. The callback gets an error
// reply carrying the request and its id, or NO_ID when the entry has no message.
void RequestMessageCache::CachedRequest::FailOnClientSide(const std::exception_ptr& pFailure,
                                                         const std::string& pClazz) const {
  if (Task) Task->SetException(pFailure);
  if (!ErrorCallback) return;
  std::string text;
  try {
    std::rethrow_exception(pFailure);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "unknown failure";
  }
  auto reply = std::make_shared<servermessages::ErrorNetResponse>(
      static_cast<int32_t>(servermessages::NetErrorCodes::GENERIC_EXCEPTION), std::move(text), pClazz);
  reply->Id = Message ? Message->Id : servermessages::BaseMessage::NO_ID;
  reply->Request = Message;
  ErrorCallback(reply);
}

RequestMessageCache::RequestMessageCache(float pMaxRequestLife, std::shared_ptr<IMonotonicClock> pClock)
    : maxRequestLife(pMaxRequestLife), clock(pClock ? std::move(pClock) : IMonotonicClock::Steady()) {}

float RequestMessageCache::MaxRequestLife() const {
  std::lock_guard guard(mapLock);
  return maxRequestLife;
}

void RequestMessageCache::SetMaxRequestLife(float pSeconds) {
  std::lock_guard guard(mapLock);
  maxRequestLife = pSeconds;
}

int32_t RequestMessageCache::RequestMapCount() const {
  std::lock_guard guard(mapLock);
  return static_cast<int32_t>(requestMap.size());
}

void RequestMessageCache::AddRequestMessage(std::shared_ptr<servermessages::BaseMessage> pMessage,
                                            ErrorCallback pErrorCallback, SuccessCallback pSuccessCallback,
                                            std::shared_ptr<ResponseDummyTask> pTask) {
  if (!pMessage || pMessage->Id < 0) return;
  std::lock_guard guard(mapLock);
  // Read before the message is moved into the entry, because the arguments of emplace may be
  // evaluated in any order.
  const int32_t id = pMessage->Id;
  // The first entry for an id wins; a duplicate is dropped with its task and callbacks, none of
  // which is told.
  if (requestMap.contains(id)) return;
  requestMap.emplace(id, CachedRequest(std::move(pMessage), std::move(pErrorCallback), std::move(pSuccessCallback),
                                       std::move(pTask), clock->Now()));
}

bool RequestMessageCache::ContainsRequest(int32_t pId) const {
  std::lock_guard guard(mapLock);
  return requestMap.contains(pId);
}

bool RequestMessageCache::RetrieveCachedRequest(int32_t pId, CachedRequest& pEntry) const {
  std::lock_guard guard(mapLock);
  auto it = requestMap.find(pId);
  if (it == requestMap.end()) {
    pEntry = CachedRequest();
    return false;
  }
  pEntry = it->second;
  return true;
}

void RequestMessageCache::RemoveCachedRequest(int32_t pId) {
  std::lock_guard guard(mapLock);
  requestMap.erase(pId);
}

bool RequestMessageCache::MarkSent(int32_t pId) {
  std::lock_guard guard(mapLock);
  auto it = requestMap.find(pId);
  if (it == requestMap.end()) return false;
  it->second.SentTime = clock->Now();
  return true;
}

// Forgets the entries without failing their tasks or calling their callbacks;
// CleanUpRequests(true) is the way that tells them.
void RequestMessageCache::Clear() {
  std::lock_guard guard(mapLock);
  requestMap.clear();
}

void RequestMessageCache::SubscribeTimeoutExceptionOccurred(const TimeoutDelegate& pSubscriber) {
  timeoutExceptionOccurred.Subscribe(pSubscriber);
}

void RequestMessageCache::UnsubscribeTimeoutExceptionOccurred(const TimeoutDelegate& pSubscriber) {
  timeoutExceptionOccurred.Unsubscribe(pSubscriber);
}

void RequestMessageCache::CleanUpRequests(bool pIgnoreTimeout) {
  // Entries are moved out under the lock and told after this method has released it, so a handler
  // may add or remove requests without disturbing the loop over the map, and none is told twice.
  std::vector<CachedRequest> removed;
  {
    std::lock_guard guard(mapLock);
    const auto now = clock->Now();
    for (auto it = requestMap.begin(); it != requestMap.end();) {
      // The limit itself is still allowed: with a life of 12 s, an entry aged 12.0 s stays and one
      // aged 12.1 s goes.
      if (pIgnoreTimeout || it->second.ElapsedTimeInSecs(now) > static_cast<double>(maxRequestLife)) {
        removed.push_back(std::move(it->second));
        it = requestMap.erase(it);
      } else {
        ++it;
      }
    }
  }
  bool timedOut = false;
  for (const CachedRequest& entry : removed) {
    const std::string name(entry.Message ? std::string(entry.Message->ClassName()) : std::string("(no message)"));
    const int32_t id = entry.Message ? entry.Message->Id : -1;
    if (!entry.Task && !(pIgnoreTimeout && entry.ErrorCallback)) {
      // A request answered only through callbacks gets no call for a time-out; the line is the
      // trace that it ended.
      if (!pIgnoreTimeout) {
        Debug::LogError(DebugFilterConsts::NETWORK,
                        fmt::format("No response was received for request {}(id={}) within {} s; it was dropped",
                                    name, id, maxRequestLife));
      }
      continue;
    }
    // Caught per entry, so one handler that throws a standard exception does not keep the rest
    // from being told.
    try {
      if (pIgnoreTimeout) {
        // A callback request is told too: it never ends unseen.
        entry.FailOnClientSide(std::make_exception_ptr(ServerDisconnectedException(fmt::format(
                                   "Client was disconnected from the server. Request {}(id={}) could not be completed.",
                                   name, id))),
                               "ServerDisconnectedException");
      } else {
        // On a time-out just the task is failed; an error callback on the same request is not
        // called, unlike on a disconnect.
        entry.Task->SetException(std::make_exception_ptr(
            RequestTimeoutException(fmt::format("No response was received for request {}(id={})", name, id))));
        timedOut = true;
      }
    } catch (const std::exception& e) {
      Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("Failing request {}(id={}) failed: {}", name, id, e.what()));
    }
  }
  // Raised once per sweep, after the tasks have failed: three timed-out tasks give one event, and
  // callback-only requests give none.
  if (timedOut) timeoutExceptionOccurred.Invoke();
}

}  // namespace vyk::quillon::network
