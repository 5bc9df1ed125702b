// The bundle loader: bundles fetched through a real on-disk bundle cache at the manifest's hash,
// reference counts (with the late raise of a load made during a fetch), dependencies, failed and
// refused loads that end at once, and the reset that waits only for loads that can finish.
#include "assets/bundles/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <thread>

#include "app/runtime/TaskRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextAsset.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// Runs the static bundle loader against real files: SetUp writes three small bundles to a
// temporary folder, and points the loader at them through a cache kept beside them. Tests queue
// loads and then drive frames by hand, since a fetch moves on only when the cache is pumped and
// the engine stepped. Results are read from the returned operations, the reference counts and the
// cache's list of downloads. The loader's state is shared by the whole process, so it is cleared
// both before and after a test. Tests that load by name call UseManifest first, except where the
// refusal without one is the point.
class AssetBundleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetBundleManager::Clear();
    // The folder carries the running test's name, so two tests of this fixture never write to the
    // same place. Removing it first drops what an interrupted run may have left, including cached
    // bundles that would upset the download counts.
    folder = fs::path(::testing::TempDir()) /
             ("bundle_loader_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    builtIn = folder / "builtin" / "Android";
    hashes["ui"] = testing::WriteBundle(builtIn, "ui", {{"frame.png", "frame pixels"}, {"title.txt", "Title"}});
    hashes["atlas"] = testing::WriteBundle(builtIn, "atlas", {{"sheet.png", "sheet"}});
    hashes["fonts"] = testing::WriteBundle(builtIn, "fonts", {{"main.txt", "font"}});
    cache = std::make_shared<engine::BundleCache>();
    cache->SetFolder(folder / "cache");
    AssetBundleManager::SetBaseDownloadingURL(builtIn.string());
    AssetBundleManager::SetBundleCache(cache);
    AssetBundleManager::InitializeHostObject();
  }
  void TearDown() override {
    // Clear runs while the engine and cache members still exist, because gtest calls TearDown
    // before it destroys the fixture.
    AssetBundleManager::Clear();
    fs::remove_all(folder);
  }
  // Call this before loading by name. SetUp writes no bundle called gone or broken, so those two
  // names exist in the manifest only, while ui, atlas and fonts have files behind them. Loading ui
  // also brings in atlas.
  void UseManifest() {
    engine::AssetBundleManifest manifest;
    manifest.bundles = hashes;
    manifest.bundles["gone"] = "0000";
    manifest.dependencies["ui"] = {"atlas"};
    manifest.dependencies["broken"] = {"gone"};
    manifest.bundles["broken"] = hashes["fonts"];
    AssetBundleManager::SetAssetBundleManifestObject(manifest);
  }
  // One frame: the cache's transfers, then the loader's host object.
  void Frame() {
    cache->Pump();
    engine.Step(1.0f / 30);
  }
  template <class Operation>
  bool RunUntilDone(Operation& pOperation, int pFrames = 20) {
    // The operation is checked before each frame, so one that is already done uses no frames. The
    // limit turns a load that never ends into a false result instead of a hang.
    for (int i = 0; i < pFrames && !pOperation.IsDone(); ++i) Frame();
    return pOperation.IsDone();
  }

  engine::Engine engine;
  fs::path folder, builtIn;
  std::map<std::string, std::string> hashes;
  std::shared_ptr<engine::BundleCache> cache;
};

TEST_F(AssetBundleManagerTest, TheHostObjectIsMadeOnce) {
  // SetUp has already made the host object, so this is the second call; the object must still be
  // there under its fixed name.
  AssetBundleManager::InitializeHostObject();
  ASSERT_NE(AssetBundleManager::HostObject(), nullptr);
  EXPECT_EQ(AssetBundleManager::HostObject()->name(), AssetBundleManager::HOST_OBJECT_NAME);
  EXPECT_EQ(Utility::GetPlatformName(), "Android");
}

