#pragma once
// RequestMessageCache: the pending-request table. Every message the connection numbers is
// remembered here under its id until a reply with that id arrives, until it is too old, or
// until the connection is dropped or reset.
//
// Guarantees:
//   - At most one entry per id; no entry with a negative id; an entry is removed exactly once.
//   - The age of an entry counts from its sent time (set when the request is handed to the
//     transport; until then, its creation), on the injected monotonic clock.
//   - CleanUpRequests(false) removes every entry strictly older than MaxRequestLife: a task
//     request fails with RequestTimeoutException "No response was received for request
//     <Class>(id=<n>)", a callback request is forgotten silently; TimeoutExceptionOccurred is
//     raised once when at least one task failed.
//   - CleanUpRequests(true) removes every entry: each task fails with
//     ServerDisconnectedException "Client was disconnected from the server. Request
//     <Class>(id=<n>) could not be completed.", and each callback request's error callback
//     gets an error reply with that text (FailOnClientSide); nothing else is raised.
//   - Task failures, error callbacks and the time-out event happen after the lock is
//     released, in ascending id order, so continuations never run inside the table's lock.
//   - Clear() completes nothing.
//
// Thread safety: any thread. Lock order: ObjectLock() (the connection's outer lock around a
// look-up with copy) before the map's own lock. Both are re-entrant.

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/LightweightAction.h"
#include "net/IMonotonicClock.h"
#include "net/NetCallbacks.h"

namespace vyk::quillon::network {

class RequestMessageCache {
 public:
  struct CachedRequest {
    CachedRequest() = default;
    CachedRequest(std::shared_ptr<servermessages::BaseMessage> pMessage, network::ErrorCallback pErrorCallback,
                  network::SuccessCallback pSuccessCallback, std::shared_ptr<ResponseDummyTask> pTask,
                  IMonotonicClock::TimePoint pCreationTime)
        : Message(std::move(pMessage)),
          ErrorCallback(std::move(pErrorCallback)),
          SuccessCallback(std::move(pSuccessCallback)),
          Task(std::move(pTask)),
          CreationTime(pCreationTime),
          SentTime(pCreationTime) {}

    std::shared_ptr<servermessages::BaseMessage> Message;
    network::ErrorCallback ErrorCallback;
    network::SuccessCallback SuccessCallback;
    std::shared_ptr<ResponseDummyTask> Task;
    IMonotonicClock::TimePoint CreationTime{};
    IMonotonicClock::TimePoint SentTime{};

    double ElapsedTimeInSecs(IMonotonicClock::TimePoint pNow) const {
      return std::chrono::duration<double>(pNow - SentTime).count();
    }

    // Ends the request with a failure the client itself found (no reply will come, or the
    // reply cannot be read): the task fails with pFailure; the error callback gets an error
    // reply made here, GENERIC_EXCEPTION (-1) with the failure's text, pClazz as its class
    // and the request's id. What they throw reaches the caller.
    void FailOnClientSide(const std::exception_ptr& pFailure, const std::string& pClazz) const;
  };

  using TimeoutDelegate = library::LightweightAction<>::SimpleDelegate;

  explicit RequestMessageCache(float pMaxRequestLife,
                               std::shared_ptr<IMonotonicClock> pClock = IMonotonicClock::Steady());

  float MaxRequestLife() const;
  void SetMaxRequestLife(float pSeconds);
  int32_t RequestMapCount() const;

  void AddRequestMessage(std::shared_ptr<servermessages::BaseMessage> pMessage, ErrorCallback pErrorCallback,
                         SuccessCallback pSuccessCallback, std::shared_ptr<ResponseDummyTask> pTask);
  bool ContainsRequest(int32_t pId) const;
  bool RetrieveCachedRequest(int32_t pId, CachedRequest& pEntry) const;
  void RemoveCachedRequest(int32_t pId);
  // Sets the stored entry's sent time to now; false when there is no entry.
  bool MarkSent(int32_t pId);
  void CleanUpRequests(bool pIgnoreTimeout);
  void Clear();

  void SubscribeTimeoutExceptionOccurred(const TimeoutDelegate& pSubscriber);
  void UnsubscribeTimeoutExceptionOccurred(const TimeoutDelegate& pSubscriber);

  std::recursive_mutex& ObjectLock() const { return objectLock; }
  const std::shared_ptr<IMonotonicClock>& Clock() const { return clock; }

 private:
  mutable std::recursive_mutex objectLock;
  mutable std::recursive_mutex mapLock;
  std::map<int32_t, CachedRequest> requestMap;
  float maxRequestLife;
  std::shared_ptr<IMonotonicClock> clock;
  library::LightweightAction<> timeoutExceptionOccurred;
};

}  // namespace vyk::quillon::network
