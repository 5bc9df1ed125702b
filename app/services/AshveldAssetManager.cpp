/*
 * Loads a bundle manifest at start-up and serves assets from folders on disk, one subfolder of the
 * bundle folder per bundle. File reading runs as task runner work, and callers get a task that
 * carries either the assets or the failure. Single text assets are shared by name and reference
 * counted in loadedAssets, so each successful LoadTextAsset needs a matching UnloadAsset. The
 * stored game version and build id live in the player preferences, apart from the manifest and
 * asset state.
 */
#include "app/services/AshveldAssetManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "diag/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetFiles.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<AshveldAssetManager>>& AshveldAssetManager::StartupMethods() {
  static const std::vector<MethodDeclaration<AshveldAssetManager>> table = {
      {"InitializeBundles", &AshveldAssetManager::InitializeBundles,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::ForceIgnoreLiveUpdate, 0), std::nullopt},
      {"UninitializeManager", &AshveldAssetManager::UninitializeManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, std::numeric_limits<int32_t>::max())},
  };
  return table;
}

void AshveldAssetManager::Inject(di::Container& pContainer) {
  // A dependency that is already set wins over the container's. Both may stay null: without a
  // bundle cache start-up goes on with no manifest, while without a task runner the load methods
  // throw.
  if (!bundleCache) bundleCache = pContainer.TryResolve<engine::BundleCache>();
  if (!taskRunner) taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  BaseGameManager::Inject(pContainer);
}

engine::Routine AshveldAssetManager::InitializeBundles() {
  if (!PrepareForInitialization()) co_return;
  // Dropped before the download, so a failed one leaves no manifest instead of the previous run's.
  loadedManifest.reset();
  if (!bundleCache || options.builtInManifestUrl.empty()) {
    Debug::Log(DEBUG_FILTER, "No built-in bundle manifest: the client runs without asset bundles.");
  } else {
    auto request = bundleCache->DownloadManifest(options.builtInManifestUrl);
    while (!request->IsDone()) co_await engine::WaitForNextFrame{};
    if (!request->error().empty() || !request->manifest()) {
      // A failed download is only logged; control still reaches FinishInitialization, so start-up
      // is not held up by a missing manifest.
      Debug::LogWarning(DEBUG_FILTER, "The built-in bundle manifest '" + options.builtInManifestUrl +
                                          "' could not be loaded: " +
                                          (request->error().empty() ? std::string("no manifest") : request->error()));
    } else {
      loadedManifest = request->manifest();
      Debug::Log(DEBUG_FILTER, "Bundle manifest loaded: " + std::to_string(loadedManifest->bundles.size()) + " bundles.");
    }
  }
  FinishInitialization();
}

void AshveldAssetManager::UninitializeManager() {
  loadedManifest.reset();
  ResetInitialization();
}

// The co_return makes this a coroutine although it never waits; the whole reset happens in the
// call to UninitializeManager.
engine::Routine AshveldAssetManager::Reset() {
  UninitializeManager();
  co_return;
}

std::optional<std::string> AshveldAssetManager::GetBundleFolder(const std::string& pBundleName) const {
  if (options.bundleFolder.empty() || pBundleName.empty()) return std::nullopt;
  // A bundle name is one folder name: no separators, no parent or current folder.
  if (pBundleName == "." || pBundleName == ".." || pBundleName.find_first_of("/\\") != std::string::npos) {
    return std::nullopt;
  }
  const std::filesystem::path folder = std::filesystem::path(options.bundleFolder) / pBundleName;
  // The error_code overload makes a missing or unreadable folder count as not found instead of
  // throwing.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder.string();
}

namespace {

// Delivers a failure through the task, so a caller handles a missing bundle or asset in the same
// place as a read that fails later.
template <class T>
std::shared_ptr<library::ITask<T>> FailedTask(library::ITaskRunner& pRunner, const std::string& pMessage) {
  auto task = pRunner.CreateDummyTask<T>();
  task->SetException(std::make_exception_ptr(std::runtime_error(pMessage)));
  return task;
}

}  // namespace

std::shared_ptr<library::ITask<IAshveldAssetManager::BundleAssets>> AshveldAssetManager::LoadBundle(
    const std::string& pBundleName) {
  if (!taskRunner) throw std::logic_error("AshveldAssetManager: no task runner to load bundles with");
  const auto folder = GetBundleFolder(pBundleName);
  if (!folder) return FailedTask<BundleAssets>(*taskRunner, "Could not find bundle '" + pBundleName + "'");
  loadedBundles.insert(pBundleName);
  // The work captures copies of the folder and name and not the manager, so it touches no manager
  // state while it runs.
  return taskRunner->RunTask([folder = *folder, pBundleName]() -> BundleAssets {
    BundleAssets assets;
    try {
      // One unreadable file fails the whole bundle: the assets read so far are discarded and the
      // error is rethrown with the bundle's name.
      for (const auto& file : engine::AssetFilesOf(folder)) assets.push_back(engine::ReadTextAsset(file));
    } catch (const engine::AssetFileError& error) {
      throw std::runtime_error("Could not load all assets from bundle '" + pBundleName + "': " + error.what());
    }
    return assets;
  });
}

