#pragma once
// LiveUpdateManager: the start-up step LIVE_GAME_UP_TO_DATE. When the static game data the
// login names has another version than the one stored on the device (or the client build
// changed), it halts the start-up, fetches the new bundle manifest, brings the bundle cache up
// to date and stores the new version; the halted start-up runs again once the update task ends.
//
// Guarantees:
//   - VerifyGameVersion() never waits: it either leaves the state Done, or keeps the versioning
//     data and halts the start-up with StartDownloadGameUpdate as the task source.
//   - Only bundles whose hash changed (or that are new) are downloaded, at most
//     SIMULTANEOUS_DOWNLOADS at a time. Bundles kept as they are are re-cached from the
//     built-in folder only on a device that never updated or whose build changed.
//   - The update compares against the manifest the asset manager has loaded when the update
//     starts or, when the halt's game reset made it forget that, the one it had when the job
//     halted the start-up.
//   - Every failure of the update fails its task with one of the "Game Update: ..." messages
//     and leaves the stored version unchanged, so the next start-up pass tries again. An
//     unexpected exception inside the update fails the task too: the start-up never stays
//     halted on a task that cannot end.
//   - Once a new version is stored, the bundle cache keeps only what the new manifest lists
//     (each bundle under its new hash, the manifest bundle under the new version): older
//     entries and the staging folders of downloads stopped midway are removed.
//   - InternalState, TotalBundlesToProcess and CurrentProcessedBundles describe the current
//     or last update (read by the loading screen).
//
// As a service: the container makes it with the default constructor; Inject takes the start-up
// manager, the main-loop utility, the task runner, the login manager (its CurrentVersioning),
// the asset versioning facts (when bound), the asset update target (when bound: its loaded
// manifest, stored game version, reset, built-in folder and bundle cacher) and the engine's bundle cache
// (when bound), and
// registers the synchronous job LIVE_GAME_UP_TO_DATE (level 0, after FETCH_APP_CONFIG_DATA,
// LOGIN_DONE and ASHVELD_ASSET_MANAGER) with the start-up graph. Without an asset bundle
// service that reports a loaded manifest (none bound, or one that loaded none) there is nothing
// to update against: the job then passes (state Done) with a warning instead of halting every
// start-up pass on an update that must fail.
//
// Main thread only: the job body runs inside the start-up, the update is a frame-stepped
// routine, and the bundle requests are polled once per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/IAshveldAssetManager.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "app/runtime/ITaskRunner.h"
#include "core/IMainLoopUtility.h"
#include "net/startup/IStartupControl.h"
#include "net/startup/VersioningData.h"
#include "platform/engine/BundleCache.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::live {

// The loading screen's view of the service (app/startup/IServerConnectionStartupManager.h).
using quillon::ILiveUpdateManager;
using quillon::LiveUpdateState;

// The failure an update task carries.
class LiveUpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LiveUpdateManager final : public ILiveUpdateManager {
 public:
  // What the asset bundle services and the login give the live update.
  struct Options {
    // The login's CurrentVersioning (none without a valid static data address).
    std::function<std::optional<VersioningData>()> currentVersioning;
    // Developer option (developer builds only): the alternative bundle location's versioning
    // data; empty or none when off.
    std::function<std::optional<VersioningData>()> alternativeVersioning;
    std::function<bool()> simulateAssetBundleInEditor;
    std::function<int32_t()> storedGameVersion;
    // Stores the version and, with it, the current build id.
    std::function<void(int32_t)> storeGameVersion;
    std::function<bool()> hasBuildIdChanged;
    std::function<bool()> haveAssetsBeenEverUpdated;
    // The manifest the asset manager has loaded, none when it has none.
    std::function<std::optional<engine::AssetBundleManifest>()> loadedManifest;
    // The asset manager's reset routine; empty for none.
    std::function<engine::Routine()> resetAssets;
    std::string platformName = "Android";
    // The application's built-in bundle address (without the platform folder).
    std::string streamingAssetsPath;
    // The asset service's bundle cacher; without one no bundle can be cached (the update fails).
    std::function<std::unique_ptr<IAssetBundleCacher>(std::string, std::vector<std::string>, engine::AssetBundleManifest,
                                                      int32_t)>
        makeCacher;
  };

