// The script bundle loader (texts served by name, a bundle that cannot be read fails the start-up
// job and is read again by the next pass) and the bundle cacher (its refill limit, its end and its
// failure).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "assets/bundles/AssetBundleCacher.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// The loader reads through a real asset manager from a folder of the test's own. Set-up removes
// that folder and writes nothing to it, so each test starts with the bundle missing and adds the
// files it needs.
class ScriptBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("script_bundle_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    AshveldAssetManager::Options options;
    options.bundleFolder = folder.string();
    assets = std::make_shared<AshveldAssetManager>(options);
    scripts = std::make_shared<AshveldScriptAssetManager>(assets);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs Initialize to its end; the failure's text, empty when it loaded.
  std::string Initialize() {
    try {
      // A failed load reaches the caller as an exception, so starting and stepping the routine
      // both sit inside the try. The loop stops after 10 steps even if the routine has not ended,
      // so the tests check IsInitialized besides the empty text.
      engine::Routine routine = scripts->Initialize();
      for (int i = 0; i < 10 && routine.Step(); ++i) {
      }
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }

  fs::path folder;
  std::shared_ptr<AshveldAssetManager> assets;
  std::shared_ptr<AshveldScriptAssetManager> scripts;
};

// A failure puts the state back to Uninitialized, which is what lets the next Initialize read the
// bundle. After a success Initialize changes nothing until Reset is called.
TEST_F(ScriptBundleTest, AMissingBundleFailsTheLoad_AndALaterPassLoadsIt) {
  using InitializationState = AshveldScriptAssetManager::InitializationState;
  EXPECT_EQ(scripts->InitState(), InitializationState::Uninitialized);
  EXPECT_EQ(scripts->LoadFile("Ashveld/global"), "") << "nothing before the first load";
  EXPECT_NE(Initialize().find("lua_scripts"), std::string::npos);
  EXPECT_FALSE(scripts->IsInitialized());
  EXPECT_EQ(scripts->InitState(), InitializationState::Uninitialized) << "a later pass reads the bundle again";
  EXPECT_EQ(scripts->ScriptCount(), 0u);

  testing::WriteBundle(folder, "lua_scripts", {{"ManufacturingEvent.lua", "return 1"}, {"global.lua", "g"}});
  EXPECT_EQ(Initialize(), "");
  ASSERT_TRUE(scripts->IsInitialized());
  EXPECT_EQ(scripts->InitState(), InitializationState::Initialized);
  // A missing text shows in two ways: this call and LoadModule give no value, while LoadFile gives
  // an empty string.
  EXPECT_EQ(scripts->LoadFileInEditor("Ashveld/global"), std::nullopt) << "no editor copy in the client";
  EXPECT_EQ(AshveldScriptAssetManager::ResolveModuleName("Ashveld/Function/X"), "Ashveld/Function/X");
  EXPECT_EQ(AshveldScriptAssetManager::ResolveFileName("global.lua"), "global.lua");
  // Scripts are found by bare file name. Folders, split at either kind of slash, and the extension
  // are dropped, so all four spellings come down to "ManufacturingEvent".
  for (const char* path : {"Ashveld/Function/ManufacturingEvent", "ManufacturingEvent", "Other/ManufacturingEvent.lua",
                           "Ashveld\\Function\\ManufacturingEvent.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(scripts->LoadFile(path), "return 1");
  }
  EXPECT_EQ(scripts->LoadFile("Ashveld/Unknown"), "");
  EXPECT_EQ(scripts->LoadModule("Unknown"), std::nullopt);
  EXPECT_EQ(scripts->ScriptCount(), 2u) << "the bundle's index is no script";

  // Loaded: a second run ends at once; after a reset the bundle is read again.
  testing::WriteBundle(folder, "lua_scripts", {{"global.lua", "changed"}});
  EXPECT_EQ(Initialize(), "");
  // The old text "g" proves that the second run did not read the changed bundle.
  EXPECT_EQ(scripts->LoadFile("Ashveld/global"), "g");
  scripts->Reset();
  EXPECT_EQ(scripts->InitState(), InitializationState::Uninitialized);
  EXPECT_EQ(scripts->LoadFile("Ashveld/global"), "") << "a reset empties the table";
  EXPECT_EQ(Initialize(), "");
  EXPECT_EQ(scripts->LoadFile("Ashveld/global"), "changed");
}

// Because folders are dropped from the names, "Ashveld/shared.lua" and "Other/shared.lua" would
// both be served as "shared". The whole load fails instead of one hiding the other, and neither
// text is served afterwards.
TEST_F(ScriptBundleTest, TwoScriptsOfOneNameFailTheLoad) {
  testing::WriteBytes(folder / "lua_scripts" / "Ashveld" / "shared.lua", "one");
  testing::WriteBytes(folder / "lua_scripts" / "Other" / "shared.lua", "two");
  const std::string failure = Initialize();
  EXPECT_NE(failure.find("two scripts are named 'shared'"), std::string::npos) << failure;
  EXPECT_FALSE(scripts->IsInitialized());
  EXPECT_EQ(scripts->LoadFile("shared"), "");
}

class AssetBundleCacherTest : public ::testing::Test {
 protected:
  engine::AssetBundleManifest Manifest(std::map<std::string, std::string> pHashes) {
    engine::AssetBundleManifest manifest;
    manifest.bundles = std::move(pHashes);
    return manifest;
  }
  engine::BundleCache cache;
};

// A bundle is passed over when the cache already has it under the manifest's hash ("a" with "h1")
// or when the manifest has no hash for it ("no_hash"). With nothing left to fetch, the first Step
// ends the run, and the cached count stays 0 because it leaves out bundles that were there before.
TEST_F(AssetBundleCacherTest, NothingToDoIsDoneAtItsFirstStep) {
  cache.SetCached("a", "h1");
  for (const auto& names : {std::vector<std::string>{}, std::vector<std::string>{"a", "no_hash"}}) {
    AssetBundleCacher cacher(cache, "http://cdn/Android", names, Manifest({{"a", "h1"}}), 3);
    EXPECT_FALSE(cacher.Step());
    EXPECT_TRUE(cacher.IsDone());
    EXPECT_FALSE(cacher.IsFailed());
    EXPECT_EQ(cacher.BundlesCached(), 0);
    EXPECT_FALSE(cacher.Step()) << "a cacher runs once";
  }
  EXPECT_TRUE(cache.DownloadedUrls().empty());
}

TEST_F(AssetBundleCacherTest, ARefillCountsItsNewRequestsTwice_AndEveryBundleIsCachedInTheEnd) {
  for (const char* name : {"a", "b", "c", "d"}) cache.ServeBundle(std::string("http://cdn/Android/") + name);
  // The root is given with a backslash while the bundles are served under forward slashes, so the
  // downloads succeed only if the cacher converts it.
  AssetBundleCacher cacher(cache, "http://cdn\\Android", {"a", "b", "c", "d"},
                           Manifest({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}), 3);
  EXPECT_TRUE(cacher.Step());
  // Each new request counts once as in flight and once as new. After the first the sum is 2, below
  // the limit of 3; after the second it is 4, so the refill stops.
  EXPECT_EQ(cache.InFlight(), 2) << "limit 3, nothing in flight: two start";
  // Pump moves the requests on between two steps of the cacher, and the cap of 20 keeps a stuck
  // run from looping forever.
  int steps = 0;
  while (cacher.Step() && ++steps < 20) cache.Pump();
  EXPECT_TRUE(cacher.IsDone());
  EXPECT_FALSE(cacher.IsFailed());
  EXPECT_EQ(cacher.BundlesCached(), 4);
  EXPECT_LE(cache.MaxInFlight(), 3);
  EXPECT_EQ(cache.CachedHash("d"), "4");
}

// One failed request ends the whole run: the cacher gives up the others and starts no more. IsDone
// is true here as well, so a caller must ask IsFailed to tell success from failure.
TEST_F(AssetBundleCacherTest, AFailedRequestEndsTheCacher_AbandoningThoseInFlight) {
  cache.ServeBundle("http://cdn/Android/a");
  AssetBundleCacher cacher(cache, "http://cdn/Android", {"a", "missing", "c"},
                           Manifest({{"a", "1"}, {"missing", "2"}, {"c", "3"}}), 5);
  EXPECT_TRUE(cacher.Step());
  // By the same double count the sum is 2, then 4, still below 5, so a third request starts and
  // brings it to 6.
  EXPECT_EQ(cache.InFlight(), 3) << "limit 5: three start";
  cache.Pump();
  EXPECT_FALSE(cacher.Step());
  EXPECT_TRUE(cacher.IsFailed());
  EXPECT_TRUE(cacher.IsDone());
  EXPECT_NE(cacher.Error().find("missing"), std::string::npos) << cacher.Error();
  EXPECT_EQ(cache.InFlight(), 0);
  EXPECT_FALSE(cache.CachedHash("missing").has_value());
}

}  // namespace
}  // namespace vyk::quillon
