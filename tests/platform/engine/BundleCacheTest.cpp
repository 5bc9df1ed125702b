#include "platform/engine/BundleCache.h"

#include <gtest/gtest.h>

namespace vyk::engine {
namespace {

TEST(BundleCacheTest, DownloadsComplete_OnPumpOnly_AndMarkTheNameCachedUnderTheRequestedHash) {
  BundleCache cache;
  cache.ServeBundle("http://cdn/Android/ui");
  auto request = cache.CacheOrDownload("http://cdn/Android/ui", "ui", "h2");
  EXPECT_FALSE(request->IsDone());
  EXPECT_FALSE(cache.CachedHash("ui").has_value());
  cache.Pump();
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->error().empty());
  EXPECT_EQ(cache.CachedHash("ui"), "h2");
  EXPECT_EQ(cache.DownloadedUrls(), std::vector<std::string>{"http://cdn/Android/ui"});
}

TEST(BundleCacheTest, CacheHit_IsNotDownloaded_AndUnreachableAddressFails_LeavingTheCacheAlone) {
  BundleCache cache;
  cache.SetCached("ui", "h1");
  auto hit = cache.CacheOrDownload("http://nowhere/ui", "ui", "h1");
  auto miss = cache.CacheOrDownload("http://nowhere/ui", "ui", "h2");
  EXPECT_EQ(cache.InFlight(), 2);
  cache.Pump();
  EXPECT_TRUE(hit->error().empty());
  EXPECT_FALSE(miss->error().empty());
  EXPECT_EQ(cache.CachedHash("ui"), "h1");
  EXPECT_EQ(cache.DownloadedUrls(), std::vector<std::string>{"http://nowhere/ui"});
  EXPECT_EQ(cache.MaxInFlight(), 2);
  EXPECT_EQ(cache.InFlight(), 0);
}

TEST(BundleCacheTest, ManifestDownload_GivesTheServedManifest_OrAnError) {
  BundleCache cache;
  AssetBundleManifest manifest;
  manifest.bundles = {{"a", "1"}, {"b", "2"}};
  cache.ServeManifest("http://cdn/Android/Android", manifest);
  auto good = cache.DownloadManifest("http://cdn/Android/Android");
  auto bad = cache.DownloadManifest("http://cdn/iOS/iOS");
  cache.Pump();
  ASSERT_TRUE(good->manifest().has_value());
  EXPECT_EQ(good->manifest()->GetAssetBundleHash("b"), "2");
  EXPECT_EQ(good->manifest()->GetAssetBundleHash("zzz"), "");
  EXPECT_FALSE(bad->manifest().has_value());
  EXPECT_FALSE(bad->error().empty());
}

}  // namespace
}  // namespace vyk::engine
