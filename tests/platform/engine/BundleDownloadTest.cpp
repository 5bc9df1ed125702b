// Bundle indexes, SHA-256, and the bundle cache kept on disk: downloads from a folder of the
// device that arrive whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/BundleCache.h"
#include "platform/engine/BundleIndex.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::engine {
namespace {

namespace fs = std::filesystem;

// Inputs of 0, 3 and 20 bytes each fit in one 64-byte SHA-256 block. The last input has 768 bytes:
// twelve full blocks and a thirteenth for the padding alone, so the step from block to block is
// covered too.
TEST(Sha256Test, MatchesPythonsHashlib) {
  // python3 -c "import hashlib; print(hashlib.sha256(b).hexdigest())"
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex("game data, version 2"), "6adb5a1a9b8af46e180986b1fb15747c225773b3186d0f0aa20d7ef803ff5fd8");
  std::string bytes;
  // Three rounds of the values 0 to 255 put zero bytes and bytes above 127 in the input. A digest
  // that stopped at a zero or extended the sign of a char would differ here.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  }
  EXPECT_EQ(Sha256Hex(bytes), "f3a25aa93aa2fbba28d79260535bbd6a5eb0fc1c24a8b0f04e12b484c1dfe363");
}

TEST(BundleIndexTest, ReadsItsShape_AndRefusesAnythingElse) {
  // Sixty-four lower-case hex digits are accepted as a hash, so in the refused cases that reuse
  // this value the fault lies elsewhere in the text.
  const std::string sha(64, 'a');
  const BundleIndex index = BundleIndex::Parse(R"({"name":"game_data","files":[{"name":"Items.bytes","size":3,"sha256":")" +
                                               sha + R"("}]})");
  EXPECT_EQ(index.name, "game_data");
  ASSERT_EQ(index.files.size(), 1u);
  EXPECT_EQ(index.files[0].name, "Items.bytes");
  EXPECT_EQ(index.files[0].size, 3u);

  // The name and the size are pasted in as raw JSON, so callers bring their own quotes; only the
  // hash is quoted here. That lets "text size" pass a quoted "1" where a number belongs.
  auto file = [&](const std::string& pName, const std::string& pSize, const std::string& pSha) {
    return R"({"name":"b","files":[{"name":)" + pName + R"(,"size":)" + pSize + R"(,"sha256":")" + pSha + R"("}]})";
  };
  // The key is only the label shown on a failure, and the map runs through the cases in label
  // order. In "backslash file name" the two backslashes are a JSON escape, so the parsed name
  // holds one.
  const std::map<std::string, std::string> refused = {
      {"not json", "{"},
      {"not an object", "[]"},
      {"no name", R"({"files":[]})"},
      {"parent bundle name", R"({"name":"..","files":[]})"},
      {"bundle name with a separator", R"({"name":"a/b","files":[]})"},
      {"no file list", R"({"name":"b"})"},
      {"parent file name", file(R"("../x")", "1", sha)},
      {"absolute file name", file(R"("/etc/passwd")", "1", sha)},
      {"backslash file name", file(R"("a\\b")", "1", sha)},
      {"drive file name", file(R"("c:x")", "1", sha)},
      {"the index itself", file(R"("bundle.json")", "1", sha)},
      {"negative size", file(R"("x")", "-1", sha)},
      {"text size", file(R"("x")", R"("1")", sha)},
      {"huge size", file(R"("x")", "99999999999", sha)},
      {"short hash", file(R"("x")", "1", "abc")},
      {"upper-case hash", file(R"("x")", "1", std::string(64, 'A'))},
      {"twice the same file",
       R"({"name":"b","files":[{"name":"x","size":1,"sha256":")" + sha + R"("},{"name":"x","size":1,"sha256":")" +
           sha + R"("}]})"},
      {"nested deep", R"({"name":"b","files":[[[[[[[[[[]]]]]]]]]]})"},
  };
  for (const auto& [name, text] : refused) {
    SCOPED_TRACE(name);
    EXPECT_THROW(BundleIndex::Parse(text), BundleIndexError);
  }
}

