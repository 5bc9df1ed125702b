/*
 * Drives the live update from the version check to the stored version, with a bundle cache that
 * serves what a test gives it and a main loop stepped by hand. VerifyGameVersion either passes or
 * halts the start-up by handing over a task source; the update runs only once the test calls that
 * source, and each Frame() then moves the downloads and the routines on. The tests read the
 * outcome from the task, the cache and the stored version, which the manager reaches through
 * callbacks into the fixture. What the update is to find must be served before the frames that
 * fetch it.
 */
#include "net/startup/LiveUpdateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "assets/bundles/AssetBundleCacher.h"
#include "core/IMainLoopUtility.h"

namespace vyk::quillon::live {
namespace {

using engine::AssetBundleManifest;
using engine::BundleCache;

// A main loop that steps its routines by hand: one step each per Frame(), after the bundle
// cache has made its progress for the frame. A routine's first step runs when it is started.
class RoutineLoop final : public library::IMainLoopUtility {
 public:
  // Only a reference is kept, so the cache has to outlive the loop; the fixture declares it first
  // for that reason.
  explicit RoutineLoop(BundleCache& pCache) : cache(pCache) {}
  void SubscribeOnUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnUpdate(const UpdateDelegate&) override {}
  void SubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void UnsubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void SubscribeOnLowMemoryWarning(const LowMemoryDelegate&) override {}
  void UnsubscribeOnLowMemoryWarning(const LowMemoryDelegate&) override {}
  // There is no second thread here, so the action runs at once and has finished when the call
  // returns.
  void RunOnMainThread(std::function<void()> pAction) override { pAction(); }
  bool IsMainThread() const override { return true; }
  // A routine that ends within its first step is dropped straight away and never waits for a
  // frame. The handle returned is empty, which is enough because StopRoutine ignores it.
  engine::Coroutine StartRoutine(engine::Routine pRoutine) override {
    routines.push_back(std::make_unique<engine::Routine>(std::move(pRoutine)));
    routines.back()->Step();
    if (routines.back()->IsDone()) routines.pop_back();
    return {};
  }
  void StopRoutine(const engine::Coroutine&) override {}
  void StopAllRoutines() override { routines.clear(); }
  void Dispose() override {}

  void Frame() {
    // The cache goes first, so a download that completes in this frame is seen by the waiting
    // routine in the same frame. Tests that count frames depend on this order.
    cache.Pump();
    for (auto& routine : routines) {
      if (!routine->IsDone()) routine->Step();
    }
    // Finished routines are dropped, as the engine does (their frames hold the update task).
    std::erase_if(routines, [](const auto& r) { return r->IsDone(); });
  }
  // Also true when there are no routines at all, the usual case after a frame has dropped the
  // finished ones.
  bool Idle() const {
    return std::all_of(routines.begin(), routines.end(), [](const auto& r) { return r->IsDone(); });
  }

 private:
  BundleCache& cache;
  std::vector<std::unique_ptr<engine::Routine>> routines;
};

// Keeps the task source instead of running it, as a real halt would do later. A test can thus
// change the world between the halt and the update, and a halt by itself starts nothing.
class RecordingStartupControl final : public IStartupControl {
 public:
  void HaltGameStartupForGameUpdate(HaltTaskSource pSource) override {
    ++halts;
    source = std::move(pSource);
  }
  void HandleServerDisconnection(int32_t) override {}
  void RestartGame() override {}
  int halts = 0;
  HaltTaskSource source;
};

// The backslash and the closing slash are there to be tidied: joined with the platform folder,
// this base must give exactly the folder below, or none of the served bundles is found.
constexpr const char* BASE = "http://cdn.local/data\\v7/";
constexpr const char* FOLDER = "http://cdn.local/data/v7/Android";
// The manifest is a bundle named after its folder, hence the doubled last part.
constexpr const char* MANIFEST = "http://cdn.local/data/v7/Android/Android";
constexpr const char* BUILT_IN = "file:///app/StreamingAssets/Android";

AssetBundleManifest Manifest(std::map<std::string, std::string> pBundles) {
  AssetBundleManifest manifest;
  manifest.bundles = std::move(pBundles);
  return manifest;
}

// By default an update is due: the login names version 8 and the device has stored 7. A test
// changes the fields it cares about and then calls Make().
struct LiveUpdateFixture : ::testing::Test {
  BundleCache cache;
  std::shared_ptr<RoutineLoop> loop = std::make_shared<RoutineLoop>(cache);
  std::shared_ptr<library::TaskRunner> runner = std::make_shared<library::TaskRunner>(loop);
  RecordingStartupControl control;

