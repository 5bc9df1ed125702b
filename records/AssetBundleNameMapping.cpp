/*
 * Keeps the asset names of each bundle and derives from them a map from asset name to bundle.
 * Registration fills the bundle table and has to come before Initialize, which builds the reverse
 * map that GetBundleNameForAsset searches. RegisterAsset checks for duplicates within one bundle
 * only; Validate compares names across the whole table.
 */
#include "records/AssetBundleNameMapping.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace vyk::quillon::data {

void AssetBundleNameMapping::Initialize() {
  if (isInitialized) return;
  assetToBundleMapping.clear();
  for (const auto& [bundle, assets] : bundleToAssetMapping) {
    if (!assets) continue;
    for (const auto& asset : *assets) assetToBundleMapping.try_emplace(asset, bundle);
  }
  isInitialized = true;
}

std::optional<std::string> AssetBundleNameMapping::GetBundleNameForAsset(const std::string& pAssetName) const {
  auto it = assetToBundleMapping.find(pAssetName);
  if (it == assetToBundleMapping.end()) return std::nullopt;
  return it->second;
}

void AssetBundleNameMapping::RegisterAsset(std::string_view pAssetPath, const std::string& pBundleName) {
  if (isInitialized) return;
  // The folder part goes first, so a dot in a folder name cannot cut the file name. Only the last
  // dot counts: "ui/v1.2/hero.big.png" gives "hero.big".
  const size_t slash = pAssetPath.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? pAssetPath : pAssetPath.substr(slash + 1);
  const size_t dot = file.rfind('.');
  const std::string name(dot == std::string_view::npos ? file : file.substr(0, dot));
  auto& assets = bundleToAssetMapping.try_emplace(pBundleName).first->second;
  if (!assets) assets.emplace();
  // The search is linear, so registering n names in one bundle takes on the order of n²
  // comparisons.
  if (std::find(assets->begin(), assets->end(), name) != assets->end()) {
    throw std::runtime_error("Found duplicated asset name '" + name + "' for bundle " + pBundleName);
  }
  assets->push_back(name);
}

void AssetBundleNameMapping::RegisterAssets(const std::vector<std::string>& pAssetPaths, const std::string& pBundleName) {
  // A duplicate throws out of the loop; paths before it stay registered.
  for (const auto& path : pAssetPaths) RegisterAsset(path, pBundleName);
}

void AssetBundleNameMapping::Validate() const {
  std::unordered_set<std::string> seen;
  for (const auto& [bundle, assets] : bundleToAssetMapping) {
    if (!assets) continue;
    for (const auto& asset : *assets) {
      if (!seen.insert(asset).second) throw std::runtime_error("Duplicated asset name '" + asset + "'.");
    }
  }
}

}  // namespace vyk::quillon::data
