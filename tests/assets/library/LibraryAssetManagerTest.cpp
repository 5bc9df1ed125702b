// The library asset manager: its index (read from JSON, with only the known asset kinds and paths
// that stay in the streaming-assets folder), its per-bundle reference counts and queued requests,
// the core bundles, and the joint loader on top of it.
#include "assets/library/AssetIndex.h"
#include "assets/library/AssetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/bundles/JointAssetLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::library {
namespace {

namespace fs = std::filesystem;

// The entries differ on purpose: keys come in lower case and capitalised, the type name comes with
// and without its trailing library part, "lost" points to a bundle that is not in the map, and
// "plain" has no type at all. All of them must be read without an error.
const char* kIndex = R"({
  "coreBundleOrder": ["ui"],
  "bundleInfoMap": {
    "ui": {"name": "ui", "path": "Bundles/ui", "version": 3, "crc": 4000000000},
    "heroes": {"Name": "heroes", "Path": "Bundles/heroes", "Version": 1, "Crc": 7}
  },
  "assetInfoMap": {
    "frame": {"$type": "VYK.Library.BundledAssetInfo, Library", "name": "frame", "bundleName": "ui"},
    "hero_01": {"$type": "VYK.Library.BundledAssetInfo", "name": "hero_01", "bundleName": "heroes"},
    "hero_02": {"$type": "VYK.Library.BundledAssetInfo", "name": "hero_02", "bundleName": "heroes"},
    "lost": {"$type": "VYK.Library.BundledAssetInfo", "name": "lost", "bundleName": "gone"},
    "logo": {"$type": "VYK.Library.ResourceAssetInfo", "name": "logo", "resourcesFolderPath": "UI/logo"},
    "plain": {"name": "plain"}
  }
})";

TEST(AssetIndexTest, ReadsBundlesAssetKindsAndCoreBundles_AndWritesItsTextForm) {
  const AssetIndex index = AssetIndex::DeserializeIndex(kIndex);
  ASSERT_EQ(index.CoreBundles(), std::vector<std::string>{"ui"});
  ASSERT_NE(index.GetBundleInfo("ui"), nullptr);
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so the checksum has to be
  // read and kept as unsigned.
  EXPECT_EQ(index.GetBundleInfo("ui")->Crc, 4000000000u);
  EXPECT_EQ(index.GetBundleInfo("heroes")->Path, "Bundles/heroes");
  EXPECT_EQ(index.GetBundleInfo("absent"), nullptr);
  EXPECT_EQ(index.GetAssetInfo("absent"), nullptr);
  auto hero = std::dynamic_pointer_cast<const BundledAssetInfo>(index.GetAssetInfo("hero_01"));
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->BundleName, "heroes");
  EXPECT_EQ(index.GetAssetInfo("logo")->ToString(), "[ResourceAssetInfo: Name=logo, ResourcesFolderPath=UI/logo]");
  // Bundles and assets are written in key order, not in the order of the JSON: heroes comes before
  // ui, and logo before lost. An asset whose bundle is unknown is still listed.
  EXPECT_EQ(index.ToString(),
            "CoreBundles: ui, \n\nBundles: \n"
            "[BundleInfo: Name=heroes, Path=Bundles/heroes, Version=1, Crc=7]\n"
            "[BundleInfo: Name=ui, Path=Bundles/ui, Version=3, Crc=4000000000]\n"
            "\nAssets: \n"
            "[BundledAssetInfo: Name=frame, BundleName=ui]\n"
            "[BundledAssetInfo: Name=hero_01, BundleName=heroes]\n"
            "[BundledAssetInfo: Name=hero_02, BundleName=heroes]\n"
            "[ResourceAssetInfo: Name=logo, ResourcesFolderPath=UI/logo]\n"
            "[BundledAssetInfo: Name=lost, BundleName=gone]\n"
            "[AssetInfo: Name=plain]\n");
  // Path, version and checksum all differ here, so equality rests on the name alone.
  const BundleInfo a{"a", "x", 1, 2};
  const BundleInfo b{"a", "y", 3, 4};
  EXPECT_TRUE(a == b) << "equal by name";
}

