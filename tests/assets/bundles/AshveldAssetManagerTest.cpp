// The asset manager's start-up: the built-in manifest from the engine's bundle cache (or none),
// its reset, the bundle folders and the versioning facts the live update reads.
#include "assets/bundles/AshveldAssetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/runtime/TaskRunner.h"
#include "platform/engine/Application.h"
#include "tests/app/FakeMainLoop.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {
namespace {

constexpr const char* kManifestUrl = "builtin://Android/Android";

class AshveldAssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("asset_manager_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    previousFolder = engine::Application::persistentDataPath();
    previousVersion = engine::Application::version();
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::DeleteAll();
    cache = std::make_shared<engine::BundleCache>();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previousFolder);
    engine::Application::SetVersion(previousVersion);
    std::filesystem::remove_all(folder);
  }

  // Steps the routine, pumping the cache between frames as the engine would.
  void RunWithCache(engine::Routine pRoutine) {
    for (int frame = 0; frame < 20 && pRoutine.Step(); ++frame) cache->Pump();
    EXPECT_TRUE(pRoutine.IsDone());
  }

  std::filesystem::path folder;
  std::string previousFolder;
  std::string previousVersion;
  std::shared_ptr<engine::BundleCache> cache;
};

TEST_F(AshveldAssetManagerTest, LoadsTheBuiltInManifestTheCacheOffers) {
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{{{"game_data", "h1"}, {"ui", "h2"}}});
  AshveldAssetManager::Options options;
  options.builtInManifestUrl = kManifestUrl;
  AshveldAssetManager assets(options, cache);
  engine::Routine init = assets.InitializeBundles();
  // The request completes only on the cache's next pump: the job waits for it.
  EXPECT_TRUE(init.Step());
  EXPECT_FALSE(assets.IsInitialized());
  RunWithCache(std::move(init));
  EXPECT_TRUE(assets.IsInitialized());
  ASSERT_TRUE(assets.AssetBundleManifest().has_value());
  EXPECT_EQ(assets.AssetBundleManifest()->GetAssetBundleHash("game_data"), "h1");
  EXPECT_EQ(assets.AssetBundleManifest()->GetAllAssetBundles().size(), 2u);

  // Reset forgets the manifest and the state; the next pass loads it again.
  RunWithCache(assets.Reset());
  EXPECT_FALSE(assets.AssetBundleManifest().has_value());
  EXPECT_FALSE(assets.IsInitialized());
  RunWithCache(assets.InitializeBundles());
  EXPECT_TRUE(assets.AssetBundleManifest().has_value());
  assets.UninitializeManager();
  EXPECT_FALSE(assets.AssetBundleManifest().has_value());
  EXPECT_FALSE(assets.IsInitialized());
}

TEST_F(AshveldAssetManagerTest, WithoutAManifestTheJobStillEnds) {
  struct Case {
    const char* name;
    bool withCache;
    std::string url;
  };
  for (const Case& test : {Case{"no cache", false, kManifestUrl}, Case{"no address", true, ""},
                           Case{"address not served", true, "builtin://nowhere"}}) {
    SCOPED_TRACE(test.name);
    AshveldAssetManager::Options options;
    options.builtInManifestUrl = test.url;
    AshveldAssetManager assets(options, test.withCache ? cache : nullptr);
    RunWithCache(assets.InitializeBundles());
    EXPECT_TRUE(assets.IsInitialized());
    EXPECT_FALSE(assets.AssetBundleManifest().has_value());
  }
}

