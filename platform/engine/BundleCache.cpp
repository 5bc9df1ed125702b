#include "platform/engine/BundleCache.h"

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

bool BundleCache::IsCached(const std::string& pName, const std::string& pHash) const {
  auto it = cached.find(pName);
  return it != cached.end() && it->second == pHash;
}

std::shared_ptr<BundleCache::Request> BundleCache::CacheOrDownload(const std::string& pUrl, const std::string& pName,
                                                                   const std::string& pHash) {
  auto request = std::make_shared<Request>();
  request->url = pUrl;
  request->name = pName;
  request->hash = pHash;
  inFlight.push_back(request);
  if (InFlight() > maxInFlight) maxInFlight = InFlight();
  return request;
}

std::shared_ptr<BundleCache::Request> BundleCache::DownloadManifest(const std::string& pUrl) {
  auto request = std::make_shared<Request>();
  request->url = pUrl;
  request->isManifest = true;
  inFlight.push_back(request);
  if (InFlight() > maxInFlight) maxInFlight = InFlight();
  return request;
}

void BundleCache::Pump() {
  std::vector<std::shared_ptr<Request>> batch;
  batch.swap(inFlight);
  for (auto& request : batch) {
    if (request->isManifest) {
      downloadedUrls.push_back(request->url);
      auto it = servedManifests.find(request->url);
      if (it == servedManifests.end()) {
        request->errorText = "Cannot connect to destination host: " + request->url;
      } else {
        request->downloadedManifest = it->second;
      }
    } else if (!IsCached(request->name, request->hash)) {
      downloadedUrls.push_back(request->url);
      if (servedBundles.count(request->url) == 0 && servedManifests.count(request->url) == 0) {
        request->errorText = "Cannot connect to destination host: " + request->url;
      } else {
        cached[request->name] = request->hash;
      }
    }
    request->done = true;
  }
}

}  // namespace vyk::engine
