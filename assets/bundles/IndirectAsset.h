#pragma once
// Indirect asset references: art named by its project file path (and, for art in a bundle, the
// bundle's name) instead of held, so that a holder loads it only while it needs it and every
// holder of one path shares one loaded copy.
//
// IndirectAssetBase holds a reference's path fields and the process-wide tables every
// reference shares, whatever its asset type: one count and one loaded object per resource path,
// the pending asynchronous loads and the (empty) load history. IndirectAsset<T> loads, shares and
// releases through them; IndirectTexture, IndirectTemplate, IndirectAudioClip ... are its kinds.
//
//   ResourcePath       the key: the part of the path below its last folder named exactly
//                      "Resources" (the whole path without one), without extension:
//                      "Assets/Art/Resources/UI/Icons/gem.png" -> "UI/Icons/gem",
//                      "Assets/Art/Heroes/hero_01.png" -> "Assets/Art/Heroes/hero_01"
//   AssetReferenceName the file name without extension for bundle art, with it otherwise
//
// Guarantees:
//   - Load() adds one reference: built-in art is read from the engine's resources by the
//     resource path; bundle art loads synchronously only once an earlier asynchronous load put it
//     in the table. A path that gives nothing changes nothing and answers none.
//   - LoadAsync(callback) adds one reference: a path already present is counted and answered
//     before the call returns (no handle); otherwise a load routine starts on the main-loop
//     utility after (loads in flight) x STAGGER_TIME seconds, and with more than
//     MAX_LOAD_REQUEST_COUNT in flight the oldest is cancelled first (its callback never runs).
//     Bundle art waits until the asset manager is bound and ready, then loads through it by the
//     asset name; built-in art waits for the expansion file. A failed load answers none and leaves
//     the path present with no object and count 0: later loads answer none at once.
//   - Unload() releases one reference at the end of the frame (at once without a main-loop
//     utility); at the last the object is unloaded (bundle art through the asset manager by the
//     object's name) and the path forgotten. Unloading a path that holds nothing does nothing.
//   - Nothing throws; an asset of another type than T answers none.
//
// Main thread only: the tables have no lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/services/IAshveldAssetManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TextAsset.h"

namespace vyk::quillon {

enum class AssetSourceType : int32_t { Resources = 1, AssetBundle = 2 };

// The history of indirect loads and unloads. Records nothing: the history stays empty.
class IndirectAssetLoadMonitor {
 public:
  struct LoadEntry {
    bool isLoad = false;
    std::string assetName;
    int64_t timeStamp = 0;
    float loadTime = 0;
    int32_t frameCount = 0;
  };
  const std::vector<LoadEntry>& LoadHistory() const { return loadHistory; }
  void Clear() { loadHistory.clear(); }
  void Track(bool /*pIsLoad*/, const std::string& /*pAssetName*/, float /*pLoadTime*/) {}

 private:
  std::vector<LoadEntry> loadHistory;
};

class IndirectAssetBase {
 public:
  static constexpr int32_t MAX_LOAD_REQUEST_COUNT = 20;
  static constexpr float STAGGER_TIME = 0.1f;

  struct ReferenceInfo {
    std::string Key;
    std::shared_ptr<engine::Asset> Asset;
    int32_t ReferenceCount = 0;
  };

  IndirectAssetBase() = default;
  explicit IndirectAssetBase(const std::string& pFilePath) { Setup(pFilePath); }
  // A reference to art in a bundle (as the editor sets it).
  IndirectAssetBase(const std::string& pFilePath, std::string pAssetBundle) : AssetBundle(std::move(pAssetBundle)) {
    Setup(pFilePath);
  }

  void Setup(const std::string& pFilePath);

  const std::string& LoadablePath() const { return ResourcePath; }
  const std::string& AssetName() const { return AssetReferenceName; }
  bool IsLoadable() const { return !ResourcePath.empty(); }
  AssetSourceType MyAssetSource() const {
    return AssetBundle.empty() ? AssetSourceType::Resources : AssetSourceType::AssetBundle;
  }

  static std::string ConstructResourceFriendlyPath(std::string_view pPath);
  // The asset manager, resolved from the service container at first use; none before.
  static std::shared_ptr<IAshveldAssetManager> assetBundleLoader();
  static int32_t LoadRequestCount();
  // Cancels the loads in flight, unloads every loaded object, empties both tables, forgets the
  // asset manager (resolved again at the next use) and sweeps unused assets.
  static void ClearAllReferences();
  static std::vector<ReferenceInfo> GetReferences();
  static IndirectAssetLoadMonitor& AssetLoadHistory();

  std::string AssetFilePath;
  std::string ResourcePath;
  std::string AssetReferenceName;
  std::string AssetBundle;
  std::string assetGuid;

