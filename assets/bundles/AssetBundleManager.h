#pragma once
// AssetBundleManager: the bundle loader under the asset manager. It fetches bundles by name from
// one base location through the engine's bundle cache (at the manifest's hash for the bundle),
// keeps each loaded bundle with a reference count, loads a bundle's dependencies from the
// manifest, and runs asynchronous load operations that its host object's per-frame update
// advances. The state is process-wide, as the engine's bundles are.
//
// A bundle is a folder of asset files (platform/engine/AssetFiles.h). Its fetch is a request to
// the bundle cache: an entry already cached at the manifest's hash is used as it is; otherwise
// the cache fetches the location (which the bundle cache checks file by file) and keeps it.
// Without an on-disk cache, a local bundle folder at the location serves as it is; so does one the
// cache cannot take (a built-in folder without its index, or at another hash than the manifest's).
//
//   LoadAssetAsync / LoadAllAssetsAsync   an operation to step (or test IsDone()) until done,
//                                         then read GetAsset<T>() / GetAssets()
//   UnloadAssetBundle                     releases one reference (and one on each dependency)
//   Reset                                 a routine: waits for the operations in flight, then
//                                         unloads every bundle and drops the manifest
//
// Guarantees:
//   - A load while the bundle is being fetched shares the fetch; its operation takes its bundle
//     reference once the bundle is there (two loads during one fetch leave the count at 2).
//   - A load refused for want of a manifest is done at once with no asset (the refusal is
//     logged): it never stays in progress, so neither it nor a Reset waits for it.
//   - A failed fetch is remembered under the bundle's name: operations on it (and on bundles
//     depending on it) are done at once with nothing and leave the in-progress list, the error
//     logged when they are asked whether they are done. Reset forgets those errors (and the
//     dependency records), so a later load fetches again.
//   - A fetched bundle's location is the base location and the name: names that are no single
//     safe path segment are refused like a failed fetch. A bundle the manifest gives no hash is
//     the folder at its location, used where it lies.
//   - Changing the base location forgets the bundles of the old one (they are unloaded, their
//     failures and dependency records dropped, the manifest with them).
//   - The engine's read of a loaded bundle's assets runs on the pool threads of the task runner
//     given (SetTaskRunner; without one it reads at once): an operation is done once its read has
//     ended. A load-all read with an unreadable file gives no list.
//   - While no host object advances the operations (no engine runs), AdvanceWithoutHost() and the
//     Reset routine do.
//
// Main thread only (the reads' pool work holds the files' paths, nothing of the loader).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "platform/engine/Asset.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

// The engine's loaded bundle: its folder of asset files.
struct EngineAssetBundle {
  std::string name;
  std::filesystem::path folder;
  bool unloaded = false;
};

class LoadedAssetBundle {
 public:
  explicit LoadedAssetBundle(std::shared_ptr<EngineAssetBundle> pBundle) : m_AssetBundle(std::move(pBundle)) {}
  // Unloads the bundle (objects already loaded from it stay) and calls unload when set.
  void OnUnload();

  std::shared_ptr<EngineAssetBundle> m_AssetBundle;
  int32_t m_ReferencedCount = 1;
  std::function<void()> unload;
};

enum class BundlePreLoadState : int32_t { NotApplicable = 0, Loaded = 1, Loading = 2, WillLoad = 3 };

class AssetBundleLoadOperation {
 public:
  virtual ~AssetBundleLoadOperation() = default;
  // True while the operation still needs updates.
  virtual bool Update() = 0;
  virtual bool IsDone() = 0;
  // The routine form: runs while the operation is not done.
  engine::Routine AsRoutine();
};

// A fetch of one bundle through the engine.
class BundleFetch {
 public:
  virtual ~BundleFetch() = default;
  virtual bool IsDone() const = 0;
  // Valid once done: empty on success.
  virtual std::string Error() const = 0;
  // The fetched bundle's folder, once done without an error.
  virtual std::optional<std::filesystem::path> Folder() const = 0;
};

