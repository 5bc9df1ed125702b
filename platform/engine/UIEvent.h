#pragma once
// UIEvent<Args...>: the event of a UI widget (a button's click, an input
// field's value change), with listeners wired in the scene (persistent) and
// listeners added and removed at run time.
//
// What holds:
// - Invoke calls the persistent listeners first, in the order they were
//   wired, then the run-time listeners in the order they were added.
// - A persistent listener is a call on a target component. It runs only while
//   its call state is on and its target exists; switching it off keeps it
//   wired (GetPersistentTarget still names the target).
// - A listener removed during delivery is not called again in that delivery;
//   one added during delivery is first called by the next Invoke.
// - The widget (and so the event) may be destroyed by a listener while the
//   event is delivering; the rest of that delivery still runs safely.
// - An exception thrown by a listener ends the delivery and reaches the
//   caller of Invoke (the engine's frame guard, for input from the frame).
// - A copy of a widget (Instantiate) keeps the persistent listeners with
//   their call states; a target inside the copied subtree becomes its copy,
//   one outside it stays. Run-time listeners belong to the object they were
//   added to: the copy starts without them.
//
// Main thread only.
//
//   ListenerId id = button->onClick.AddListener([&] { ++clicks; });
//   button->onClick.RemoveListener(id);
//   button->onClick.AddPersistentListener(executant, [](Executant& e) { e.Execute(); });

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  UIEvent() = default;
  UIEvent(const UIEvent& pOther) : state_(std::make_shared<State>()) {
    state_->persistent = pOther.state_->persistent;
    if (!CloneRemap::IsCopying() || state_->persistent.empty()) return;
    CloneRemap::AddFixup([weak = std::weak_ptr<State>(state_)](const CloneRemap& pMap) {
      const auto state = weak.lock();
      if (!state) return;
      for (Persistent& call : state->persistent) {
        if (Component* target = call.target.Get()) call.target = pMap.CopyOf(target);
      }
    });
  }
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
  // Removes the run-time listeners; the persistent ones stay.
  void RemoveAllListeners() { state_->entries.clear(); }
  // The run-time listeners.
  int listenerCount() const { return static_cast<int>(state_->entries.size()); }

  // Wires pCall(target, args...) on a target component, as the scene does; returns its index.
  // Nothing (and -1) for a null target or an empty call.
  template <class T, class F>
    requires std::derived_from<T, Component> && std::invocable<F&, T&, Args...>
  int AddPersistentListener(T* pTarget, F pCall) {
    if (pTarget == nullptr) return -1;
    Persistent call;
    call.target = static_cast<Component*>(pTarget);
    call.call = std::make_shared<const std::function<void(Component&, Args...)>>(
        [pCall = std::move(pCall)](Component& pComponent, Args... pArgs) mutable {
          if (auto* typed = dynamic_cast<T*>(&pComponent)) pCall(*typed, pArgs...);
        });
    state_->persistent.push_back(std::move(call));
    return static_cast<int>(state_->persistent.size()) - 1;
  }
  int GetPersistentEventCount() const { return static_cast<int>(state_->persistent.size()); }
  // The target of a persistent listener; null for a destroyed target or an index out of range.
  Component* GetPersistentTarget(int pIndex) const {
    return InRange(pIndex) ? state_->persistent[static_cast<size_t>(pIndex)].target.Get() : nullptr;
  }
  bool GetPersistentListenerState(int pIndex) const {
    return InRange(pIndex) && state_->persistent[static_cast<size_t>(pIndex)].on;
  }
  // Switches a persistent listener on or off; nothing for an index out of range.
  void SetPersistentListenerState(int pIndex, bool pOn) {
    if (InRange(pIndex)) state_->persistent[static_cast<size_t>(pIndex)].on = pOn;
  }

  void Invoke(Args... pArgs) {
    const std::shared_ptr<State> keep = state_;
    const std::vector<Persistent> wired = keep->persistent;
    for (size_t i = 0; i < wired.size(); ++i) {
      // The state is read at the moment of the call: a listener may switch a later one off.
      if (i >= keep->persistent.size() || !keep->persistent[i].on) continue;
      if (Component* target = wired[i].target.Get()) (*wired[i].call)(*target, pArgs...);
    }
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
  struct Persistent {
    Ref<Component> target;
    std::shared_ptr<const std::function<void(Component&, Args...)>> call;
    bool on = true;
  };
  struct State {
    ListenerId nextId = 0;
    std::vector<Entry> entries;
    std::vector<Persistent> persistent;
  };
  bool InRange(int pIndex) const {
    return pIndex >= 0 && static_cast<size_t>(pIndex) < state_->persistent.size();
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vyk::engine