TEST(AssetIndexTest, RefusesTextThatIsNotAnIndex_UnknownKinds_AndNamesOrPathsThatLeaveTheirFolder) {
  // Each text breaks one rule: the wrong shape, a path that climbs out, is absolute or has a
  // backslash, a key that differs from the name inside, a negative checksum, an unknown type name,
  // a name of the wrong kind, or nesting that is too deep. All end in the same exception type, so
  // a caller needs one catch.
  for (const std::string& bad : {
           std::string("not json"),
           std::string("[1, 2]"),
           std::string(R"({"coreBundleOrder": "ui"})"),
           std::string(R"({"bundleInfoMap": {"ui": {"name": "ui", "path": "../../etc"}}})"),
           std::string(R"({"bundleInfoMap": {"ui": {"name": "ui", "path": "/abs/ui"}}})"),
           std::string(R"({"bundleInfoMap": {"ui": {"name": "ui", "path": "a\\b"}}})"),
           std::string(R"({"bundleInfoMap": {"..": {"name": "..", "path": "x"}}})"),
           std::string(R"({"bundleInfoMap": {"ui": {"name": "other", "path": "x"}}})"),
           std::string(R"({"bundleInfoMap": {"ui": {"name": "ui", "path": "x", "crc": -1}}})"),
           std::string(R"({"assetInfoMap": {"a": {"$type": "System.Diagnostics.Process", "name": "a"}}})"),
           std::string(R"({"assetInfoMap": {"a": {"$type": "VYK.Library.BundledAssetInfo", "name": "a/../b", "bundleName": "ui"}}})"),
           std::string(R"({"assetInfoMap": {"a": {"$type": "VYK.Library.ResourceAssetInfo", "name": "a", "resourcesFolderPath": "../x"}}})"),
           std::string(R"({"assetInfoMap": {"a": {"name": 5}}})"),
           std::string(R"({"coreBundleOrder": [[[[[[["deep"]]]]]]]})"),
       }) {
    EXPECT_THROW(AssetIndex::DeserializeIndex(bad), AssetIndexError) << bad;
  }
}

// Runs the real manager on bundles laid out in a temporary folder. The manager and the main loop
// are reached through static Create and Destroy calls, so each test has to build them and take
// them down again.
class LibraryAssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so tests of this fixture do not share files.
    folder = fs::path(::testing::TempDir()) /
             ("library_assets_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    vyk::testing::WriteBytes(folder / "Bundles" / "ui" / "frame.png", "frame");
    // A bundle is a plain folder here and its files are the assets. The extension decides the
    // kind: the .png arrives as a texture, the .prefab as a template.
    vyk::testing::WriteBytes(folder / "Bundles" / "heroes" / "hero_01.png", "one");
    vyk::testing::WriteBytes(folder / "Bundles" / "heroes" / "hero_02.prefab", "two");
    engine::Application::SetStreamingAssetsPath(folder.string());
    engine = std::make_unique<engine::Engine>();
    // The heartbeat is a component on a game object, so the engine has to exist first. The main
    // loop is then built on the heartbeat, and the asset manager comes last.
    auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<EngineHeartbeat>();
    MainLoopUtility::Create(heartbeat, heartbeat);
    AssetManager::Create(kIndex);
    manager = AssetManager::Instance();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the manager, then the main loop, then the engine
    // that owns the heartbeat object.
    AssetManager::Destroy();
    MainLoopUtility::Destroy();
    engine.reset();
    engine::Application::ResetToDefaults();
    fs::remove_all(folder);
  }
  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine->Step(1.0f / 30);
  }
  // Reference counts are kept under the full bundle path, not the bundle's name, so a lookup by
  // "heroes" would not find them.
  std::string HeroesPath() const { return AssetManager::GetBundlePath("Bundles/heroes"); }

  fs::path folder;
  std::unique_ptr<engine::Engine> engine;
  AssetManager* manager = nullptr;
};

TEST_F(LibraryAssetManagerTest, BundlePathsAreTheStreamingFolderASlashAndTheIndexPath) {
  EXPECT_EQ(AssetManager::GetBundlePath("Bundles/ui"), folder.string() + "/Bundles/ui");
  EXPECT_EQ(AssetManagerUtils::GetStreamingAssetFilePath("/sub/", "file.bytes"), folder.string() + "/sub/file.bytes");
}

