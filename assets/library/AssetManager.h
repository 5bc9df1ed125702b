#pragma once
// The library asset manager: loads single assets from the bundle an asset index (AssetIndex.h)
// names, and keeps a set of core bundles loaded. AssetBundleHelper counts references per bundle
// file and queues the requests that come before a bundle has arrived. No game feature makes the
// manager (the game loads through IAshveldAssetManager); JointAssetLoader and sound definitions
// use its pieces.
//
// Headless, a bundle file is a bundle folder (platform/engine/AssetFiles.h) below the
// streaming-assets folder: its load takes one frame and fails when the folder is missing; an
// asset of it is read by name, of the kind of its extension.
//
// Guarantees:
//   - LoadAsset of a name the index does not hold, or of an entry that is not a bundled asset,
//     calls back at once with none; an asset whose bundle does not load calls back with none too
//     (nothing is left waiting).
//   - Each LoadAsset retains its bundle until the asset is delivered: a bundle nothing else holds
//     is released right after, without unloading the assets taken from it.
//   - LoadCoreBundles calls back once every core bundle has arrived (at once with none); a core
//     bundle that is missing from the index or does not load fails the wait: the callback runs
//     with IsCoreBundleLoaded false instead of never.
//
// Main thread only; the routines run on the main-loop utility.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "assets/library/AssetIndex.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Routine.h"

namespace vyk::library {

class AssetManagerUtils {
 public:
  // The streaming-assets folder, the sub-path and the file name, joined with nothing between.
  static std::string GetStreamingAssetFilePath(const std::string& pSubPath, const std::string& pFileName);
};

class AssetBundleHelper {
 public:
  using AssetCallback = std::function<void(std::shared_ptr<engine::Asset>)>;
  // The loaded bundle: its folder (none: the bundle did not load).
  using BundleCallback = std::function<void(std::optional<std::string>)>;

  struct BundleInfo {
    int32_t refCount = 0;
    std::vector<std::pair<AssetCallback, std::string>> callbacks;
    std::optional<std::string> bundle;
    std::vector<BundleCallback> bundleLoadedCallback;
    bool unloadAllAssetsOnRelease = true;
    std::string BundlePath;
    int32_t Version = 0;
    uint32_t Crc = 0;
  };

  void Retain(const std::string& pBundlePath, int32_t pVersion, uint32_t pCrc, bool pUnloadAllAssets);
  void Release(const std::string& pBundlePath);
  void RetrieveBundle(const std::string& pBundlePath, BundleCallback pCallback);
  void LoadAsset(const std::string& pBundlePath, const std::string& pAssetPath, AssetCallback pCallback);

  // Retains held of a bundle path (0 when it is not in the table).
  int32_t ReferenceCount(const std::string& pBundlePath) const;
  // Bundle loads started so far.
  int32_t BundleLoads() const { return bundleLoads; }

 private:
  engine::Routine LoadBundle(std::string pBundlePath, std::shared_ptr<BundleInfo> pInfo);
  void StartAssetLoad(const std::string& pFolder, const std::string& pAssetPath, AssetCallback pCallback);
  void Fail(const std::string& pBundlePath, const std::shared_ptr<BundleInfo>& pInfo);

  std::map<std::string, std::shared_ptr<BundleInfo>> bundleData;
  int32_t bundleLoads = 0;
};

class AssetManager {
 public:
  using AssetCallback = AssetBundleHelper::AssetCallback;

  static AssetManager* Instance() { return instance.get(); }
  static void Create();
  // Throws AssetIndexError for index text that cannot be read (the instance stays as it was).
  static void Create(std::string_view pIndexText);
  static void Destroy() { instance.reset(); }

  void SetAssetIndex(AssetIndex pIndex) { assetIndex = std::move(pIndex); }
  const AssetIndex& Index() const { return assetIndex; }
  AssetBundleHelper& BundleHelper() { return bundleHelper; }
  bool IsCoreBundleLoaded() const { return isCoreBundleLoaded; }

  static std::string GetBundlePath(const std::string& pIndexPath);
  void LoadCoreBundles(std::function<void()> pCallback);
  engine::Routine LoadCoreBundles();
  void UnloadCoreBundles();
  void LoadAsset(const std::string& pAssetName, AssetCallback pCallback);

 private:
  static inline std::unique_ptr<AssetManager> instance;
  AssetIndex assetIndex;
  AssetBundleHelper bundleHelper;
  bool isCoreBundleLoaded = false;
  // Bumped by each LoadCoreBundles: answers of an earlier one are ignored.
  int32_t coreLoad = 0;
};

// The editor-set asset reference held by sound definitions and asset images.
class BundleAssetReference {
 public:
  BundleAssetReference() = default;
  // A reference to the asset of that name (an empty name: none).
  explicit BundleAssetReference(std::string pAssetName)
      : hasValue(!pAssetName.empty()), assetName(std::move(pAssetName)) {}
  const std::string& AssetName() const { return assetName; }
  const std::string& GUID() const { return guid; }
  bool HasValue() const { return hasValue; }
  // Records whether an asset is given and its name (empty for none); the GUID stays.
  void Set(const engine::Asset* pAsset) {
    hasValue = pAsset != nullptr;
    assetName = pAsset ? pAsset->name() : std::string();
  }
  // Loading by the editor identifier exists only in the editor: none in the game.
  template <class T>
  std::shared_ptr<T> LoadInEditor() const {
    return nullptr;
  }

 private:
  bool hasValue = false;
  std::string assetName;
  std::string guid;
};

// Marks a BundleAssetReference field with the asset type the editor offers for it. Made for a
// type with Of<T>() (a default-made one names no type).
class BundleAssetReferenceAttribute {
 public:
  BundleAssetReferenceAttribute() = default;
  template <class T>
  static BundleAssetReferenceAttribute Of() {
    BundleAssetReferenceAttribute attribute;
    attribute.ReferenceType = std::type_index(typeid(T));
    attribute.derivesFromObject = std::is_base_of_v<engine::Object, T>;
    return attribute;
  }
  // True when a type is set and it derives from the engine's base object type.
  bool IsObject() const { return ReferenceType.has_value() && derivesFromObject; }

  std::optional<std::type_index> ReferenceType;

 private:
  bool derivesFromObject = false;
};

}  // namespace vyk::library