  static constexpr int32_t SIMULTANEOUS_DOWNLOADS = 3;
  static constexpr const char* INVALID_MANIFEST = "Game Update: Invalid State. Currently loaded manifest was null.";
  static constexpr const char* NO_NEW_MANIFEST = "Game Update: Invalid State. Could not download new updated manifest.";
  static constexpr const char* CACHE_FAILED =
      "Game Update: error encountered when trying to cache bundles from streaming assets.";
  static constexpr const char* DOWNLOAD_FAILED = "Game Update: error encountered when trying to download bundles.";

  static constexpr const char* JOB_NAME = "LIVE_GAME_UP_TO_DATE";
  static constexpr const char* DEBUG_FILTER = "AssetManager";

  // For the service container: everything comes in Inject.
  LiveUpdateManager();
  LiveUpdateManager(IStartupControl* pInitializationManager, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                    std::shared_ptr<library::ITaskRunner> pTaskRunner, engine::BundleCache* pBundleCache,
                    Options pOptions);

  void Inject(di::Container& pContainer);

  // The job body of LIVE_GAME_UP_TO_DATE.
  void VerifyGameVersion();
  // The task source handed to the start-up halt.
  std::shared_ptr<library::ITask<void>> StartDownloadGameUpdate();

  static void CompareManifests(const engine::AssetBundleManifest& pCurrentManifest,
                               const engine::AssetBundleManifest& pUpdatedManifest,
                               std::vector<std::string>& pBundlesToUpdate, std::vector<std::string>& pBundlesToNotUpdate);
  // One separator between the parts; every backslash becomes a forward slash.
  static std::string JoinUrl(const std::string& pBase, const std::string& pPart);

  LiveUpdateState InternalState() const override { return internalState; }
  int32_t TotalBundlesToProcess() const override { return totalBundlesToProcess; }
  int32_t CurrentProcessedBundles() const override { return currentProcessedBundles; }
  const std::optional<VersioningData>& CachedVersioningData() const { return cachedVersioningData; }

 private:
  engine::Routine DownloadGameUpdates(VersioningData pVersioning, std::shared_ptr<library::IDummyTask<void>> pTask);
  engine::Routine RunUpdate(VersioningData pVersioning, std::shared_ptr<library::IDummyTask<void>> pTask);
  // Runs the asset service's bundle cacher over every name from pFolder, at most
  // SIMULTANEOUS_DOWNLOADS at a time; pFailed is set when it fails (or there is none).
  engine::Routine CacheBundles(std::string pFolder, std::vector<std::string> pNames,
                               const engine::AssetBundleManifest& pManifest, const engine::AssetBundleManifest& pFallback,
                               bool& pFailed);
  engine::Routine CacheManifest(std::string pAddress, int32_t pVersion, bool& pFailed);
  engine::Routine DownloadNewBundleManifest(std::string pAddress, std::optional<engine::AssetBundleManifest>& pResult);

  IStartupControl* initializationManager = nullptr;
  std::shared_ptr<IStartupControl> ownedStartupControl;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  engine::BundleCache* bundleCache = nullptr;
  std::shared_ptr<engine::BundleCache> ownedBundleCache;
  Options options;

  LiveUpdateState internalState = LiveUpdateState::Preparing;
  int32_t totalBundlesToProcess = 0;
  int32_t currentProcessedBundles = 0;
  std::optional<VersioningData> cachedVersioningData;
  // The manifest in use when the job halted the start-up (the halt's reset makes the asset
  // manager forget it before the update routine runs).
  std::optional<engine::AssetBundleManifest> manifestAtHalt;
  bool wasDownloadSuccessful = false;
};

}  // namespace vyk::quillon::live
