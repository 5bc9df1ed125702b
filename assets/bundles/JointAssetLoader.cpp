/*
 * Requests a set of named assets and tells its callbacks when the last answer is in. A name stays
 * in assetsToload until its asset arrives, so failed names remain there and are only counted; the
 * wait is over when the set holds nothing but failures.
 */
#include "assets/bundles/JointAssetLoader.h"

#include <algorithm>
#include <vector>

#include "assets/library/AssetManager.h"

namespace vyk::quillon {

void JointAssetLoader::RegisterAssetToLoad(const std::string& pAssetName) {
  if (!hasLoadingStarted) assetsToload.insert(pAssetName);
}

void JointAssetLoader::StartLoading() {
  if (hasLoadingStarted) return;
  // Answers that arrive during this walk change the awaited set: walk a copy.
  const std::vector<std::string> names(assetsToload.begin(), assetsToload.end());
  library::AssetManager* manager = library::AssetManager::Instance();
  const std::weak_ptr<JointAssetLoader> weak = weak_from_this();
  for (const auto& name : names) {
    if (!manager) {
      OnAssetLoaded(nullptr);
      continue;
    }
    // A loader not held by a shared pointer has an expired weak from the start, so owned keeps its
    // answers from being dropped; such a loader must itself outlive every request.
    manager->LoadAsset(name, [this, weak, owned = !weak.expired()](std::shared_ptr<engine::Asset> pAsset) {
      // A loader owned by a shared pointer may be gone by the time a late answer comes.
      if (owned && weak.expired()) return;
      OnAssetLoaded(pAsset);
    });
  }
  hasLoadingStarted = true;
}

void JointAssetLoader::OnAssetLoaded(const std::shared_ptr<engine::Asset>& pAsset) {
  if (!pAsset) {
    ++assetLoadingErrorCount;
  } else if (assetsToload.erase(pAsset->name()) == 1) {
    loadedAssets[pAsset->name()] = pAsset;
  } else {
    return;
  }
  // With three names, two loaded and one failed, the set has shrunk to 1 and the error count is 1,
  // so the callbacks run. An earlier failure alone gives 3 against 1 and waits.
  if (static_cast<int32_t>(assetsToload.size()) != assetLoadingErrorCount) return;
  // Walks a copy, because a callback may add or remove callbacks on this loader.
  const auto callbacks = assetsLoadedCallbacks;
  for (const auto& callback : callbacks) callback(*this);
}

void JointAssetLoader::RemoveAssetsLoadedCallback(const Callback& pCallback) {
  const auto it = std::find(assetsLoadedCallbacks.begin(), assetsLoadedCallbacks.end(), pCallback);
  if (it != assetsLoadedCallbacks.end()) assetsLoadedCallbacks.erase(it);
}

std::string JointAssetLoader::GenerateNotLoadedAssetsString() const {
  std::string text;
  for (const auto& name : assetsToload) {
    if (!text.empty()) text += ", ";
    text += "'" + name + "'";
  }
  return text;
}

}  // namespace vyk::quillon