 protected:
  using IsOfType = bool (*)(const engine::Asset*);

  // The untyped operations of IndirectAsset<T>; pIsT tells whether an asset is a T.
  std::shared_ptr<engine::Asset> LoadShared(IsOfType pIsT) const;
  engine::Coroutine LoadShared(IsOfType pIsT, std::function<void(std::shared_ptr<engine::Asset>)> pCallback) const;
  std::shared_ptr<engine::Asset> LoadedShared() const;
  void UnloadShared() const;
  static void CancelLoad(const engine::Coroutine& pRoutine);
  static void CancelOldestLoad();

 private:
  engine::Routine LoadAsynchronously(IsOfType pIsT, float pWait,
                                     std::function<void(std::shared_ptr<engine::Asset>)> pDone) const;
  void ReleaseNow() const;
};

template <class T>
class IndirectAsset : public IndirectAssetBase {
 public:
  using Callback = std::function<void(std::shared_ptr<T>)>;

  IndirectAsset() = default;
  explicit IndirectAsset(const std::string& pFilePath) : IndirectAssetBase(pFilePath) {}
  IndirectAsset(const std::string& pFilePath, std::string pAssetBundle)
      : IndirectAssetBase(pFilePath, std::move(pAssetBundle)) {}

  // The asset while it is loaded with at least one reference; adds none.
  std::shared_ptr<T> LoadedAsset() const { return std::dynamic_pointer_cast<T>(LoadedShared()); }
  std::shared_ptr<T> Load() const { return std::dynamic_pointer_cast<T>(LoadShared(&IsT)); }
  engine::Coroutine LoadAsync(Callback pCallback) const {
    return LoadShared(&IsT, [pCallback = std::move(pCallback)](std::shared_ptr<engine::Asset> pAsset) {
      if (pCallback) pCallback(std::dynamic_pointer_cast<T>(pAsset));
    });
  }
  void CancelAsynLoadRequest(const engine::Coroutine& pRoutine) const { CancelLoad(pRoutine); }
  void CancelOldestLoadRequest() const { CancelOldestLoad(); }
  void Unload() const { UnloadShared(); }

  // Both loadable, of one type and of one resource path.
  bool Equals(const IndirectAsset& pTarget) const {
    return IsLoadable() && pTarget.IsLoadable() && ResourcePath == pTarget.ResourcePath;
  }
  friend bool operator==(const IndirectAsset& a, const IndirectAsset& b) { return a.Equals(b); }

 private:
  static bool IsT(const engine::Asset* pAsset) { return dynamic_cast<const T*>(pAsset) != nullptr; }
};

#define VYK_INDIRECT_KIND(Name, Type)                                                           \
  class Name final : public IndirectAsset<Type> {                                               \
   public:                                                                                      \
    Name() = default;                                                                           \
    explicit Name(const std::string& pFilePath) : IndirectAsset(pFilePath) {}                   \
    Name(const std::string& pFilePath, std::string pBundle) : IndirectAsset(pFilePath, std::move(pBundle)) {} \
  }

VYK_INDIRECT_KIND(IndirectAudioClip, engine::AudioClip);
VYK_INDIRECT_KIND(IndirectAudioDatabase, engine::DesignAsset);
VYK_INDIRECT_KIND(IndirectAudioMixer, engine::AudioMixer);
VYK_INDIRECT_KIND(IndirectMaterial, engine::Material);
VYK_INDIRECT_KIND(IndirectTemplate, engine::TemplateAsset);
VYK_INDIRECT_KIND(IndirectDesignAsset, engine::DesignAsset);
VYK_INDIRECT_KIND(IndirectSprite, engine::Sprite);
VYK_INDIRECT_KIND(IndirectTextAsset, engine::TextAsset);
VYK_INDIRECT_KIND(IndirectTexture, engine::Texture2D);

#undef VYK_INDIRECT_KIND

// Throttles the engine's sweep of unused assets.
class ResourcesEx {
 public:
  static constexpr double RESOURCES_UNLOAD_INTERVAL_IN_SECS = 90.0;

  // Sweeps when the device's scaling asks for aggressive unloading, when forced, or when more
  // than 90 s of real time passed since the last sweep (0 at start-up).
  static void UnloadUnusedAssets(bool pForceUnload);
  // Where the device's scaling choice is read (none: no choice yet, the 90 s rule holds).
  static void SetAggressiveUnloadSource(std::function<bool()> pSource);
  // Whether the device's scaling asks for aggressive unloading (false without a source).
  static bool IsAggressiveUnload();
  // Forgets the last sweep's time (a new process; tests).
  static void ResetForTests();
};

}  // namespace vyk::quillon