TEST_F(AshveldAssetManagerTest, BundleFoldersAreOneFolderNameBelowTheBundleFolder) {
  std::filesystem::create_directories(folder / "bundles" / "game_data");
  std::filesystem::create_directories(folder / "outside");
  AshveldAssetManager::Options options;
  options.bundleFolder = (folder / "bundles").string();
  AshveldAssetManager assets(options);
  EXPECT_EQ(assets.GetBundleFolder("game_data"), (folder / "bundles" / "game_data").string());
  for (const char* name : {"", "missing", "..", ".", "../outside", "game_data/..", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(assets.GetBundleFolder(name), std::nullopt);
  }
  AshveldAssetManager none;
  EXPECT_EQ(none.GetBundleFolder("game_data"), std::nullopt);
}

TEST_F(AshveldAssetManagerTest, VersioningFactsFollowTheStoredVersionAndBuild) {
  engine::Application::SetVersion("1.0.0");
  AshveldAssetManager assets;
  EXPECT_EQ(assets.RetrieveStoredGameVersion(), 0);
  EXPECT_FALSE(assets.HaveAssetsBeenEverUpdated());
  EXPECT_FALSE(assets.HasBuildIdChanged());

  assets.StoreGameVersion(42);
  EXPECT_EQ(assets.RetrieveStoredGameVersion(), 42);
  EXPECT_TRUE(assets.HaveAssetsBeenEverUpdated());
  EXPECT_FALSE(assets.HasBuildIdChanged());

  engine::Application::SetVersion("1.0.1");
  EXPECT_TRUE(assets.HasBuildIdChanged());
  // Storing again records the new build.
  assets.StoreGameVersion(43);
  EXPECT_FALSE(assets.HasBuildIdChanged());

  EXPECT_FALSE(assets.SimulateAssetBundleInEditor());
  EXPECT_FALSE(assets.UseAlternativeBundleLocation());
}

TEST_F(AshveldAssetManagerTest, LoadsBundlesAndTextAssetsFromTheBundleFolders) {
  auto mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  auto runner = std::make_shared<library::TaskRunner>(mainLoop);
  std::filesystem::create_directories(folder / "bundles" / "a_bundle");
  std::filesystem::create_directories(folder / "bundles" / "b_bundle");
  std::ofstream(folder / "bundles" / "a_bundle" / "One.bytes") << "1";
  std::ofstream(folder / "bundles" / "a_bundle" / "Two.json") << "2";
  std::ofstream(folder / "bundles" / "b_bundle" / "Two.txt") << "not this one";
  AshveldAssetManager::Options options;
  options.bundleFolder = (folder / "bundles").string();
  AshveldAssetManager assets(options, nullptr, runner);
  auto wait = [&](const auto& pTask) {
    while (!pTask->IsFinished()) mainLoop->Pump();
    mainLoop->Pump();
  };

  auto bundle = assets.LoadBundle("a_bundle");
  wait(bundle);
  ASSERT_EQ(bundle->Exception(), nullptr);
  const auto loaded = bundle->Result();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->name(), "One");
  EXPECT_EQ(loaded[1]->bytes(), "2");
  EXPECT_TRUE(assets.IsBundleLoaded("a_bundle"));
  assets.UnloadBundle("a_bundle");
  EXPECT_FALSE(assets.IsBundleLoaded("a_bundle"));

  for (const char* name : {"missing", "../bundles", "a_bundle/x", ""}) {
    auto failed = assets.LoadBundle(name);
    wait(failed);
    ASSERT_NE(failed->Exception(), nullptr) << name;
    try {
      std::rethrow_exception(failed->Exception());
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), "Could not find bundle '" + std::string(name) + "'");
    }
  }

  // A text asset from the first bundle that holds it, one reference per load.
  auto two = assets.LoadAsset<engine::TextAsset>("Two");
  wait(two);
  EXPECT_EQ(two->Result()->bytes(), "2");
  auto again = assets.LoadAsset<engine::TextAsset>("Two");
  wait(again);
  EXPECT_EQ(again->Result(), two->Result());
  EXPECT_EQ(assets.AssetReferenceCount("Two"), 2);
  assets.UnloadAsset("Two");
  assets.UnloadAsset("Two");
  EXPECT_EQ(assets.AssetReferenceCount("Two"), 0);
  for (const char* name : {"Three", "../a_bundle/One", "a_bundle/One"}) {
    auto failed = assets.LoadAsset<engine::TextAsset>(name);
    wait(failed);
    EXPECT_NE(failed->Exception(), nullptr) << name;
  }
}

}  // namespace
}  // namespace vyk::quillon
