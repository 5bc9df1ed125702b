#pragma once
// JointNotification: calls its callback once as many notifications have arrived as it listens
// to ("once A, B and C have each been raised").
//
// Each ListenTo registers one single-shot listener on NotificationCenter::Instance() and counts
// one expected arrival; each call of such a listener counts one arrival, whatever the values.
// When the arrivals reach the expected count the callback runs, and again at every later
// arrival: neither count is ever lowered. So:
//   - a key raised again after its first arrival adds nothing (its listener was used up);
//   - a key listened to twice has two listeners, and its first notification counts two;
//   - a ListenTo made after the callback fired makes that key's arrival fire it again;
//   - all keys are to be listened to before any can arrive (ListenTo calls made one after the
//     other on the main thread always are, as main-thread notifications are delivered at once
//     and others only at the next heartbeat).
// When no callback is subscribed at the arrival that meets the count, nothing is called then.
//
// Lifetime: the object is shared; its pending listeners keep it alive until their keys are
// raised. There is no cancel.
//
// Thread safety: ListenTo and the callback subscription from any thread. ListenTo registers
// with the bus outside its own lock, so a registration never waits for a delivery that waits
// for that lock. Arrivals come on the main thread, inside the bus's delivery. The lock is
// re-entrant: the callback runs under it and may call ListenTo, CurrentListenCount and
// MaxListenCount on the same object.
//
//   auto joint = std::make_shared<JointNotification>();
//   joint->ListenTo(LOGIN_DONE);
//   joint->ListenTo(GAME_DATA_LOADED);
//   joint->SubscribeCallback(NotifyDelegate<>::From(this, &Flow::OnReady));

#include <cstdint>
#include <memory>
#include <mutex>

#include "core/LightweightAction.h"
#include "core/NotificationCenter.h"

namespace vyk::library {

class JointNotification : public std::enable_shared_from_this<JointNotification> {
 public:
  JointNotification() = default;
  JointNotification(const JointNotification&) = delete;
  JointNotification& operator=(const JointNotification&) = delete;

  void SubscribeCallback(const NotifyDelegate<>& pCallback) { Callback.Subscribe(pCallback); }
  void UnsubscribeCallback(const NotifyDelegate<>& pCallback) { Callback.Unsubscribe(pCallback); }

  // Throws std::logic_error when no notification centre exists (the expected count stays one
  // higher) and when the object is not owned by a std::shared_ptr.
  template <class... T>
  void ListenTo(const NotificationKey<T...>& pKey) {
    CheckKey(pKey);
    auto self = shared_from_this();
    {
      std::lock_guard<std::recursive_mutex> guard(lockObject);
      ++maxListenCount;
    }
    auto center = NotificationCenter::Instance();
    if (!center) throw std::logic_error("JointNotification: no notification centre exists.");
    center->AddSingleListener(pKey, NotifyDelegate<T...>([self](const T&...) { self->UpdateCounter(); }));
  }

  int32_t CurrentListenCount() const {
    std::lock_guard<std::recursive_mutex> guard(lockObject);
    return currentListenCount;
  }
  int32_t MaxListenCount() const {
    std::lock_guard<std::recursive_mutex> guard(lockObject);
    return maxListenCount;
  }

 private:
  template <class... T>
  static void CheckKey(const NotificationKey<T...>&) {}

  void UpdateCounter();

  mutable std::recursive_mutex lockObject;
  int32_t currentListenCount = 0;
  int32_t maxListenCount = 0;
  LightweightAction<> Callback;
};

}  // namespace vyk::library
