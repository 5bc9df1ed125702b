// The asset manager's start-up (manifest at the stored version, name mapping), the folders it
// reads bundles from (built-in or the bundle cache), its load accounting and the versioning facts
// the live update reads.
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/AshveldAssetOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/runtime/TaskRunner.h"
#include "assets/bundles/AssetBundleManager.h"
#include "codec/tables/TableCodec.h"
#include "platform/engine/Application.h"
#include "platform/engine/GUI.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StoredFile.h"
#include "platform/engine/Resources.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// Used both as the address the cache serves and as the one in the manager's options. The two have
// to match exactly for the start-up to find its manifest.
constexpr const char* kManifestUrl = "builtin://Android/Android";

// Reads two digits per byte, so "41" becomes the letter A. A single digit left over at the end is
// ignored.
std::string FromHex(const std::string& pHex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < pHex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(pHex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Written by hand (python3): entries {game_data: Items, Units} and {texts: Text_EN, Items}.
const std::string kMapping = FromHex(
    "0a190a0967616d655f6461746112054974656d731205556e6974730a170a0574657874731207546578745f454e12054974656d73");
// {"..": ["x"]} and {game_data: ["../evil"]}.
const std::string kMappingUnsafeBundle = FromHex("0a070a022e2e120178");
const std::string kMappingUnsafeAsset = FromHex("0a140a0967616d655f6461746112072e2e2f6576696c");

// Rethrowing is the way to get at the message inside an exception_ptr. An empty result means that
// the task holds no exception, which is also the case while it is still running, so callers check
// IsFinished first.
std::string Failure(const std::shared_ptr<library::ITask<void>>& pTask) {
  try {
    if (pTask->Exception()) std::rethrow_exception(pTask->Exception());
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

// Gives each test a folder, an empty set of preferences, a bundle cache and a task runner whose
// main-thread steps run when Frame pumps the loop. Nothing advances between frames, so tests can
// look at a load while it is still under way.
class AshveldAssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests do not see each other's bundles. What an
    // aborted run left behind is removed before the folder is made.
    folder = fs::path(::testing::TempDir()) /
             ("asset_manager_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // These paths and the preferences are shared by the whole process, so the old values are kept
    // and TearDown puts them back.
    previousFolder = engine::Application::persistentDataPath();
    previousResources = engine::Resources::Folder();
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::DeleteAll();
    cache = std::make_shared<engine::BundleCache>();
    runner = std::make_shared<library::TaskRunner>(mainLoop);
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previousFolder);
    engine::Resources::SetFolder(previousResources);
    fs::remove_all(folder);
  }

  // One frame of what the engine would run: the cache's transfers, the bundle loader's host update
  // and the main-loop queue (where the loads' steps come back). Pool reads finish meanwhile: never
  // sleeps, only yields.
  void Frame() {
    cache->Pump();
    AssetBundleManager::AdvanceWithoutHost();
    mainLoop->Pump();
    // Lets the pool threads that read files get on with their work without tying the test to a
    // fixed waiting time.
    std::this_thread::yield();
  }
  // Steps the routine, one frame between its steps.
  void RunWithCache(engine::Routine pRoutine) {
    // The bound turns a routine that never ends into a failed check instead of a hanging test run.
    // An exception thrown by a step passes through to the caller.
    for (long frame = 0; frame < 10'000'000 && pRoutine.Step(); ++frame) Frame();
    EXPECT_TRUE(pRoutine.IsDone());
  }
  // The routine's failure, empty when it ended well.
  std::string RunToFailure(engine::Routine pRoutine) {
    // A routine reports failure by throwing out of Step, and the message is what the tests
    // compare.
    try {
      RunWithCache(std::move(pRoutine));
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }
  // The loads step once per frame and read on pool threads: frames until the task has finished.
  template <class Task>
  void Wait(const Task& pTask) {
    for (long i = 0; i < 10'000'000 && !pTask->IsFinished(); ++i) Frame();
    // One more frame after the end, so that work queued by the last step runs before the test
    // looks at the counts.
    Frame();
    // A fatal check leaves just this helper, not the test that called it, so tests go on to check
    // the result or the exception themselves.
    ASSERT_TRUE(pTask->IsFinished());
  }
  // Options for bundles that come with the build. The folder need not exist: tests write into it
  // what they need.
  AshveldAssetManager::Options BuiltIn() const {
    AshveldAssetManager::Options options;
    options.bundleFolder = (folder / "bundles").string();
    options.builtInManifestUrl = kManifestUrl;
    return options;
  }
  // Also points the resources at this test's folder, which is where the build record is read from.
  void WriteGameVersion(const std::string& pText) {
    testing::WriteBytes(folder / "resources" / "game_version.txt", pText);
    engine::Resources::SetFolder((folder / "resources").string());
  }

  fs::path folder;
  std::string previousFolder;
  std::string previousResources;
  std::shared_ptr<engine::BundleCache> cache;
  // Created with the fixture, before SetUp runs, because SetUp hands it to the task runner.
  std::shared_ptr<library::testing::FakeMainLoop> mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  std::shared_ptr<library::TaskRunner> runner;
};

TEST_F(AshveldAssetManagerTest, LoadsTheBuiltInManifest_ResetForgetsIt_AndASecondStartupEndsAtOnce) {
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{{{"game_data", "h1"}, {"ui", "h2"}}, {}});
  AshveldAssetManager assets(BuiltIn(), cache);
  engine::Routine init = assets.InitializeBundles();
  // The request completes only on the cache's next pump: the job waits for it.
  EXPECT_TRUE(init.Step());
  EXPECT_FALSE(assets.IsInitialized());
  // The routine was already stepped once above and goes on from there.
  RunWithCache(std::move(init));
  EXPECT_TRUE(assets.IsInitialized());
  ASSERT_TRUE(assets.AssetBundleManifest().has_value());
  EXPECT_EQ(assets.AssetBundleManifest()->GetAssetBundleHash("game_data"), "h1");

  // Initialised: a second start-up changes nothing and asks the cache for nothing.
  const size_t fetched = cache->DownloadedUrls().size();
  engine::Routine again = assets.InitializeBundles();
  // False on the first step means that the routine ended without waiting for anything. The
  // unchanged download count confirms that no request was made.
  EXPECT_FALSE(again.Step());
  EXPECT_EQ(cache->DownloadedUrls().size(), fetched);

  // Reset is a routine and has to be stepped to its end, whereas UninitializeManager further down
  // does its work in the call.
  RunWithCache(assets.Reset());
  EXPECT_FALSE(assets.AssetBundleManifest().has_value());
  EXPECT_FALSE(assets.IsInitialized());
  RunWithCache(assets.InitializeBundles());
  EXPECT_TRUE(assets.AssetBundleManifest().has_value());
  assets.UninitializeManager();
  EXPECT_FALSE(assets.AssetBundleManifest().has_value());
  EXPECT_FALSE(assets.IsInitialized());
}

TEST_F(AshveldAssetManagerTest, WithoutABundleSystemTheJobEnds_AManifestThatCannotBeFetchedFailsIt) {
  struct Case {
    const char* name;
    bool withCache;
    std::string url;
    bool fails;
  };
  // Without a cache or without an address there is nothing to fetch, and the manager counts as
  // initialised with no manifest. An address that is given but not served is an error and leaves
  // it uninitialised.
  for (const Case& test : {Case{"no cache", false, kManifestUrl, false}, Case{"no address", true, "", false},
                           Case{"address not served", true, "builtin://nowhere", true}}) {
    SCOPED_TRACE(test.name);
    AshveldAssetManager::Options options;
    options.builtInManifestUrl = test.url;
    AshveldAssetManager assets(options, test.withCache ? cache : nullptr);
    const std::string failure = RunToFailure(assets.InitializeBundles());
    EXPECT_EQ(!failure.empty(), test.fails) << failure;
    EXPECT_EQ(assets.IsInitialized(), !test.fails);
    EXPECT_FALSE(assets.AssetBundleManifest().has_value());
    if (test.fails) {
      // The message has to name the address that failed.
      EXPECT_NE(failure.find("builtin://nowhere"), std::string::npos) << failure;
    }
  }
}

TEST_F(AshveldAssetManagerTest, TheStoredVersionsManifestAndBundlesComeFromTheCache) {
  // Built in: game_data at h0. In the cache: the manifest of version 3 naming game_data at its
  // cached hash, whose folder holds other tables.
  testing::WriteBundle(folder / "bundles", "game_data", {{"Items.bytes", "built-in"}});
  cache->SetFolder(folder / "cache");
  // WriteBundle returns the hash of what it wrote. The bundle is staged first because its folder
  // in the cache is named after that hash, which is not known until it is written.
  const std::string hash = testing::WriteBundle(folder / "staged", "game_data", {{"Items.bytes", "downloaded"}});
  fs::create_directories(folder / "cache" / "game_data");
  fs::rename(folder / "staged" / "game_data", folder / "cache" / "game_data" / hash);
  // The manifest is itself stored as a bundle, here "Android", and its folder in the cache is
  // named after the game version instead of a hash: the rename below puts it under "3".
  testing::WriteManifestBundle(folder / "staged", "Android", {{"game_data", hash}});
  fs::create_directories(folder / "cache" / "Android");
  fs::rename(folder / "staged" / "Android", folder / "cache" / "Android" / "3");
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{{{"game_data", "h0"}}, {}});

  // Set before the start-up, which reads it to choose between the cached and the built-in
  // manifest.
  engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 3);
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  RunWithCache(assets.InitializeBundles());
  ASSERT_TRUE(assets.AssetBundleManifest().has_value());
  EXPECT_EQ(assets.AssetBundleManifest()->GetAssetBundleHash("game_data"), hash);
  EXPECT_TRUE(cache->DownloadedUrls().empty()) << "the built-in manifest was not asked for";
  // The folder is chosen by the manifest's hash: cache, bundle name, hash. The built-in folder of
  // the same name exists too, with other content, so the text loaded below tells which one was
  // read.
  EXPECT_EQ(assets.GetBundleFolder("game_data"), (folder / "cache" / "game_data" / hash).string());
  auto items = assets.LoadAsset<engine::TextAsset>("Items");
  Wait(items);
  EXPECT_EQ(items->Result()->bytes(), "downloaded");

  // A stored version whose manifest the cache lacks falls back to the built-in one.
  RunWithCache(assets.Reset());
  engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 4);
  RunWithCache(assets.InitializeBundles());
  // With the built-in manifest the hash is h0, and the cache has no folder of that name, so the
  // bundle comes from the built-in folder although the cache still holds another copy.
  EXPECT_EQ(assets.AssetBundleManifest()->GetAssetBundleHash("game_data"), "h0");
  EXPECT_EQ(assets.GetBundleFolder("game_data"), (folder / "bundles" / "game_data").string());
}