TEST_F(AssetBundleManagerTest, ThePlatformNameIsTheBundleFolderOfTheRunningPlayer) {
  // The platform is process-wide, so it is put back at the end. The loop uses EXPECT rather than
  // ASSERT, which lets a failed case still reach that restore.
  const engine::RuntimePlatform before = engine::Application::platform();
  // Players map to a folder name, while the editor platforms have none and give an empty optional.
  const std::pair<engine::RuntimePlatform, std::optional<std::string>> cases[] = {
      {engine::RuntimePlatform::Android, "Android"},     {engine::RuntimePlatform::IPhonePlayer, "iOS"},
      {engine::RuntimePlatform::WindowsPlayer, "Windows"}, {engine::RuntimePlatform::OSXPlayer, "OSX"},
      {engine::RuntimePlatform::LinuxPlayer, "Linux"},     {engine::RuntimePlatform::WindowsEditor, std::nullopt},
      {engine::RuntimePlatform::LinuxEditor, std::nullopt},
  };
  for (const auto& [platform, name] : cases) {
    engine::Application::SetPlatform(platform);
    EXPECT_EQ(Utility::GetPlatformName(), name) << static_cast<int>(platform);
  }
  engine::Application::SetPlatform(before);
}

TEST_F(AssetBundleManagerTest, TwoLoadsDuringOneFetchShareItAndLeaveTheBundleAtTwo) {
  UseManifest();
  auto frame = AssetBundleManager::LoadAssetAsync("ui", "frame", engine::AssetKind::Texture);
  EXPECT_EQ(AssetBundleManager::LoadAssetBundle("ui"), BundlePreLoadState::Loading)
      << "a second request while the fetch runs";
  auto title = AssetBundleManager::LoadAssetAsync("ui", "title", engine::AssetKind::Text);
  EXPECT_FALSE(frame->IsDone());
  ASSERT_TRUE(RunUntilDone(*frame));
  ASSERT_TRUE(RunUntilDone(*title));
  ASSERT_NE(frame->GetAsset<engine::Texture2D>(), nullptr);
  EXPECT_EQ(frame->GetAsset<engine::Texture2D>()->bytes(), "frame pixels");
  EXPECT_EQ(title->GetAsset<engine::TextAsset>()->text(), "Title");
  // Three requests reached ui during the fetch, yet the count is 2: later requests share a single
  // raise instead of adding one each.
  EXPECT_EQ(AssetBundleManager::ReferenceCount("ui"), 2) << "1 from its creation, 1 from the late raise";
  EXPECT_EQ(AssetBundleManager::ReferenceCount("atlas"), 1) << "its dependency came with it";
  EXPECT_TRUE(cache->IsCached("ui", hashes["ui"])) << "fetched into the cache at the manifest's hash";
  // The two downloads are ui and atlas; the repeated requests for ui added none.
  EXPECT_EQ(cache->DownloadedUrls().size(), 2u);

  // A request for a loaded bundle raises its count at once.
  EXPECT_EQ(AssetBundleManager::LoadAssetBundle("ui"), BundlePreLoadState::Loaded);
  EXPECT_EQ(AssetBundleManager::ReferenceCount("ui"), 3);
  // The count goes 3, 2, 1, 0, and atlas was counted once for ui as a whole, so one release takes
  // it to 0.
  for (int i = 0; i < 3; ++i) AssetBundleManager::UnloadAssetBundle("ui");
  EXPECT_EQ(AssetBundleManager::ReferenceCount("ui"), 0);
  EXPECT_EQ(AssetBundleManager::ReferenceCount("atlas"), 0) << "the last release released its dependency";
  AssetBundleManager::UnloadAssetBundle("ui");  // not loaded: nothing
  EXPECT_TRUE(AssetBundleManager::LoadedBundleNames().empty());

  // Cached now: loading again reads the cache entry without a download.
  auto again = AssetBundleManager::LoadAllAssetsAsync("fonts", std::nullopt);
  ASSERT_TRUE(RunUntilDone(*again));
  ASSERT_TRUE(again->GetAssets().has_value());
  EXPECT_EQ(again->GetAssets()->size(), 1u);
  auto cachedUi = AssetBundleManager::LoadAssetAsync("ui", "frame", std::nullopt);
  ASSERT_TRUE(RunUntilDone(*cachedUi));
  EXPECT_NE(cachedUi->GetAsset<engine::Asset>(), nullptr);
  // Two earlier downloads plus fonts make three; ui and its dependency atlas both came from the
  // cache.
  EXPECT_EQ(cache->DownloadedUrls().size(), 3u) << "only fonts was fetched";
}

