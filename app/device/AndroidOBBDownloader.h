#pragma once
// AndroidOBBDownloader: makes sure the application's expansion file (the large data file the
// app store delivers beside a split application package) is present before the loading scene
// loads. The installer's kickoff routine runs Run and waits for its end.
//
// Guarantees:
//   - A build that is not split (or whose store settings are missing) ends Run in its first
//     step with IsDownloaded set, without touching the downloader.
//   - On a split build Run checks for the main expansion file on the process-wide component
//     (the scene object "AndroidOBBDownloader", kept across scene loads: the platform side
//     reports the end of a download by calling OBBDownloadFinished on the object of that
//     name). A present file ends the wait at once; an absent one clears IsDownloaded, starts
//     the store's download and waits one frame at a time, without a time limit, until
//     OBBDownloadFinished("success") sets IsDownloaded. Any other result changes nothing.
//   - A split build on a platform without an expansion-file downloader (the headless client)
//     cannot be waiting for a file: the package is whole. Run logs a warning and ends at once.
//
// Main thread only.
//
//   co_await AndroidOBBDownloader::Run(storeSettings);

#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/SceneComponentBase.h"
#include "platform/engine/Routine.h"
#include "platform/store/StoreSettings.h"

namespace vyk::quillon {

class AndroidOBBDownloader : public library::SceneComponentBase {
 public:
  static constexpr std::string_view OBJECT_NAME = "AndroidOBBDownloader";
  static constexpr std::string_view DEBUG_FILTER = "Initialization";
  static constexpr std::string_view SUCCESS_RESULT = "success";

  // True once the expansion file is known to be present or the build is not split.
  static bool IsDownloaded() { return isDownloaded; }

  // The check; ends when the expansion file is present.
  static engine::Routine Run(std::shared_ptr<const store::IStoreSettings> pStoreSettings);

  // Called by the platform side when the store's download ends.
  void OBBDownloadFinished(const std::string& pResult);

  // The process-wide component, made on first use.
  static AndroidOBBDownloader* Instance();

  // Forgets the downloaded flag (a new process; tests).
  static void ResetState() { isDownloaded = false; }

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 private:
  void CheckExpansionFile();

  static inline bool isDownloaded = false;
  static inline engine::Ref<AndroidOBBDownloader> instance;
};

}  // namespace vyk::quillon
