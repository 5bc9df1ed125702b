#pragma once
// INotificationCenter: the one publish-and-subscribe channel of the client.
//
// Any code raises a notification under a key (core/NotificationKey.h) with zero to three
// values; every listener registered for that key with exactly the key's parameter types is
// called with those values. Typed notifications are also mirrored into the scriptable
// variables listed under the key's bare name (core/ScriptableVariableDatabase.h).
//
// Guarantees (the implementation is core/NotificationCenter.h):
//   - Listeners run on the main thread only. A notification raised on another thread is
//     queued and delivered at the next heartbeat update, in raising order, to the listeners
//     registered at that moment; it is never delivered on the raising thread.
//   - Listeners of one key are called in slot order: registration order, where a
//     registration made after removals takes the place of the latest removed one. The same
//     listener registered twice is called twice; one RemoveListener removes one registration.
//   - Delivery walks a snapshot: a listener added during a delivery of its key is first called
//     by the next notification. A listener removed during a delivery is not called again in
//     it, so an owner that unsubscribes when it goes away is never called afterwards.
//   - A single-shot listener is called at most once: it is used up as it is called, even when
//     it throws.
//   - A notification of the key being delivered, raised on the main thread from inside one
//     of its listeners, reaches no listener (its values are still mirrored); this stops
//     listeners from recursing into themselves. A notification of another key is delivered at
//     once, inside the running delivery.
//   - An exception thrown by a listener ends that delivery and reaches the code that raised the
//     notification (or leaves the heartbeat update, for a queued one).
//   - A listener whose parameter types differ from the key's is skipped and stays registered.
//
// Listener identity is the core delegate's: Delegate::From(object, &Class::Method) made twice
// is the same listener; a lambda delegate is equal only to its copies. Listeners that must not
// outlive their owner are made with Delegate::FromWeak, or removed by the owner's destructor.
//
// Thread safety: every operation may be called from any thread; one re-entrant lock guards
// them all, delivery included, so a listener may raise, register and remove.
//
//   const NotificationKey<Point2D> CELL_SELECTED = "VYK.Quillon.MapNotifications.CELL_SELECTED";
//   center->AddListener(CELL_SELECTED, NotifyDelegate<Point2D>::From(this, &Radar::OnCell));
//   center->Notify(CELL_SELECTED, Point2D{3, 4});

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Delegate.h"
#include "core/NotificationKey.h"
#include "core/ScriptableVariable.h"
#include "core/ScriptableVariableDatabase.h"

namespace vyk::library {

template <class... T>
using NotifyDelegate = Delegate<void(T...)>;

using NotificationMetaData = ScriptableVariableBase::MetaData;

namespace notification_detail {
template <class... T>
struct SignatureTag {
  static constexpr char tag = 0;
};
// The identity of a parameter-type list; equal exactly for the same types in the same order.
template <class... T>
const void* SignatureOf() noexcept {
  return &SignatureTag<std::remove_cvref_t<T>...>::tag;
}

inline std::string ShortTypeName(const std::string& pFullName) {
  const auto bracket = pFullName.find('[');
  const auto dot = pFullName.rfind('.', bracket);
  return dot == std::string::npos ? pFullName : pFullName.substr(dot + 1);
}
}  // namespace notification_detail

// One registration of a listener on a key. Registrations are told apart by identity, never by
// their listener.
class NotificationRegistration {
 public:
  virtual ~NotificationRegistration() = default;
  // -1 for a permanent listener; n > 0 deliveries left.
  int32_t Count = -1;
  // The parameter-type list of the listener; null for an empty listener (never called).
  const void* signature = nullptr;
  // Removed from its record while a delivery holds it in the snapshot.
  bool removed = false;

  virtual bool SameListener(const NotificationRegistration& pOther) const = 0;
  // "'Int32', 'Single'" or "none".
  virtual std::string ParamsDebugString() const = 0;
};

template <class... T>
class TypedNotificationRegistration final : public NotificationRegistration {
 public:
  explicit TypedNotificationRegistration(NotifyDelegate<T...> pCallback, int32_t pCount) : Callback(std::move(pCallback)) {
    Count = pCount;
    signature = Callback ? notification_detail::SignatureOf<T...>() : nullptr;
  }
  bool SameListener(const NotificationRegistration& pOther) const override {
    const auto* other = dynamic_cast<const TypedNotificationRegistration*>(&pOther);
    return other != nullptr && other->Callback == Callback;
  }
  std::string ParamsDebugString() const override {
    if constexpr (sizeof...(T) == 0) {
      return "none";
    } else {
      std::string text;
      ((text += "'" + notification_detail::ShortTypeName(NotificationTypeName<T>()) + "', "), ...);
      text.resize(text.size() - 2);
      return text;
    }
  }
  NotifyDelegate<T...> Callback;
};

// One entry of a delivery's snapshot: a registration and the slot it occupied.
struct NotificationDeliveryEntry {
  NotificationRegistration* registration;
  size_t slot;
};

// The values of one raising, type-erased for the bus.
class NotificationValues {
 public:
  // Uses up one delivery of a counted registration (called before the registration runs).
  using CountDownFn = void (*)(void* pRecord, NotificationRegistration* pRegistration, size_t pSlot);