class AssetBundleDownloadOperation : public AssetBundleLoadOperation {
 public:
  explicit AssetBundleDownloadOperation(std::string pName) : assetBundleName(std::move(pName)) {}
  bool Update() override;
  bool IsDone() override { return done; }
  virtual bool downloadIsDone() = 0;
  virtual void FinishDownload() = 0;
  virtual std::string GetSourceURL() = 0;

  bool done = false;
  std::string assetBundleName;
  std::shared_ptr<LoadedAssetBundle> assetBundle;
  std::string error;
};

class AssetBundleDownloadFromWebOperation final : public AssetBundleDownloadOperation {
 public:
  // Throws std::invalid_argument without a request.
  AssetBundleDownloadFromWebOperation(std::string pName, std::unique_ptr<BundleFetch> pRequest, std::string pUrl);
  bool downloadIsDone() override { return !m_WebRequest || m_WebRequest->IsDone(); }
  void FinishDownload() override;
  std::string GetSourceURL() override { return m_Url; }

 private:
  std::unique_ptr<BundleFetch> m_WebRequest;
  std::string m_Url;
};

// The engine's asynchronous read of one asset (or all of a kind) from a loaded bundle.
struct AssetBundleRequest {
  bool isDone = false;
  std::vector<std::shared_ptr<engine::Asset>> assets;
  // A load-all read that met an unreadable file: it gives no list.
  bool failed = false;
};

// What one read found, with the errors it met (logged on the main thread).
struct AssetBundleReadResult {
  std::vector<std::shared_ptr<engine::Asset>> assets;
  std::vector<std::string> errors;
  bool failed = false;
};

// What the single-asset and load-all operations share: waiting for the bundle (or its fetch's
// failure), then the engine's read from it.
class AssetBundleReadState {
 public:
  AssetBundleReadState(std::string pBundle, std::optional<engine::AssetKind> pKind, bool pShouldIncrementCounter,
                       std::string pRefusal)
      : m_AssetBundleName(std::move(pBundle)), m_DownloadingError(std::move(pRefusal)), m_Type(pKind),
        m_shouldIncrementCounter(pShouldIncrementCounter) {}
  // Runs on a pool thread: only the folder, the name and the kind reach it.
  using Reader = AssetBundleReadResult (*)(const std::filesystem::path&, const std::string&,
                                           std::optional<engine::AssetKind>);
  // One update: true while the bundle is awaited. pAsset is the asset name pRead is given.
  bool Update(Reader pRead, const std::string& pAsset);
  bool IsDone();
  // The read's assets once done; none before.
  const std::optional<AssetBundleRequest>& Request() const { return m_Request; }

 private:
  void Finish(AssetBundleReadResult pResult);

  std::string m_AssetBundleName, m_DownloadingError;
  std::optional<engine::AssetKind> m_Type;
  std::optional<AssetBundleRequest> m_Request;
  std::shared_ptr<library::ITask<AssetBundleReadResult>> m_Reading;
  bool m_shouldIncrementCounter = false;
  bool errorLogged = false;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
 public:
  template <class T>
  std::shared_ptr<T> GetAsset() {
    return std::dynamic_pointer_cast<T>(GetLoadedAsset());
  }
  // The loaded asset, once the request is done; none before.
  virtual std::shared_ptr<engine::Asset> GetLoadedAsset() = 0;
};

class AssetBundleLoadAssetOperationFull final : public AssetBundleLoadAssetOperation {
 public:
  // pKind: the asset kind asked for; none for any.
  AssetBundleLoadAssetOperationFull(std::string pBundle, std::string pAsset, std::optional<engine::AssetKind> pKind,
                                    bool pShouldIncrementCounter, std::string pRefusal = {});
  bool Update() override;
  bool IsDone() override;
  std::shared_ptr<engine::Asset> GetLoadedAsset() override;

