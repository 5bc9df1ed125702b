#pragma once
// LightweightAction<Args...>: the client's light multicast event (lives in core so the
// notification bus can use it).
//
// An ordered list of subscribers that Invoke calls in place, from the last subscribed to
// the first, under the event's re-entrant lock. LightweightAction<> passes no argument;
// LightweightAction<T>, <T1,T2>, <T1,T2,T3> pass one to three.
//
// Guarantees:
//   - Invoke allocates nothing and copies nothing: it walks the live list.
//   - The same subscriber subscribed twice is called twice; Unsubscribe removes the
//     earliest equal entry (equality is the delegate's identity: the same method on the
//     same object, or the same copy of a function object).
//   - A subscriber added during a walk is first called by the next Invoke.
//   - Removing any subscriber during a walk (itself, one already called, or one not yet
//     called), Clear and Dispose during a walk are safe: a removed subscriber is not called
//     again in that walk, and no subscriber is called twice. Removed entries are dropped
//     from the list once the outermost walk ends.
//   - A subscriber that throws ends the walk: the subscribers before it in the list are not
//     called, the lock is released and the error reaches the caller of Invoke.
//   - Empty delegates are never stored (subscribing one does nothing).
//
// Thread safety: any thread may subscribe, unsubscribe, clear or invoke; all of them take
// the event's lock, so another thread waits while a walk runs. A subscriber must not wait
// for another thread that needs the same event.
//
//   LightweightAction<bool> onPaused;
//   onPaused += LightweightAction<bool>::SimpleDelegate::From(this, &Audio::OnPaused);
//   onPaused.Invoke(true);

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/Delegate.h"

namespace vyk::library {

template <class... Args>
class LightweightAction {
 public:
  using SimpleDelegate = Delegate<void(Args...)>;
  // The subscribers in list order, first subscribed first (diagnostic listings).
  using MulticastDelegate = std::vector<SimpleDelegate>;

  static constexpr int32_t DEFAULT_CAPACITY = 20;

  explicit LightweightAction(int32_t pInitialCapacity = DEFAULT_CAPACITY) {
    _subscribers.reserve(pInitialCapacity > 0 ? static_cast<size_t>(pInitialCapacity) : 0);
  }
  LightweightAction(const LightweightAction&) = delete;
  LightweightAction& operator=(const LightweightAction&) = delete;

  void Subscribe(const SimpleDelegate& pSubscriber) {
    if (!pSubscriber) return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (disposed) return;
    _subscribers.push_back(pSubscriber);
  }

  void Unsubscribe(const SimpleDelegate& pSubscriber) {
    if (!pSubscriber) return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    for (size_t i = 0; i < _subscribers.size(); ++i) {
      SimpleDelegate& entry = _subscribers[i];
      if (entry && entry == pSubscriber) {
        if (walkDepth > 0) {
          RemoveDuringWalk(entry);
        } else {
          _subscribers.erase(_subscribers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
  }

  LightweightAction& operator+=(const SimpleDelegate& pSubscriber) {
    Subscribe(pSubscriber);
    return *this;
  }
  LightweightAction& operator-=(const SimpleDelegate& pSubscriber) {
    Unsubscribe(pSubscriber);
    return *this;
  }

  void Invoke(Args... pArgs) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    WalkScope scope(*this);
    // The list never shrinks while a walk runs (removal only blanks entries until the
    // outermost walk ends), so every index below the starting size stays valid; entries
    // appended during the walk lie above it.
    for (size_t i = _subscribers.size(); i-- > 0;) {
      const SimpleDelegate& entry = _subscribers[i];
      if (entry) entry(pArgs...);
    }
  }

  void Clear() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (walkDepth > 0) {
      for (SimpleDelegate& entry : _subscribers) {
        if (entry) RemoveDuringWalk(entry);
      }
    } else {
      _subscribers.clear();
    }
  }

  // Clears the list and releases its storage; the event takes no new subscriber after.
  void Dispose() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    Clear();
    disposed = true;
    if (walkDepth == 0) ReleaseStorage();
  }

  int32_t Count() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    int32_t count = 0;
    for (const SimpleDelegate& entry : _subscribers) {
      if (entry) ++count;
    }
    return count;
  }

  // The list's capacity; DEFAULT_CAPACITY once the event is disposed.
  int32_t Capacity() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (disposed) return DEFAULT_CAPACITY;
    return static_cast<int32_t>(_subscribers.capacity());
  }
  void SetCapacity(int32_t pCapacity) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (disposed || pCapacity <= 0) return;
    _subscribers.reserve(static_cast<size_t>(pCapacity));
  }

  // The subscribers in list order (first subscribed first); empty when there are none.
  MulticastDelegate GetAsMulticastDelegate() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    MulticastDelegate result;
    for (const SimpleDelegate& entry : _subscribers) {
      if (entry) result.push_back(entry);
    }
    return result;
  }

 private:
  struct WalkScope {
    explicit WalkScope(LightweightAction& pOwner) : owner(pOwner) { ++owner.walkDepth; }
    ~WalkScope() {
      if (--owner.walkDepth == 0) owner.AfterOutermostWalk();
    }
    LightweightAction& owner;
  };

  // A subscriber removed during a walk may be the one running: its callable is kept
  // alive until the outermost walk ends, and its slot is blanked so the walk skips it.
  void RemoveDuringWalk(SimpleDelegate& pEntry) {
    removedDuringWalk.push_back(std::move(pEntry));
    pEntry = SimpleDelegate();
  }

  void AfterOutermostWalk() {
    std::vector<SimpleDelegate> released;
    if (!removedDuringWalk.empty()) {
      std::erase_if(_subscribers, [](const SimpleDelegate& pEntry) { return !pEntry; });
      released.swap(removedDuringWalk);
    }
    if (disposed) ReleaseStorage();
    // `released` dies last, when the event is consistent again.
  }

  void ReleaseStorage() {
    _subscribers.clear();
    _subscribers.shrink_to_fit();
  }

  mutable std::recursive_mutex lock;
  std::vector<SimpleDelegate> _subscribers;
  std::vector<SimpleDelegate> removedDuringWalk;
  int32_t walkDepth = 0;
  bool disposed = false;
};

}  // namespace vyk::library
