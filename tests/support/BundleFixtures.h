#pragma once
// Bundle folders for tests: a bundle is a folder of flat files with its index "bundle.json"
// (name, and size and SHA-256 per file); a bundle's hash is its index's SHA-256. The manifest
// bundle holds "AssetBundleManifest.json". Written as scripts/make_bundles.py writes them.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/engine/BundleIndex.h"

namespace vyk::testing {

inline void WriteBytes(const std::filesystem::path& pFile, const std::string& pBytes) {
  std::filesystem::create_directories(pFile.parent_path());
  std::ofstream(pFile, std::ios::binary | std::ios::trunc) << pBytes;
}

// Writes pRoot/pName with pFiles and its index; answers the bundle's hash.
inline std::string WriteBundle(const std::filesystem::path& pRoot, const std::string& pName,
                               const std::map<std::string, std::string>& pFiles) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const auto& [file, bytes] : pFiles) {
    WriteBytes(pRoot / pName / file, bytes);
    files.push_back({{"name", file}, {"size", bytes.size()}, {"sha256", engine::Sha256Hex(bytes)}});
  }
  const std::string index = nlohmann::ordered_json{{"name", pName}, {"files", files}}.dump(1) + "\n";
  WriteBytes(pRoot / pName / engine::BundleIndex::FILE_NAME, index);
  return engine::Sha256Hex(index);
}

// Writes the manifest bundle pRoot/pPlatform listing each bundle with its hash.
inline std::string WriteManifestBundle(const std::filesystem::path& pRoot, const std::string& pPlatform,
                                       const std::map<std::string, std::string>& pHashes) {
  nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
  for (const auto& [name, hash] : pHashes) bundles[name] = {{"hash", hash}, {"dependencies", nlohmann::json::array()}};
  return WriteBundle(pRoot, pPlatform, {{"AssetBundleManifest.json", nlohmann::ordered_json{{"bundles", bundles}}.dump()}});
}

}  // namespace vyk::testing
