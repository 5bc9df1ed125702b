// The bundle manifest a download delivers, as the bundle cache reads it.
//
// Properties: reading never throws anything but the manifest's own error; a manifest that was
// read lists only bundles with safe names (a single path segment), and writing it back as a document and reading that again
// gives the same bundles.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/BundleIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  using vyk::engine::AssetBundleManifest;
  using vyk::engine::BundleCache;
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  AssetBundleManifest manifest;
  try {
    manifest = BundleCache::ParseManifest(text);
  } catch (const std::runtime_error&) {
    return 0;  // refused with a reason
  }
  nlohmann::json bundles = nlohmann::json::object();
  for (const auto& [name, hash] : manifest.bundles) {
    VYK_FUZZ_CHECK(vyk::engine::IsSafeBundleName(name), "an unsafe bundle name was read");
    bundles[name] = hash;
  }
  const AssetBundleManifest again = BundleCache::ParseManifest(nlohmann::json{{"bundles", bundles}}.dump());
  VYK_FUZZ_CHECK(again.bundles == manifest.bundles, "write -> read changed the manifest");
  return 0;
}
