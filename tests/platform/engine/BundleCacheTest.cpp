/*
 * Checks the cache's request cycle, in which CacheOrDownload and DownloadManifest return a request
 * at once and Pump is the step that completes it. Addresses the cache serves from its own table,
 * and names already cached under the requested hash, need no transfer and finish at the next Pump.
 * Other addresses go to the transport if one is set and fail if there is none. A hand-driven
 * transport lets the later tests decide when a transfer ends, and so observe the state before and
 * after the Pump that picks it up.
 */
#include "platform/engine/BundleCache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vyk::engine {
namespace {

TEST(BundleCacheTest, DownloadsComplete_OnPumpOnly_AndMarkTheNameCachedUnderTheRequestedHash) {
  BundleCache cache;
  cache.ServeBundle("http://cdn/Android/ui");
  auto request = cache.CacheOrDownload("http://cdn/Android/ui", "ui", "h2");
  EXPECT_FALSE(request->IsDone());
  // The name counts as cached only once the request has completed, not when it is asked for.
  EXPECT_FALSE(cache.CachedHash("ui").has_value());
  cache.Pump();
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->error().empty());
  // The table was given an address without a hash, so the recorded hash is the one from the
  // request.
  EXPECT_EQ(cache.CachedHash("ui"), "h2");
  EXPECT_EQ(cache.DownloadedUrls(), std::vector<std::string>{"http://cdn/Android/ui"});
}

TEST(BundleCacheTest, CacheHit_IsNotDownloaded_AndUnreachableAddressFails_LeavingTheCacheAlone) {
  BundleCache cache;
  cache.SetCached("ui", "h1");
  auto hit = cache.CacheOrDownload("http://nowhere/ui", "ui", "h1");
  // Same name and address as the hit, but the cache holds h1, so h2 needs a real download, and
  // this address is not served.
  auto miss = cache.CacheOrDownload("http://nowhere/ui", "ui", "h2");
  // A cache hit is in flight too until the next Pump.
  EXPECT_EQ(cache.InFlight(), 2);
  cache.Pump();
  EXPECT_TRUE(hit->error().empty());
  EXPECT_FALSE(miss->error().empty());
  EXPECT_EQ(cache.CachedHash("ui"), "h1");
  // The one entry comes from the miss: a failed download is still listed as tried, while a hit is
  // not.
  EXPECT_EQ(cache.DownloadedUrls(), std::vector<std::string>{"http://nowhere/ui"});
  // The peak is kept after the current number has fallen back to 0.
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
  // A bundle the manifest does not know gives an empty hash, not an error.
  EXPECT_EQ(good->manifest()->GetAssetBundleHash("zzz"), "");
  EXPECT_FALSE(bad->manifest().has_value());
  EXPECT_FALSE(bad->error().empty());
}

// A transport whose transfers a test ends by hand.
class HandTransport final : public IBundleTransport {
 public:
  // Reports whatever its public fields hold, so it stays unfinished until End sets them.
  class HandTransfer final : public Transfer {
   public:
    bool IsDone() const override { return done; }
    const std::string& Error() const override { return error; }
    const std::string& Body() const override { return body; }
    bool done = false;
    std::string error, body;
  };
  std::unique_ptr<Transfer> Fetch(const std::string& pUrl) override {
    fetched.push_back(pUrl);
    auto transfer = std::make_unique<HandTransfer>();
    // The caller owns the transfer; the map keeps a plain pointer to it, usable only as long as
    // that owner keeps it. A second fetch of the same address would replace the entry.
    transfers[pUrl] = transfer.get();
    return transfer;
  }
  void End(const std::string& pUrl, std::string pBody, std::string pError = {}) {
    // The call to at throws when the address was never fetched, so a mistyped address in a test
    // fails loudly instead of creating an entry.
    transfers.at(pUrl)->body = std::move(pBody);
    transfers.at(pUrl)->error = std::move(pError);
    // Set after body and error, so a transfer that reports done already carries its result.
    transfers.at(pUrl)->done = true;
  }
  std::vector<std::string> fetched;
  std::map<std::string, HandTransfer*> transfers;
};