TEST(BundleManifestTest, ReadsHashesAndDependencies_AndRefusesUnsafeNames) {
  // An entry may be an object with a hash and dependencies, as "a" and "b" are, or a bare string
  // that is the hash itself, as "c" is.
  const auto manifest = BundleCache::ParseManifest(
      R"({"bundles":{"a":{"hash":"h1","dependencies":["b"]},"b":{"hash":"h2","dependencies":["c","a"]},"c":"h3"}})");
  EXPECT_EQ(manifest.GetAssetBundleHash("a"), "h1");
  EXPECT_EQ(manifest.GetAssetBundleHash("c"), "h3");
  // Dependencies are followed through other bundles: "a" names "b", and "b" adds "c". "b" also
  // names "a", yet the walk ends and "a" is not listed as its own dependency.
  EXPECT_EQ(manifest.GetAllDependencies("a"), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(manifest.GetAllDependencies("c").empty());
  // Names are checked both as bundle keys and inside dependency lists. An object without a hash is
  // refused as well, and so is a deeply nested value.
  for (const char* text : {R"({"bundles":{"..":"h"}})", R"({"bundles":{"a/b":"h"}})",
                           R"({"bundles":{"a":{"hash":"h","dependencies":["../x"]}}})", R"({"bundles":{"a":{}}})",
                           R"({"bundles":{"a":[[[[[[[[1]]]]]]]]}})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(BundleCache::ParseManifest(text), std::runtime_error);
  }
}

// Each test works under its own root: "served" is the folder downloads are copied from, "cache"
// the one they are stored in. The hash member names the served "texts" bundle as last written
// through it.
class DiskBundleCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) /
           ("disk_bundle_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // What an interrupted run left under the same name would otherwise show up in CacheContents.
    fs::remove_all(root);
    cache.SetFolder(root / "cache");
    // The empty file is part of the bundle on purpose of coverage: a download has to bring files
    // of zero bytes along as well.
    hash = testing::WriteBundle(root / "served", "texts", {{"Text_EN.bytes", "hello"}, {"Empty.txt", ""}});
  }
  void TearDown() override { fs::remove_all(root); }

  // A folder of the device is copied when the request is made: the next pump completes it.
  void Finish(const std::shared_ptr<BundleCache::Request>& pRequest) {
    // Even a copy from a local folder must not look complete before Pump has run, and the same
    // holds for requests that fail.
    EXPECT_FALSE(pRequest->IsDone());
    cache.Pump();
    // A fatal assertion leaves only this helper, not the test that called it, so the caller's next
    // checks still run.
    ASSERT_TRUE(pRequest->IsDone());
  }
  // Only the cache's entries: no staging folder left behind.
  std::vector<std::string> CacheContents() {
    std::vector<std::string> names;
    // A cache folder that does not exist counts as empty; the iterator below would throw on it.
    if (!fs::exists(root / "cache")) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root / "cache")) {
      names.push_back(fs::relative(entry.path(), root / "cache").generic_string());
    }
    // Directory order is unspecified, so the names are sorted for comparison. Capitals come before
    // lower-case letters: Empty.txt, Text_EN.bytes, bundle.json.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root;
  BundleCache cache;
  std::string hash;
};

TEST_F(DiskBundleCacheTest, ADownloadArrivesWhole_AndIsACacheHitAfterwards) {
  // A "file:" address is a folder of the device too.
  auto request = cache.CacheOrDownload("file:" + (root / "served" / "texts").string(), "texts", hash);
  Finish(request);
  EXPECT_EQ(request->error(), "");
  ASSERT_TRUE(cache.CachedFolder("texts", hash).has_value());
  // Folders are listed as well as files. The layout is name, then hash, then the bundle's files
  // with their index beside them.
  EXPECT_EQ(CacheContents(), (std::vector<std::string>{"texts", "texts/" + hash, "texts/" + hash + "/Empty.txt",
                                                        "texts/" + hash + "/Text_EN.bytes",
                                                        "texts/" + hash + "/bundle.json"}));
  // A second cache (a new process) finds it on disk without a download.
  BundleCache later;
  later.SetFolder(root / "cache");
  EXPECT_TRUE(later.IsCached("texts", hash));
  // The address is of no use for a download, so the request can succeed only because this name and
  // hash are already on disk.
  auto hit = later.CacheOrDownload("http://127.0.0.1:1/nowhere", "texts", hash);
  later.Pump();
  EXPECT_TRUE(hit->IsDone());
  EXPECT_EQ(hit->error(), "");
  EXPECT_TRUE(later.DownloadedUrls().empty());
}

