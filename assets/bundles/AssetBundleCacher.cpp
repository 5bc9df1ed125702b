/*
 * Drives a queue of bundle names through cache requests, one Step at a time. A name leaves the
 * queue when it is looked at, its request stays in the in-flight list until it is done, and the
 * first failure stops the whole run.
 */
#include "assets/bundles/AssetBundleCacher.h"

#include <algorithm>

namespace vyk::quillon {

AssetBundleCacher::AssetBundleCacher(engine::BundleCache& pCache, std::string pPathToBundles,
                                     std::vector<std::string> pBundlesToCache, engine::AssetBundleManifest pManifest,
                                     int32_t pSimultaneousDownloads)
    : cache(pCache),
      pathToBundles(std::move(pPathToBundles)),
      bundlesToCache(pBundlesToCache.begin(), pBundlesToCache.end()),
      manifest(std::move(pManifest)),
      simultaneousCachingOperations(pSimultaneousDownloads) {}

AssetBundleCacher::~AssetBundleCacher() {
  for (const auto& request : cachingBundles) cache.Abandon(request);
}

void AssetBundleCacher::UpdateCachingBundlesSet() {
  int32_t started = 0;
  // With a limit of 4 and one request in flight, 1+0 and then 2+1 are below it and 3+2 is not, so
  // two are started.
  while (!bundlesToCache.empty() &&
         static_cast<int32_t>(cachingBundles.size()) + started < simultaneousCachingOperations) {
    const std::string name = bundlesToCache.front();
    bundlesToCache.pop_front();
    std::string location = pathToBundles.empty() ? name : pathToBundles + "/" + name;
    std::replace(location.begin(), location.end(), '\\', '/');
    // The slashes were changed in the location only; the manifest and the cache are asked with the
    // name as given.
    const std::string hash = manifest.GetAssetBundleHash(name);
    if (hash.empty() || cache.IsCached(name, hash)) continue;
    cachingBundles.push_back(cache.CacheOrDownload(location, name, hash));
    ++started;
  }
}

bool AssetBundleCacher::Step() {
  if (isDone) return false;
  UpdateCachingBundlesSet();
  if (cachingBundles.empty()) {
    isDone = true;
    return false;
  }
  for (size_t i = 0; i < cachingBundles.size();) {
    const auto& request = cachingBundles[i];
    if (!request->IsDone()) {
      ++i;
      continue;
    }
    if (!request->error().empty()) {
      error = request->error();
      for (const auto& running : cachingBundles) cache.Abandon(running);
      cachingBundles.clear();
      isFailed = true;
      isDone = true;
      return false;
    }
    ++bundlesCached;
    cachingBundles.erase(cachingBundles.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Also true when the last request has just finished; the next Step finds nothing left and sets
  // isDone.
  return true;
}

}  // namespace vyk::quillon
