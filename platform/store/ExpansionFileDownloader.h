#pragma once
// The app store's expansion-file downloader, as the client sees it: the large data file that
// the store delivers beside a split application package.
//
// The store's own downloader lives outside the client. This layer offers the three operations
// the expansion-file check needs (obtain the configured downloader, ask for the main expansion
// file, start the store's download); a platform that has such a downloader installs it with
// SetConfigured. The headless client has none: GetConfigured answers null, which the check
// takes to mean that the application package is whole.
//
// The platform side reports the end of a download by calling OBBDownloadFinished on the scene
// object named "AndroidOBBDownloader" (app/device/AndroidOBBDownloader.h), "success" when the file
// arrived.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vyk::store {

class IExpansionFileDownloader {
 public:
  virtual ~IExpansionFileDownloader() = default;
  // The path of the main expansion file; none when the file is absent.
  virtual std::optional<std::string> GetMainOBBPath() = 0;
  // Starts the store's download of the expansion file.
  virtual void FetchOBB() = 0;
};

class ExpansionFileDownloader {
 public:
  ExpansionFileDownloader() = delete;

  // The downloader of this platform's build settings; null when there is none.
  static std::shared_ptr<IExpansionFileDownloader> GetConfigured() { return configured; }
  // Installs (or, with null, removes) the platform's downloader.
  static void SetConfigured(std::shared_ptr<IExpansionFileDownloader> pDownloader) {
    configured = std::move(pDownloader);
  }

 private:
  static inline std::shared_ptr<IExpansionFileDownloader> configured;
};

}  // namespace vyk::store
