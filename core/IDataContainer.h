#pragma once
// IDataContainer: what the shared data centre knows of every observable container, whatever
// its record type (see core/DataContainer.h).

#include <memory>
#include <string>

#include "core/ISharedDataView.h"

namespace vyk::library {

class IDataContainer {
 public:
  virtual ~IDataContainer() = default;
  // Drops the on-changed subscribers and marks the container disposed.
  virtual void Dispose() = 0;
  // The subscriber listing of the container's two lists; empty when nobody subscribed.
  virtual std::string GetAllListeners() const = 0;
  // The record as the root of the views it implements; null when it implements none or none
  // is published.
  virtual std::shared_ptr<ISharedDataView> DataView() const { return nullptr; }
};

}  // namespace vyk::library
