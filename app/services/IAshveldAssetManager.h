#pragma once
// IAshveldAssetManager and IAssetVersioningStatus: what the start-up needs of the asset
// bundle manager: its start-up declarations (job ASHVELD_ASSET_MANAGER, reset callback
// UninitializeManager), the loading of whole bundles and of single text assets, and the four
// facts that decide whether every job waits for the live asset update check.
//
// Guarantees expected of an implementation:
//   - LoadBundle's task fails with "Could not find bundle '<name>'" when there is no such
//     bundle and with "Could not load all asset from bundle '<name>'" when one of its assets
//     cannot be read; otherwise it gives every text asset of the bundle.
//   - LoadAsset's task fails (naming the asset) when no bundle holds the asset. Every
//     successful LoadAsset is one reference, released by one UnloadAsset.
//
// Main thread only; the tasks finish on the main thread's terms (see app/runtime/ITask.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/startup/StartupDeclarations.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TextAsset.h"

namespace vyk::quillon {

class IAshveldAssetManager : public IDeclaresStartupMethods {
 public:
  using BundleAssets = std::vector<std::shared_ptr<engine::TextAsset>>;

  // Every asset of the bundle.
  virtual std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string& pBundleName) = 0;
  // Releases the whole-bundle load.
  virtual void UnloadBundle(const std::string& pBundleName) = 0;
  // One text asset by name, from whichever bundle holds it.
  virtual std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(
      const std::string& pAssetName) = 0;
  // One asset of any kind by name, from whichever bundle holds it (see LoadAsset's guarantee).
  virtual std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> LoadEngineAsset(
      const std::string& pAssetName) = 0;
  // Releases one reference of a loaded asset.
  virtual void UnloadAsset(const std::string& pAssetName) = 0;
  // The name mapping answers: loads by asset name can start.
  virtual bool IsReadyToLoad() const = 0;
  // Whether the name mapping knows the asset (false for an empty name, and by default).
  virtual bool DoesAssetExist(const std::string& /*pAssetName*/) const { return false; }

  template <class T>
  std::shared_ptr<library::ITask<std::shared_ptr<T>>> LoadAsset(const std::string& pAssetName) {
    static_assert(std::is_same_v<T, engine::TextAsset>, "the asset bundles hold text assets only");
    return LoadTextAsset(pAssetName);
  }
};

class IAssetVersioningStatus {
 public:
  virtual ~IAssetVersioningStatus() = default;
  // A downloaded game version has been stored.
  virtual bool HaveAssetsBeenEverUpdated() const = 0;
  // The stored build id differs from the built-in build record's.
  virtual bool HasBuildIdChanged() const = 0;
  // Bundles are simulated (developer option).
  virtual bool SimulateAssetBundleInEditor() const = 0;
  // Bundles come from the developer's alternative location.
  virtual bool UseAlternativeBundleLocation() const = 0;
};

// One run of filling the bundle cache from a folder or location (assets/bundles/AssetBundleCacher.h).
class IAssetBundleCacher {
 public:
  virtual ~IAssetBundleCacher() = default;
  // One frame's work; true while work remains.
  virtual bool Step() = 0;
  virtual bool IsFailed() const = 0;
  virtual bool IsDone() const = 0;
  virtual int32_t BundlesCached() const = 0;
  // The failed request's error, once failed.
  virtual const std::string& Error() const = 0;
};

// What the live update needs of the asset bundle service: its loaded manifest, the stored game
// version, its reset, the built-in bundle address and the bundle cacher.
class IAssetBundleUpdateTarget {
 public:
  virtual ~IAssetBundleUpdateTarget() = default;
  virtual std::optional<engine::AssetBundleManifest> LoadedManifest() const = 0;
  virtual int32_t RetrieveStoredGameVersion() const = 0;
  // Stores the version and, with it, the current build id.
  virtual void StoreGameVersion(int32_t pVersion) = 0;
  virtual engine::Routine Reset() = 0;
  // The application's built-in bundle address without the platform folder; empty for none.
  virtual std::string StreamingAssetsPath() const = 0;
  // Developer builds with the alternative bundle location on: that location and game version,
  // which the live update takes instead of the server's; none otherwise.
  virtual std::optional<std::pair<std::string, int32_t>> AlternativeBundleLocation() const = 0;
  // A cacher of pNames from pPath at pManifest's hashes, at most pLimit requests at a time;
  // none without a bundle cache.
  virtual std::unique_ptr<IAssetBundleCacher> MakeCacher(std::string pPath, std::vector<std::string> pNames,
                                                         engine::AssetBundleManifest pManifest, int32_t pLimit) = 0;
};

}  // namespace vyk::quillon