TEST_F(LibraryAssetManagerTest, UnknownNamesAndOtherKindsAnswerNoneAtOnce) {
  int answers = 0;
  // Three reasons for one answer: no entry at all, an entry for a built-in resource, and an entry
  // of the base kind without a bundle. No frame is stepped, so the callbacks must run inside
  // LoadAsset.
  for (const char* name : {"absent", "logo", "plain"}) {
    manager->LoadAsset(name, [&](std::shared_ptr<engine::Asset> pAsset) {
      EXPECT_EQ(pAsset, nullptr);
      ++answers;
    });
  }
  EXPECT_EQ(answers, 3);
}

TEST_F(LibraryAssetManagerTest, TwoLoadsBeforeTheBundleArrivesShareOneBundleLoad_ReleasedAfterTheSecondDelivery) {
  std::shared_ptr<engine::Asset> one, two;
  manager->LoadAsset("hero_01", [&](auto pAsset) { one = pAsset; });
  manager->LoadAsset("hero_02", [&](auto pAsset) { two = pAsset; });
  // The first load starts the bundle and the second joins it, which gives one bundle load and two
  // references. Each delivery gives one reference back, so the count goes from 2 to 0 within the
  // step below.
  EXPECT_EQ(manager->BundleHelper().BundleLoads(), 1);
  EXPECT_EQ(manager->BundleHelper().ReferenceCount(HeroesPath()), 2);
  EXPECT_EQ(one, nullptr);
  Step();
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->kind(), engine::AssetKind::Texture);
  EXPECT_EQ(two->kind(), engine::AssetKind::Template);
  EXPECT_EQ(manager->BundleHelper().ReferenceCount(HeroesPath()), 0) << "nothing holds the bundle any more";
}

TEST_F(LibraryAssetManagerTest, AnAssetWhoseBundleIsMissingAnswersNoneInsteadOfNever) {
  // The index still lists the bundle and only its files are gone. The failure therefore comes from
  // the bundle load, a frame later, and not from the name lookup that answers at once. The
  // reference taken for the load must be given back on this path too.
  fs::remove_all(folder / "Bundles" / "heroes");
  int answers = 0;
  manager->LoadAsset("hero_01", [&](auto pAsset) {
    EXPECT_EQ(pAsset, nullptr);
    ++answers;
  });
  Step();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(manager->BundleHelper().ReferenceCount(HeroesPath()), 0);
}

