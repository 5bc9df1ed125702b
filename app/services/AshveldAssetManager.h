#pragma once
// AshveldAssetManager: the asset bundle service of the client, in the form the start-up
// needs: it loads the built-in bundle manifest from the engine's bundle cache, tells where a
// built-in bundle's folder is, loads a bundle's assets or one text asset from the bundle
// folders (on the task runner's pool threads), and keeps the facts the live update decides on
// (the stored game version, whether the build changed, the developer bundle options).
//
// Bundles are folders below Options::bundleFolder, one per bundle; each file is a text asset
// named without its extension (platform/engine/AssetFiles.h). A text asset is looked up in the
// bundle folders in name order, the first holding it winning.
//
//   InitializeBundles     job ASHVELD_ASSET_MANAGER, routine, flags 8 (ignores the live
//                         update), level 0, no dependencies
//   UninitializeManager   reset callback, game reset (flags 2), last of all (priority
//                         2147483647)
//
// Guarantees:
//   - InitializeBundles always ends the job. Without a bundle cache or a manifest address it
//     loads no manifest (AssetBundleManifest() is none) and logs that once; a manifest the
//     cache cannot deliver is logged as a warning and leaves none. The routine waits for the
//     cache's request frame by frame; the cache's owner pumps it.
//   - Reset() and UninitializeManager forget the manifest and the initialisation state, so
//     the next start-up pass loads them again; the stored version is kept.
//   - LoadBundle and LoadTextAsset never throw: every failure is the task's (an unknown or
//     unsafe bundle or asset name, an unreadable file, no task runner).
//   - RetrieveStoredGameVersion answers 0 when none is stored; StoreGameVersion also stores
//     the current build id (the application version). With no stored build id the build has
//     not changed.
//
// As a service: the container makes it with the default constructor and calls Inject, which
// takes the bundle cache and the task runner (when bound) and registers the declarations with the start-up manager.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/startup/StartupDeclarations.h"
#include "core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class AshveldAssetManager final : public BaseGameManager, public IAshveldAssetManager, public IAssetVersioningStatus {
 public:
  struct Options {
    // The address of the built-in bundle manifest in the bundle cache; empty for none.
    std::string builtInManifestUrl;
    // The folder holding the built-in bundles, one folder per bundle; empty for none.
    std::string bundleFolder;
    // The application's built-in bundle address without the platform folder (the live update
    // re-caches kept bundles from there); empty for none.
    std::string streamingAssetsPath;
    bool simulateAssetBundleInEditor = false;
    bool useAlternativeBundleLocation = false;
  };

  static constexpr const char* JOB_NAME = "ASHVELD_ASSET_MANAGER";
  static constexpr const char* DEBUG_FILTER = "AssetManager";
  static constexpr const char* STORED_GAME_VERSION_KEY = "AshveldAssetVersioning.GameVersion";
  static constexpr const char* STORED_BUILD_ID_KEY = "AshveldAssetVersioning.BuildId";

  AshveldAssetManager() = default;
  explicit AshveldAssetManager(Options pOptions, std::shared_ptr<engine::BundleCache> pBundleCache = nullptr,
                               std::shared_ptr<library::ITaskRunner> pTaskRunner = nullptr)
      : options(std::move(pOptions)), bundleCache(std::move(pBundleCache)), taskRunner(std::move(pTaskRunner)) {}

  static const std::vector<MethodDeclaration<AshveldAssetManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void Inject(di::Container& pContainer);

  engine::Routine InitializeBundles();
  void UninitializeManager();
  // Unloads everything and forgets the manifest.
  engine::Routine Reset();

  // The bundle manifest currently loaded, or none.
  const std::optional<engine::AssetBundleManifest>& AssetBundleManifest() const { return loadedManifest; }
  // The folder of a built-in bundle, or none when there is no bundle folder or no such bundle.
  std::optional<std::string> GetBundleFolder(const std::string& pBundleName) const;

  std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string& pBundleName) override;
  void UnloadBundle(const std::string& pBundleName) override;
  std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(
      const std::string& pAssetName) override;
  void UnloadAsset(const std::string& pAssetName) override;
  bool IsBundleLoaded(const std::string& pBundleName) const { return loadedBundles.contains(pBundleName); }
  // References held of a loaded asset (0 when it is not loaded).
  int32_t AssetReferenceCount(const std::string& pAssetName) const;
  void SetTaskRunner(std::shared_ptr<library::ITaskRunner> pTaskRunner) { taskRunner = std::move(pTaskRunner); }

  const Options& AssetOptions() const { return options; }
  void SetOptions(Options pOptions) { options = std::move(pOptions); }

  // Versioning.
  int32_t RetrieveStoredGameVersion() const;
  void StoreGameVersion(int32_t pVersion);
  bool HaveAssetsBeenEverUpdated() const override;
  bool HasBuildIdChanged() const override;
  bool SimulateAssetBundleInEditor() const override { return options.simulateAssetBundleInEditor; }
  bool UseAlternativeBundleLocation() const override { return options.useAlternativeBundleLocation; }

 private:
  Options options;
  std::shared_ptr<engine::BundleCache> bundleCache;
  std::optional<engine::AssetBundleManifest> loadedManifest;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::set<std::string> loadedBundles;
  struct LoadedAsset {
    std::shared_ptr<engine::TextAsset> asset;
    int32_t references = 0;
  };
  std::map<std::string, LoadedAsset> loadedAssets;
};

VYK_TYPE_NAME(AshveldAssetManager, "VYK.Quillon.AshveldAssetManager")

}  // namespace vyk::quillon
