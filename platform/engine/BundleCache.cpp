/*
 * Brings asset bundles and their manifests into a local cache and keeps track of what is there.
 * The request methods fill a Request and hand it to Track, which starts a download or a transfer,
 * or neither when the answer is already at hand. Nothing completes until Pump, which passes each
 * finished request to the matching CompleteFrom method and then marks it done. A bundle counts as
 * cached through the in-memory name-to-hash map or through an entry in the cache folder. URLs in
 * the served tables are answered from memory and bypass both kinds of fetch.
 */
#include "platform/engine/BundleCache.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace vyk::engine {

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(bundles.size());
  for (const auto& [name, hash] : bundles) names.push_back(name);
  return names;
}

std::string AssetBundleManifest::GetAssetBundleHash(const std::string& pName) const {
  auto it = bundles.find(pName);
  return it == bundles.end() ? std::string() : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& pName) const {
  std::vector<std::string> result;
  // Starting with pName in the set keeps a bundle out of its own result when dependencies form a
  // cycle.
  std::set<std::string> seen{pName};
  // Breadth first over the names found so far: each name is expanded once.
  for (size_t next = 0; next <= result.size(); ++next) {
    const std::string from = next == 0 ? pName : result[next - 1];
    auto it = dependencies.find(from);
    if (it == dependencies.end()) continue;
    for (const auto& dependency : it->second) {
      if (seen.insert(dependency).second) result.push_back(dependency);
    }
  }
  return result;
}

void BundleCache::ServeBundle(const std::string& pUrl) { servedBundles.insert(pUrl); }

void BundleCache::ServeManifest(const std::string& pUrl, AssetBundleManifest pManifest) {
  servedManifests[pUrl] = std::move(pManifest);
}

void BundleCache::StopServing(const std::string& pUrl) {
  servedBundles.erase(pUrl);
  servedManifests.erase(pUrl);
}

void BundleCache::SetCached(const std::string& pName, const std::string& pHash) { cached[pName] = pHash; }

std::optional<std::string> BundleCache::CachedHash(const std::string& pName) const {
  auto it = cached.find(pName);
  if (it == cached.end()) return std::nullopt;
  return it->second;
}

// The map keeps one hash per name, while the folder can hold several hashes of the same name, so
// either source may answer.
bool BundleCache::IsCached(const std::string& pName, const std::string& pHash) const {
  auto it = cached.find(pName);
  return (it != cached.end() && it->second == pHash) || CachedFolder(pName, pHash).has_value();
}

std::optional<std::filesystem::path> BundleCache::CachedFolder(const std::string& pName, const std::string& pHash) const {
  // Name and hash each become one path segment below, so both must pass the check before they are
  // joined to the folder.
  if (folder.empty() || !IsSafeBundleName(pName) || !IsSafeBundleName(pHash)) return std::nullopt;
  const std::filesystem::path entry = folder / pName / pHash;
  std::error_code error;
  // The index file is what makes an entry count; a folder without it is treated as not cached.
  if (!std::filesystem::is_regular_file(entry / BundleIndex::FILE_NAME, error)) return std::nullopt;
  return entry;
}

namespace {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& pPath) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(pPath, error)) return std::nullopt;
  // The size is checked before anything is read, so an oversized file is never loaded into memory.
  const auto size = std::filesystem::file_size(pPath, error);
  if (error || size > BundleIndex::MAX_FILE_BYTES) return std::nullopt;
  std::ifstream in(pPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) return std::nullopt;
  return bytes.str();
}

}  // namespace

std::optional<AssetBundleManifest> BundleCache::CachedManifest(const std::string& pName, int32_t pVersion) const {
  // The version number takes the place of the hash, as in CacheManifestVersion: version 7 of
  // "main" is looked up in main/7.
  const auto entry = CachedFolder(pName, std::to_string(pVersion));
  if (!entry) return std::nullopt;
  const auto text = ReadSmallFile(*entry / AssetBundleManifest::FILE_NAME);
  if (!text) return std::nullopt;
  try {
    return ParseManifest(*text);
  } catch (const std::exception&) {
    // A manifest that cannot be parsed is reported like one that is absent, so callers handle a
    // single case.
    return std::nullopt;
  }
}