TEST_F(DiskBundleCacheTest, DamagedBundlesFail_LeavingTheCacheAsItWas) {
  const fs::path served = root / "served" / "texts";
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::string requestedHash;
  };
  // "hellp" is as long as "hello", so only the content hash can tell them apart, while "hel" is
  // also too short. The last two cases leave the files whole and ask for a different hash instead.
  const std::vector<Case> cases = {
      {"corrupt file", [&] { testing::WriteBytes(served / "Text_EN.bytes", "hellp"); }, hash},
      {"truncated file", [&] { testing::WriteBytes(served / "Text_EN.bytes", "hel"); }, hash},
      {"missing file", [&] { fs::remove(served / "Text_EN.bytes"); }, hash},
      {"missing index", [&] { fs::remove(served / "bundle.json"); }, hash},
      {"index of another hash", [] {}, std::string(64, '0')},
      {"unsafe hash", [] {}, "../../x"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The bundle is written anew for each case because the one before may have changed or deleted
    // a file. The cache is not renewed, so leftovers of one case would show in the next.
    hash = testing::WriteBundle(root / "served", "texts", {{"Text_EN.bytes", "hello"}, {"Empty.txt", ""}});
    test.damage();
    auto request = cache.CacheOrDownload(served.string(), "texts", test.requestedHash);
    Finish(request);
    EXPECT_NE(request->error(), "");
    EXPECT_FALSE(cache.IsCached("texts", test.requestedHash));
    // The bundle's own folder may remain, but it must be empty: a hash folder or a staging folder
    // inside it would add a longer entry to the list.
    EXPECT_TRUE(CacheContents().empty() || CacheContents() == std::vector<std::string>{"texts"})
        << ::testing::PrintToString(CacheContents());
    // Joined to cache/texts, the hash "../../x" would climb two levels and land at root/x, outside
    // the cache.
    EXPECT_FALSE(fs::exists(root / "x"));
  }
}

TEST_F(DiskBundleCacheTest, ManifestBundlesAreReadAndCachedUnderTheirVersion) {
  testing::WriteManifestBundle(root / "served", "Android", {{"texts", hash}});
  auto manifest = cache.DownloadManifest((root / "served" / "Android").string());
  Finish(manifest);
  ASSERT_EQ(manifest->error(), "");
  ASSERT_TRUE(manifest->manifest().has_value());
  EXPECT_EQ(manifest->manifest()->GetAssetBundleHash("texts"), hash);
  // The folder used for staging may stay behind, as long as nothing is left in it.
  EXPECT_TRUE(CacheContents().empty() || CacheContents() == std::vector<std::string>{".manifests"})
      << "a downloaded manifest is read, not kept";
  // DownloadManifest hands the manifest over in the request only; a lookup by version finds
  // nothing until CacheManifestVersion has stored one.
  EXPECT_FALSE(cache.CachedManifest("Android", 5).has_value());

  auto cached = cache.CacheManifestVersion((root / "served" / "Android").string(), "Android", 5);
  Finish(cached);
  ASSERT_EQ(cached->error(), "");
  ASSERT_TRUE(cache.CachedManifest("Android", 5).has_value());
  EXPECT_EQ(cache.CachedManifest("Android", 5)->GetAssetBundleHash("texts"), hash);

  // A manifest document on the device is read as it is; a manifest bundle without its document fails.
  testing::WriteBytes(root / "file-manifest", R"({"bundles":{"a":"h"}})");
  auto file = cache.DownloadManifest((root / "file-manifest").string());
  Finish(file);
  EXPECT_EQ(file->manifest()->GetAssetBundleHash("a"), "h");
  // This bundle has an index but no files, so the copy has nothing to miss and the failure comes
  // from the absent manifest document, which the error must name.
  testing::WriteBundle(root / "served", "Empty", {});
  auto empty = cache.DownloadManifest((root / "served" / "Empty").string());
  Finish(empty);
  EXPECT_NE(empty->error().find("AssetBundleManifest.json"), std::string::npos) << empty->error();
}

