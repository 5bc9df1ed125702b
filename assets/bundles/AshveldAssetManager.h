#pragma once
// AshveldAssetManager: the asset bundle service of the client. The caller names an asset, never
// a bundle: the name mapping says which bundle holds it, the manager asks the bundle loader
// (AssetBundleManager) for it, counts the loads per bundle and asset, and forgets what nobody
// holds any more.
//
// Bundles are folders of flat files with their index "bundle.json" (platform/engine/
// BundleIndex.h); each file is an asset named without its extension (platform/engine/
// AssetFiles.h). The loader fetches a bundle from the engine's bundle cache at the loaded
// manifest's hash for it (what the live update downloaded), otherwise from the built-in folder
// Options::bundleFolder; without a manifest every bundle is the built-in folder of its name.
//
//   InitializeBundles     job ASHVELD_ASSET_MANAGER, routine, flags 8 (ignores the live
//                         update), level 0, no dependencies
//   UninitializeManager   reset callback, game reset (flags 2), last of all (priority
//                         2147483647)
//
// Start-up (InitializeBundles): the manifest at the stored game version from the bundle cache,
// else the built-in manifest; then the name mapping: the asset "assetMapping" of the bundle
// "asset_mapping" (an AssetBundleNameMapping record, read through the loader) when that bundle
// exists, otherwise one made from the bundle folders themselves (each bundle's asset names,
// bundles in name order, the first bundle holding a name keeping it). IsInitialized() means the
// mapping answers.
//
// Loads: LoadAsset and LoadBundle make a hand-completed task and run a load routine whose first
// step runs inside the call (an asset already held completes before the call returns, a load
// that fails its checks returns a failed task); its later steps run once per frame, each one a
// trip through the task runner's pool back to the main-loop queue. A new entry starts the
// loader's single-asset (or load-all) operation, which takes the entry's one reference on the
// bundle; later loads of the entry wait on that operation. The files are read on the loader's
// pool threads.
//
// Guarantees:
//   - Without a bundle cache or a manifest address the client runs without a manifest (logged
//     once). A manifest that cannot be fetched, or a mapping that cannot be read, fails the job
//     with the reason: the start-up never waits for a bundle that never loads.
//   - Outside names stay in their folder: bundle and asset names of the manifest and the mapping
//     are single safe path segments (anything else fails the job); LoadBundle and LoadAsset
//     refuse names with separators, ".." or an absolute path.
//   - Accounting: one entry per (bundle, asset), a whole-bundle load under (bundle,
//     WHOLE_BUNDLE_MIMICK_ASSET_NAME). Loads of an entry while its operation is running share it
//     and each take one count; every successful load is released by one unload, and the entry
//     goes at the last, releasing its bundle reference (once its operation has ended, when it is
//     still running). A failed load leaves the counts as they were before it.
//   - Each file of a bundle is an asset of the kind of its extension (platform/engine/Asset.h):
//     LoadEngineAsset gives any kind, LoadTextAsset fails an asset of another kind (its count is
//     given back); LoadBundle gives the bundle's text assets.
//   - LoadBundle and LoadAsset never throw: every failure is the task's, with the messages
//     "Could not find bundle '<b>'", "Could not load all assets from bundle '<b>'" (an entry
//     that cannot be loaded whole), "Could not load all asset from bundle '<b>'" (the load gave
//     no list), "Could not load asset with name '<a>'. It does not seem to exist." and
//     "Could not load asset with name '<a>' from bundle '<b>'". A load released to 0, or reset,
//     before its operation ends fails with "The asset was released during its load" or "The
//     asset manager was reset during the load".
//   - Reset() and UninitializeManager forget the manifest, the accounting and the
//     initialisation state; the mapping stays until the next start-up replaces it.
//   - The bundle loader (AssetBundleManager) is set up by the start-up and before each load:
//     errors-only logging, the built-in bundle folder as its base location, the bundle cache,
//     the task runner, its host object (while an engine runs) and the loaded manifest (an empty
//     one when there is none). Reset runs the loader's reset first; UninitializeManager
//     releases one reference on every bundle the loader holds.
//   - Versioning: the game version of the cached assets lives in the preference VERSION_KEY, the
//     build id that stored it in BUILD_ID_KEY (both ints, absent = 0); the build record is the
//     built-in resource "game_version" ({"buildId": int, "commitSHA": text}).
//
// As a service: the container makes it with the default constructor and calls Inject, which
// takes the bundle cache and the task runner (when bound) and registers the declarations with
// the start-up manager.
//
// Main thread only (the file reads run on the task runner's pool threads and hold nothing of
// the manager; the load routines' steps hold only a weak reference to them).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/startup/BaseGameManager.h"
#include "app/startup/StartupDeclarations.h"
#include "core/MultiKeyDictionary.h"
#include "core/TypeName.h"
#include "records/AssetBundleNameMapping.h"
#include "platform/di/Container.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class AssetBundleLoadOperation;

