#pragma once
// BundleIndex: the index file "bundle.json" that every asset bundle folder carries. A bundle is a
// folder of flat files; its index names each file with its size and SHA-256, and the bundle's
// hash (the one a manifest lists) is the SHA-256 of the index's own bytes:
//
//   { "name": "game_data",
//     "files": [ { "name": "ItemData.bytes", "size": 812, "sha256": "<64 lower-case hex>" }, ... ] }
//
// Guarantees:
//   - Parse accepts only that shape: a JSON object nested at most 4 levels, a non-empty safe
//     bundle name, at most MAX_FILES files, each a safe file name (IsSafeBundleFileName) given
//     once, a size of 0 to MAX_FILE_BYTES and a 64-digit lower-case hex SHA-256. Anything else
//     throws BundleIndexError naming the fault; nothing of a refused index is kept.
//   - Sha256Hex is the lower-case hex SHA-256 of the bytes (OpenSSL EVP), as Python's
//     hashlib.sha256(b).hexdigest() writes it.
//
// Any thread (no shared state).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::engine {

class BundleIndexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BundleIndex {
  static constexpr const char* FILE_NAME = "bundle.json";
  static constexpr size_t MAX_FILES = 4096;
  static constexpr uint64_t MAX_FILE_BYTES = 64ull * 1024 * 1024;

  struct File {
    std::string name;
    uint64_t size = 0;
    std::string sha256;
  };
  std::string name;
  std::vector<File> files;

  static BundleIndex Parse(std::string_view pText);
};

// One path segment naming a file or bundle inside its folder: not empty, not "." or "..", no
// "/", "\", ":" or control character, not longer than 255 bytes, not the index's own name.
bool IsSafeBundleFileName(std::string_view pName);
// The same for a bundle or cache-key name (the index's own name allowed: it is no file).
bool IsSafeBundleName(std::string_view pName);
std::string Sha256Hex(std::string_view pBytes);
// True when no array or object of the JSON text nests deeper than pMaxDepth (strings skipped).
bool JsonDepthAtMost(std::string_view pText, int32_t pMaxDepth);

}  // namespace vyk::engine