// Drops every record and folder entry whose hash is not the one kept for its name, and returns the
// number of entries removed from disk. With "a" kept at h2 and a/h1, a/h2 and b/h1 on disk, it
// removes a/h1 and b/h1, returns 2 and then deletes the empty folder b.
int32_t BundleCache::RemoveEntriesOtherThan(const std::map<std::string, std::string>& pKept) {
  std::erase_if(cached, [&](const auto& pEntry) {
    auto kept = pKept.find(pEntry.first);
    return kept == pKept.end() || kept->second != pEntry.second;
  });
  // The map has been pruned by now, but the disk is left alone while any request is in flight,
  // because a download may be writing below the folder.
  if (folder.empty() || !inFlight.empty()) return 0;
  namespace fs = std::filesystem;
  static constexpr std::string_view STAGING_PREFIX = ".partial-";
  // Paths are gathered first and deleted after the walk, so the directory being iterated does not
  // change underneath it.
  std::vector<fs::path> doomed;
  std::vector<fs::path> nameFolders;
  std::error_code error;
  for (fs::directory_iterator names(folder, error), end; !error && names != end; names.increment(error)) {
    const fs::path& path = names->path();
    const std::string name = path.filename().string();
    std::error_code status;
    // Links are skipped, so the cleanup does not follow them out of the cache folder.
    if (names->is_symlink(status) || !names->is_directory(status)) continue;
    const auto kept = pKept.find(name);
    // Of the names that cannot be bundles, only the manifest staging folder is cleared; other
    // foreign folders are left as they are.
    if (kept == pKept.end() && (name == ".manifests" || !IsSafeBundleName(name))) {
      if (name == ".manifests") doomed.push_back(path);
      continue;
    }
    nameFolders.push_back(path);
    std::error_code inner;
    for (fs::directory_iterator entries(path, inner), last; !inner && entries != last; entries.increment(inner)) {
      const std::string entry = entries->path().filename().string();
      const bool staging = entry.starts_with(STAGING_PREFIX);
      // Staging leftovers go even under a kept name. Other entries go only if their name could be
      // a hash and differs from the kept one.
      if (staging || (IsSafeBundleName(entry) && (kept == pKept.end() || kept->second != entry))) {
        doomed.push_back(entries->path());
      }
    }
  }
  int32_t removed = 0;
  for (const fs::path& path : doomed) {
    std::error_code failure;
    // remove_all counts files and folders, but each doomed path adds only 1, and only if it was
    // removed without an error.
    if (fs::remove_all(path, failure) > 0 && !failure) ++removed;
  }
  for (const fs::path& path : nameFolders) {
    std::error_code failure;
    if (fs::is_empty(path, failure) && !failure) fs::remove(path, failure);
  }
  return removed;
}

// Accepts two forms of entry, a plain hash text or an object with "hash" and optional
// "dependencies". For example, "a": "h1" beside "b": {"hash": "h2", "dependencies": ["a"]} gives
// the hashes h1 and h2 and the one dependency list b: a. Any malformed entry throws, so a caller
// never gets a partial manifest.
AssetBundleManifest BundleCache::ParseManifest(const std::string& pText) {
  if (!JsonDepthAtMost(pText, 5)) throw std::runtime_error("the manifest nests too deep");
  const nlohmann::json document = nlohmann::json::parse(pText, nullptr, false);
  if (document.is_discarded()) throw std::runtime_error("the manifest is not JSON");
  // For a document that is no object, end() stands in for a failed find, so one test covers both
  // cases.
  const auto bundles = document.is_object() ? document.find("bundles") : document.end();
  if (bundles == document.end() || !bundles->is_object()) {
    throw std::runtime_error("the manifest has no \"bundles\" object");
  }
  AssetBundleManifest manifest;
  for (const auto& [name, entry] : bundles->items()) {
    // Bundle names become folder names of the cache: one safe segment each.
    if (!IsSafeBundleName(name)) throw std::runtime_error("the manifest names an unsafe bundle \"" + name + "\"");
    // Points into the parsed document and becomes null when an object has no "hash", which the
    // check after the dependencies turns into an error.
    const nlohmann::json* hash = &entry;
    if (entry.is_object()) {
      auto found = entry.find("hash");
      hash = found == entry.end() ? nullptr : &*found;
      if (auto dependencies = entry.find("dependencies"); dependencies != entry.end()) {
        if (!dependencies->is_array()) throw std::runtime_error("the manifest's bundle \"" + name + "\" has no dependency list");
        auto& list = manifest.dependencies[name];
        for (const auto& dependency : *dependencies) {
          if (!dependency.is_string() || !IsSafeBundleName(dependency.get_ref<const std::string&>())) {
            throw std::runtime_error("the manifest's bundle \"" + name + "\" has an unsafe dependency");
          }
          list.push_back(dependency.get<std::string>());
        }
        // An empty list is dropped, so the dependencies table holds only bundles that need others.
        if (list.empty()) manifest.dependencies.erase(name);
      }
    }
    if (hash == nullptr || !hash->is_string()) {
      throw std::runtime_error("the manifest's bundle \"" + name + "\" has no hash text");
    }
    manifest.bundles[name] = hash->get<std::string>();
  }
  return manifest;
}

