#pragma once
// IRequiresBlobManager: a service whose data lives in the player's blobs (app/services/IBlobManager.h).
// BlobReady tells whether the service has read what it needs from them and may be used.
//
// Main thread only.

namespace vyk::quillon {

class IRequiresBlobManager {
 public:
  virtual ~IRequiresBlobManager() = default;
  virtual bool BlobReady() const = 0;
};

}  // namespace vyk::quillon