void AshveldAssetManager::UnloadBundle(const std::string& pBundleName) { loadedBundles.erase(pBundleName); }

std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> AshveldAssetManager::LoadTextAsset(
    const std::string& pAssetName) {
  using Asset = std::shared_ptr<engine::TextAsset>;
  if (!taskRunner) throw std::logic_error("AshveldAssetManager: no task runner to load assets with");
  const std::string notFound = "Could not load asset '" + pAssetName + "'";
  // The name must be a single file name, since it is looked up inside each bundle folder; a path
  // with a slash is reported as not found.
  if (options.bundleFolder.empty() || !engine::IsSafeAssetPath(pAssetName) ||
      pAssetName.find('/') != std::string::npos) {
    return FailedTask<Asset>(*taskRunner, notFound);
  }
  // An asset already held needs no disk access: the reference is counted now and the returned task
  // is already complete.
  if (auto held = loadedAssets.find(pAssetName); held != loadedAssets.end()) {
    ++held->second.references;
    auto task = taskRunner->CreateDummyTask<Asset>();
    task->Set(held->second.asset);
    return task;
  }
  const std::filesystem::path root(options.bundleFolder);
  // Two steps: the search and read run as a task, then the result is entered in loadedAssets on
  // the main thread, because that map has no lock.
  return taskRunner
      ->RunTask([root, pAssetName, notFound]() -> Asset {
        std::error_code error;
        std::vector<std::filesystem::path> bundles;
        // Iteration errors end the loop without throwing. An absent root gives an empty list,
        // which ends in the not-found failure below.
        for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
          std::error_code kind;
          if (it->is_directory(kind)) bundles.push_back(it->path());
        }
        // Directory iteration order is unspecified, so sorting fixes which bundle wins: an asset
        // present in both "a" and "b" comes from "a".
        std::sort(bundles.begin(), bundles.end());
        for (const auto& bundle : bundles) {
          if (auto file = engine::FindAssetFile(bundle, pAssetName)) return engine::ReadTextAsset(*file);
        }
        throw std::runtime_error(notFound);
      })
      ->ThenRunInMainThread([this, pAssetName](const Asset& pAsset) -> Asset {
        LoadedAsset& held = loadedAssets[pAssetName];
        // Two loads of one name may both miss the map and read the file. The first to arrive here
        // stores its asset; the second drops its own copy, returns the stored one and adds its
        // reference.
        if (!held.asset) held.asset = pAsset;
        ++held.references;
        return held.asset;
      });
}

void AshveldAssetManager::UnloadAsset(const std::string& pAssetName) {
  auto held = loadedAssets.find(pAssetName);
  if (held == loadedAssets.end()) return;
  // Erasing releases only the manager's share; a caller that still holds the pointer keeps the
  // asset alive.
  if (--held->second.references <= 0) loadedAssets.erase(held);
}

int32_t AshveldAssetManager::AssetReferenceCount(const std::string& pAssetName) const {
  auto held = loadedAssets.find(pAssetName);
  return held == loadedAssets.end() ? 0 : held->second.references;
}

int32_t AshveldAssetManager::RetrieveStoredGameVersion() const {
  // Gives 0 when nothing is stored; HaveAssetsBeenEverUpdated tells that case from a stored 0.
  return engine::PlayerPrefs::GetInt(STORED_GAME_VERSION_KEY, 0);
}

void AshveldAssetManager::StoreGameVersion(int32_t pVersion) {
  engine::PlayerPrefs::SetInt(STORED_GAME_VERSION_KEY, pVersion);
  engine::PlayerPrefs::SetString(STORED_BUILD_ID_KEY, engine::Application::version());
}

bool AshveldAssetManager::HaveAssetsBeenEverUpdated() const {
  return engine::PlayerPrefs::HasKey(STORED_GAME_VERSION_KEY);
}

bool AshveldAssetManager::HasBuildIdChanged() const {
  // With no stored build id there is nothing to compare, so a first run does not count as a
  // change.
  if (!engine::PlayerPrefs::HasKey(STORED_BUILD_ID_KEY)) return false;
  return engine::PlayerPrefs::GetString(STORED_BUILD_ID_KEY) != engine::Application::version();
}

}  // namespace vyk::quillon
