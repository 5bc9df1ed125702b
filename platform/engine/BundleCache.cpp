#include "platform/engine/BundleCache.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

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

AssetBundleManifest BundleCache::ParseManifest(const std::string& pText) {
  const nlohmann::json document = nlohmann::json::parse(pText, nullptr, false);
  if (document.is_discarded()) throw std::runtime_error("the manifest is not JSON");
  const auto bundles = document.is_object() ? document.find("bundles") : document.end();
  if (bundles == document.end() || !bundles->is_object()) {
    throw std::runtime_error("the manifest has no \"bundles\" object");
  }
  AssetBundleManifest manifest;
  for (const auto& [name, hash] : bundles->items()) {
    if (name.empty() || !hash.is_string()) {
      throw std::runtime_error("the manifest's bundle \"" + name + "\" has no hash text");
    }
    manifest.bundles[name] = hash.get<std::string>();
  }
  return manifest;
}

bool BundleCache::IsServed(const std::string& pUrl) const {
  return servedBundles.count(pUrl) != 0 || servedManifests.count(pUrl) != 0;
}

void BundleCache::Track(const std::shared_ptr<Request>& pRequest) {
  const bool hit = !pRequest->isManifest && IsCached(pRequest->name, pRequest->hash);
  if (!hit && transport && !IsServed(pRequest->url)) pRequest->transfer = transport->Fetch(pRequest->url);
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

std::shared_ptr<BundleCache::Request> BundleCache::DownloadManifest(const std::string& pUrl) {
  auto request = std::make_shared<Request>();
  request->url = pUrl;
  request->isManifest = true;
  Track(request);
  return request;
}

void BundleCache::CompleteFromTable(Request& pRequest) {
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
      cached[pRequest.name] = pRequest.hash;
    }
  }
}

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

void BundleCache::Pump() {
  std::vector<std::shared_ptr<Request>> batch;
  batch.swap(inFlight);
  for (auto& request : batch) {
    if (request->transfer) {
      if (!request->transfer->IsDone()) {
        inFlight.push_back(request);
        continue;
      }
      CompleteFromTransfer(*request);
    } else {
      CompleteFromTable(*request);
    }
    request->done = true;
  }
}

}  // namespace vyk::engine