 private:
  std::string m_AssetName;
  AssetBundleReadState read;
};

class AssetBundleLoadAllAssetsOperation : public AssetBundleLoadOperation {
 public:
  // Every loaded asset, once the request is done; none before.
  virtual std::optional<std::vector<std::shared_ptr<engine::Asset>>> GetAssets() = 0;
};

class AssetBundleLoadAllAssetsOperationFull final : public AssetBundleLoadAllAssetsOperation {
 public:
  AssetBundleLoadAllAssetsOperationFull(std::string pBundle, std::optional<engine::AssetKind> pKind,
                                        bool pShouldIncrementCounter, std::string pRefusal = {});
  bool Update() override;
  bool IsDone() override;
  std::optional<std::vector<std::shared_ptr<engine::Asset>>> GetAssets() override;

 private:
  AssetBundleReadState read;
};

struct Utility {
  // The bundle folder name of the player platform the client runs on ("Android", "iOS",
  // "Windows", "OSX", "Linux"); none for any other (an editor).
  static std::optional<std::string> GetPlatformName();
};

class AssetBundleManager {
 public:
  enum class LogMode : int32_t { All = 0, JustErrors = 1 };
  static constexpr const char* HOST_OBJECT_NAME = "AssetBundleManager";
  static constexpr const char* NO_MANIFEST_ERROR =
      "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";

  static void SetLogMode(LogMode pMode);
  static void SetBaseDownloadingURL(std::string pUrl);
  static const std::string& BaseDownloadingURL();
  // The engine's bundle cache the fetches go through; none: local bundle folders only.
  static void SetBundleCache(std::shared_ptr<engine::BundleCache> pCache);
  // The runner whose pool threads read the assets of loaded bundles; none: read at once.
  static void SetTaskRunner(std::shared_ptr<library::ITaskRunner> pRunner);
  static const std::shared_ptr<library::ITaskRunner>& TaskRunner();
  static const std::optional<engine::AssetBundleManifest>& AssetBundleManifestObject();
  static void SetAssetBundleManifestObject(std::optional<engine::AssetBundleManifest> pManifest);
  static void SetActiveVariants(std::vector<std::string> pVariants);

  // Makes the host object (kept across scene loads) once; needs a running engine.
  static void InitializeHostObject();
  static engine::GameObject* HostObject();

  static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& pBundle,
                                                                        const std::string& pAsset,
                                                                        std::optional<engine::AssetKind> pKind);
  static std::shared_ptr<AssetBundleLoadAllAssetsOperation> LoadAllAssetsAsync(const std::string& pBundle,
                                                                               std::optional<engine::AssetKind> pKind);
  static BundlePreLoadState LoadAssetBundle(const std::string& pName, bool pIsLoadingAssetBundleManifest = false);
  static void UnloadAssetBundle(const std::string& pName);
  static std::vector<std::string> LoadedBundleNames();
  // The loaded bundle, or none (with pError set when its fetch, or a dependency's, failed).
  static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& pName, std::string& pError);
  static std::string RemapVariantName(const std::string& pName);
  static engine::Routine Reset();

  // One frame's advance of the operations in flight (the host component's update).
  static void UpdateOperations();
  // UpdateOperations when no host object runs it.
  static void AdvanceWithoutHost();
  static size_t InProgressCount();
  // The bundle's reference count, 0 when not loaded.
  static int32_t ReferenceCount(const std::string& pName);
  // Everything back to the process's start (tests, a new process).
  static void Clear();

  static void Log(bool pIsError, const std::string& pText);

 private:
  static BundlePreLoadState LoadAssetBundleInternal(const std::string& pName, bool pIsLoadingAssetBundleManifest);
  static void LoadDependencies(const std::string& pName);
  static void UnloadAssetBundleInternal(const std::string& pName);
  static void ProcessFinishedOperation(AssetBundleLoadOperation& pOperation);
};

}  // namespace vyk::quillon