  virtual ~NotificationValues() = default;
  const void* signature = nullptr;
  // Calls, in order, every snapshot entry whose registration is still present and has this
  // signature; counted registrations are counted down before their call.
  virtual void InvokeAll(const NotificationDeliveryEntry* pEntries, size_t pCount, CountDownFn pCountDown,
                         void* pRecord) const = 0;
  // Writes the values into the scriptable variables under the bare name (typed values only).
  // Sets the variables of the database named by the key's original value.
  virtual void Mirror(const NotificationKeyBase& pKey, const std::optional<NotificationMetaData>& pData) const = 0;
  // A copy owning its values, for the cross-thread queue.
  virtual std::unique_ptr<NotificationValues> Clone() const = 0;
  virtual std::vector<std::string> TypeNames() const = 0;
};

namespace notification_detail {
template <class Storage, class... T>
class Values final : public NotificationValues {
 public:
  template <class... A>
  explicit Values(A&&... pValues) : values(std::forward<A>(pValues)...) {
    signature = SignatureOf<T...>();
  }
  void InvokeAll(const NotificationDeliveryEntry* pEntries, size_t pCount, CountDownFn pCountDown,
                 void* pRecord) const override {
    const void* const ownSignature = signature;  // held in a register across the calls
    for (size_t i = 0; i < pCount; ++i) {
      NotificationRegistration* registration = pEntries[i].registration;
      if (registration->removed || registration->signature != ownSignature) continue;
      // Counted down before the call: a single-shot listener is used up even when it throws.
      if (registration->Count >= 1) pCountDown(pRecord, registration, pEntries[i].slot);
      auto& typed = static_cast<TypedNotificationRegistration<T...>&>(*registration);
      std::apply([&](const auto&... pValues) { typed.Callback(pValues...); }, values);
    }
  }
  void Mirror(const NotificationKeyBase& pKey, const std::optional<NotificationMetaData>& pData) const override {
    if constexpr (sizeof...(T) > 0) {
      const auto* entries = ScriptableVariableDatabase::FindEntries(pKey.OriginalValue(), pKey.GetOriginalHashCode());
      if (entries == nullptr || entries->empty()) return;
      // A copy: a variable's listener may change the database.
      const std::vector<std::shared_ptr<ScriptableVariableBase>> variables = *entries;
      // One value: the variables of that value type, in list order.
      if constexpr (sizeof...(T) == 1) {
        using First = std::tuple_element_t<0, std::tuple<T...>>;
        for (const auto& entry : variables) {
          if (!entry || entry->IsDestroyed()) continue;
          if (auto* typed = dynamic_cast<ScriptableVariable<First>*>(entry.get())) {
            typed->ApplyMetaData(pData);
            typed->SetValue(std::get<0>(values));
          }
        }
      }
      // One to three values: the parameter-list variables, each with a fresh list.
      for (const auto& entry : variables) {
        if (!entry || entry->IsDestroyed()) continue;
        if (auto* list = dynamic_cast<NotificationCenterParametersScriptableVariable*>(entry.get())) {
          std::vector<Value> parameters;
          parameters.reserve(sizeof...(T));
          std::apply([&](const auto&... pValues) { (parameters.push_back(ToObjectValue(pValues)), ...); }, values);
          list->ApplyMetaData(pData);
          list->SetValue(std::move(parameters));
        }
      }
    }
  }
  std::unique_ptr<NotificationValues> Clone() const override {
    return std::apply([](const auto&... pValues) { return std::make_unique<Values<std::tuple<T...>, T...>>(pValues...); },
                      values);
  }
  std::vector<std::string> TypeNames() const override { return {NotificationTypeName<T>()...}; }

 private:
  Storage values;
};
// Values borrowed from the raising call (delivered before the call returns).
template <class... T>
using BorrowedValues = Values<std::tuple<const T&...>, T...>;
}  // namespace notification_detail

class NotificationData;

// A handle on one key's record: delivers straight to it on the calling thread, without the
// main-thread test, the queue or the mirroring. Usable while its centre lives; Notify on a
// handle of a disposed centre throws std::logic_error.
struct Notification {
  std::shared_ptr<const NotificationKeyBase> Key;
  std::shared_ptr<NotificationData> notificationData;