  std::optional<VersioningData> loginVersioning = VersioningData(BASE, 8);
  int32_t storedVersion = 7;
  bool buildChanged = false;
  bool everUpdated = true;
  std::optional<AssetBundleManifest> loaded =
      Manifest({{"tables", "t1"}, {"texts", "x1"}, {"art", "a1"}, {"scripts", "s1"}, {"old", "o1"}});
  std::unique_ptr<LiveUpdateManager> manager;

  // The callbacks capture the fixture and read its fields when called, so changes made after
  // Make() still reach the manager. The manifest's bundles are entered in the cache here, which
  // makes the device complete for the old version.
  void Make() {
    LiveUpdateManager::Options options;
    options.currentVersioning = [this] { return loginVersioning; };
    options.storedGameVersion = [this] { return storedVersion; };
    options.storeGameVersion = [this](int32_t v) { storedVersion = v; };
    options.hasBuildIdChanged = [this] { return buildChanged; };
    options.haveAssetsBeenEverUpdated = [this] { return everUpdated; };
    options.loadedManifest = [this] { return loaded; };
    options.streamingAssetsPath = "file:///app/StreamingAssets";
    options.makeCacher = [this](std::string pPath, std::vector<std::string> pNames, AssetBundleManifest pManifest,
                                int32_t pLimit) -> std::unique_ptr<IAssetBundleCacher> {
      return std::make_unique<AssetBundleCacher>(cache, std::move(pPath), std::move(pNames), std::move(pManifest), pLimit);
    };
    manager = std::make_unique<LiveUpdateManager>(&control, loop, runner, &cache, std::move(options));
    // Both branches yield a temporary map that lives as long as the loop; without a loaded
    // manifest it is empty and nothing is cached.
    for (const auto& [name, hash] : loaded ? loaded->bundles : std::map<std::string, std::string>{})
      cache.SetCached(name, hash);
  }
  // The new manifest: "texts" changed, "maps" new, "old" no longer listed.
  void ServeNewData() {
    cache.ServeManifest(MANIFEST, Manifest({{"tables", "t1"}, {"texts", "x2"}, {"art", "a1"}, {"scripts", "s1"},
                                            {"maps", "m1"}}));
    // Only the changed and the new bundle are served, so a needless fetch of an unchanged one
    // would fail the update.
    for (const char* name : {"texts", "maps"}) cache.ServeBundle(std::string(FOLDER) + "/" + name);
  }
  // Expects exactly one halt, so a test that runs a second pass has to reset the counter first.
  // The frame limit turns an update that never ends into a failed check instead of a hanging test.
  std::shared_ptr<library::ITask<void>> HaltAndRun(int pMaxFrames = 50) {
    EXPECT_EQ(control.halts, 1);
    auto task = control.source();
    for (int i = 0; i < pMaxFrames && !task->IsFinished(); ++i) loop->Frame();
    EXPECT_TRUE(task->IsFinished());
    return task;
  }
  // Gives the text of the task's exception, or an empty string if it ended without one, so it can
  // also serve as the message of a failed check.
  static std::string Message(const std::shared_ptr<library::ITask<void>>& pTask) {
    try {
      if (pTask->Exception()) std::rethrow_exception(pTask->Exception());
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST(LiveUpdateJoinUrlTest, OneSeparatorAndForwardSlashes) {
  struct Case {
    const char* base;
    const char* part;
    const char* joined;
  };
  // Slashes are merged only where the two parts meet: "b//" and "/Android" give one separator,
  // while the two after the scheme stay. Backslashes are turned round in both parts.
  for (const Case& c : {Case{"http://a/b", "Android", "http://a/b/Android"},
                        Case{"http://a/b/", "Android", "http://a/b/Android"},
                        Case{"http://a/b//", "/Android", "http://a/b/Android"},
                        Case{"http:\\\\a\\b\\", "x\\y", "http://a/b/x/y"}}) {
    EXPECT_EQ(LiveUpdateManager::JoinUrl(c.base, c.part), c.joined) << c.base << " + " << c.part;
  }
}

TEST(LiveUpdateCompareTest, ChangedAndNewAreUpdated_UnchangedAndRemovedAreKept) {
  std::vector<std::string> update, keep;
  LiveUpdateManager::CompareManifests(Manifest({{"a", "1"}, {"b", "2"}, {"gone", "3"}}),
                                      Manifest({{"a", "1"}, {"b", "9"}, {"new", "4"}}), update, keep);
  // The order of the two lists is not part of what is checked, so both are sorted before the
  // comparison.
  std::sort(update.begin(), update.end());
  std::sort(keep.begin(), keep.end());
  EXPECT_EQ(update, (std::vector<std::string>{"b", "new"}));
  EXPECT_EQ(keep, (std::vector<std::string>{"a", "gone"}));
}

TEST_F(LiveUpdateFixture, NoHalt_WhenVersionIsCurrent_OrThereIsNoVersioningData) {
  struct Case {
    const char* name;
    std::optional<VersioningData> versioning;
  };
  // The stored version is 7, so the first case has nothing newer to fetch and the second has
  // nothing to compare with.
  for (const Case& c : {Case{"same version", VersioningData(BASE, 7)}, Case{"no versioning", std::nullopt}}) {
    loginVersioning = c.versioning;
    control.halts = 0;
    Make();
    manager->VerifyGameVersion();
    EXPECT_EQ(control.halts, 0) << c.name;
    EXPECT_EQ(manager->InternalState(), LiveUpdateState::Done) << c.name;
    EXPECT_TRUE(cache.DownloadedUrls().empty()) << c.name;
  }
}

TEST_F(LiveUpdateFixture, NoLoadedManifest_PassesWithoutHalting) {
  // Version 8 against the stored 7 would call for an update; the absent manifest alone lets the
  // start-up pass. The stored version stays at 7, so the difference is not lost.
  loaded.reset();
  Make();
  ServeNewData();
  manager->VerifyGameVersion();
  EXPECT_EQ(control.halts, 0);
  EXPECT_EQ(manager->InternalState(), LiveUpdateState::Done);
  EXPECT_TRUE(cache.DownloadedUrls().empty());
  EXPECT_EQ(storedVersion, 7);
}

// The halt resets the game before the update runs, and the asset manager forgets its manifest
// then: the update still compares against the manifest in use when the job halted.
TEST_F(LiveUpdateFixture, TheHaltsResetForgettingTheManifest_StillUpdatesAgainstTheOneInUse) {
  Make();
  ServeNewData();
  manager->VerifyGameVersion();
  loaded.reset();
  auto task = HaltAndRun();
  EXPECT_EQ(task->Exception(), nullptr) << Message(task);
  EXPECT_EQ(storedVersion, 8);
  // Two, for "texts" and "maps". Compared with an empty manifest, all five listed bundles would
  // count as new.
  EXPECT_EQ(manager->TotalBundlesToProcess(), 2);
  EXPECT_EQ(cache.CachedHash("texts"), "x2");
}

TEST_F(LiveUpdateFixture, SameVersionButChangedBuild_Halts) {
  // The versions are equal, so the changed build alone has to cause the halt.
  loginVersioning = VersioningData(BASE, 7);
  buildChanged = true;
  Make();
  manager->VerifyGameVersion();
  EXPECT_EQ(control.halts, 1);
  // The task source has not been called, so the manager stays in its preparing state.
  EXPECT_EQ(manager->InternalState(), LiveUpdateState::Preparing);
}

TEST_F(LiveUpdateFixture, UpdatedDevice_DownloadsOnlyChangedAndNewBundles_AndStoresTheVersion) {
  Make();
  ServeNewData();
  manager->VerifyGameVersion();
  auto task = HaltAndRun();
  EXPECT_EQ(task->Exception(), nullptr) << Message(task);
  EXPECT_EQ(storedVersion, 8);
  EXPECT_EQ(manager->InternalState(), LiveUpdateState::Done);
  EXPECT_EQ(manager->TotalBundlesToProcess(), 2);
  EXPECT_EQ(manager->CurrentProcessedBundles(), 2);
  EXPECT_EQ(cache.CachedHash("texts"), "x2");
  EXPECT_EQ(cache.CachedHash("maps"), "m1");
  EXPECT_EQ(cache.CachedHash("Android"), "8");  // the manifest bundle under the new version
  EXPECT_FALSE(cache.CachedHash("old").has_value()) << "the new manifest no longer lists it";
  // The versioning data is let go after a success; the failure test below expects it to be kept.
  EXPECT_FALSE(manager->CachedVersioningData().has_value());
  // Nothing from the built-in folder; no unchanged bundle fetched again.
  std::vector<std::string> urls = cache.DownloadedUrls();
  std::sort(urls.begin(), urls.end());
  // The comparison keeps duplicates: the manifest's address is expected twice and each of the two
  // bundles once.
  EXPECT_EQ(urls, (std::vector<std::string>{MANIFEST, MANIFEST, std::string(FOLDER) + "/maps",
                                            std::string(FOLDER) + "/texts"}));
}

TEST_F(LiveUpdateFixture, NeverUpdatedDevice_RecachesKeptBundlesFromBuiltIn_IncludingARemovedOne_WithinTheLimit) {
  everUpdated = false;
  Make();
  ServeNewData();
  // Kept bundles are cached with their new-manifest hash; stale cache entries force the copy.
  for (const char* name : {"tables", "art", "scripts", "old"}) {
    // This must come after Make(), which has just entered the right hashes; with those in place
    // nothing would need copying.
    cache.SetCached(name, "stale");
    cache.ServeBundle(std::string(BUILT_IN) + "/" + name);
  }
  manager->VerifyGameVersion();
  // The source is called directly, not through HaltAndRun, because the checks below look at the
  // state between single frames.
  auto task = control.source();
  loop->Frame();  // the manifest arrives; caching starts
  EXPECT_EQ(manager->InternalState(), LiveUpdateState::Caching);
  // The four kept bundles: three unchanged ones and "old". "texts" and "maps" are not in this
  // number.
  EXPECT_EQ(manager->TotalBundlesToProcess(), 4);
  // The cacher counts the requests a refill starts twice against its limit of 3: two start.
  EXPECT_EQ(cache.InFlight(), 2);
  loop->Frame();
  // Both requests in flight complete in one frame, so the count goes from 0 to 2.
  EXPECT_EQ(manager->CurrentProcessedBundles(), 2);
  for (int i = 0; i < 20 && !task->IsFinished(); ++i) loop->Frame();
  ASSERT_TRUE(task->IsFinished());
  EXPECT_EQ(task->Exception(), nullptr) << Message(task);
  EXPECT_LE(cache.MaxInFlight(), LiveUpdateManager::SIMULTANEOUS_DOWNLOADS);
  EXPECT_EQ(cache.CachedHash("tables"), "t1");
  // No longer listed: copied under the hash it had while the update ran, then dropped with
  // everything else the new manifest does not list once the new version is stored.
  const auto& urls = cache.DownloadedUrls();
  EXPECT_NE(std::find(urls.begin(), urls.end(), std::string(BUILT_IN) + "/old"), urls.end());
  EXPECT_FALSE(cache.CachedHash("old").has_value());
  EXPECT_EQ(storedVersion, 8);
}

TEST_F(LiveUpdateFixture, Failures_FailTheTaskWithTheirMessage_AndLeaveTheStoredVersion) {
  struct Case {
    const char* name;
    std::function<void(LiveUpdateFixture&)> arrange;
    const char* message;
  };
  // Each case breaks another stage. In the first nothing is served, so the manifest cannot be
  // fetched. In the second the manifest lists "maps" but its bundle is gone. In the third the
  // changed build has the kept bundles taken from the built-in folder, and "art", stale in the
  // cache, is not served there.
  const std::vector<Case> cases = {
      {"unreachable manifest", [](LiveUpdateFixture&) {}, LiveUpdateManager::NO_NEW_MANIFEST},
      {"bundle download fails",
       [](LiveUpdateFixture& f) {
         f.ServeNewData();
         f.cache.StopServing(std::string(FOLDER) + "/maps");
       },
       LiveUpdateManager::DOWNLOAD_FAILED},
      {"built-in copy fails",
       [](LiveUpdateFixture& f) {
         f.ServeNewData();
         f.buildChanged = true;
         f.cache.SetCached("art", "stale");
       },
       LiveUpdateManager::CACHE_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the state is rebuilt for each. The cache is assigned in
    // place, which keeps references to it valid; the loop and the runner built on it are replaced
    // in that order.
    cache = BundleCache();
    loop = std::make_shared<RoutineLoop>(cache);
    runner = std::make_shared<library::TaskRunner>(loop);
    control = RecordingStartupControl();
    storedVersion = 7;
    buildChanged = false;
    loaded = Manifest({{"tables", "t1"}, {"texts", "x1"}, {"art", "a1"}, {"scripts", "s1"}, {"old", "o1"}});
    Make();
    // Runs after Make(), which would otherwise overwrite the stale hash of "art" with the right
    // one and leave the third case without a failure.
    c.arrange(*this);
    manager->VerifyGameVersion();
    auto task = HaltAndRun();
    EXPECT_EQ(Message(task), c.message);
    EXPECT_EQ(storedVersion, 7);
    EXPECT_EQ(cache.CachedHash("old"), "o1") << "a failed update removes nothing";
    EXPECT_TRUE(manager->CachedVersioningData().has_value());
    // A failed update must not leave a routine behind that goes on working after its task has
    // ended.
    EXPECT_TRUE(loop->Idle());
  }
}

TEST_F(LiveUpdateFixture, AFailedUpdate_IsTriedAgainByTheNextPass) {
  Make();
  manager->VerifyGameVersion();
  auto first = HaltAndRun();
  EXPECT_EQ(Message(first), LiveUpdateManager::NO_NEW_MANIFEST);
  // The same manager is used again, without a new Make(): the failure left the stored version at
  // 7, so the next check finds the difference again and halts once more.
  ServeNewData();
  control.halts = 0;
  manager->VerifyGameVersion();
  auto second = HaltAndRun();
  EXPECT_EQ(second->Exception(), nullptr) << Message(second);
  EXPECT_EQ(storedVersion, 8);
}

}  // namespace
}  // namespace vyk::quillon::live