TEST_F(AshveldAssetManagerTest, BundleFoldersAreOneSafeFolderNameBelowTheBundleFolder) {
  fs::create_directories(folder / "bundles" / "game_data");
  // A real folder, so that "../outside" is refused for its name and not because the target is
  // absent.
  fs::create_directories(folder / "outside");
  AshveldAssetManager assets(BuiltIn());
  EXPECT_EQ(assets.GetBundleFolder("game_data"), (folder / "bundles" / "game_data").string());
  // Apart from "missing", which is well formed but absent, these are not plain folder names:
  // empty, a dot name, a path with a separator of either kind, or an absolute path.
  for (const char* name : {"", "missing", "..", ".", "../outside", "game_data/..", "a\\b", "/tmp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(assets.GetBundleFolder(name), std::nullopt);
  }
  // Built without options, so there is no bundle folder to look in.
  AshveldAssetManager none;
  EXPECT_EQ(none.GetBundleFolder("game_data"), std::nullopt);
}

TEST_F(AshveldAssetManagerTest, TheMappingComesFromItsBundle_FirstBundleKeepsAName_UnsafeNamesFailTheJob) {
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{{{"game_data", "h1"}}, {}});
  testing::WriteBundle(folder / "bundles", "game_data", {{"Items.bytes", "items"}, {"Units.bytes", "units"}});
  testing::WriteBundle(folder / "bundles", "asset_mapping", {{"assetMapping.bytes", kMapping}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  RunWithCache(assets.InitializeBundles());
  ASSERT_TRUE(assets.IsInitialized());
  // Known from the mapping alone: no "texts" bundle was written in this test.
  EXPECT_TRUE(assets.DoesAssetExist("Text_EN"));
  EXPECT_FALSE(assets.DoesAssetExist(""));
  EXPECT_FALSE(assets.DoesAssetExist("Nothing"));
  // "Items" is listed under both bundles and belongs to the first. The list of "texts" still
  // contains it, in the order of the mapping.
  EXPECT_EQ(assets.Mapping()->GetBundleNameForAsset("Items"), "game_data");
  EXPECT_EQ(assets.GetAssetsInBundle("texts"), (std::vector<std::string>{"Text_EN", "Items"}));
  // A bundle the mapping does not name gives no list at all, which differs from an empty one.
  EXPECT_EQ(assets.GetAssetsInBundle("ui"), std::nullopt);

  for (const auto& [name, bytes] : {std::pair{"unsafe bundle", kMappingUnsafeBundle},
                                    std::pair{"unsafe asset", kMappingUnsafeAsset},
                                    std::pair{"not a mapping", std::string("\xff\xff\xff", 3)}}) {
    SCOPED_TRACE(name);
    // Replaces the mapping of the good start-up above. A fresh manager reads it, so nothing of the
    // earlier mapping can hide the failure.
    testing::WriteBundle(folder / "bundles", "asset_mapping", {{"assetMapping.bytes", bytes}});
    AshveldAssetManager refused(BuiltIn(), cache, runner);
    // One bad name fails the whole start-up: the manager does not go on with the remaining
    // entries.
    EXPECT_FALSE(RunToFailure(refused.InitializeBundles()).empty());
    EXPECT_FALSE(refused.IsInitialized());
    EXPECT_FALSE(fs::exists(folder / "evil"));
  }
}

// Asset names come from the file names without extension, so Two.json and Two.txt are the same
// asset "Two". It stays with a_bundle, and b_bundle still contributes "Three".
TEST_F(AshveldAssetManagerTest, WithoutAMappingBundleTheFoldersGiveTheMapping) {
  testing::WriteBundle(folder / "bundles", "a_bundle", {{"One.bytes", "1"}, {"Two.json", "2"}});
  testing::WriteBundle(folder / "bundles", "b_bundle", {{"Two.txt", "not this one"}, {"Three.txt", "3"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  // An empty manifest is enough here, since the mapping is taken from the folders. It has to be
  // served before the routine runs, not before the manager is built.
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());
  EXPECT_EQ(assets.Mapping()->GetBundleNameForAsset("Two"), "a_bundle");
  EXPECT_EQ(assets.Mapping()->GetBundleNameForAsset("Three"), "b_bundle");
  // WriteBundle puts an index file beside the assets, and it must not turn up under its own name.
  EXPECT_FALSE(assets.DoesAssetExist("bundle")) << "the index is no asset";
}

// Until the start-up has read the mapping no asset is known, whatever the folders hold.
TEST_F(AshveldAssetManagerTest, ALoadBeforeTheMappingIsReadFailsAtOnce) {
  testing::WriteBundle(folder / "bundles", "a_bundle", {{"Two.json", "2"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  auto early = assets.LoadAsset<engine::TextAsset>("Two");
  // No frame has run: the failure is decided in the call itself, so there is no operation to wait
  // for.
  ASSERT_TRUE(early->IsFinished());
  EXPECT_EQ(Failure(early), "Could not load asset with name 'Two'. It does not seem to exist.");
  EXPECT_EQ(assets.BundleReferences("a_bundle"), 0) << "nothing accounted";

  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());
  // The same name on the same manager now loads, so the early failure left nothing behind that
  // blocks it.
  auto later = assets.LoadAsset<engine::TextAsset>("Two");
  Wait(later);
  ASSERT_NE(later->Result(), nullptr);
  EXPECT_EQ(later->Result()->bytes(), "2");
  assets.UnloadAsset("Two");
}

TEST_F(AshveldAssetManagerTest, LoadsShareOneReadAndCountPerAsset_FailuresLeaveTheCounts) {
  testing::WriteBundle(folder / "bundles", "a_bundle", {{"One.bytes", "1"}, {"Two.json", "2"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());

  // Two loads in one frame: one read, one entry with count 2, the same object.
  auto first = assets.LoadAsset<engine::TextAsset>("Two");
  auto second = assets.LoadAsset<engine::TextAsset>("Two");
  // Loads are counted when they are asked for, not when they finish.
  EXPECT_EQ(assets.AssetReferenceCount("Two"), 2);
  // Bundle references count entries, not loads: two loads of "Two" are one entry and so one
  // reference.
  EXPECT_EQ(assets.BundleReferences("a_bundle"), 1);
  Wait(first);
  Wait(second);
  EXPECT_EQ(first->Result()->bytes(), "2");
  // Both callers get the very same object, so a change made through one would be seen by the
  // other.
  EXPECT_EQ(first->Result(), second->Result());
  // A load of an asset already held completes at once.
  auto third = assets.LoadAsset<engine::TextAsset>("Two");
  EXPECT_TRUE(third->IsFinished());
  EXPECT_EQ(assets.AssetReferenceCount("Two"), 3);
  // One release for each successful load. The bundle goes with the last of them, as "Two" was its
  // one entry.
  for (int i = 0; i < 3; ++i) assets.UnloadAsset("Two");
  EXPECT_EQ(assets.AssetReferenceCount("Two"), 0);
  EXPECT_FALSE(assets.IsBundleLoaded("a_bundle"));
  // Unloading what is not loaded, or unknown, does nothing.
  assets.UnloadAsset("Two");
  assets.UnloadAsset("Nothing");
  EXPECT_EQ(assets.AssetReferenceCount("Two"), 0);

  // An unknown or unsafe name fails at once, without an entry.
  for (const char* name : {"Nothing", "", "../a_bundle/One", "a_bundle/One"}) {
    SCOPED_TRACE(name);
    auto failed = assets.LoadAsset<engine::TextAsset>(name);
    ASSERT_TRUE(failed->IsFinished());
    // Unknown and malformed names give the same message, with the name quoted as it was passed.
    EXPECT_EQ(Failure(failed), "Could not load asset with name '" + std::string(name) + "'. It does not seem to exist.");
  }
  EXPECT_EQ(assets.BundleReferences("a_bundle"), 0);

  // A read that fails (the file went away) fails every waiting load and undoes each count.
  fs::remove(folder / "bundles" / "a_bundle" / "One.bytes");
  // The mapping was read while the file existed, so the name is still known and the load gets as
  // far as the read before it fails.
  auto gone = assets.LoadAsset<engine::TextAsset>("One");
  auto goneToo = assets.LoadAsset<engine::TextAsset>("One");
  Wait(gone);
  Wait(goneToo);
  EXPECT_EQ(Failure(gone), "Could not load asset with name 'One' from bundle 'a_bundle'");
  EXPECT_EQ(Failure(goneToo), Failure(gone));
  // Failed loads give their counts back on their own. Calling UnloadAsset for them is not needed.
  EXPECT_EQ(assets.AssetReferenceCount("One"), 0);
  EXPECT_EQ(assets.BundleReferences("a_bundle"), 0);
}

TEST_F(AshveldAssetManagerTest, ALoadReleasedOrResetBeforeItsReadEndsStillEnds) {
  testing::WriteBundle(folder / "bundles", "a_bundle", {{"One.bytes", "1"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());

  // A read can end before its load is even handed back (the main-thread step then runs at
  // once): load again until one is still reading.
  decltype(assets.LoadAsset<engine::TextAsset>("")) released;
  // Each attempt that had already finished is released before the next, so its count does not pile
  // up and the following load has to read again.
  for (int attempt = 0; attempt < 200; ++attempt) {
    released = assets.LoadAsset<engine::TextAsset>("One");
    if (!released->IsFinished()) break;
    assets.UnloadAsset("One");
  }
  ASSERT_FALSE(released->IsFinished()) << "no load was still reading";
  // Releasing the last count ends the waiting task inside the call, with an error, so whoever
  // waits for it is not left hanging.
  assets.UnloadAsset("One");
  ASSERT_TRUE(released->IsFinished());
  EXPECT_EQ(Failure(released), "The asset was released during its load");

  decltype(assets.LoadBundle("")) reset;
  // The same search for a load that is still reading, this time for a whole bundle.
  for (int attempt = 0; attempt < 200; ++attempt) {
    reset = assets.LoadBundle("a_bundle");
    if (!reset->IsFinished()) break;
    assets.UnloadBundle("a_bundle");
  }
  ASSERT_FALSE(reset->IsFinished()) << "no bundle load was still reading";
  // The reset ends the open load with a message of its own, so a caller can tell it from a
  // release.
  RunWithCache(assets.Reset());
  ASSERT_TRUE(reset->IsFinished());
  EXPECT_EQ(Failure(reset), "The asset manager was reset during the load");
  // The reads still finish in the background and change nothing.
  mainLoop->Pump();
  // The late result must not bring back an entry for the bundle.
  EXPECT_EQ(assets.BundleReferences("a_bundle"), 0);
}

TEST_F(AshveldAssetManagerTest, FilesAreAssetsOfTheKindOfTheirExtension_AnotherKindThanAskedFailsAndGivesItsCountBack) {
  // Assets are asked for without their extension. The extension decides their kind: hero.png is a
  // texture and notes.txt a text.
  testing::WriteBundle(folder / "bundles", "art", {{"hero.png", "px"}, {"notes.txt", "text"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());
  auto hero = assets.LoadEngineAsset("hero");
  Wait(hero);
  ASSERT_EQ(hero->Exception(), nullptr);
  EXPECT_EQ(hero->Result()->kind(), engine::AssetKind::Texture);
  EXPECT_EQ(assets.AssetReferenceCount("hero"), 1);
  // The same entry asked for as text: refused, and its count given back.
  auto asText = assets.LoadAsset<engine::TextAsset>("hero");
  EXPECT_TRUE(asText->IsFinished()) << "the asset is held: answered at once";
  EXPECT_NE(asText->Exception(), nullptr);
  // The refused request raised the count from 1 to 2 and its failure took it back to 1, so the
  // texture's holder is not affected and the caller who was refused has nothing to release.
  EXPECT_EQ(assets.AssetReferenceCount("hero"), 1);
  auto notes = assets.LoadAsset<engine::TextAsset>("notes");
  Wait(notes);
  EXPECT_EQ(notes->Result()->text(), "text");

  // The developer listing of what is still held, bundle by bundle.
  EXPECT_EQ(assets.VerifyLoadedBundles(), "art\n\thero\n\tnotes\n\n");
  assets.UnloadAsset("hero");
  assets.UnloadAsset("notes");
  EXPECT_EQ(assets.VerifyLoadedBundles(), "");
}

TEST_F(AshveldAssetManagerTest, VerifyIfBundleIsCachedChecksTheManifestsHashInTheCache) {
  cache->SetFolder(folder / "cache");
  const std::string hash = testing::WriteBundle(folder / "staged", "game_data", {{"Items.bytes", "x"}});
  fs::create_directories(folder / "cache" / "game_data");
  // The folder name is what is checked: the cache has game_data under exactly the hash the
  // manifest gives.
  fs::rename(folder / "staged" / "game_data", folder / "cache" / "game_data" / hash);
  cache->ServeManifest(kManifestUrl,
                       engine::AssetBundleManifest{{{"game_data", hash}, {"texts", "h2"}, {"asset_mapping", "h3"}}, {}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  RunWithCache(assets.InitializeBundles());
  // "texts" is in the manifest but has no folder in the cache, and "unknown" is not in the
  // manifest. Both count as not cached.
  EXPECT_TRUE(assets.VerifyIfBundleIsCached("game_data"));
  EXPECT_FALSE(assets.VerifyIfBundleIsCached("texts"));
  EXPECT_FALSE(assets.VerifyIfBundleIsCached("unknown"));
  // Backslashes become slashes in the joined path, also those inside a part.
  EXPECT_EQ(AshveldAssetManager::CombinePath("a\\b", "c"), "a/b/c");
}

TEST_F(AshveldAssetManagerTest, WriteToFileStoresExactlyTheEncodedMapping) {
  auto decoded = codec::DecodeTable<data::AssetBundleNameMapping>(kMapping);
  ASSERT_TRUE(decoded);
  const fs::path file = folder / "assetMapping.bytes";
  // The old content is longer than the mapping, so a write that did not cut the file to its new
  // length would leave a tail of x and fail the comparison.
  testing::WriteBytes(file, std::string(200, 'x'));  // a longer old file
  AshveldAssetManager::WriteToFile(decoded.value(), file.string());
  std::ifstream in(file, std::ios::binary);
  // Decoding and encoding again must give the same bytes, so the order of the entries and of their
  // assets is kept.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kMapping);
  // The parent folder is not created on the way. A file that cannot be opened is an exception, not
  // a silent loss.
  EXPECT_THROW(AshveldAssetManager::WriteToFile(decoded.value(), (folder / "missing" / "x.bytes").string()), std::runtime_error);
}

TEST_F(AshveldAssetManagerTest, WholeBundleLoadsAreCountedUnderTheirOwnEntry) {
  testing::WriteBundle(folder / "bundles", "a_bundle", {{"One.bytes", "1"}, {"Two.json", "2"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());

  // Two loads of the whole bundle share one entry with count 2, which is why UnloadBundle is
  // called twice further down.
  auto bundle = assets.LoadBundle("a_bundle");
  auto again = assets.LoadBundle("a_bundle");
  Wait(bundle);
  Wait(again);
  ASSERT_EQ(bundle->Exception(), nullptr);
  const auto loaded = bundle->Result();
  // The objects come in order, "One" and then "Two", which the next checks rely on.
  ASSERT_EQ(loaded.size(), 2u) << "the index is no asset";
  EXPECT_EQ(loaded[0]->name(), "One");
  EXPECT_EQ(loaded[1]->bytes(), "2");
  auto one = assets.LoadAsset<engine::TextAsset>("One");
  Wait(one);
  EXPECT_EQ(assets.BundleReferences("a_bundle"), 2) << "the whole-bundle entry and the asset's";
  // Takes the whole-bundle entry from 2 to 1. Its second release leaves the entry of "One", and
  // the bundle goes when that is released as well.
  assets.UnloadBundle("a_bundle");
  EXPECT_TRUE(assets.IsBundleLoaded("a_bundle"));
  assets.UnloadBundle("a_bundle");
  assets.UnloadAsset("One");
  EXPECT_FALSE(assets.IsBundleLoaded("a_bundle"));

  // Whole-bundle loads refuse unknown and malformed names at once too, with a message of their
  // own.
  for (const char* name : {"missing", "../bundles", "a_bundle/x", ""}) {
    auto failed = assets.LoadBundle(name);
    ASSERT_TRUE(failed->IsFinished());
    EXPECT_EQ(Failure(failed), "Could not find bundle '" + std::string(name) + "'");
  }
}

// Each entry holds one reference on its bundle in the bundle loader, including an entry released
// while its operation still ran: that reference goes back once the operation has ended.
TEST_F(AshveldAssetManagerTest, ReleasedAssetsLeaveMemoryUnlessTheirBundleOrTheirOwnEntryStillHoldsThem) {
  testing::WriteBundle(folder / "bundles", "a_bundle", {{"One.bytes", "1"}, {"Two.json", "2"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());
  // Every call adds one count that the test has to release again, which the steps below do one by
  // one.
  const auto load = [&](const char* pName) {
    auto task = assets.LoadAsset<engine::TextAsset>(pName);
    Wait(task);
    EXPECT_EQ(task->Exception(), nullptr);
    return task->Result();
  };

  // One asset loaded twice leaves memory with its last release only.
  const auto one = load("One");
  // The object outlives its release because this pointer keeps it, so it can still be asked
  // whether it was unloaded from memory.
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(load("One"), one);
  assets.UnloadAsset("One");
  EXPECT_FALSE(one->unloadedFromMemory());
  assets.UnloadAsset("One");
  EXPECT_TRUE(one->unloadedFromMemory());

  // While the whole bundle is loaded, a released asset stays in memory.
  auto bundle = assets.LoadBundle("a_bundle");
  Wait(bundle);
  ASSERT_EQ(bundle->Exception(), nullptr);
  const auto objects = bundle->Result();
  ASSERT_EQ(objects.size(), 2u);
  const auto single = load("Two");
  // This ends the entry of "Two" itself. The object belongs to the whole-bundle entry as well, so
  // it may not be unloaded yet.
  assets.UnloadAsset("Two");
  EXPECT_FALSE(single->unloadedFromMemory()) << "the whole bundle still holds it";

  // Releasing the whole bundle while "One" is still loaded alone: only the objects not loaded one
  // by one leave memory.
  const auto alone = load("One");
  assets.UnloadBundle("a_bundle");
  for (const auto& object : objects) {
    // "Two" has no entry left and must be unloaded, "One" is still held by its own load and must
    // not be.
    EXPECT_EQ(object->unloadedFromMemory(), object->name() != "One") << object->name();
  }
  EXPECT_FALSE(alone->unloadedFromMemory());

  // The last entry of a bundle released: the bundle itself goes, its objects wait for the sweep.
  auto again = assets.LoadBundle("a_bundle");
  Wait(again);
  // The whole bundle is loaded again at this point, so this release keeps "One" in memory and
  // leaves the UnloadBundle below as the last one.
  assets.UnloadAsset("One");
  assets.UnloadBundle("a_bundle");
  for (const auto& object : again->Result()) EXPECT_FALSE(object->unloadedFromMemory()) << object->name();
  EXPECT_FALSE(assets.IsBundleLoaded("a_bundle"));
}

TEST_F(AshveldAssetManagerTest, EveryEntryHoldsOneLoaderReferenceOnItsBundle_AlsoWhenReleasedDuringItsLoad) {
  testing::WriteBundle(folder / "bundles", "a_bundle", {{"One.bytes", "1"}, {"Two.json", "2"}});
  AshveldAssetManager assets(BuiltIn(), cache, runner);
  cache->ServeManifest(kManifestUrl, engine::AssetBundleManifest{});
  RunWithCache(assets.InitializeBundles());

  auto one = assets.LoadAsset<engine::TextAsset>("One");
  auto oneAgain = assets.LoadAsset<engine::TextAsset>("One");
  auto whole = assets.LoadBundle("a_bundle");
  // Three loads but two entries: one fetch of the bundle, one operation for "One" shared by both
  // its loads, and one for the whole bundle.
  EXPECT_EQ(AssetBundleManager::InProgressCount(), 3u) << "the fetch, then one operation per entry";
  Wait(one);
  Wait(oneAgain);
  Wait(whole);
  ASSERT_EQ(one->Exception(), nullptr);
  ASSERT_EQ(whole->Exception(), nullptr);
  // The bundle loader's own count, separate from the asset manager's. Were an entry to take a
  // reference per load, this would be 3.
  EXPECT_EQ(AssetBundleManager::ReferenceCount("a_bundle"), 2) << "two entries, two references";
  assets.UnloadAsset("One");
  EXPECT_EQ(AssetBundleManager::ReferenceCount("a_bundle"), 2) << "the entry still has a load";
  assets.UnloadAsset("One");
  assets.UnloadBundle("a_bundle");
  EXPECT_EQ(AssetBundleManager::ReferenceCount("a_bundle"), 0);
  // A count of 0 is not enough on its own: the loader must have dropped the bundle too.
  EXPECT_TRUE(AssetBundleManager::LoadedBundleNames().empty());

  // Released before its operation took the bundle: the reference it takes goes back after.
  auto released = assets.LoadAsset<engine::TextAsset>("Two");
  // Holds because no frame has run since the call, so the operation cannot have taken its bundle
  // reference yet.
  ASSERT_FALSE(released->IsFinished());
  assets.UnloadAsset("Two");
  EXPECT_EQ(Failure(released), "The asset was released during its load");
  // Waits for both conditions. The reference count can still be 0 before the operation has taken
  // its reference, so looking at it alone could end the loop too early.
  for (long i = 0; i < 1'000'000 && (AssetBundleManager::InProgressCount() > 0 || AssetBundleManager::ReferenceCount("a_bundle") > 0); ++i) {
    Frame();
  }
  EXPECT_EQ(AssetBundleManager::ReferenceCount("a_bundle"), 0);
  EXPECT_TRUE(AssetBundleManager::LoadedBundleNames().empty());
}

TEST_F(AshveldAssetManagerTest, VersioningFollowsTheStoredVersionAndTheBuildRecord) {
  AshveldAssetManager assets;
  // A fresh device: version 0, no build id.
  WriteGameVersion(R"({"buildId": 8, "commitSHA": "abc"})");
  EXPECT_EQ(assets.RetrieveStoredGameVersion(), 0);
  EXPECT_FALSE(assets.HaveAssetsBeenEverUpdated());
  // The record names build 8, but without a stored build id there is nothing to compare it with,
  // so this is not a change.
  EXPECT_FALSE(assets.HasBuildIdChanged());

  engine::PlayerPrefs::SetInt("__ashveld_build_id__", 7);
  EXPECT_TRUE(assets.HasBuildIdChanged());
  // Storing a version also stores the build id of the current record, 8 here. That is what makes
  // HasBuildIdChanged false again afterwards.
  assets.StoreGameVersion(42);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("__ashveld_version_key__", 0), 42);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("__ashveld_build_id__", 0), 8);
  EXPECT_TRUE(assets.HaveAssetsBeenEverUpdated());
  EXPECT_FALSE(assets.HasBuildIdChanged());

  // No readable build record: the build has not changed, and storing stores build id 0.
  for (const char* record : {"not json", R"({"buildId": "8"})", R"([[[[[[[[1]]]]]]]])"}) {
    SCOPED_TRACE(record);
    WriteGameVersion(record);
    engine::PlayerPrefs::SetInt("__ashveld_build_id__", 7);
    EXPECT_FALSE(assets.HasBuildIdChanged());
  }
  assets.StoreGameVersion(43);
  // The default of -1 tells a stored 0 from a key that is missing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("__ashveld_build_id__", -1), 0);

  assets.ResetGameVersion();
  // The keys are removed, not set to 0, so the device looks as it did before its first update.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("__ashveld_version_key__"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("__ashveld_build_id__"));
  EXPECT_FALSE(assets.SimulateAssetBundleInEditor());
  EXPECT_FALSE(assets.UseAlternativeBundleLocation());
}

TEST_F(AshveldAssetManagerTest, TheBuildStepWritesTheBuildRecordTheClientReads) {
  // Longer than the record to come, so left-over characters would break the exact comparison
  // below.
  WriteGameVersion(std::string(300, ' '));  // a longer old record, and the resources folder
  GameBuildData::SaveToResources(GameBuildData::GAME_BUILD_DATA_FILE_NAME, GameBuildData(8, "abc"));
  // Compared character by character, which fixes the indentation, the order of the members and the
  // absence of a final line break.
  EXPECT_EQ(engine::StoredFile::Read(folder / "resources" / "game_version.txt").content,
            "{\n  \"buildId\": 8,\n  \"commitSHA\": \"abc\"\n}");
  const auto record = GameBuildData::LoadFromResources(AshveldAssetManager::GAME_BUILD_DATA_NAME);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->BuildId, 8);
  EXPECT_EQ(record->CommitSHA, "abc");
  AshveldAssetManager assets;
  engine::PlayerPrefs::SetInt("__ashveld_build_id__", 7);
  // The stored 7 differs from the 8 just written, which shows that the manager reads the same
  // record the build step wrote.
  EXPECT_TRUE(assets.HasBuildIdChanged());

  // The name must be a plain file name. Empty names, dot names and either kind of separator throw.
  for (const char* name : {"", "..", "../game_version.txt", "sub/game_version.txt", "sub\\game_version.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(GameBuildData::SaveToResources(name, GameBuildData(9, "x")), std::runtime_error);
  }
  // The refused calls carried build 9, so reading 8 shows that none of them touched the record.
  EXPECT_EQ(GameBuildData::LoadFromResources(AshveldAssetManager::GAME_BUILD_DATA_NAME)->BuildId, 8);
}

TEST_F(AshveldAssetManagerTest, TheAlternativeBundleLocationIsADeveloperOption) {
  // Leading slashes are filled up to two: none or one becomes two, and three stay as they are.
  EXPECT_EQ(AshveldAssetOptions::PrepareStartingSlashes("/data"), "//data");
  EXPECT_EQ(AshveldAssetOptions::PrepareStartingSlashes("data"), "//data");
  EXPECT_EQ(AshveldAssetOptions::PrepareStartingSlashes("///data"), "///data");
  AshveldAssetManager assets;
  EXPECT_EQ(assets.AlternativeBundleLocation(), std::nullopt);
  // The options are static, so the manager built above sees them although it exists already.
  AshveldAssetOptions::SetUseAlternativeBundleLocation(true);
  AshveldAssetOptions::SetAlternativeBundleLocation("https://dev.example/bundles");
  AshveldAssetOptions::SetAlternativeBundleVersion(9);
#ifdef VYK_DEBUG
  EXPECT_TRUE(assets.UseAlternativeBundleLocation());
  EXPECT_EQ(assets.AlternativeBundleLocation(), (std::pair<std::string, int32_t>{"https://dev.example/bundles", 9}));
  AshveldAssetOptions::SetAlternativeBundleLocation("/srv/bundles");
  // Two leading slashes, as the option has always written them (a path of the device).
  EXPECT_EQ(AshveldAssetOptions::GetTreatedAlternativeBundleLocation(), "file://srv/bundles");
#else
  // Other builds never redirect the download.
  EXPECT_FALSE(assets.UseAlternativeBundleLocation());
  // Even with the options set above, these builds report no alternative location.
  EXPECT_EQ(assets.AlternativeBundleLocation(), std::nullopt);
#endif
}

#ifdef VYK_DEBUG
// The developer panel of the options, one GUI pass at a time with scripted input.
TEST_F(AshveldAssetManagerTest, TheDeveloperPanelEditsTheOptions_TakingInputOnlyWhileTheToggleIsOn) {
  using engine::GUI;
  // The panel derives its proposal from this stored version: 4 leads to 5 when the toggle is
  // switched on.
  engine::PlayerPrefs::SetInt(AshveldAssetManager::VERSION_KEY, 4);
  engine::Application::SetStreamingAssetsPath("/app/StreamingAssets");
  // Scripted input is queued before the pass begins and taken up while the panel draws. The GUI is
  // disabled first so that the check after drawing can tell whether the panel put the caller's
  // state back.
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    GUI::BeginPass();
    GUI::SetEnabled(false);  // the caller's state, restored by the panel
    AshveldAssetOptions::DrawAlternativeOptions(400);
    EXPECT_FALSE(GUI::enabled());
    GUI::EndPass();
  };
  // Off: the fields take no input.
  pass([] { GUI::ScriptTyping(0, "77"); });
  EXPECT_EQ(AshveldAssetOptions::AlternativeBundleVersion(), 0);
  const auto& drawn = GUI::LastPassElements();
  ASSERT_EQ(drawn.size(), 8u);
  EXPECT_EQ(drawn[1].text, " Use Alternative Location");
  // The toggle is drawn enabled although the caller had the GUI disabled, and the field checked
  // next is not. Otherwise the option could not be switched on.
  EXPECT_TRUE(drawn[1].enabled);
  EXPECT_FALSE(drawn[4].enabled);
  EXPECT_EQ(drawn[4].width, 270.0f);
  EXPECT_EQ(drawn[6].width, 175.0f);
  // Switching it on proposes the next game version.
  pass([] { GUI::ScriptPress(" Use Alternative Location"); });
  EXPECT_TRUE(AshveldAssetOptions::UseAlternativeBundleLocation());
  EXPECT_EQ(AshveldAssetOptions::AlternativeBundleVersion(), 5);
  struct Case {
    std::string typed;
    int32_t version;
  };
  // The cases build on each other: 12 is accepted, then "abc" and "3x" leave it in place because
  // the whole text has to be a number. A negative number is taken as it is.
  for (const Case& c : {Case{"12", 12}, Case{"abc", 12}, Case{"3x", 12}, Case{"-2", -2}}) {
    pass([&] { GUI::ScriptTyping(0, c.typed); });
    EXPECT_EQ(AshveldAssetOptions::AlternativeBundleVersion(), c.version) << c.typed;
  }
  // Field 0 is the version and field 1 the location.
  pass([] { GUI::ScriptTyping(1, "http://10.0.2.2/bundles"); });
  EXPECT_EQ(AshveldAssetOptions::AlternativeBundleLocation(), "http://10.0.2.2/bundles");
  // The button copies the streaming assets path set at the top of the test into the location.
  pass([] { GUI::ScriptPress("Built-In"); });
  EXPECT_EQ(AshveldAssetOptions::AlternativeBundleLocation(), "/app/StreamingAssets");
  engine::Application::ResetToDefaults();
}
#endif

}  // namespace
}  // namespace vyk::quillon