  void Notify() const { Deliver(notification_detail::BorrowedValues<>()); }
  template <class... T>
  void Notify(const T&... pParams) const {
    Deliver(notification_detail::BorrowedValues<T...>(pParams...));
  }

 private:
  void Deliver(const NotificationValues& pValues) const;
};

class INotificationCenter {
 public:
  virtual ~INotificationCenter() = default;

  // --- raising -------------------------------------------------------------------------
  void Notify(const NotificationKey<>& pKey) { RaiseNotification(pKey, notification_detail::BorrowedValues<>(), nullptr); }
  template <class... T>
    requires(sizeof...(T) > 0)
  void Notify(const NotificationKey<T...>& pKey, const std::type_identity_t<T>&... pParams) {
    RaiseNotification(pKey, notification_detail::BorrowedValues<T...>(pParams...), nullptr);
  }
  // The same, carrying metadata into the mirrored variables.
  template <class T>
  void Notify(const NotificationKey<T>& pKey, const std::type_identity_t<T>& pParam0, const NotificationMetaData& data) {
    const std::optional<NotificationMetaData> carried(data);
    RaiseNotification(pKey, notification_detail::BorrowedValues<T>(pParam0), &carried);
  }
  template <class T1, class T2>
  void Notify(const NotificationKey<T1, T2>& pKey, const std::type_identity_t<T1>& pParam0,
              const std::type_identity_t<T2>& pParam1, const NotificationMetaData& data) {
    const std::optional<NotificationMetaData> carried(data);
    RaiseNotification(pKey, notification_detail::BorrowedValues<T1, T2>(pParam0, pParam1), &carried);
  }
  template <class T1, class T2, class T3>
  void Notify(const NotificationKey<T1, T2, T3>& pKey, const std::type_identity_t<T1>& pParam0,
              const std::type_identity_t<T2>& pParam1, const std::type_identity_t<T3>& pParam2,
              const NotificationMetaData& data) {
    const std::optional<NotificationMetaData> carried(data);
    RaiseNotification(pKey, notification_detail::BorrowedValues<T1, T2, T3>(pParam0, pParam1, pParam2), &carried);
  }

  // --- listeners -------------------------------------------------------------------------
  template <class... T>
  void AddListener(const NotificationKey<T...>& pKey, std::type_identity_t<NotifyDelegate<T...>> pNotified) {
    AddDelegate(pKey, std::make_unique<TypedNotificationRegistration<T...>>(std::move(pNotified), -1));
  }
  // Removed after the first delivery that calls it.
  template <class... T>
  void AddSingleListener(const NotificationKey<T...>& pKey, std::type_identity_t<NotifyDelegate<T...>> pNotified) {
    AddDelegate(pKey, std::make_unique<TypedNotificationRegistration<T...>>(std::move(pNotified), 1));
  }
  // Removes the first registration (in slot order) of an equal listener; makes no record.
  template <class... T>
  void RemoveListener(const NotificationKey<T...>& pKey, std::type_identity_t<NotifyDelegate<T...>> pNotified) {
    RemoveDelegate(pKey, TypedNotificationRegistration<T...>(std::move(pNotified), -1));
  }

  // String-keyed forms: the name becomes the key with the action's parameter types, so an
  // action hears exactly the notifications of that name and those types. The action is the
  // listener: removing it needs the same action (a copy of the delegate that was added).
  template <class... T>
  void AddListenerAction(std::string_view pKey, std::type_identity_t<NotifyDelegate<T...>> pNotified) {
    AddListener<T...>(NotificationKey<T...>(pKey), std::move(pNotified));
  }
  template <class... T>
  void AddSingleListenerAction(std::string_view pKey, std::type_identity_t<NotifyDelegate<T...>> pNotified) {
    AddSingleListener<T...>(NotificationKey<T...>(pKey), std::move(pNotified));
  }
  template <class... T>
  void RemoveListenerAction(std::string_view pKey, std::type_identity_t<NotifyDelegate<T...>> pNotified) {
    RemoveListener<T...>(NotificationKey<T...>(pKey), std::move(pNotified));
  }

  // Finds the key's record, making it when missing, and returns a handle on it.
  virtual Notification GetNotification(const NotificationKeyBase& pKey) = 0;
  virtual void Dispose() = 0;

  // --- the type-erased core the templates above stand on -------------------------------
  virtual void AddDelegate(const NotificationKeyBase& pKey, std::unique_ptr<NotificationRegistration> pRegistration) = 0;
  virtual void RemoveDelegate(const NotificationKeyBase& pKey, const NotificationRegistration& pProbe) = 0;
  // pData: null for a notification without metadata.
  virtual void RaiseNotification(const NotificationKeyBase& pKey, const NotificationValues& pValues,
                                 const std::optional<NotificationMetaData>* pData) = 0;
};

}  // namespace vyk::library