// The built-in build record: the text resource "game_version", a JSON object {"buildId": <int>,
// "commitSHA": <text>}.
struct GameBuildData {
  // The file the build writes among the built-in resources; it is loaded by its name without the
  // extension.
  static constexpr const char* GAME_BUILD_DATA_FILE_NAME = "game_version.txt";

  int32_t BuildId = 0;
  std::string CommitSHA;

  GameBuildData() = default;
  GameBuildData(int32_t pBuildId, std::string pCommitSHA) : BuildId(pBuildId), CommitSHA(std::move(pCommitSHA)) {}

  // The record of the built-in text resource pFilename, none when missing or unreadable.
  static std::optional<GameBuildData> LoadFromResources(const std::string& pFilename);
  // The build step: writes the record as indented JSON to the file pFilename (a plain file name)
  // of the built-in resources folder, replacing it whole; throws std::runtime_error when the name
  // is not a plain file name, there is no resources folder, or the file cannot be written.
  static void SaveToResources(const std::string& pFilename, const GameBuildData& pData);
};

class AshveldAssetManager final : public BaseGameManager,
                                  public IAshveldAssetManager,
                                  public IAssetVersioningStatus,
                                  public IAssetBundleUpdateTarget {
 public:
  struct Options {
    // The address of the built-in bundle manifest (a manifest bundle folder or a manifest file);
    // empty for none.
    std::string builtInManifestUrl;
    // The folder holding the built-in bundles, one folder per bundle; empty for none.
    std::string bundleFolder;
    // The application's built-in bundle address without the platform folder (the live update
    // re-caches kept bundles from there); empty for none.
    std::string streamingAssetsPath;
    // The platform folder name, which is also the manifest bundle's name.
    std::string platformName = "Android";
    bool simulateAssetBundleInEditor = false;
    // Read the bundles from bundleFolder as the alternative bundle location, at this version (a
    // tool scene reads the application package's own bundles).
    bool useAlternativeBundleLocation = false;
    int32_t alternativeBundleVersion = 0;
  };

  static constexpr const char* JOB_NAME = "ASHVELD_ASSET_MANAGER";
  static constexpr const char* DEBUG_FILTER = "AssetManager";
  static constexpr const char* VERSION_KEY = "__ashveld_version_key__";
  static constexpr const char* BUILD_ID_KEY = "__ashveld_build_id__";
  static constexpr const char* GAME_BUILD_DATA_NAME = "game_version";
  static constexpr const char* WHOLE_BUNDLE_MIMICK_ASSET_NAME = "!!!_whole_bundle_!!!";
  static constexpr const char* ASSET_MAPPING_BUNDLE_NAME = "asset_mapping";
  static constexpr const char* ASSET_MAPPING_NAME = "assetMapping";

  AshveldAssetManager() = default;
  explicit AshveldAssetManager(Options pOptions, std::shared_ptr<engine::BundleCache> pBundleCache = nullptr,
                               std::shared_ptr<library::ITaskRunner> pTaskRunner = nullptr)
      : options(std::move(pOptions)), bundleCache(std::move(pBundleCache)), taskRunner(std::move(pTaskRunner)) {}

  static const std::vector<MethodDeclaration<AshveldAssetManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void Inject(di::Container& pContainer);

  engine::Routine InitializeBundles();
  void UninitializeManager();
  // Forgets the manifest, the accounting and the initialisation state.
  engine::Routine Reset() override;

  // The bundle manifest currently loaded, or none.
  const std::optional<engine::AssetBundleManifest>& AssetBundleManifest() const { return loadedManifest; }
  std::optional<engine::AssetBundleManifest> LoadedManifest() const override { return loadedManifest; }
  // The folder a bundle is read from (the cache's entry at the manifest's hash, else the
  // built-in one), or none for an unsafe name or a bundle with no folder.
  std::optional<std::string> GetBundleFolder(const std::string& pBundleName) const;
  // Whether the mapping knows the asset (false for an empty name or before the start-up).
  bool DoesAssetExist(const std::string& pAssetName) const override;
  // The mapping's asset names of a bundle, none for an unknown bundle.
  std::optional<std::vector<std::string>> GetAssetsInBundle(const std::string& pBundleName) const;
  const std::optional<data::AssetBundleNameMapping>& Mapping() const { return assetToBundleMapping; }

  std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string& pBundleName) override;
  void UnloadBundle(const std::string& pBundleName) override;
  std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(
      const std::string& pAssetName) override;
  std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> LoadEngineAsset(
      const std::string& pAssetName) override;
  void UnloadAsset(const std::string& pAssetName) override;
  bool IsReadyToLoad() const override { return IsInitialized(); }
  bool IsBundleLoaded(const std::string& pBundleName) const { return BundleReferences(pBundleName) > 0; }
  // Loads held of an asset (0 when it is not loaded).
  int32_t AssetReferenceCount(const std::string& pAssetName) const;
  // Accounting entries holding the bundle (each is one reference on it).
  int32_t BundleReferences(const std::string& pBundleName) const;
  void SetTaskRunner(std::shared_ptr<library::ITaskRunner> pTaskRunner) { taskRunner = std::move(pTaskRunner); }

  // Diagnostics (developer log). The listing of every bundle that still has accounting entries
  // (its name, then each accounted asset on its own line after a tab, then an empty line),
  // logged when not empty; the empty string when nothing is held.
  std::string VerifyLoadedBundles() const;
  // False (and the error "Bundle <b> was supposed to be cached, but it is not. Hash is <h>")
  // when the manifest's hash for the bundle is not in the bundle cache under its name, or for
  // "asset_mapping" when no game version was ever stored.
  bool VerifyIfBundleIsCached(const std::string& pBundleName) const;
  // An empty, initialised mapping (bundles simulated in the editor).
  void LoadAssetMappingForSimulationMode();
  // The built-in bundle folder with the platform folder name.
  std::string GetBaseUrl() const { return options.bundleFolder; }
  // pA and pB joined by "/", every "\" turned into "/".
  static std::string CombinePath(const std::string& pA, const std::string& pB);
  // Stores a mapping in its encoded form: the file is created when absent and holds exactly the
  // encoding afterwards (nothing of a longer old one is left). Throws std::runtime_error naming
  // the file when it cannot be written.
  static void WriteToFile(const data::AssetBundleNameMapping& pMapping, const std::string& pFilePath);

  const Options& AssetOptions() const { return options; }
  void SetOptions(Options pOptions) { options = std::move(pOptions); }
  std::string StreamingAssetsPath() const override { return options.streamingAssetsPath; }
  std::unique_ptr<IAssetBundleCacher> MakeCacher(std::string pPath, std::vector<std::string> pNames,
                                                 engine::AssetBundleManifest pManifest, int32_t pLimit) override;

  // Versioning.
  int32_t RetrieveStoredGameVersion() const override;
  void StoreGameVersion(int32_t pVersion) override;
  int32_t GetStoredBuildId() const;
  void StoreBuildId();
  void ResetGameVersion();
  bool HaveAssetsBeenEverUpdated() const override;
  bool HasBuildIdChanged() const override;
  bool SimulateAssetBundleInEditor() const override { return options.simulateAssetBundleInEditor; }
  bool UseAlternativeBundleLocation() const override;
  std::optional<std::pair<std::string, int32_t>> AlternativeBundleLocation() const override;

 private:
  struct LoadedAssetData {
    int32_t referenceCount = 0;
    std::shared_ptr<engine::Asset> assetObject;
    std::optional<BundleAssets> assetObjectList;
    // The loader's operation in flight for this entry, or none.
    std::shared_ptr<AssetBundleLoadOperation> operation;
    // Fails the loads waiting on the operation (a release to 0 or a reset ends them at once).
    std::vector<std::function<void(std::exception_ptr)>> waiting;
  };
  using Accounting = library::MultiKeyDictionary<std::string, std::string, std::shared_ptr<LoadedAssetData>>;
  // The load routines after their first step, stepped once per frame, and the bundle
  // references of entries released while their operation still ran.
  struct Loads {
    std::vector<engine::Routine> routines;
    std::vector<std::pair<std::string, std::shared_ptr<AssetBundleLoadOperation>>> releases;
    std::shared_ptr<library::ITaskRunner> runner;
    bool stepQueued = false;
  };

  void ClearLoadedState();
  engine::Routine LoadManifest();
  engine::Routine LoadAssetMapping();
  data::AssetBundleNameMapping MappingFromFolders() const;
  std::shared_ptr<LoadedAssetData> AccountForLoadedAsset(const std::string& pBundle, const std::string& pAsset);
  // One count less; true when that removed the entry (and released its bundle reference).
  bool AccountForUnloadedAsset(const std::string& pAsset, const std::string& pBundle);
  std::optional<std::string> BundleOfAsset(const std::string& pAssetName) const;
  // Points the process-wide bundle loader at this manager's folder, cache, runner and manifest.
  void PrepareLoader();
  template <class A>
  std::shared_ptr<library::ITask<std::shared_ptr<A>>> LoadAssetAs(const std::string& pAssetName);
  template <class A>
  engine::Routine LoadAssetOperation(std::string pAssetName, std::shared_ptr<library::IDummyTask<std::shared_ptr<A>>> pTask);
  engine::Routine LoadBundleOperation(std::string pBundleName, std::shared_ptr<library::IDummyTask<BundleAssets>> pTask);
  // Runs the routine's first step now and the rest once per frame.
  void StartLoad(engine::Routine pRoutine);
  void QueueLoadStep();
  static void QueueStep(const std::shared_ptr<Loads>& pLoads);
  static void StepLoads(Loads& pLoads);

  Options options;
  std::shared_ptr<engine::BundleCache> bundleCache;
  std::optional<engine::AssetBundleManifest> loadedManifest;
  std::optional<data::AssetBundleNameMapping> assetToBundleMapping;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  Accounting loadedAssetsData;
  std::shared_ptr<Loads> loads = std::make_shared<Loads>();
  // Bumped by every reset: operations that end after one find their entries gone.
  uint64_t generation = 0;
};

VYK_TYPE_NAME(AshveldAssetManager, "VYK.Quillon.AshveldAssetManager")

}  // namespace vyk::quillon
