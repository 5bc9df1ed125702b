/*
 * Turns the text of a bundle index into checked names, sizes and hashes, and supplies the SHA-256
 * text they are compared with. Parse limits the nesting first, then reads the document and throws
 * BundleIndexError at the first entry that breaks a rule. Callers can therefore join the file
 * names to a folder and compare the hashes without checking their form again.
 */
#include "platform/engine/BundleIndex.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <memory>
#include <set>

namespace vyk::engine {

// The cast matters where char is signed: without it, bytes from 0x80 up would be negative, fall
// below 0x20 and make UTF-8 names fail.
bool IsSafeBundleName(std::string_view pName) {
  if (pName.empty() || pName.size() > 255 || pName == "." || pName == "..") return false;
  for (const char c : pName) {
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// The index is stored beside the files under its own name, so a listed file of that name would
// collide with it.
bool IsSafeBundleFileName(std::string_view pName) {
  return IsSafeBundleName(pName) && pName != BundleIndex::FILE_NAME;
}

// Counts open brackets without parsing. Those inside strings are ignored, and a backslash skips
// the next character so that an escaped quote does not end the string. The text {"files":[{}]}
// reaches depth 3.
bool JsonDepthAtMost(std::string_view pText, int32_t pMaxDepth) {
  int32_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < pText.size(); ++i) {
    const char c = pText[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > pMaxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Each byte gives two digits, high half first: 0xaf becomes "af", and the 32 bytes of a SHA-256
// become 64 characters. The unique_ptr frees the context on the throwing path too.
std::string Sha256Hex(std::string_view pBytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), pBytes.data(), pBytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    throw std::runtime_error("SHA-256 is not available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

namespace {

// Upper case is refused because the downloader compares this text exactly with the lower-case
// output of Sha256Hex.
bool IsSha256Hex(const std::string& pText) {
  if (pText.size() != 64) return false;
  for (const char c : pText) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

BundleIndex BundleIndex::Parse(std::string_view pText) {
  if (!JsonDepthAtMost(pText, 4)) throw BundleIndexError("the bundle index nests too deep");
  // With exceptions switched off, malformed text yields a discarded value, which the next line
  // reports as a BundleIndexError.
  const nlohmann::json document = nlohmann::json::parse(pText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) throw BundleIndexError("the bundle index is not a JSON object");
  const auto name = document.find("name");
  if (name == document.end() || !name->is_string() || !IsSafeBundleName(name->get_ref<const std::string&>())) {
    throw BundleIndexError("the bundle index has no safe \"name\"");
  }
  const auto files = document.find("files");
  if (files == document.end() || !files->is_array()) throw BundleIndexError("the bundle index has no \"files\" list");
  if (files->size() > MAX_FILES) throw BundleIndexError("the bundle index lists too many files");
  BundleIndex index;
  index.name = name->get<std::string>();
  std::set<std::string> seen;
  // An empty list is accepted and gives a bundle that holds only its index. Keys other than the
  // three read here are ignored.
  for (const auto& entry : *files) {
    if (!entry.is_object()) throw BundleIndexError("a file entry of the bundle index is not an object");
    const auto fileName = entry.find("name");
    const auto size = entry.find("size");
    const auto sha = entry.find("sha256");
    if (fileName == entry.end() || !fileName->is_string() ||
        !IsSafeBundleFileName(fileName->get_ref<const std::string&>())) {
      throw BundleIndexError("a file of the bundle index has no safe name");
    }
    File file;
    file.name = fileName->get<std::string>();
    // insert reports false for a name already seen; a second entry would otherwise overwrite the
    // first one's file in the same folder.
    if (!seen.insert(file.name).second) throw BundleIndexError("the file '" + file.name + "' is listed twice");
    // The unsigned test refuses -1, 1.5 and "12" before get converts the value; 0 passes, so empty
    // files are allowed.
    if (size == entry.end() || !size->is_number_unsigned() || size->get<uint64_t>() > MAX_FILE_BYTES) {
      throw BundleIndexError("the file '" + file.name + "' has no valid size");
    }
    file.size = size->get<uint64_t>();
    if (sha == entry.end() || !sha->is_string() || !IsSha256Hex(sha->get<std::string>())) {
      throw BundleIndexError("the file '" + file.name + "' has no valid sha256");
    }
    file.sha256 = sha->get<std::string>();
    index.files.push_back(std::move(file));
  }
  return index;
}

}  // namespace vyk::engine
