#pragma once
// BundleDownloader: fetches one asset bundle (a folder of flat files with its index
// "bundle.json", platform/engine/BundleIndex.h) from an http:// or https:// address (any letter
// case, platform/engine/WebAddress.h; libcurl) or
// from a folder on the device, into a folder of the bundle cache. A network download runs on a
// worker thread of its own; a folder of the device is copied inside the constructor (done at
// once, like the engine's local loads).
//
// Guarantees:
//   - The bundle appears at the target folder whole or not at all: the index and every file are
//     written into a hidden staging folder beside the target, each file is checked against the
//     index's size and SHA-256, and the staging folder is renamed to the target only when all
//     passed. On any failure the staging folder is removed and the target is left as it was.
//   - With an expected hash, the SHA-256 of the index's bytes must equal it (the bundle's hash
//     as its manifest lists it).
//   - Every transfer ends: the connect phase and each file's transfer are bounded by the
//     time-outs, a body larger than the index allows (or than MAX_FILE_BYTES for the index)
//     ends it with an error, redirects are not followed, and only http and https are spoken.
//   - IsDone() turns true exactly once; Error() is fixed from then on (empty on success).
//   - The destructor cancels a running download (promptly) and joins the worker.
//
// Thread affinity: construct, poll and destroy on the main thread; the worker touches only the
// download's own state and its staging folder.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/BundleIndex.h"

namespace vyk::engine {

class BundleDownloader {
 public:
  struct Options {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds fileTimeout{60'000};
  };

  BundleDownloader(std::string pSource, std::filesystem::path pTarget, std::optional<std::string> pExpectedHash,
                   Options pOptions);
  BundleDownloader(std::string pSource, std::filesystem::path pTarget, std::optional<std::string> pExpectedHash)
      : BundleDownloader(std::move(pSource), std::move(pTarget), std::move(pExpectedHash), Options{}) {}
  ~BundleDownloader();
  BundleDownloader(const BundleDownloader&) = delete;
  BundleDownloader& operator=(const BundleDownloader&) = delete;

  bool IsDone() const { return done.load(std::memory_order_acquire); }
  // Valid once IsDone().
  const std::string& Error() const { return error; }
  const std::filesystem::path& Target() const { return target; }

  // One file of a bundle source: its bytes, or none with pError set. At most pLimit bytes.
  static std::optional<std::string> Fetch(const std::string& pUrl, uint64_t pLimit, const Options& pOptions,
                                          const std::atomic<bool>& pCancelled, std::string& pError);

 private:
  void Perform();
  std::string Run();

  std::string source;
  std::filesystem::path target;
  std::optional<std::string> expectedHash;
  Options options;
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  std::string error;
  std::thread worker;
};

}  // namespace vyk::engine
