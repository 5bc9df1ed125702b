#pragma once
// MulticastDelegate<Args...>: a plain multicast callable held as an immutable list.
//
// Subscribing and unsubscribing build a new list and swap it in atomically, so Invoke
// calls a snapshot without a lock: subscribers added or removed during an invocation take
// effect from the next one. Subscribers run in subscription order, first subscribed
// first; Unsubscribe removes the last entry equal to the given delegate (delegate
// identity, core/Delegate.h). A subscriber that throws ends the invocation and the error
// reaches the caller.
//
// Thread safety: any thread may subscribe, unsubscribe and invoke.

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "core/Delegate.h"

namespace vyk::library {

template <class... Args>
class MulticastDelegate {
 public:
  using Callable = Delegate<void(Args...)>;
  using List = std::vector<Callable>;

  void Subscribe(const Callable& pCallable) {
    if (!pCallable) return;
    Update([&](List& pList) {
      pList.push_back(pCallable);
      return true;
    });
  }

  void Unsubscribe(const Callable& pCallable) {
    Update([&](List& pList) {
      auto it = std::find(pList.rbegin(), pList.rend(), pCallable);
      if (it == pList.rend()) return false;
      pList.erase(std::next(it).base());
      return true;
    });
  }

  void Clear() { list.store(nullptr); }

  bool HasSubscribers() const {
    std::shared_ptr<const List> current = list.load();
    return current && !current->empty();
  }

  // The subscribers in invocation order.
  List GetInvocationList() const {
    std::shared_ptr<const List> current = list.load();
    return current ? *current : List{};
  }

  void Invoke(Args... pArgs) const {
    std::shared_ptr<const List> current = list.load();
    if (!current) return;
    for (const Callable& callable : *current) callable(pArgs...);
  }

 private:
  template <class Change>
  void Update(Change pChange) {
    std::shared_ptr<const List> expected = list.load();
    for (;;) {
      auto next = std::make_shared<List>(expected ? *expected : List{});
      if (!pChange(*next)) return;
      std::shared_ptr<const List> desired = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
      if (list.compare_exchange_weak(expected, desired)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list;
};

}  // namespace vyk::library
