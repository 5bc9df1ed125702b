#pragma once
// AssetBundleNameMapping: for each asset bundle, the names of the assets in
// it, as the asset-name mapping file holds them; and the reverse look-up the
// asset manager builds from it. Only `bundleToAssetMapping` travels in the
// file; a bundle whose entry lists no asset maps to an absent collection.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/RecordTypes.h"

namespace vyk::quillon::data {

struct AssetBundleNameMapping {
  Map<std::string, std::optional<std::vector<std::string>>> bundleToAssetMapping;
  std::unordered_map<std::string, std::string> assetToBundleMapping;
  bool isInitialized = false;
};

}  // namespace vyk::quillon::data