TEST_F(AssetBundleManagerTest, AnAssetOfAnotherKindOrNameIsNone) {
  UseManifest();
  // The bundle does hold title, but as text, so this load misses on kind and the next on name.
  // Both must still finish, with a null asset.
  auto wrongKind = AssetBundleManager::LoadAssetAsync("ui", "title", engine::AssetKind::Texture);
  auto unknown = AssetBundleManager::LoadAssetAsync("ui", "absent", std::nullopt);
  ASSERT_TRUE(RunUntilDone(*wrongKind));
  ASSERT_TRUE(RunUntilDone(*unknown));
  EXPECT_EQ(wrongKind->GetAsset<engine::Asset>(), nullptr);
  EXPECT_EQ(unknown->GetAsset<engine::Asset>(), nullptr);
}

TEST_F(AssetBundleManagerTest, AFailedFetchEndsItsLoadsAndThoseOfItsDependants_AndResetForgetsIt) {
  UseManifest();
  auto lost = AssetBundleManager::LoadAssetAsync("gone", "x", std::nullopt);        // no such folder
  auto dependant = AssetBundleManager::LoadAssetAsync("broken", "main", std::nullopt);  // depends on gone
  // The cache lives in folder/cache, so this name would lead to folder/ui, the path checked
  // further down.
  auto unsafe = AssetBundleManager::LoadAssetAsync("../ui", "frame", std::nullopt);
  for (auto* operation : {lost.get(), dependant.get(), unsafe.get()}) {
    ASSERT_TRUE(RunUntilDone(*operation));
    EXPECT_EQ(operation->GetAsset<engine::Asset>(), nullptr);
  }
  // The extra frames mean the list need not be empty in the very frame an operation ends.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(AssetBundleManager::InProgressCount(), 0u) << "failed loads leave the in-progress list";
  std::string error;
  EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("gone", error), nullptr);
  // Only the start of the message is compared, as the rest varies with the temporary folder.
  EXPECT_NE(error.find("Failed downloading bundle gone from "), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder / "ui")) << "nothing was written outside";

  engine::Routine reset = AssetBundleManager::Reset();
  EXPECT_FALSE(reset.Step()) << "nothing in progress: the reset ends at once";
  EXPECT_FALSE(AssetBundleManager::AssetBundleManifestObject().has_value());
  // The string still holds the earlier message, so it is emptied before the loader is asked again.
  error.clear();
  AssetBundleManager::GetLoadedAssetBundle("gone", error);
  EXPECT_EQ(error, "") << "the reset forgot the failure";
}

