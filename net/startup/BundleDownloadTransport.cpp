/*
 * Chooses the kind of transfer from the address alone and hides the choice behind the Transfer
 * interface. The caller polls IsDone, then reads Error and Body; for a local path the reading is
 * already over when Fetch returns.
 */
#include "net/startup/BundleDownloadTransport.h"

#include <filesystem>
#include <system_error>

#include "core/FileSystem.h"
#include "platform/engine/WebAddress.h"

namespace vyk::quillon::live {

namespace {

class HttpTransfer final : public engine::IBundleTransport::Transfer {
 public:
  HttpTransfer(const std::string& pUrl, library::HttpRequest::Options pOptions) : request(pUrl, pOptions) {}
  bool IsDone() const override { return request.IsDone(); }
  const std::string& Error() const override { return request.Error(); }
  const std::string& Body() const override { return request.Body(); }

 private:
  library::HttpRequest request;
};

// A local read: done when made.
class LocalTransfer final : public engine::IBundleTransport::Transfer {
 public:
  explicit LocalTransfer(const std::string& pPath) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const fs::path path(pPath);
    // The error_code overload reports trouble instead of throwing. A path that cannot be examined
    // counts as no folder here and goes on to the read below, which reports the failure. For a
    // folder both strings stay empty, which reads as success with an empty body.
    if (fs::is_directory(path, failure)) return;
    if (auto bytes = library::FileSystem::ReadAllBytes(pPath)) {
      body = std::move(*bytes);
    } else {
      error = "Cannot read " + pPath;
    }
  }
  bool IsDone() const override { return true; }
  const std::string& Error() const override { return error; }
  const std::string& Body() const override { return body; }

 private:
  std::string error;
  std::string body;
};

}  // namespace

std::unique_ptr<engine::IBundleTransport::Transfer> BundleDownloadTransport::Fetch(const std::string& pUrl) {
  if (engine::WebAddress::IsHttp(pUrl)) return std::make_unique<HttpTransfer>(pUrl, options);
  return std::make_unique<LocalTransfer>(pUrl);
}

}  // namespace vyk::quillon::live
