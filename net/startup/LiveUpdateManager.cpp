/*
 * Checks the server's game version against the stored one during start-up and, when an update is
 * due, brings the bundle cache up to the new manifest. VerifyGameVersion asks for a halt; the halt
 * calls StartDownloadGameUpdate for the task to wait on, and DownloadGameUpdates sees to it that
 * this task ends whatever RunUpdate does. RunUpdate fetches the new manifest, sorts the bundles
 * into changed and kept, caches them, then caches the manifest and only then stores the version. A
 * failure before that point leaves the stored version as it was.
 */
#include "net/startup/LiveUpdateManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/services/IAshveldAssetManager.h"
#include "log/Debug.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/StartupServices.h"

namespace vyk::quillon::live {

namespace {

std::exception_ptr Failure(const char* pMessage) { return std::make_exception_ptr(LiveUpdateError(pMessage)); }

// Gives the resetAssets closure a routine to return when the asset manager is gone.
engine::Routine NoReset() { co_return; }

}  // namespace

LiveUpdateManager::LiveUpdateManager(IStartupControl* pInitializationManager,
                                     std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                     std::shared_ptr<library::ITaskRunner> pTaskRunner, engine::BundleCache* pBundleCache,
                                     Options pOptions)
    : initializationManager(pInitializationManager),
      mainLoopUtility(std::move(pMainLoopUtility)),
      taskRunner(std::move(pTaskRunner)),
      bundleCache(pBundleCache),
      options(std::move(pOptions)) {}

LiveUpdateManager::LiveUpdateManager() = default;

void LiveUpdateManager::Inject(di::Container& pContainer) {
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  // The rest of the class works with the raw bundleCache pointer; this shared pointer is what
  // keeps it valid after injection.
  ownedBundleCache = pContainer.TryResolve<engine::BundleCache>();
  bundleCache = ownedBundleCache.get();
  if (auto loginManager = pContainer.TryResolve<login::ILoginManager>()) {
    // A weak reference, so that the closure does not keep the login manager alive. Once that
    // manager is gone there is no versioning, and VerifyGameVersion goes straight to Done.
    std::weak_ptr<login::ILoginManager> weak = loginManager;
    options.currentVersioning = [weak]() -> std::optional<VersioningData> {
      auto living = weak.lock();
      return living ? living->CurrentVersioning() : std::nullopt;
    };
  }
  // Unlike the closures around them, these three hold a strong reference: the status service lives
  // at least as long as the options do.
  if (auto versioning = pContainer.TryResolve<IAssetVersioningStatus>()) {
    options.hasBuildIdChanged = [versioning] { return versioning->HasBuildIdChanged(); };
    options.haveAssetsBeenEverUpdated = [versioning] { return versioning->HaveAssetsBeenEverUpdated(); };
    options.simulateAssetBundleInEditor = [versioning] { return versioning->SimulateAssetBundleInEditor(); };
  }
  // The asset manager's loaded manifest, stored version, reset, built-in folder and cacher.
  if (auto assets = pContainer.TryResolve<IAssetBundleUpdateTarget>()) {
    std::weak_ptr<IAssetBundleUpdateTarget> weak = assets;
    options.loadedManifest = [weak]() -> std::optional<engine::AssetBundleManifest> {
      auto living = weak.lock();
      return living ? living->LoadedManifest() : std::nullopt;
    };
    options.storedGameVersion = [weak] {
      auto living = weak.lock();
      return living ? living->RetrieveStoredGameVersion() : 0;
    };
    options.storeGameVersion = [weak](int32_t pVersion) {
      if (auto living = weak.lock()) living->StoreGameVersion(pVersion);
    };
    options.resetAssets = [weak]() -> engine::Routine {
      auto living = weak.lock();
      return living ? living->Reset() : NoReset();
    };
    options.makeCacher = [weak](std::string pPath, std::vector<std::string> pNames, engine::AssetBundleManifest pManifest,
                                int32_t pLimit) -> std::unique_ptr<IAssetBundleCacher> {
      auto living = weak.lock();
      return living ? living->MakeCacher(std::move(pPath), std::move(pNames), std::move(pManifest), pLimit) : nullptr;
    };
    // Read once, during injection; the closures around it ask the asset manager again at each
    // call.
    options.streamingAssetsPath = assets->StreamingAssetsPath();
    options.alternativeVersioning = [weak]() -> std::optional<VersioningData> {
      auto living = weak.lock();
      auto location = living ? living->AlternativeBundleLocation() : std::nullopt;
      if (!location) return std::nullopt;
      return VersioningData(location->first, location->second);
    };
  }
  auto initManager = pContainer.TryResolve<IInitializationManager>();
  ownedStartupControl = startup::ResolveStartupControl(pContainer, initManager);
  // A raw view of ownedStartupControl, which has to stay set for as long as this pointer is used.
  initializationManager = ownedStartupControl.get();
  if (initManager) {
    // The job captures this, so the manager must outlive every run of it. The check needs the
    // versioning and the loaded manifest, which come from the login and the asset manager.
    initManager->InitializationLoader().RegisterSynchJob(JOB_NAME, [this] { VerifyGameVersion(); }, 0,
                                                         {"FETCH_APP_CONFIG_DATA", "LOGIN_DONE", "ASHVELD_ASSET_MANAGER"});
  }
}

// Joins with exactly one slash and turns backslashes into slashes: "a\b//" and "/c" give "a/b/c".
// Only the end of the base and the start of the part are trimmed, so double slashes inside either
// one survive. If one side is empty after trimming, the other is returned without a slash added.
std::string LiveUpdateManager::JoinUrl(const std::string& pBase, const std::string& pPart) {
  std::string base = pBase;
  std::string part = pPart;
  std::replace(base.begin(), base.end(), '\\', '/');
  std::replace(part.begin(), part.end(), '\\', '/');
  while (!base.empty() && base.back() == '/') base.pop_back();
  size_t start = 0;
  while (start < part.size() && part[start] == '/') ++start;
  part.erase(0, start);
  if (base.empty()) return part;
  if (part.empty()) return base;
  return base + "/" + part;
}

// Every path that asks for no halt ends in Done. When a halt is requested the state stays
// Preparing until RunUpdate moves it on.
void LiveUpdateManager::VerifyGameVersion() {
  internalState = LiveUpdateState::Preparing;
  totalBundlesToProcess = 0;
  currentProcessedBundles = 0;
  if (!(options.simulateAssetBundleInEditor && options.simulateAssetBundleInEditor())) {
    std::optional<VersioningData> versioning;
#ifdef VYK_DEBUG
    // The alternative location points the download at other code and data: developer builds only.
    if (options.alternativeVersioning) versioning = options.alternativeVersioning();
#endif
    if (!versioning && options.currentVersioning) versioning = options.currentVersioning();
    // Without a stored version the value is 0, so any other server version counts as new. A
    // changed build asks for an update even when the versions match: stored 42 and server 42 still
    // halt if the build id differs.
    const int32_t stored = options.storedGameVersion ? options.storedGameVersion() : 0;
    const bool buildChanged = options.hasBuildIdChanged && options.hasBuildIdChanged();
    // Without a loaded manifest there is nothing to compare the new one with, so the start-up goes
    // on. This test also protects the next branch: it is reached with an update due only if
    // loadedManifest is set and has just returned a manifest, which makes the direct call there
    // valid.
    if (versioning && (versioning->GameVersion != stored || buildChanged) &&
        !(options.loadedManifest && options.loadedManifest())) {
      Debug::LogWarning(DEBUG_FILTER,
                        "No asset bundle service reports a loaded manifest; the live game update is skipped.");
    } else if (versioning && (versioning->GameVersion != stored || buildChanged) && initializationManager) {
      // Kept in a member because the halt calls back later and passes no arguments.
      cachedVersioningData = versioning;
      // The halt resets the game before the update starts, and the asset manager forgets its
      // manifest then: the one in use now is what the update compares against.
      manifestAtHalt = options.loadedManifest();
      initializationManager->HaltGameStartupForGameUpdate([this] { return StartDownloadGameUpdate(); });
      return;
    }
  }
  internalState = LiveUpdateState::Done;
}

std::shared_ptr<library::ITask<void>> LiveUpdateManager::StartDownloadGameUpdate() {
  // The task is completed by hand, from RunUpdate or from its wrapper.
  auto task = taskRunner->CreateDummyTask<void>();
  if (!cachedVersioningData) {
    // Nothing to install (the halt was asked for by an earlier pass): the start-up goes on.
    task->Done();
    return task;
  }
  // The versioning is copied into the routine, so RunUpdate may clear cachedVersioningData while
  // the routine is still running.
  mainLoopUtility->StartRoutine(DownloadGameUpdates(*cachedVersioningData, task));
  return task;
}

// Appends to both lists without clearing them. With current a:1, b:1, c:1 and updated a:1, b:2,
// d:1, b (new hash) and d (new name) are to be updated, while a and c are not. Note that c is kept
// although the updated manifest lacks it: the loop over the updated names never reaches it, so it
// stays in remaining.
void LiveUpdateManager::CompareManifests(const engine::AssetBundleManifest& pCurrentManifest,
                                         const engine::AssetBundleManifest& pUpdatedManifest,
                                         std::vector<std::string>& pBundlesToUpdate,
                                         std::vector<std::string>& pBundlesToNotUpdate) {
  std::vector<std::string> current = pCurrentManifest.GetAllAssetBundles();
  std::set<std::string> remaining(current.begin(), current.end());
  for (const std::string& name : pUpdatedManifest.GetAllAssetBundles()) {
    // A name the current manifest lacks is downloaded whatever the hash lookup would return for
    // it.
    const bool known = pCurrentManifest.bundles.count(name) != 0;
    if (!known || pCurrentManifest.GetAssetBundleHash(name) != pUpdatedManifest.GetAssetBundleHash(name)) {
      pBundlesToUpdate.push_back(name);
      remaining.erase(name);
    }
  }
  // Walks the vector rather than the set, so the kept names follow the order of the current
  // manifest.
  for (const std::string& name : current) {
    if (remaining.count(name) != 0) pBundlesToNotUpdate.push_back(name);
  }
}

// Wraps RunUpdate so that an exception from any of its steps becomes the task's failure instead of
// leaving the task open.
engine::Routine LiveUpdateManager::DownloadGameUpdates(VersioningData pVersioning,
                                                       std::shared_ptr<library::IDummyTask<void>> pTask) {
  std::exception_ptr unexpected;
  try {
    co_await RunUpdate(std::move(pVersioning), pTask);
  } catch (...) {
    unexpected = std::current_exception();
  }
  if (unexpected || !pTask->IsFinished() || !wasDownloadSuccessful) {
    std::string why = "unknown failure";
    // Rethrowing is how the text is taken out of an exception_ptr. The escaped exception comes
    // first, then the one the task holds; with neither, the general download message is used.
    // Something not derived from std::exception keeps "unknown failure".
    try {
      if (unexpected) std::rethrow_exception(unexpected);
      if (pTask->IsFinished() && pTask->Exception()) std::rethrow_exception(pTask->Exception());
      why = DOWNLOAD_FAILED;
    } catch (const std::exception& failure) {
      why = failure.what();
    } catch (...) {
    }
    Debug::LogError(DEBUG_FILTER, "The game update failed: " + why);
  }
  // A task that is already complete ignores this; one left open would halt the start-up for good.
  if (unexpected) {
    pTask->Done(unexpected);
  } else if (!pTask->IsFinished()) {
    pTask->Done(Failure(DOWNLOAD_FAILED));
  }
}

// Each expected failure completes the task with its own message and returns while
// wasDownloadSuccessful is still false, which is how the wrapper knows to log it.
engine::Routine LiveUpdateManager::RunUpdate(VersioningData pVersioning, std::shared_ptr<library::IDummyTask<void>> pTask) {
  wasDownloadSuccessful = false;
  std::optional<engine::AssetBundleManifest> currentManifest;
  if (options.loadedManifest) currentManifest = options.loadedManifest();
  // The manifest taken at the halt is only the fallback. Both sources are read before the reset
  // below, and the fallback is cleared so that a later run cannot compare against an outdated one.
  if (!currentManifest) currentManifest = std::move(manifestAtHalt);
  manifestAtHalt.reset();
  if (options.resetAssets) co_await options.resetAssets();
  if (!currentManifest) {
    pTask->Done(Failure(INVALID_MANIFEST));
    co_return;
  }

  // The platform name is both the folder and the manifest's file name: "base/42" with platform "P"
  // gives the folder "base/42/P" and the manifest "base/42/P/P".
  const std::string bundleFolder = JoinUrl(pVersioning.DownloadUrl, options.platformName);
  const std::string manifestAddress = JoinUrl(bundleFolder, options.platformName);
  std::optional<engine::AssetBundleManifest> newManifest;
  co_await DownloadNewBundleManifest(manifestAddress, newManifest);
  if (!newManifest) {
    pTask->Done(Failure(NO_NEW_MANIFEST));
    co_return;
  }

  std::vector<std::string> toUpdate;
  std::vector<std::string> toKeep;
  CompareManifests(*currentManifest, *newManifest, toUpdate, toKeep);
  Debug::Log(DEBUG_FILTER, fmt::format("Game update to version {}: {} bundle(s) to download, {} kept.",
                                       pVersioning.GameVersion, toUpdate.size(), toKeep.size()));

  internalState = LiveUpdateState::Caching;
  // The progress counters start again for each phase: first they count the kept bundles, then the
  // ones to download.
  totalBundlesToProcess = static_cast<int32_t>(toKeep.size());
  currentProcessedBundles = 0;
  // Kept bundles are cached from the built-in folder only if no update has ever been made or the
  // build has changed. If an option is not set, its condition counts as false.
  const bool neverUpdated = options.haveAssetsBeenEverUpdated && !options.haveAssetsBeenEverUpdated();
  const bool buildChanged = options.hasBuildIdChanged && options.hasBuildIdChanged();
  if (neverUpdated || buildChanged) {
    bool failed = false;
    co_await CacheBundles(JoinUrl(options.streamingAssetsPath, options.platformName), toKeep, *newManifest,
                          *currentManifest, failed);
    if (failed) {
      pTask->Done(Failure(CACHE_FAILED));
      co_return;
    }
    Debug::Log(DEBUG_FILTER, fmt::format("Game update: {} kept bundle(s) cached from the built-in folder.",
                                         currentProcessedBundles));
  }

  internalState = LiveUpdateState::Downloading;
  totalBundlesToProcess = static_cast<int32_t>(toUpdate.size());
  currentProcessedBundles = 0;
  {
    bool failed = false;
    co_await CacheBundles(bundleFolder, toUpdate, *newManifest, *currentManifest, failed);
    if (failed) {
      pTask->Done(Failure(DOWNLOAD_FAILED));
      co_return;
    }
    Debug::Log(DEBUG_FILTER, fmt::format("Game update: {} bundle(s) downloaded into the bundle cache from {}.",
                                         currentProcessedBundles, bundleFolder));
  }

  {
    // Without the new manifest in the cache the stored version would name bundles that cannot
    // be found: the version is stored only once it is there.
    bool failed = false;
    co_await CacheManifest(manifestAddress, pVersioning.GameVersion, failed);
    if (failed) {
      pTask->Done(Failure(NO_NEW_MANIFEST));
      co_return;
    }
  }

  // From here on the version check finds the new version stored, so everything it relies on must
  // already be in the cache.
  if (options.storeGameVersion) options.storeGameVersion(pVersioning.GameVersion);
  Debug::Log(DEBUG_FILTER, fmt::format("Game update done: version {} stored.", pVersioning.GameVersion));
  {
    // What the new manifest no longer lists, and what downloads stopped midway left behind.
    std::map<std::string, std::string> kept = newManifest->bundles;
    // The manifest is cached under the platform name with its version as text where bundles have a
    // hash. Without this entry the clean-up would not know to keep the manifest just cached.
    // Cleaning after the version is stored means that an update failing earlier has removed no old
    // entries.
    kept[options.platformName] = std::to_string(pVersioning.GameVersion);
    if (const int32_t removed = bundleCache->RemoveEntriesOtherThan(kept); removed > 0) {
      Debug::Log(DEBUG_FILTER, fmt::format("Game update: {} old bundle cache folder(s) removed.", removed));
    }
  }
  // A halt callback that comes after this finds nothing to install and gets a finished task.
  cachedVersioningData.reset();
  wasDownloadSuccessful = true;
  internalState = LiveUpdateState::Done;
  // Comes last, so that whatever continues on the task sees the final state and the success flag.
  pTask->Done();
}

// The two manifests are references into RunUpdate's frame; they stay valid because RunUpdate is
// suspended on this routine until it ends. pFailed is only ever set to true, so the caller must
// start it at false.
engine::Routine LiveUpdateManager::CacheBundles(std::string pFolder, std::vector<std::string> pNames,
                                                const engine::AssetBundleManifest& pManifest,
                                                const engine::AssetBundleManifest& pFallback, bool& pFailed) {
  // A bundle the new manifest no longer lists keeps the hash it had.
  engine::AssetBundleManifest hashes = pManifest;
  for (const auto& name : pNames) {
    if (!hashes.bundles.count(name)) hashes.bundles[name] = pFallback.GetAssetBundleHash(name);
  }
  auto cacher = options.makeCacher ? options.makeCacher(std::move(pFolder), pNames, std::move(hashes), SIMULTANEOUS_DOWNLOADS)
                                   : nullptr;
  // Also fails for an empty list of names, since the cacher is needed before the names are looked
  // at.
  if (!cacher) {
    Debug::LogError(DEBUG_FILTER, "No bundle cacher: the bundles cannot be cached.");
    pFailed = true;
    co_return;
  }
  // One step per frame, which keeps the main loop running and lets the progress count be read in
  // between.
  while (cacher->Step()) {
    currentProcessedBundles = cacher->BundlesCached();
    co_await engine::WaitForNextFrame{};
  }
  // The loop does not update the count after the step that returns false, so the last bundles are
  // counted here.
  currentProcessedBundles = cacher->BundlesCached();
  if (cacher->IsFailed()) {
    Debug::LogError(DEBUG_FILTER, "Caching a bundle failed: " + cacher->Error());
    pFailed = true;
  }
}

// The address is taken by value because the routine lives on across frames. The name and version
// used here must match the entry RunUpdate adds to its list of what to keep.
engine::Routine LiveUpdateManager::CacheManifest(std::string pAddress, int32_t pVersion, bool& pFailed) {
  auto request = bundleCache->CacheManifestVersion(pAddress, options.platformName, pVersion);
  while (!request->IsDone()) co_await engine::WaitForNextFrame{};
  if (!request->error().empty()) {
    Debug::LogError(DEBUG_FILTER, "The new manifest could not be cached: " + request->error());
    pFailed = true;
  }
}

engine::Routine LiveUpdateManager::DownloadNewBundleManifest(std::string pAddress,
                                                             std::optional<engine::AssetBundleManifest>& pResult) {
  auto request = bundleCache->DownloadManifest(pAddress);
  while (!request->IsDone()) co_await engine::WaitForNextFrame{};
  // On an error pResult stays empty, and RunUpdate takes that as the failure.
  if (request->error().empty()) pResult = request->manifest();
}

}  // namespace vyk::quillon::live
