#pragma once
// BundleDownloadTransport: how the client's bundle cache reaches what its table does not
// serve. An http:// or https:// address is fetched with an HttpRequest (a worker thread per
// transfer, polled by the cache's Pump); any other address is a path on the device, read at
// once: a file gives its bytes, a folder (a built-in bundle is one) an empty body, anything else
// fails with "Cannot read <path>".
//
// Guarantees: every transfer ends (HttpRequest's time-outs and body limit hold); a transfer
// dropped before it ends cancels its request.
//
// Main thread only, like the bundle cache.

#include <memory>
#include <string>

#include "net/startup/HttpRequest.h"
#include "platform/engine/BundleCache.h"

namespace vyk::quillon::live {

class BundleDownloadTransport final : public engine::IBundleTransport {
 public:
  BundleDownloadTransport() = default;
  explicit BundleDownloadTransport(library::HttpRequest::Options pOptions) : options(pOptions) {}

  std::unique_ptr<Transfer> Fetch(const std::string& pUrl) override;

 private:
  library::HttpRequest::Options options;
};

}  // namespace vyk::quillon::live