TEST_F(DiskBundleCacheTest, WhatTheKeptListLacksAndStagingLeftoversAreRemovedButNothingOutside) {
  const fs::path served = root / "served";
  auto cacheBundle = [&](const std::string& pName, const std::string& pHash) {
    auto request = cache.CacheOrDownload((served / pName).string(), pName, pHash);
    Finish(request);
    ASSERT_EQ(request->error(), "") << pName;
  };
  const std::string oldTexts = hash;
  cacheBundle("texts", oldTexts);
  // New contents give a new hash, so the old and the new version of "texts" lie side by side in
  // the cache until the clean-up.
  const std::string newTexts = testing::WriteBundle(served, "texts", {{"Text_EN.bytes", "hello again"}});
  cacheBundle("texts", newTexts);
  const std::string audio = testing::WriteBundle(served, "audio", {{"a.wav", "RIFF"}});
  cacheBundle("audio", audio);
  // The same manifest contents are stored under two version numbers, so that only the number
  // decides which of them is kept.
  for (int32_t version : {4, 5}) {
    testing::WriteManifestBundle(served, "Android", {{"texts", newTexts}});
    auto manifest = cache.CacheManifestVersion((served / "Android").string(), "Android", version);
    Finish(manifest);
    ASSERT_EQ(manifest->error(), "");
  }
  // What killed downloads leave, and a link to a folder outside the cache.
  testing::WriteBytes(root / "cache" / "texts" / (".partial-" + newTexts + "-99-1") / "Text_EN.bytes", "half");
  testing::WriteBytes(root / "cache" / ".manifests" / "7" / "bundle.json", "{");
  testing::WriteBytes(root / "outside" / "keep.txt", "mine");
  // If the clean-up followed this link instead of leaving it alone, keep.txt would be lost.
  fs::create_directory_symlink(root / "outside", root / "cache" / "linked");

  // With a request in flight nothing on disk is touched.
  auto pending = cache.CacheOrDownload((served / "audio").string(), "audio2", audio);
  // The kept list maps a name to its one version to keep: a hash for a bundle, the number as text
  // for a manifest. A result of 0 says that nothing was removed.
  EXPECT_EQ(cache.RemoveEntriesOtherThan({{"texts", newTexts}, {"Android", "5"}}), 0);
  EXPECT_TRUE(fs::exists(root / "cache" / "texts" / oldTexts));
  // This completes the pending request, which lifts the block on removal and leaves "audio2" as
  // one more entry to remove.
  cache.Pump();

  // The six are the old "texts", "audio", "audio2", version 4 of "Android", the partial folder
  // under "texts" and the leftover under ".manifests".
  EXPECT_EQ(cache.RemoveEntriesOtherThan({{"texts", newTexts}, {"Android", "5"}}), 6);
  std::vector<std::string> tops;
  for (const auto& entry : fs::directory_iterator(root / "cache")) tops.push_back(entry.path().filename().string());
  std::sort(tops.begin(), tops.end());
  // "linked" stays although the kept list does not name it, and the folders emptied by the removal
  // are gone.
  EXPECT_EQ(tops, (std::vector<std::string>{"Android", "linked", "texts"}));
  EXPECT_TRUE(cache.CachedFolder("texts", newTexts).has_value());
  EXPECT_FALSE(fs::exists(root / "cache" / "texts" / oldTexts));
  // Asked separately from the disk check, since a cache that remembered its entries in memory
  // could still answer yes.
  EXPECT_FALSE(cache.IsCached("texts", oldTexts));
  EXPECT_FALSE(cache.IsCached("audio", audio));
  EXPECT_TRUE(cache.CachedManifest("Android", 5).has_value());
  EXPECT_FALSE(cache.CachedManifest("Android", 4).has_value());
  std::ifstream kept(root / "outside" / "keep.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
  size_t textsEntries = 0;
  for (const auto& entry : fs::directory_iterator(root / "cache" / "texts")) {
    EXPECT_EQ(entry.path().filename().string(), newTexts);
    ++textsEntries;
  }
  // The iterator also lists names that begin with a dot, so a count of one proves that the partial
  // folder is gone too.
  EXPECT_EQ(textsEntries, 1u);
}

}  // namespace
}  // namespace vyk::engine
