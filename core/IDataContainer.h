#pragma once
// IDataContainer: what the shared data centre knows of every observable container, whatever
// its record type (see core/DataContainer.h).

#include <string>

namespace vyk::library {

class IDataContainer {
 public:
  virtual ~IDataContainer() = default;
  // Drops the on-changed subscribers and marks the container disposed.
  virtual void Dispose() = 0;
  // The subscriber listing of the container's two lists; empty when nobody subscribed.
  virtual std::string GetAllListeners() const = 0;
};

}  // namespace vyk::library