TEST_F(AssetBundleManagerTest, ALoadWithoutAManifestIsRefusedAtOnce_AndTheResetDoesNotWaitForIt) {
  // No manifest is set here, so both operations are done before any frame has run. A single load
  // then gives a null asset, and a load-all gives no list at all rather than an empty one.
  auto refused = AssetBundleManager::LoadAssetAsync("ui", "frame", std::nullopt);
  auto refusedAll = AssetBundleManager::LoadAllAssetsAsync("ui", std::nullopt);
  EXPECT_TRUE(refused->IsDone());
  EXPECT_TRUE(refusedAll->IsDone());
  EXPECT_EQ(refused->GetAsset<engine::Asset>(), nullptr);
  EXPECT_FALSE(refusedAll->GetAssets().has_value());
  EXPECT_EQ(AssetBundleManager::InProgressCount(), 0u);
  EXPECT_EQ(AssetBundleManager::LoadAssetBundle("ui"), BundlePreLoadState::NotApplicable);
  engine::Routine reset = AssetBundleManager::Reset();
  EXPECT_FALSE(reset.Step());

  // A reset during a fetch waits for it, then unloads what it loaded.
  UseManifest();
  auto frame = AssetBundleManager::LoadAssetAsync("ui", "frame", std::nullopt);
  engine::Routine waiting = AssetBundleManager::Reset();
  int frames = 0;
  // Step returns true while the reset is still waiting, and the frame after it moves the fetch on.
  // A count above zero therefore shows that the reset did wait.
  while (waiting.Step() && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(waiting.IsDone());
  EXPECT_GT(frames, 0);
  EXPECT_TRUE(frame->IsDone());
  EXPECT_TRUE(AssetBundleManager::LoadedBundleNames().empty());
}

// With a task runner the engine's read of a loaded bundle runs on its pool: the operation is done
// once that read has ended, with the same assets; a load-all read of a bundle gives its list.
TEST_F(AssetBundleManagerTest, WithATaskRunnerTheOperationsAwaitTheirPoolRead) {
  UseManifest();
  auto mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  AssetBundleManager::SetTaskRunner(std::make_shared<library::TaskRunner>(mainLoop));
  auto title = AssetBundleManager::LoadAssetAsync("ui", "title", engine::AssetKind::Text);
  auto all = AssetBundleManager::LoadAllAssetsAsync("ui", engine::AssetKind::Texture);
  // A pool thread's progress can't be measured in frames, so the limit is far higher than
  // elsewhere and each turn yields to let that thread run.
  for (long i = 0; i < 10'000'000 && !(title->IsDone() && all->IsDone()); ++i) {
    Frame();
    std::this_thread::yield();
  }
  ASSERT_TRUE(title->IsDone());
  ASSERT_NE(title->GetAsset<engine::TextAsset>(), nullptr);
  EXPECT_EQ(title->GetAsset<engine::TextAsset>()->text(), "Title");
  ASSERT_TRUE(all->GetAssets().has_value());
  // The ui bundle holds frame.png and title.txt; the texture filter leaves one asset, named
  // without its extension.
  ASSERT_EQ(all->GetAssets()->size(), 1u) << "the textures only";
  EXPECT_EQ(all->GetAssets()->front()->name(), "frame");
  // The runner was given to the static loader, so it is taken back rather than left for a later
  // test.
  AssetBundleManager::SetTaskRunner(nullptr);
}

TEST_F(AssetBundleManagerTest, VariantsAreChosenByTheActiveOrder) {
  engine::AssetBundleManifest manifest;
  // Nothing is fetched here, so the hashes are only placeholders; the names alone decide the
  // result.
  manifest.bundles = {{"hud.sd", "1"}, {"hud.hd", "2"}, {"plain", "3"}};
  AssetBundleManager::SetAssetBundleManifestObject(manifest);
  EXPECT_EQ(AssetBundleManager::RemapVariantName("plain"), "plain");
  EXPECT_EQ(AssetBundleManager::RemapVariantName("hud"), "hud.hd") << "no active variant: the first (in name order)";
  AssetBundleManager::SetActiveVariants({"sd", "hd"});
  // With sd listed before hd, the active order overrides the name order that chose hud.hd above.
  EXPECT_EQ(AssetBundleManager::RemapVariantName("hud"), "hud.sd");
  AssetBundleManager::SetActiveVariants({"hd"});
  // A variant already in the requested name does not bind: hud.sd is matched by its base name hud,
  // and hd is the only active variant.
  EXPECT_EQ(AssetBundleManager::RemapVariantName("hud.sd"), "hud.hd");
}

}  // namespace
}  // namespace vyk::quillon
