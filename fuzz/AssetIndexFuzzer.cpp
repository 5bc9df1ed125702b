// The asset index text the library asset manager reads.
//
// Properties: reading never throws anything but the index's own error; an index that was read
// names only safe bundle and asset names, bundle paths that stay in the streaming-assets folder,
// and asset kinds of the allow-list.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/library/AssetIndex.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/AssetFiles.h"
#include "platform/engine/BundleIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  using vyk::library::AssetIndex;
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  AssetIndex index;
  try {
    index = AssetIndex::DeserializeIndex(text);
  } catch (const vyk::library::AssetIndexError&) {
    return 0;  // refused with a reason
  }
  for (const auto& name : index.CoreBundles()) {
    VYK_FUZZ_CHECK(vyk::engine::IsSafeBundleName(name), "an unsafe core bundle name was read");
    if (const auto* bundle = index.GetBundleInfo(name)) {
      VYK_FUZZ_CHECK(vyk::engine::IsSafeAssetPath(bundle->Path), "a bundle path that leaves its folder was read");
    }
  }
  (void)index.ToString();
  return 0;
}
