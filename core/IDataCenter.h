#pragma once
// IDataCenter: the process-wide registry of published state. Each feature manager publishes a
// read-only view of its state, its shared-data record, in one observable container
// (core/DataContainer.h) under a string key, by convention the record type's full name
// ("VYK.Quillon.UserSharedData").
//
// Guarantees:
//   - Reading or subscribing to a key nobody published yet makes an empty, uninitialized
//     container, so subscribers may come before the publisher; the publisher's
//     CreateDataContainer later fills that same container and notifies them.
//   - A key holds one record type: asking for it with another type throws
//     InvalidCastException (CreateDataContainer returns null instead) and changes nothing.
//   - Remove disposes the container: subscribers that came through it are dropped with it, and
//     a later publication makes a new container.
//   - After Dispose every operation throws std::logic_error.
//
// Main thread only; no lock.
//
//   center->CreateDataContainer<ArmySharedData>(ArmySharedData::KEY, record);
//   center->RegisterOnDataChanged<ArmySharedData>(ArmySharedData::KEY,
//       DataContainer<ArmySharedData>::Callback::FromWeak(self, &Radar::OnArmies));

#include <memory>
#include <string>
#include <string_view>

#include "core/DataContainer.h"
#include "core/StringFormat.h"

namespace vyk::library {

class IDataCenter {
 public:
  virtual ~IDataCenter() = default;

  template <class T>
  std::shared_ptr<T> GetData(std::string_view pKey) {
    return GetDataContainer<T>(pKey)->Data();
  }

  template <class T>
  std::shared_ptr<DataContainer<T>> GetDataContainer(std::string_view pKey) {
    auto stored = FindContainer(pKey);
    if (!stored) {
      auto made = std::make_shared<DataContainer<T>>(std::string(pKey));
      StoreContainer(pKey, made);
      return made;
    }
    auto typed = std::dynamic_pointer_cast<DataContainer<T>>(stored);
    if (!typed) {
      throw InvalidCastException("The data container under the key '" + std::string(pKey) +
                                 "' holds another record type.");
    }
    return typed;
  }

  // Publishes: a new initialized container (no notification), or the record set into the
  // existing container (which notifies). Null when the key holds another record type.
  template <class T>
  std::shared_ptr<DataContainer<T>> CreateDataContainer(std::string_view pKey, std::shared_ptr<T> pData) {
    auto stored = FindContainer(pKey);
    if (!stored) {
      auto made = std::make_shared<DataContainer<T>>(std::move(pData), std::string(pKey));
      StoreContainer(pKey, made);
      return made;
    }
    auto typed = std::dynamic_pointer_cast<DataContainer<T>>(stored);
    if (typed) typed->SetData(std::move(pData));
    return typed;
  }

  template <class T>
  void RegisterOnDataChanged(std::string_view pKey, const typename DataContainer<T>::Callback& pCallback) {
    GetDataContainer<T>(pKey)->SubscribeOnDataChanged(pCallback);
  }
  template <class T>
  void UnregisterOnDataChanged(std::string_view pKey, const typename DataContainer<T>::Callback& pCallback) {
    GetDataContainer<T>(pKey)->UnsubscribeOnDataChanged(pCallback);
  }
  template <class T>
  void RegisterOnLateDataChanged(std::string_view pKey, const typename DataContainer<T>::Callback& pCallback) {
    GetDataContainer<T>(pKey)->SubscribeOnLateDataChanged(pCallback);
  }
  template <class T>
  void UnregisterOnLateDataChanged(std::string_view pKey, const typename DataContainer<T>::Callback& pCallback) {
    GetDataContainer<T>(pKey)->UnsubscribeOnLateDataChanged(pCallback);
  }

  // The record published under the key as the view V (see core/ISharedDataView.h); null when
  // nothing is published there or the record does not implement V. Makes no container.
  template <class V>
  std::shared_ptr<V> GetDataAs(std::string_view pKey) {
    auto stored = FindContainer(pKey);
    return stored ? std::dynamic_pointer_cast<V>(stored->DataView()) : nullptr;
  }
  // False when the key is absent; otherwise removes and disposes its container.
  virtual bool Remove(std::string_view pKey) = 0;
  virtual void Dispose() = 0;

  // The type-erased store the templates stand on.
  virtual std::shared_ptr<IDataContainer> FindContainer(std::string_view pKey) = 0;
  virtual void StoreContainer(std::string_view pKey, std::shared_ptr<IDataContainer> pContainer) = 0;
};

}  // namespace vyk::library