TEST(BundleCacheTest, UnservedAddresses_GoToTheTransport_AndCompleteOnlyOnceTheirTransferEnded) {
  BundleCache cache;
  auto transport = std::make_shared<HandTransport>();
  cache.SetTransport(transport);
  cache.ServeBundle("http://cdn/Android/served");
  cache.SetCached("hit", "h1");
  auto served = cache.CacheOrDownload("http://cdn/Android/served", "served", "s1");
  auto hit = cache.CacheOrDownload("http://cdn/Android/hit", "hit", "h1");
  auto fetched = cache.CacheOrDownload("http://cdn/Android/ui", "ui", "u2");
  auto manifest = cache.DownloadManifest("http://cdn/Android/Android");
  // Neither the table's address nor a cache hit is fetched.
  EXPECT_EQ(transport->fetched, (std::vector<std::string>{"http://cdn/Android/ui", "http://cdn/Android/Android"}));

  // Two of the four requests need no transfer and finish here; the two handed to the transport
  // stay in flight.
  cache.Pump();
  EXPECT_TRUE(served->IsDone());
  EXPECT_TRUE(hit->IsDone());
  EXPECT_FALSE(fetched->IsDone());
  EXPECT_FALSE(manifest->IsDone());
  EXPECT_EQ(cache.InFlight(), 2);

  transport->End("http://cdn/Android/ui", "bundle bytes");
  transport->End("http://cdn/Android/Android", R"({"bundles":{"ui":"u2","maps":"m1"}})");
  EXPECT_FALSE(fetched->IsDone()) << "a request completes on a Pump, never inside the transfer";
  cache.Pump();
  ASSERT_TRUE(fetched->IsDone());
  EXPECT_TRUE(fetched->error().empty());
  EXPECT_EQ(cache.CachedHash("ui"), "u2");
  ASSERT_TRUE(manifest->IsDone());
  ASSERT_TRUE(manifest->manifest().has_value()) << manifest->error();
  // std::map sorts by key, so the order of the bundles in the JSON text does not matter.
  EXPECT_EQ(manifest->manifest()->bundles, (std::map<std::string, std::string>{{"maps", "m1"}, {"ui", "u2"}}));
}

TEST(BundleCacheTest, AFailedTransferOrABadManifestFailsItsRequest_NamingTheAddress) {
  // One row per failure: body and error are what the transfer ends with, and expected is the full
  // message the request must report.
  struct Case {
    const char* name;
    bool isManifest;
    std::string body;
    std::string error;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"transport error", false, "", "HTTP 404", "HTTP 404: http://cdn/x"},
      {"not JSON", true, "{oops", "", "Invalid manifest at http://cdn/x: the manifest is not JSON"},
      {"no bundles", true, R"({"other":1})", "", "Invalid manifest at http://cdn/x: the manifest has no \"bundles\" object"},
      {"hash not text", true, R"({"bundles":{"a":1}})", "",
       "Invalid manifest at http://cdn/x: the manifest's bundle \"a\" has no hash text"},
      {"a list", true, R"([1,2])", "", "Invalid manifest at http://cdn/x: the manifest has no \"bundles\" object"},
  };
  for (const Case& c : cases) {
    // Adds the row's name to each failure message, which would otherwise not tell which case went
    // wrong.
    SCOPED_TRACE(c.name);
    BundleCache cache;
    auto transport = std::make_shared<HandTransport>();
    cache.SetTransport(transport);
    auto request = c.isManifest ? cache.DownloadManifest("http://cdn/x") : cache.CacheOrDownload("http://cdn/x", "x", "1");
    // The transfer ends before the first Pump, so a single Pump has to complete the request.
    transport->End("http://cdn/x", c.body, c.error);
    cache.Pump();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->error(), c.expected);
    EXPECT_FALSE(request->manifest().has_value());
    // A failed request leaves no trace under the name, so a later try would not be taken for a
    // cache hit.
    EXPECT_FALSE(cache.CachedHash("x").has_value());
  }
}

}  // namespace
}  // namespace vyk::engine
