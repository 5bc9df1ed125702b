/*
 * Turns the JSON text of the asset index into look-up tables and prints them. DeserializeIndex
 * checks the nesting depth, parses, and fills a local AssetIndexData through ReadBundle and
 * ReadAsset, which check each record and throw AssetIndexError at the first mismatch. The index is
 * built only after everything has been read, so a failure leaves no partial result. A missing
 * top-level member leaves its table empty.
 */
#include "assets/library/AssetIndex.h"

#include <nlohmann/json.hpp>

#include "platform/engine/AssetFiles.h"
#include "platform/engine/BundleIndex.h"

namespace vyk::library {

namespace {

using Json = nlohmann::json;

constexpr std::string_view BUNDLED_TYPE = "VYK.Library.BundledAssetInfo";
constexpr std::string_view RESOURCE_TYPE = "VYK.Library.ResourceAssetInfo";
constexpr std::string_view PLAIN_TYPE = "VYK.Library.AssetInfo";

// The member by its name with a lower-case or upper-case first letter; none when absent.
const Json* Member(const Json& pObject, std::string pName) {
  // The spelling as passed wins when both are present. The returned pointer refers into pObject,
  // so it must not outlive the parsed document.
  if (auto it = pObject.find(pName); it != pObject.end()) return &*it;
  // The cast matters because std::toupper is undefined for negative char values. A first character
  // without an upper-case form, as in "$type", just repeats the same search.
  pName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(pName[0])));
  if (auto it = pObject.find(pName); it != pObject.end()) return &*it;
  return nullptr;
}

// pRequired only decides what absence means: an error, or empty text. A member that is present but
// not a string, null included, throws in both cases.
std::string Text(const Json& pObject, const char* pName, bool pRequired, const std::string& pWhere) {
  const Json* value = Member(pObject, pName);
  if (!value) {
    if (pRequired) throw AssetIndexError(pWhere + " has no \"" + pName + "\"");
    return {};
  }
  if (!value->is_string()) throw AssetIndexError(pWhere + ": \"" + pName + "\" is not text");
  return value->get<std::string>();
}

// Hands the name back so that the check can wrap the expression that reads it.
std::string SafeName(std::string pName, const std::string& pWhere) {
  if (!engine::IsSafeBundleName(pName)) throw AssetIndexError(pWhere + ": unsafe name '" + pName + "'");
  return pName;
}

BundleInfo ReadBundle(const std::string& pKey, const Json& pValue) {
  const std::string where = "bundle '" + pKey + "'";
  if (!pValue.is_object()) throw AssetIndexError(where + " is not an object");
  BundleInfo info;
  info.Name = SafeName(Text(pValue, "name", false, where), where);
  // The record must repeat its key, so the BundleInfo found under a name also carries that name;
  // BundleInfo equality compares nothing else.
  if (info.Name != pKey) throw AssetIndexError(where + " is named '" + info.Name + "'");
  info.Path = Text(pValue, "path", true, where);
  if (!engine::IsSafeAssetPath(info.Path)) throw AssetIndexError(where + ": unsafe path '" + info.Path + "'");
  // Version and CRC are optional and stay 0 when absent.
  if (const Json* version = Member(pValue, "version")) {
    if (!version->is_number_integer()) throw AssetIndexError(where + ": \"version\" is not an integer");
    info.Version = version->get<int32_t>();
  }
  if (const Json* crc = Member(pValue, "crc")) {
    // The comparison is made in 64 bits before narrowing: 4294967296 is refused here, whereas a
    // direct conversion to uint32_t would turn it into 0. Negative and fractional numbers already
    // fail is_number_unsigned.
    if (!crc->is_number_unsigned() || crc->get<uint64_t>() > UINT32_MAX) {
      throw AssetIndexError(where + ": \"crc\" is not a 32-bit unsigned number");
    }
    info.Crc = crc->get<uint32_t>();
  }
  return info;
}

