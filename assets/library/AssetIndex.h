#pragma once
// AssetIndex: the table the library asset manager loads from: which bundles exist (name, path
// below the streaming-assets folder, version, CRC), which of them are core bundles (in loading
// order), and which bundle holds each asset.
//
// Its JSON text has the members "coreBundleOrder" (names), "bundleInfoMap" (name -> {"name",
// "path", "version", "crc"}) and "assetInfoMap" (name -> {"name"} or a derived kind carrying
// "$type": "VYK.Library.BundledAssetInfo" (adds "bundleName") or "VYK.Library.ResourceAssetInfo"
// (adds "resourcesFolderPath"); a type name may carry ", <module>" after it). Member names are
// read with their first letter in either case.
//
// Guarantees:
//   - DeserializeIndex throws AssetIndexError (with the reason) for text that is not JSON of that
//     form, that nests deeper than 6, with a "$type" outside the three asset kinds, a bundle or
//     asset name that is not a single safe path segment, or a bundle path that leaves the
//     streaming-assets folder (absolute, "..", backslashes). Nothing is half-read.
//   - Look-ups of absent names answer none.
//
// Main thread only (plain values otherwise).

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::library {

class AssetIndexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One bundle of the index. Equal by name.
struct BundleInfo {
  std::string Name;
  std::string Path;
  int32_t Version = 0;
  uint32_t Crc = 0;
  std::string ToString() const;
  friend bool operator==(const BundleInfo& a, const BundleInfo& b) { return a.Name == b.Name; }
};

// The library's asset record. Equal by name.
class AssetInfo {
 public:
  AssetInfo() = default;
  explicit AssetInfo(std::string pName) : Name(std::move(pName)) {}
  virtual ~AssetInfo() = default;
  virtual std::string ToString() const;
  friend bool operator==(const AssetInfo& a, const AssetInfo& b) { return a.Name == b.Name; }

  std::string Name;
};

class BundledAssetInfo final : public AssetInfo {
 public:
  // The project path is not kept.
  BundledAssetInfo(std::string pName, std::string pBundleName, const std::string& pProjectPath = {})
      : AssetInfo(std::move(pName)), BundleName(std::move(pBundleName)) {
    (void)pProjectPath;
  }
  std::string ToString() const override;

  std::string BundleName;
};

// An asset kept among the built-in resources.
class ResourceAssetInfo final : public AssetInfo {
 public:
  ResourceAssetInfo(std::string pName, std::string pResourcesPath)
      : AssetInfo(std::move(pName)), ResourcesFolderPath(std::move(pResourcesPath)) {}
  std::string ToString() const override;

  std::string ResourcesFolderPath;
};

struct AssetIndexData {
  std::vector<std::string> coreBundleOrder;
  std::map<std::string, BundleInfo> bundleInfoMap;
  std::map<std::string, std::shared_ptr<const AssetInfo>> assetInfoMap;
};

class AssetIndex {
 public:
  static constexpr int32_t MAX_DEPTH = 6;

  AssetIndex() = default;
  explicit AssetIndex(AssetIndexData pData) : data(std::move(pData)) {}

  static AssetIndex DeserializeIndex(std::string_view pText);

  const std::vector<std::string>& CoreBundles() const { return data.coreBundleOrder; }
  std::shared_ptr<const AssetInfo> GetAssetInfo(const std::string& pAssetName) const;
  const BundleInfo* GetBundleInfo(const std::string& pBundleName) const;
  std::string ToString() const;

 private:
  AssetIndexData data;
};

}  // namespace vyk::library