bool BundleCache::IsServed(const std::string& pUrl) const {
  return servedBundles.count(pUrl) != 0 || servedManifests.count(pUrl) != 0;
}

// Chooses how the request will be answered and queues it. With a cache folder set, an uncached and
// unserved URL gets a downloader; without a folder, the transport is used if there is one. A
// request left with neither is settled by CompleteFromTable.
void BundleCache::Track(const std::shared_ptr<Request>& pRequest) {
  // A manifest request is never a cache hit, so it is looked up afresh each time.
  const bool hit = !pRequest->isManifest && IsCached(pRequest->name, pRequest->hash);
  if (!hit && !folder.empty() && !IsServed(pRequest->url)) {
    std::error_code error;
    if (pRequest->isManifest && std::filesystem::is_regular_file(pRequest->url, error)) {
      // A manifest document on the device: read when the request completes.
    } else if (pRequest->isManifest) {
      // The counter gives each manifest download its own staging folder, so simultaneous ones do
      // not collide; leftovers under the same number are cleared first.
      const auto staging = folder / ".manifests" / std::to_string(++manifestDownloads);
      std::filesystem::remove_all(staging, error);
      pRequest->download = std::make_unique<BundleDownloader>(pRequest->url, staging, std::nullopt);
    } else if (IsSafeBundleName(pRequest->name) && IsSafeBundleName(pRequest->hash)) {
      pRequest->download = std::make_unique<BundleDownloader>(
          pRequest->url, folder / pRequest->name / pRequest->hash,
          pRequest->checkHash ? std::optional<std::string>(pRequest->hash) : std::nullopt);
    }
  } else if (!hit && transport && !IsServed(pRequest->url)) {
    pRequest->transfer = transport->Fetch(pRequest->url);
  }
  // Cached bundles are queued as well, so callers see every request complete in the same way,
  // through Pump.
  inFlight.push_back(pRequest);
  if (InFlight() > maxInFlight) maxInFlight = InFlight();
}

std::shared_ptr<BundleCache::Request> BundleCache::CacheOrDownload(const std::string& pUrl, const std::string& pName,
                                                                   const std::string& pHash) {
  auto request = std::make_shared<Request>();
  request->url = pUrl;
  request->name = pName;
  request->hash = pHash;
  Track(request);
  return request;
}

// Fetches a manifest as a versioned bundle: the result lands in the cache, where CachedManifest
// finds it by the same name and version, and downloadedManifest is not filled.
std::shared_ptr<BundleCache::Request> BundleCache::CacheManifestVersion(const std::string& pUrl, const std::string& pName,
                                                                        int32_t pVersion) {
  auto request = std::make_shared<Request>();
  request->url = pUrl;
  request->name = pName;
  request->hash = std::to_string(pVersion);
  request->checkHash = false;
  Track(request);
  return request;
}

// Name and hash stay unset because the manifest is handed over in downloadedManifest and not kept
// as a cache entry.
std::shared_ptr<BundleCache::Request> BundleCache::DownloadManifest(const std::string& pUrl) {
  auto request = std::make_shared<Request>();
  request->url = pUrl;
  request->isManifest = true;
  Track(request);
  return request;
}

void BundleCache::CompleteFromDownload(Request& pRequest) {
  // The URL is recorded for failed downloads too.
  downloadedUrls.push_back(pRequest.url);
  const BundleDownloader& download = *pRequest.download;
  if (!download.Error().empty()) {
    pRequest.errorText = download.Error();
  } else if (pRequest.isManifest) {
    const auto text = ReadSmallFile(download.Target() / AssetBundleManifest::FILE_NAME);
    try {
      // Thrown inside the try so that an absent file is reported in the same form as a malformed
      // one.
      if (!text) throw std::runtime_error(std::string("the manifest bundle has no ") + AssetBundleManifest::FILE_NAME);
      pRequest.downloadedManifest = ParseManifest(*text);
    } catch (const std::exception& failure) {
      pRequest.errorText = std::string("Invalid manifest at ") + pRequest.url + ": " + failure.what();
    }
  } else {
    cached[pRequest.name] = pRequest.hash;
  }
  // The staged copy has been parsed or has failed by now, so its folder goes in both cases; a
  // bundle stays at its target as the cache entry.
  if (pRequest.isManifest) {
    std::error_code ignored;
    std::filesystem::remove_all(download.Target(), ignored);
  }
  // Must come last, because download refers to the object released here.
  pRequest.download.reset();
}

