#pragma once
// UIEvent<Args...>: the event of a UI widget (a button's click, an input
// field's value change), with listeners added and removed at run time.
//
// What holds:
// - Invoke calls the listeners in the order they were added.
// - A listener removed during delivery is not called again in that delivery;
//   one added during delivery is first called by the next Invoke.
// - The widget (and so the event) may be destroyed by a listener while the
//   event is delivering; the rest of that delivery still runs safely.
// - An exception thrown by a listener ends the delivery and reaches the
//   caller of Invoke (the engine's frame guard, for input from the frame).
// - A copy of a widget (Instantiate) starts with no listeners: run-time
//   listeners belong to the object they were added to.
//
// Main thread only.
//
//   ListenerId id = button->onClick.AddListener([&] { ++clicks; });
//   button->onClick.RemoveListener(id);

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vyk::engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  UIEvent() = default;
  UIEvent(const UIEvent&) : state_(std::make_shared<State>()) {}
  UIEvent& operator=(const UIEvent&) = delete;

  // Adds a listener; the id removes it. An empty function is ignored (id 0).
  ListenerId AddListener(Listener pListener) {
    if (!pListener) return 0;
    const ListenerId id = ++state_->nextId;
    state_->entries.push_back({id, std::make_shared<Listener>(std::move(pListener))});
    return id;
  }
  // True when the listener was registered.
  bool RemoveListener(ListenerId pId) {
    auto& entries = state_->entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == pId; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
  }
  void RemoveAllListeners() { state_->entries.clear(); }
  int listenerCount() const { return static_cast<int>(state_->entries.size()); }

  void Invoke(Args... pArgs) {
    const std::shared_ptr<State> keep = state_;
    const std::vector<Entry> snapshot = keep->entries;
    for (const Entry& entry : snapshot) {
      const bool present = std::any_of(keep->entries.begin(), keep->entries.end(),
                                       [&](const Entry& e) { return e.id == entry.id; });
      if (present) (*entry.listener)(pArgs...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> listener;
  };
  struct State {
    ListenerId nextId = 0;
    std::vector<Entry> entries;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vyk::engine
