#pragma once
// AssetBundleNameMapping: for each asset bundle, the names of the assets in
// it, as the asset-name mapping file holds them; and the reverse look-up the
// asset manager builds from it. Only `bundleToAssetMapping` travels in the
// file; a bundle whose entry lists no asset maps to an absent collection.
//
// Guarantees:
// - Initialize builds the reverse look-up once, bundles in table order, the
//   first bundle that lists a name keeping it; after it, registration changes
//   nothing.
// - RegisterAsset takes the file name of the path without its extension and
//   throws std::runtime_error "Found duplicated asset name '<n>' for bundle <b>"
//   for a name the bundle already holds; Validate throws "Duplicated asset name
//   '<n>'." for a name listed in two places.
//
// Main thread only (no lock).

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct AssetBundleNameMapping {
  Map<std::string, std::optional<std::vector<std::string>>> bundleToAssetMapping;
  std::unordered_map<std::string, std::string> assetToBundleMapping;
  bool isInitialized = false;

  void Initialize();
  bool DoesAssetExist(const std::string& pAssetName) const { return assetToBundleMapping.count(pAssetName) != 0; }
  // The bundle holding the asset, or none.
  std::optional<std::string> GetBundleNameForAsset(const std::string& pAssetName) const;
  void RegisterAsset(std::string_view pAssetPath, const std::string& pBundleName);
  void RegisterAssets(const std::vector<std::string>& pAssetPaths, const std::string& pBundleName);
  void Validate() const;
};

}  // namespace vyk::quillon::data