std::shared_ptr<const AssetInfo> ReadAsset(const std::string& pKey, const Json& pValue) {
  const std::string where = "asset '" + pKey + "'";
  if (!pValue.is_object()) throw AssetIndexError(where + " is not an object");
  const std::string name = SafeName(Text(pValue, "name", true, where), where);
  std::string type = Text(pValue, "$type", false, where);
  // Drops a module suffix: "VYK.Library.AssetInfo, Main" becomes "VYK.Library.AssetInfo", which
  // the exact comparisons below can match.
  if (const auto comma = type.find(','); comma != std::string::npos) type.resize(comma);
  // A record without "$type" reads as empty text and becomes a plain AssetInfo.
  if (type.empty() || type == PLAIN_TYPE) return std::make_shared<AssetInfo>(name);
  if (type == BUNDLED_TYPE) {
    return std::make_shared<BundledAssetInfo>(name, SafeName(Text(pValue, "bundleName", true, where), where));
  }
  if (type == RESOURCE_TYPE) {
    std::string path = Text(pValue, "resourcesFolderPath", true, where);
    if (!engine::IsSafeAssetPath(path)) throw AssetIndexError(where + ": unsafe resources path '" + path + "'");
    return std::make_shared<ResourceAssetInfo>(name, std::move(path));
  }
  // An unknown kind fails the whole index instead of being stored as a plain asset, which would
  // lose where it is loaded from.
  throw AssetIndexError(where + ": type '" + type + "' is not an asset kind");
}

}  // namespace

std::string BundleInfo::ToString() const {
  return "[BundleInfo: Name=" + Name + ", Path=" + Path + ", Version=" + std::to_string(Version) +
         ", Crc=" + std::to_string(Crc) + "]";
}

std::string AssetInfo::ToString() const { return "[AssetInfo: Name=" + Name + "]"; }

std::string BundledAssetInfo::ToString() const { return "[BundledAssetInfo: Name=" + Name + ", BundleName=" + BundleName + "]"; }

std::string ResourceAssetInfo::ToString() const {
  return "[ResourceAssetInfo: Name=" + Name + ", ResourcesFolderPath=" + ResourcesFolderPath + "]";
}

AssetIndex AssetIndex::DeserializeIndex(std::string_view pText) {
  // Must come before the parse, so that text nested too deep is refused before a document tree is
  // built from it.
  if (!engine::JsonDepthAtMost(pText, MAX_DEPTH)) throw AssetIndexError("the asset index nests too deep");
  // The false argument turns off the parser's exceptions; malformed text gives a discarded value,
  // which the next line reports as an AssetIndexError like the other failures.
  const Json document = Json::parse(pText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) throw AssetIndexError("the asset index is not a JSON object");
  AssetIndexData data;
  if (const Json* order = Member(document, "coreBundleOrder")) {
    if (!order->is_array()) throw AssetIndexError("\"coreBundleOrder\" is not a list");
    for (const Json& name : *order) {
      if (!name.is_string()) throw AssetIndexError("a core bundle name is not text");
      // The list order is kept as it stands, unlike the two maps, which sort by name.
      data.coreBundleOrder.push_back(SafeName(name.get<std::string>(), "core bundles"));
    }
  }
  if (const Json* bundles = Member(document, "bundleInfoMap")) {
    if (!bundles->is_object()) throw AssetIndexError("\"bundleInfoMap\" is not an object");
    for (const auto& [key, value] : bundles->items()) data.bundleInfoMap[SafeName(key, "bundles")] = ReadBundle(key, value);
  }
  if (const Json* assets = Member(document, "assetInfoMap")) {
    if (!assets->is_object()) throw AssetIndexError("\"assetInfoMap\" is not an object");
    for (const auto& [key, value] : assets->items()) data.assetInfoMap[key] = ReadAsset(key, value);
  }
  return AssetIndex(std::move(data));
}

// The result shares ownership, so a record stays valid even after the index is destroyed or
// replaced.
std::shared_ptr<const AssetInfo> AssetIndex::GetAssetInfo(const std::string& pAssetName) const {
  const auto it = data.assetInfoMap.find(pAssetName);
  return it == data.assetInfoMap.end() ? nullptr : it->second;
}

// Returns a pointer into the index's own map, unlike GetAssetInfo: it is valid only while this
// index lives and is not assigned over. An unknown name gives null.
const BundleInfo* AssetIndex::GetBundleInfo(const std::string& pBundleName) const {
  const auto it = data.bundleInfoMap.find(pBundleName);
  return it == data.bundleInfoMap.end() ? nullptr : &it->second;
}

std::string AssetIndex::ToString() const {
  std::string text = "CoreBundles: ";
  for (const auto& name : data.coreBundleOrder) text += name + ", ";
  text += "\n\nBundles: \n";
  for (const auto& [name, info] : data.bundleInfoMap) text += info.ToString() + "\n";
  text += "\nAssets: \n";
  // ToString is virtual, so bundled and resource assets print their extra member through the base
  // pointer.
  for (const auto& [name, info] : data.assetInfoMap) text += info->ToString() + "\n";
  return text;
}

}  // namespace vyk::library