TEST_F(LibraryAssetManagerTest, CoreBundlesStayLoadedUntilUnloaded_AnIndexWithoutThemIsLoadedAtOnce) {
  bool done = false;
  manager->LoadCoreBundles([&] { done = true; });
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
  EXPECT_TRUE(manager->IsCoreBundleLoaded());
  const std::string ui = AssetManager::GetBundlePath("Bundles/ui");
  std::shared_ptr<engine::Asset> frame;
  manager->LoadAsset("frame", [&](auto pAsset) { frame = pAsset; });
  EXPECT_NE(frame, nullptr) << "the core bundle is there: answered at once";
  // The one reference left is the hold of the core bundles. The load of "frame" has already given
  // its own back.
  EXPECT_EQ(manager->BundleHelper().ReferenceCount(ui), 1);
  manager->UnloadCoreBundles();
  EXPECT_EQ(manager->BundleHelper().ReferenceCount(ui), 0);
  EXPECT_FALSE(manager->IsCoreBundleLoaded());

  // An empty index lists no core bundles, so there is nothing to wait for and the callback runs
  // before LoadCoreBundles returns.
  manager->SetAssetIndex(AssetIndex());
  done = false;
  manager->LoadCoreBundles([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_TRUE(manager->IsCoreBundleLoaded());
}

TEST_F(LibraryAssetManagerTest, ACoreBundleThatCannotLoadEndsTheWaitUnloaded) {
  // The bundle "ui" can load, but "nowhere" has no entry in the bundle map. One failing core
  // bundle is enough to keep the loaded flag false.
  manager->SetAssetIndex(AssetIndex::DeserializeIndex(R"({"coreBundleOrder": ["ui", "nowhere"],
      "bundleInfoMap": {"ui": {"name": "ui", "path": "Bundles/ui"}}})"));
  engine::Routine wait = manager->LoadCoreBundles();
  // This overload returns a routine that the caller steps by hand. The limit of five frames keeps
  // a wait that never ends from hanging the test; IsDone below tells the two outcomes apart.
  for (int frame = 0; frame < 5 && wait.Step(); ++frame) Step();
  EXPECT_TRUE(wait.IsDone());
  EXPECT_FALSE(manager->IsCoreBundleLoaded());
}

TEST(BundleAssetReferenceTest, SetRecordsWhetherAnAssetIsGivenAndItsName) {
  BundleAssetReference reference;
  engine::Texture2D texture("icon", "px");
  reference.Set(&texture);
  EXPECT_TRUE(reference.HasValue());
  EXPECT_EQ(reference.AssetName(), "icon");
  // Setting null must clear the name as well, or the reference would still carry "icon" with no
  // asset behind it.
  reference.Set(nullptr);
  EXPECT_FALSE(reference.HasValue());
  EXPECT_EQ(reference.AssetName(), "");
  EXPECT_EQ(reference.LoadInEditor<engine::Texture2D>(), nullptr);
}

TEST(BundleAssetReferenceTest, TheAttributeTellsWhetherItsTypeIsAnEngineObject) {
  EXPECT_FALSE(BundleAssetReferenceAttribute().IsObject()) << "no type";
  const auto texture = BundleAssetReferenceAttribute::Of<engine::Texture2D>();
  EXPECT_TRUE(texture.IsObject());
  EXPECT_EQ(texture.ReferenceType, std::type_index(typeid(engine::Texture2D)));
  EXPECT_FALSE(BundleAssetReferenceAttribute::Of<std::string>().IsObject()) << "a type outside the engine's objects";
}

// --- the joint loader --------------------------------------------------------------------------

using JointAssetLoaderTest = LibraryAssetManagerTest;

TEST_F(JointAssetLoaderTest, AnUnknownNameReportsAtOnceDuringStartLoading) {
  auto loader = std::make_shared<quillon::JointAssetLoader>();
  int reports = 0;
  loader->AddAssetsLoadedCallback([&](quillon::JointAssetLoader&) { ++reports; });
  loader->RegisterAssetToLoad("absent");
  // The unknown name is answered inside the call, so the report comes before StartLoading returns
  // and no frame is needed.
  loader->StartLoading();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(loader->AssetsNotLoaded(), std::set<std::string>{"absent"});
  EXPECT_EQ(loader->GenerateNotLoadedAssetsString(), "'absent'");
}

TEST_F(JointAssetLoaderTest, ThreeNamesOfWhichOneFailsReportOnceAfterTheLastAnswer) {
  auto loader = std::make_shared<quillon::JointAssetLoader>();
  int reports = 0;
  loader->AddAssetsLoadedCallback([&](quillon::JointAssetLoader& pLoader) {
    ++reports;
    EXPECT_EQ(pLoader.AssetsLoaded().size(), 2u);
  });
  // hero_01 is registered twice but counts once, which leaves three distinct names: two that load
  // and one that fails.
  for (const char* name : {"hero_01", "absent", "hero_02", "hero_01"}) loader->RegisterAssetToLoad(name);
  loader->StartLoading();
  // "absent" has already been answered by now, but the two heroes are still on their way, so the
  // report has to wait for them.
  EXPECT_EQ(reports, 0);
  // A name added after the start is not picked up, not even by a second StartLoading. Loading
  // "frame" would have needed the ui bundle and raised the bundle loads to 2.
  loader->RegisterAssetToLoad("frame");
  loader->StartLoading();
  Step();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(loader->AssetsNotLoaded(), std::set<std::string>{"absent"});
  EXPECT_EQ(loader->AssetsLoaded().count("frame"), 0u) << "registered after the start";
  EXPECT_EQ(manager->BundleHelper().BundleLoads(), 1) << "the second StartLoading asked nothing";
  // Names count as not loaded from the moment they are registered, before any start. They are
  // listed in sorted order: "b" was registered first, yet "a" is written first.
  quillon::JointAssetLoader twoNames;
  twoNames.RegisterAssetToLoad("b");
  twoNames.RegisterAssetToLoad("a");
  EXPECT_EQ(twoNames.GenerateNotLoadedAssetsString(), "'a', 'b'");
}

}  // namespace
}  // namespace vyk::library
