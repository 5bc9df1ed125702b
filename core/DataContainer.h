#pragma once
// DataContainer<T>: one observable shared-data record of the data centre
// (core/DataCenter.h). The publishing manager owns the record object (a std::shared_ptr<T>)
// and is the only one that changes it; readers take Data() and subscribe to its change
// notification instead of polling.
//
// Guarantees:
//   - Setting Data stores the record, marks the container initialized and notifies, even when
//     it is the same record object again.
//   - NotifyChange calls the on-changed subscribers, from the last subscribed to the first,
//     each with the record; then the late on-changed subscribers, likewise, with the record read
//     anew; then clears the scheduled flag. A subscriber that throws ends the notification: the
//     rest, the late pass and the clearing of the flag are skipped and the error reaches the
//     caller.
//   - A subscriber may set Data again from inside a notification: the nested notification runs
//     both passes at once and the outer walk then goes on. A subscriber added during a walk is
//     first called by the next notification.
//   - A subscriber that must not outlive its owner subscribes with Delegate::FromWeak: once
//     the owner is gone it is never called.
//   - After Dispose the on-changed list is gone (its pass is skipped) while the late list stays.
//
// Main thread by convention; each subscriber list has its own re-entrant lock.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "core/DelegateUtil.h"
#include "core/IDataContainer.h"
#include "core/LightweightAction.h"
#include "core/TypeName.h"

namespace vyk::library {

template <class T>
class DataContainer final : public IDataContainer {
 public:
  using Callback = typename LightweightAction<std::shared_ptr<T>>::SimpleDelegate;
  static constexpr int32_t SUBSCRIBER_CAPACITY = 20;

  explicit DataContainer(std::string pKey) : key(std::move(pKey)) {}
  DataContainer(std::shared_ptr<T> pData, std::string pKey)
      : dataObj(std::move(pData)), isInitialized(true), key(std::move(pKey)) {}

  const std::shared_ptr<T>& Data() const { return dataObj; }
  void SetData(std::shared_ptr<T> pData) {
    dataObj = std::move(pData);
    isInitialized = true;
    NotifyChange();
  }

  void NotifyChange() {
    if (!isDisposed) OnDataChanged.Invoke(dataObj);
    OnLateDataChanged.Invoke(dataObj);
    ScheduledNotificationRequested = false;
  }
  // Notifies only when a change was flagged since the last notification.
  void ExecuteScheduledNotification() {
    if (ScheduledNotificationRequested) NotifyChange();
  }

  void SubscribeOnDataChanged(const Callback& pCallback) { OnDataChanged.Subscribe(pCallback); }
  void UnsubscribeOnDataChanged(const Callback& pCallback) { OnDataChanged.Unsubscribe(pCallback); }
  void SubscribeOnLateDataChanged(const Callback& pCallback) { OnLateDataChanged.Subscribe(pCallback); }
  void UnsubscribeOnLateDataChanged(const Callback& pCallback) { OnLateDataChanged.Unsubscribe(pCallback); }

  bool IsDisposed() const { return isDisposed; }
  bool IsInitialized() const { return isInitialized; }
  const std::string& Key() const { return key; }

  void Dispose() override {
    OnDataChanged.Dispose();
    isDisposed = true;
  }

  std::shared_ptr<ISharedDataView> DataView() const override {
    if constexpr (std::is_convertible_v<T*, ISharedDataView*>) {
      return dataObj;
    } else {
      return nullptr;
    }
  }
  std::string GetAllListeners() const override {
    std::string label;
    if (!dataObj) {
      label = "key " + key + " with null data ";
    } else if constexpr (HasTypeName<T>) {
      label = std::string(TypeNameOf<T>());
    } else {
      label = "key " + key;
    }
    return DelegateUtil::GetAllDelegateListText(
        {DelegateUtil::MakeDelegateAndName(OnDataChanged.GetAsMulticastDelegate(), label + " OnDataChanged"),
         DelegateUtil::MakeDelegateAndName(OnLateDataChanged.GetAsMulticastDelegate(), label + " OnLateDataChanged")});
  }

  // Set by a publisher at each change of a frame; its per-frame update then calls
  // ExecuteScheduledNotification to send one notification.
  bool ScheduledNotificationRequested = false;

 private:
  std::shared_ptr<T> dataObj;
  LightweightAction<std::shared_ptr<T>> OnDataChanged{SUBSCRIBER_CAPACITY};
  LightweightAction<std::shared_ptr<T>> OnLateDataChanged{SUBSCRIBER_CAPACITY};
  bool isDisposed = false;
  bool isInitialized = false;
  std::string key;
};

}  // namespace vyk::library
