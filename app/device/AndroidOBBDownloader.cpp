/*
 * Holds a coroutine until the expansion file of a split build is present. Run passes straight
 * through for other builds; otherwise it has the component check for the file and then polls
 * isDownloaded once per frame, until the check or OBBDownloadFinished sets it.
 */
#include "app/device/AndroidOBBDownloader.h"

#include <fmt/format.h>

#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/store/ExpansionFileDownloader.h"

namespace vyk::quillon {

engine::Routine AndroidOBBDownloader::Run(std::shared_ptr<const store::IStoreSettings> pStoreSettings) {
  if (pStoreSettings == nullptr || !pStoreSettings->IsSplitBinary()) {
    isDownloaded = true;
    co_return;
  }
  Instance()->CheckExpansionFile();
  while (!isDownloaded) co_await engine::WaitForNextFrame{};
}

AndroidOBBDownloader* AndroidOBBDownloader::Instance() {
  // A stored pointer may refer to a component the engine has destroyed, so it is reused only while
  // live; otherwise a new object is made.
  if (AndroidOBBDownloader* live = instance.Get(); live != nullptr && !live->IsDestroyed()) return live;
  engine::GameObject* object = engine::GameObject::Create(std::string(OBJECT_NAME));
  // Keeps the object across scene loads, so it is still there when the download ends.
  engine::DontDestroyOnLoad(object);
  AndroidOBBDownloader* made = object->AddComponent<AndroidOBBDownloader>();
  instance = made;
  return made;
}

void AndroidOBBDownloader::CheckExpansionFile() {
  std::shared_ptr<store::IExpansionFileDownloader> downloader = store::ExpansionFileDownloader::GetConfigured();
  if (downloader == nullptr) {
    vyk::Debug::LogWarning(DEBUG_FILTER,
                           "The build is marked as split, but this platform has no expansion-file downloader: "
                           "the application package is taken as whole.");
    isDownloaded = true;
    return;
  }
  if (downloader->GetMainOBBPath().has_value()) {
    isDownloaded = true;
    return;
  }
  // Cleared before the fetch begins, so a completion reported during FetchOBB is not overwritten.
  isDownloaded = false;
  downloader->FetchOBB();
}

void AndroidOBBDownloader::OBBDownloadFinished(const std::string& pResult) {
  if (pResult == SUCCESS_RESULT) {
    isDownloaded = true;
  } else {
    vyk::Debug::Log(DEBUG_FILTER, fmt::format("Expansion file download ended with '{}'; still waiting.", pResult));
  }
}

}  // namespace vyk::quillon
