#pragma once
// SubscriberList<Args...>: the events of the quest services (objective added, progressed,
// discarded; calendar ticked). Subscribers are called in the order they subscribed, on the
// thread that invokes (the main thread).
//
// Guarantees:
//   - Subscribe and Unsubscribe are safe from any thread: the list is replaced by an atomic
//     compare-and-swap, and an invocation walks the snapshot it took when it began.
//   - Unsubscribe removes the earliest equal entry (the delegate's identity).
//   - A subscriber that throws is logged under the list's filter with the event's name and the
//     error; the subscribers after it are still called.

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/Delegate.h"
#include "log/Debug.h"

namespace vyk::quillon {

template <class... Args>
class SubscriberList {
 public:
  using Subscriber = library::Delegate<void(Args...)>;

  explicit SubscriberList(std::string pName) : name(std::move(pName)) {}

  void Subscribe(const Subscriber& pSubscriber) {
    if (!pSubscriber) return;
    auto current = subscribers.load();
    for (;;) {
      auto next = std::make_shared<List>(current ? *current : List{});
      next->push_back(pSubscriber);
      if (subscribers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  void Unsubscribe(const Subscriber& pSubscriber) {
    auto current = subscribers.load();
    for (;;) {
      if (!current) return;
      auto next = std::make_shared<List>(*current);
      bool removed = false;
      for (auto it = next->begin(); it != next->end(); ++it) {
        if (*it == pSubscriber) {
          next->erase(it);
          removed = true;
          break;
        }
      }
      if (!removed) return;
      if (subscribers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  bool Empty() const {
    auto current = subscribers.load();
    return !current || current->empty();
  }

  void Invoke(Args... pArgs) const {
    const auto snapshot = subscribers.load();
    if (!snapshot) return;
    for (const auto& subscriber : *snapshot) {
      try {
        subscriber(pArgs...);
      } catch (const std::exception& error) {
        Debug::LogError("Quests", fmt::format("A subscriber of {} failed: {}", name, error.what()));
      } catch (...) {
        Debug::LogError("Quests", fmt::format("A subscriber of {} failed.", name));
      }
    }
  }

 private:
  using List = std::vector<Subscriber>;
  std::string name;
  std::atomic<std::shared_ptr<const List>> subscribers;
};

}  // namespace vyk::quillon
