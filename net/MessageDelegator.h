#pragma once
// MessageDelegator<BaseType>: the listeners of received messages, one list per exact class.
//
// Guarantees:
//   - A message reaches only the listeners registered for exactly its run-time class: a
//     listener for a base class (BaseResponseMessage, a shared reply base) never receives
//     derived messages.
//   - Listeners of one class are called in registration order; the same callback registered
//     twice is called twice, and one UnregisterListener removes one of them.
//   - Delivery works on a snapshot: a listener registered or removed while its class is being
//     delivered takes effect from the next message (a listener that unregisters itself is
//     still called for the current message).
//   - A listener that throws ends that message's delivery; the failure reaches the caller of
//     FireListeners.
//
// Thread safety: registration and removal from any thread; firing on the main thread. The
// class map and each list have their own lock (map first, then list); firing looks the list
// up under the map's lock and calls the callbacks outside every lock.

#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/Delegate.h"

namespace vyk::quillon::network {

template <class T>
class ActionListBase {
 public:
  virtual ~ActionListBase() = default;
  virtual void Invoke(const std::shared_ptr<T>& pMessage) = 0;
};

template <class T1, class T2>
class ActionList final : public ActionListBase<T2> {
 public:
  using Callback = library::Delegate<void(const std::shared_ptr<T1>&)>;

  void AddDelegate(const Callback& pCallback) {
    std::lock_guard guard(lock);
    internalList.push_back(pCallback);
  }

  bool RemoveDelegate(const Callback& pCallback) {
    std::lock_guard guard(lock);
    for (auto it = internalList.begin(); it != internalList.end(); ++it) {
      if (*it == pCallback) {
        internalList.erase(it);
        return true;
      }
    }
    return false;
  }

  void Invoke(const std::shared_ptr<T2>& pMessage) override {
    if (!pMessage || typeid(*pMessage) != typeid(T1)) return;
    InternalInvoke(std::static_pointer_cast<T1>(pMessage));
  }

  size_t Count() const {
    std::lock_guard guard(lock);
    return internalList.size();
  }

 private:
  void InternalInvoke(const std::shared_ptr<T1>& pMessage) {
    std::vector<Callback> snapshot;
    {
      std::lock_guard guard(lock);
      snapshot = internalList;
    }
    for (const Callback& callback : snapshot) {
      if (callback) callback(pMessage);
    }
  }

  mutable std::mutex lock;
  std::vector<Callback> internalList;
};

template <class BaseType>
class MessageDelegator {
 public:
  template <class T>
  void RegisterListener(const library::Delegate<void(const std::shared_ptr<T>&)>& pCallback) {
    std::lock_guard guard(lock);
    auto& list = messageDelegation[std::type_index(typeid(T))];
    if (!list) list = std::make_shared<ActionList<T, BaseType>>();
    static_cast<ActionList<T, BaseType>&>(*list).AddDelegate(pCallback);
  }

  template <class T>
  bool UnregisterListener(const library::Delegate<void(const std::shared_ptr<T>&)>& pCallback) {
    std::lock_guard guard(lock);
    auto it = messageDelegation.find(std::type_index(typeid(T)));
    if (it == messageDelegation.end()) return false;
    return static_cast<ActionList<T, BaseType>&>(*it->second).RemoveDelegate(pCallback);
  }

  void FireListeners(const std::shared_ptr<BaseType>& pMessage) {
    if (!pMessage) return;
    std::shared_ptr<ActionListBase<BaseType>> list;
    {
      std::lock_guard guard(lock);
      auto it = messageDelegation.find(std::type_index(typeid(*pMessage)));
      if (it == messageDelegation.end()) return;
      list = it->second;
    }
    list->Invoke(pMessage);
  }

  void Clear() {
    std::lock_guard guard(lock);
    messageDelegation.clear();
  }

 private:
  std::mutex lock;
  std::unordered_map<std::type_index, std::shared_ptr<ActionListBase<BaseType>>> messageDelegation;
};

}  // namespace vyk::quillon::network