void BundleCache::CompleteFromTable(Request& pRequest) {
  std::error_code error;
  // The same test with which Track left a manifest on the device without a downloader. The file is
  // read only now, and its path is not added to downloadedUrls.
  if (pRequest.isManifest && !folder.empty() && !IsServed(pRequest.url) &&
      std::filesystem::is_regular_file(pRequest.url, error)) {
    const auto text = ReadSmallFile(pRequest.url);
    try {
      if (!text) throw std::runtime_error("cannot read it");
      pRequest.downloadedManifest = ParseManifest(*text);
    } catch (const std::exception& failure) {
      pRequest.errorText = std::string("Invalid manifest at ") + pRequest.url + ": " + failure.what();
    }
    return;
  }
  // Ends a bundle request for which Track started no download because of its name or hash, before
  // the served tables are consulted.
  if (!pRequest.isManifest && !folder.empty() && !IsServed(pRequest.url) &&
      !IsCached(pRequest.name, pRequest.hash)) {
    pRequest.errorText = "Unsafe bundle name or hash: " + pRequest.name + "/" + pRequest.hash;
    return;
  }
  if (pRequest.isManifest) {
    downloadedUrls.push_back(pRequest.url);
    auto it = servedManifests.find(pRequest.url);
    if (it == servedManifests.end()) {
      pRequest.errorText = "Cannot connect to destination host: " + pRequest.url;
    } else {
      pRequest.downloadedManifest = it->second;
    }
  } else if (!IsCached(pRequest.name, pRequest.hash)) {
    downloadedUrls.push_back(pRequest.url);
    if (!IsServed(pRequest.url)) {
      pRequest.errorText = "Cannot connect to destination host: " + pRequest.url;
    } else {
      // A served bundle is recorded in memory only; no file is written for it.
      cached[pRequest.name] = pRequest.hash;
    }
  }
}

// Unlike a download, a transfer keeps its result in memory: a manifest is parsed from the body,
// and for a bundle only the name and hash are recorded.
void BundleCache::CompleteFromTransfer(Request& pRequest) {
  downloadedUrls.push_back(pRequest.url);
  const auto& transfer = *pRequest.transfer;
  if (!transfer.Error().empty()) {
    pRequest.errorText = transfer.Error() + ": " + pRequest.url;
  } else if (pRequest.isManifest) {
    try {
      pRequest.downloadedManifest = ParseManifest(transfer.Body());
    } catch (const std::exception& failure) {
      pRequest.errorText = std::string("Invalid manifest at ") + pRequest.url + ": " + failure.what();
    }
  } else {
    cached[pRequest.name] = pRequest.hash;
  }
  pRequest.transfer.reset();
}

// Takes the request out of the queue, so Pump no longer sees it and done stays false. A null
// pointer is accepted, and a request that is already done keeps its results.
void BundleCache::Abandon(const std::shared_ptr<Request>& pRequest) {
  std::erase(inFlight, pRequest);
  if (pRequest && !pRequest->done) {
    pRequest->download.reset();
    pRequest->transfer.reset();
  }
}

void BundleCache::Pump() {
  std::vector<std::shared_ptr<Request>> batch;
  // Emptying the queue first lets unfinished requests be put back in their old order while the
  // batch is walked.
  batch.swap(inFlight);
  for (auto& request : batch) {
    if (request->download) {
      if (!request->download->IsDone()) {
        inFlight.push_back(request);
        continue;
      }
      CompleteFromDownload(*request);
    } else if (request->transfer) {
      if (!request->transfer->IsDone()) {
        inFlight.push_back(request);
        continue;
      }
      CompleteFromTransfer(*request);
    } else {
      CompleteFromTable(*request);
    }
    // Set after the CompleteFrom call, so a request marked done already has its manifest or error
    // text.
    request->done = true;
  }
}

}  // namespace vyk::engine
