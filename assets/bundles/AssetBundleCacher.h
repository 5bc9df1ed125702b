#pragma once
// AssetBundleCacher: fills the engine's bundle cache with a list of bundles from one folder or
// remote location, at the hashes a manifest gives, with a limit of simultaneous requests. The
// live update runs one to re-cache kept bundles from the built-in folder and one to download the
// changed bundles.
//
// Each Step() (one per frame) refills the requests in flight and looks at them once:
//   - Refill: while names remain and (requests in flight + requests started in this refill) is
//     below the limit, the next name is taken; a name whose hash is empty or that the cache
//     already holds at that hash is dropped without a request; otherwise a request for
//     <path>/<name> is started. The requests started in this refill are already in flight, so
//     each counts twice: with a limit of 3 and nothing in flight a refill starts 2 requests.
//   - Nothing in flight after the refill: done.
//   - A finished request that succeeded counts in BundlesCached(); one that failed ends the
//     cacher: every request still in flight is abandoned (nothing partial enters the cache),
//     and it is failed and done, with Error() naming the cause.
// Step() answers true while work remains. A cacher runs once: stepping it after it is done
// answers false and changes nothing.
//
// Main thread only; the cache's requests progress in its Pump().

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IAshveldAssetManager.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class AssetBundleCacher final : public IAssetBundleCacher {
 public:
  AssetBundleCacher(engine::BundleCache& pCache, std::string pPathToBundles, std::vector<std::string> pBundlesToCache,
                    engine::AssetBundleManifest pManifest, int32_t pSimultaneousDownloads);
  ~AssetBundleCacher() override;

  bool Step() override;
  bool IsFailed() const override { return isFailed; }
  bool IsDone() const override { return isDone; }
  int32_t BundlesCached() const override { return bundlesCached; }
  const std::string& Error() const override { return error; }

 private:
  void UpdateCachingBundlesSet();

  engine::BundleCache& cache;
  std::string pathToBundles;
  std::deque<std::string> bundlesToCache;
  engine::AssetBundleManifest manifest;
  std::vector<std::shared_ptr<engine::BundleCache::Request>> cachingBundles;
  int32_t simultaneousCachingOperations;
  bool isFailed = false;
  bool isDone = false;
  int32_t bundlesCached = 0;
  std::string error;
};

}  // namespace vyk::quillon
