#pragma once
// JointAssetLoader: loads a set of assets by name through the library asset manager
// (assets/library/AssetManager.h) and reports once, when every name has been answered.
//
// Guarantees:
//   - Names registered before StartLoading are awaited once each; later ones are ignored; only
//     the first StartLoading asks anything.
//   - AssetsLoadedCallback is raised exactly once, at the last answer (during StartLoading when
//     every answer comes at once, e.g. for names the manager does not know); the names left in
//     AssetsNotLoaded are those that failed.
//   - Without a library asset manager every name fails at once.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/Delegate.h"
#include "platform/engine/Asset.h"

namespace vyk::quillon {

class JointAssetLoader : public std::enable_shared_from_this<JointAssetLoader> {
 public:
  using Callback = library::Delegate<void(JointAssetLoader&)>;

  void RegisterAssetToLoad(const std::string& pAssetName);
  void StartLoading();
  const std::map<std::string, std::shared_ptr<engine::Asset>>& AssetsLoaded() const { return loadedAssets; }
  const std::set<std::string>& AssetsNotLoaded() const { return assetsToload; }
  void AddAssetsLoadedCallback(const Callback& pCallback) { assetsLoadedCallbacks.push_back(pCallback); }
  void RemoveAssetsLoadedCallback(const Callback& pCallback);
  // Each awaited name in single quotes, joined by ", ".
  std::string GenerateNotLoadedAssetsString() const;

 private:
  void OnAssetLoaded(const std::shared_ptr<engine::Asset>& pAsset);

  std::map<std::string, std::shared_ptr<engine::Asset>> loadedAssets;
  std::set<std::string> assetsToload;
  int32_t assetLoadingErrorCount = 0;
  bool hasLoadingStarted = false;
  std::vector<Callback> assetsLoadedCallbacks;
};

}  // namespace vyk::quillon
