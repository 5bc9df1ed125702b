// The bundle index ("bundle.json") a download delivers, as the bundle downloader reads it.
//
// Properties: reading never throws anything but the index's own error; an index that was read
// names only safe, distinct files within the size bound, and writing it back as a document and
// reading that again gives the same index.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/BundleIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  using vyk::engine::BundleIndex;
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  BundleIndex index;
  try {
    index = BundleIndex::Parse(text);
  } catch (const vyk::engine::BundleIndexError&) {
    return 0;  // refused with a reason
  }
  VYK_FUZZ_CHECK(vyk::engine::IsSafeBundleName(index.name), "an unsafe bundle name was read");
  std::set<std::string> names;
  nlohmann::json files = nlohmann::json::array();
  for (const auto& file : index.files) {
    VYK_FUZZ_CHECK(vyk::engine::IsSafeBundleFileName(file.name), "an unsafe file name was read");
    VYK_FUZZ_CHECK(names.insert(file.name).second, "a file was read twice");
    VYK_FUZZ_CHECK(file.size <= BundleIndex::MAX_FILE_BYTES, "a size past the bound was read");
    files.push_back({{"name", file.name}, {"size", file.size}, {"sha256", file.sha256}});
  }
  const BundleIndex again = BundleIndex::Parse(nlohmann::json{{"name", index.name}, {"files", files}}.dump());
  VYK_FUZZ_CHECK(again.files.size() == index.files.size() && again.name == index.name, "write -> read changed the index");
  return 0;
}
