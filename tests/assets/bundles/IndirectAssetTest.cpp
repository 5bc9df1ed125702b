// Indirect asset references: their paths, the shared counts per resource path across holders and
// types, asynchronous loads (stagger, the cap on loads in flight, failures), releases at the end of
// the frame, bundle art through a bound asset manager, and the throttled sweep of unused assets.
#include "assets/bundles/IndirectAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Resources.h"
#include "tests/assets/bundles/IndirectAssetFixture.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// The part after the last folder named "Resources", without its extension, becomes the resource
// path; with no such folder the whole path is kept. The extension is cut at a dot even when that
// dot sits in a folder name, so "Assets/a.b/c" gives "Assets/a". The asset name keeps the
// extension for built-in resources ("gem.png") and drops it for bundle art ("icon").
TEST(IndirectAssetPathTest, ResourcePathsAndAssetNames) {
  struct Case {
    std::string path;
    std::string bundle;
    std::string resourcePath;
    std::string assetName;
  };
  for (const Case& c : {
           Case{"Assets/Art/Resources/UI/Icons/gem.png", "", "UI/Icons/gem", "gem.png"},
           Case{"Assets/Art/Heroes/hero_01.png", "", "Assets/Art/Heroes/hero_01", "hero_01.png"},
           Case{"Assets/Art/Icons/icon.png", "icons", "Assets/Art/Icons/icon", "icon"},
           // Only a folder named exactly "Resources" counts; the last one wins.
           Case{"Assets/MyResources/a/b.png", "", "Assets/MyResources/a/b", "b.png"},
           Case{"Resources/x/Resources/y/z.mat", "", "y/z", "z.mat"},
           Case{"Assets/a.b/c", "", "Assets/a", "c"},
       }) {
    // A bundle name is what turns a reference into bundle art, so the empty string in a case
    // selects the constructor without one.
    const IndirectAssetBase reference = c.bundle.empty() ? IndirectAssetBase(c.path) : IndirectAssetBase(c.path, c.bundle);
    EXPECT_EQ(reference.ResourcePath, c.resourcePath) << c.path;
    EXPECT_EQ(reference.AssetName(), c.assetName) << c.path;
    EXPECT_EQ(reference.MyAssetSource(), c.bundle.empty() ? AssetSourceType::Resources : AssetSourceType::AssetBundle);
  }
  const IndirectTexture empty("");
  EXPECT_FALSE(empty.IsLoadable());
  EXPECT_TRUE(empty.AssetFilePath.empty());
  // An empty reference equals nothing, not even another empty one. Loadable references are
  // compared by resource path: the two paths of the last check both come down to "a", although
  // their root folders and extensions differ.
  EXPECT_FALSE(IndirectTexture("Assets/Resources/a.png") == IndirectTexture(""));
  EXPECT_FALSE(IndirectTexture("") == IndirectTexture(""));
  EXPECT_TRUE(IndirectTexture("Assets/Resources/a.png") == IndirectTexture("Other/Resources/a.jpg"));
}

class IndirectAssetTest : public testing::IndirectAssetFixture {
 protected:
  void SetUp() override {
    // The base set-up must come first: it sets the folder and deletes whatever is in it, so files
    // written earlier would be lost.
    IndirectAssetFixture::SetUp();
    ::vyk::testing::WriteBytes(folder / "resources" / "UI" / "gem.png", "gem pixels");
    ::vyk::testing::WriteBytes(folder / "resources" / "UI" / "notes.txt", "some text");
    // The stagger test loads t0 to t21, each a path of its own, so no load there is answered from
    // an entry that another one made.
    for (int i = 0; i < 25; ++i) {
      ::vyk::testing::WriteBytes(folder / "resources" / "Many" / ("t" + std::to_string(i) + ".png"), "px");
    }
  }
};

// Two references written differently share one table entry, because both come down to "UI/gem".
// The count goes from 2 to 1 to no entry at all, and each drop shows only after a Step, since
// Unload just notes the release for the end of the frame.
TEST_F(IndirectAssetTest, TwoHoldersShareOneCopy_TheLastReleaseUnloadsAtTheEndOfItsFrame) {
  const IndirectTexture first("Assets/Resources/UI/gem.png");
  const IndirectTexture second("Other/Resources/UI/gem.jpg");
  auto a = first.Load();
  auto b = second.Load();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "gem");
  EXPECT_EQ(CountOf("UI/gem"), 2);
  first.Unload();
  Step();
  EXPECT_EQ(CountOf("UI/gem"), 1);
  // The second reference finds the object through the shared table, so the release by the first
  // does not take it away.
  EXPECT_EQ(second.LoadedAsset(), a);
  second.Unload();
  // Released at the end of the frame: a new load in the same frame finds it still there.
  EXPECT_EQ(CountOf("UI/gem"), 1);
  Step();
  EXPECT_EQ(CountOf("UI/gem"), -1);
  EXPECT_EQ(second.LoadedAsset(), nullptr);
  // Unloading what is not held does nothing.
  second.Unload();
  Step();
  EXPECT_TRUE(IndirectAssetBase::GetReferences().empty());
}

// Two loads less one release leave a count of 1. If the release took effect inside Unload, the
// count would touch zero and the second Load could hand out a different object.
TEST_F(IndirectAssetTest, AReleaseAndANewLoadInOneFrameKeepTheAsset) {
  const IndirectTexture gem("Assets/Resources/UI/gem.png");
  auto loaded = gem.Load();
  gem.Unload();
  EXPECT_EQ(gem.Load(), loaded);
  Step();
  EXPECT_EQ(CountOf("UI/gem"), 1);
  EXPECT_EQ(gem.LoadedAsset(), loaded);
}

// A synchronous load that fails leaves no entry behind, unlike a failed asynchronous one, which
// leaves an entry with no object.
TEST_F(IndirectAssetTest, SynchronousLoadsOfNothing_OfBundleArt_OrOfAnotherTypeAnswerNoneAndCountNothing) {
  EXPECT_EQ(IndirectTexture("").Load(), nullptr);
  EXPECT_EQ(IndirectTexture("Assets/Resources/UI/missing.png").Load(), nullptr);
  // Bundle art is not fetched synchronously. Load answers it only once an asynchronous load has
  // put it in the table.
  EXPECT_EQ(IndirectTexture("Assets/Art/UI/gem.png", "ui").Load(), nullptr);
  EXPECT_EQ(IndirectAudioClip("Assets/Resources/UI/gem.png").Load(), nullptr);
  // Checked before the text asset is loaded below, because that load succeeds and adds an entry.
  EXPECT_TRUE(IndirectAssetBase::GetReferences().empty());
  // The text file is a text asset, not a texture.
  EXPECT_EQ(IndirectTexture("Assets/Resources/UI/notes.txt").Load(), nullptr);
  EXPECT_NE(IndirectTextAsset("Assets/Resources/UI/notes.txt").Load(), nullptr);
}

TEST_F(IndirectAssetTest, AsyncLoadOfAPresentPathAnswersBeforeReturning_AnEmptyPathAnswersNone) {
  const IndirectTexture gem("Assets/Resources/UI/gem.png");
  auto loaded = gem.Load();
  std::shared_ptr<engine::Texture2D> answer;
  // The handle tests false because the callback has already run and nothing is left to cancel. The
  // load still counts as one more holder, which takes the count from 1 to 2.
  EXPECT_FALSE(gem.LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) { answer = pTexture; }));
  EXPECT_EQ(answer, loaded);
  EXPECT_EQ(CountOf("UI/gem"), 2);

  int calls = 0;
  EXPECT_FALSE(IndirectTexture("").LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    ++calls;
    EXPECT_EQ(pTexture, nullptr);
  }));
  EXPECT_EQ(calls, 1);
}

// A failed asynchronous load keeps its path in the table with no object and a count of 0. Later
// loads find that entry and add to the count: the second LoadAsync makes it 1 and Load makes it 2,
// both with a null answer.
TEST_F(IndirectAssetTest, AFailedAsyncLoadAnswersNoneOnce_AndEveryLaterLoadOfItsPathAtOnce) {
  const IndirectTexture missing("Assets/Resources/UI/missing.png");
  int calls = 0;
  missing.LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    ++calls;
    EXPECT_EQ(pTexture, nullptr);
  });
  Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CountOf("UI/missing"), 0);
  EXPECT_EQ(missing.LoadedAsset(), nullptr);
  // Present with no object: answered at once, counted, never loaded again.
  EXPECT_FALSE(missing.LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    ++calls;
    EXPECT_EQ(pTexture, nullptr);
  }));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(missing.Load(), nullptr);
  EXPECT_EQ(CountOf("UI/missing"), 2);
  // With no object behind the path, Unload takes nothing off, so the count is still 2 after the
  // frame ends.
  missing.Unload();
  Step();
  EXPECT_EQ(CountOf("UI/missing"), 2);
}

// A new load waits 0.1 s for each load already in flight. Load i finds the blocker and the i - 1
// loads before it, so it waits i times 0.1 s: t1 0.1 s, t20 2.0 s. The test keeps the blocker in
// flight so that these waits can be told apart.
TEST_F(IndirectAssetTest, LoadsAreStaggered_AndPastTwentyInFlightTheOldestGivesWay) {
  // The first load in flight waits nothing and ends inside its first step: no handle is left.
  int first = 0;
  EXPECT_FALSE(IndirectTexture("Assets/Resources/Many/t0.png").LoadAsync([&](auto) { ++first; }));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(IndirectAssetBase::LoadRequestCount(), 0);
  IndirectAssetBase::ClearAllReferences();

  // A load waiting in flight holds the second slot on: each later one waits 0.1 s more.
  std::vector<int> answered(22, 0);
  // No asset manager is bound in this test, so the blocker cannot finish by itself and only leaves
  // when it is cancelled.
  IndirectTexture blocker("Assets/Art/Many/blocker.png", "never");  // waits for an asset manager
  blocker.LoadAsync([&](auto) { ++answered[0]; });
  ASSERT_EQ(IndirectAssetBase::LoadRequestCount(), 1);
  for (int i = 1; i <= 20; ++i) {
    // The reference is a temporary that is gone after this statement, yet the load goes on and
    // answers later. The callback takes i by value because it runs in a later Step, when the loop
    // variable no longer exists.
    IndirectTexture("Assets/Resources/Many/t" + std::to_string(i) + ".png").LoadAsync([&answered, i](auto pTexture) {
      EXPECT_NE(pTexture, nullptr);
      ++answered[i];
    });
  }
  EXPECT_EQ(IndirectAssetBase::LoadRequestCount(), 21);
  // The 22nd: more than 20 in flight, so the oldest (the blocker) is cancelled; it waits 2.0 s.
  IndirectTexture("Assets/Resources/Many/t21.png").LoadAsync([&](auto) { ++answered[21]; });
  EXPECT_EQ(IndirectAssetBase::LoadRequestCount(), 21);
  // One frame of 0.15 s passes the 0.1 s wait of t1 but not the 0.2 s of t2. Frames of 0.15 s also
  // keep the later checks away from the exact moment a wait ends: 13 frames make 1.95 s, between
  // 1.9 s and 2.0 s.
  Step(1, 0.15f);
  EXPECT_EQ(answered[1], 1) << "waited 0.1 s";
  EXPECT_EQ(answered[2], 0) << "waits 0.2 s";
  Step(12, 0.15f);  // 1.95 s in all
  EXPECT_EQ(answered[19], 1) << "waited 1.9 s";
  EXPECT_EQ(answered[20], 0) << "waits 2.0 s";
  EXPECT_EQ(answered[21], 0) << "waits 2.0 s: 20 in flight once the oldest gave way";
  // Fifteen frames make 2.25 s, past the 2.0 s that both t20 and t21 wait.
  Step(2, 0.15f);
  EXPECT_EQ(answered[20], 1);
  EXPECT_EQ(answered[21], 1);
  EXPECT_EQ(answered[0], 0) << "a cancelled load never answers";
  EXPECT_EQ(IndirectAssetBase::LoadRequestCount(), 0);
  EXPECT_EQ(CountOf("Assets/Art/Many/blocker"), -1) << "and counts nothing";
}

// Each asynchronous load of one path counts as a holder of its own, even when both were started
// before the object was in the table. A cancelled load adds nothing to the count.
TEST_F(IndirectAssetTest, TwoAsyncLoadsOfOnePathCountTwo_AndACancelledOneNeverAnswers) {
  // Something in flight first, so both loads wait.
  IndirectTexture blocker("Assets/Art/blocker.png", "never");
  // A null callback is accepted; the load is in flight all the same.
  blocker.LoadAsync(nullptr);
  const IndirectTexture gem("Assets/Resources/UI/gem.png");
  int answers = 0;
  gem.LoadAsync([&](auto pTexture) { answers += pTexture != nullptr; });
  gem.LoadAsync([&](auto pTexture) { answers += pTexture != nullptr; });
  // Adding 100 makes a wrong answer plain: the total would be 102 instead of 2.
  auto cancelled = gem.LoadAsync([&](auto) { answers += 100; });
  gem.CancelAsynLoadRequest(cancelled);
  // The blocker and the two gem loads remain. The cancelled load leaves the list at once, not at
  // the next Step.
  EXPECT_EQ(IndirectAssetBase::LoadRequestCount(), 3);
  Step(10, 0.1f);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(CountOf("UI/gem"), 2);
}

// The gem entry lists its texture and the missing path lists a null asset, so code that walks the
// references must expect entries without an object.
TEST_F(IndirectAssetTest, GetReferencesListsAPathWhoseLoadGaveNothingWithNoAsset) {
  const IndirectTexture gem("Assets/Resources/UI/gem.png");
  auto texture = gem.Load();
  const IndirectTexture missing("Assets/Resources/UI/missing.png");
  missing.LoadAsync(nullptr);
  Step(2);
  const auto references = IndirectAssetBase::GetReferences();
  ASSERT_EQ(references.size(), 2u);
  int withoutAsset = 0;
  for (const auto& info : references) withoutAsset += info.Asset == nullptr;
  EXPECT_EQ(withoutAsset, 1);
}

TEST_F(IndirectAssetTest, BundleArtWaitsForTheAssetManager_LoadsThroughIt_AndIsReleasedThroughIt) {
  ::vyk::testing::WriteBytes(folder / "bundles" / "art" / "hero_01.png", "hero pixels");
  ::vyk::testing::WriteBytes(folder / "bundles" / "art" / "notes.txt", "not art");
  auto runner = std::make_shared<library::TaskRunner>(library::MainLoopUtility::Instance());
  AshveldAssetManager::Options options;
  options.bundleFolder = (folder / "bundles").string();
  auto manager = std::make_shared<AshveldAssetManager>(options, nullptr, runner);
  di::Container container;
  container.BindInstance<IAshveldAssetManager>(manager);
  library::GameContainer::SetDiContainer(&container);

  const IndirectTexture hero("Assets/Art/Heroes/hero_01.png", "art");
  std::shared_ptr<engine::Texture2D> answer;
  int calls = 0;
  hero.LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    answer = pTexture;
    ++calls;
  });
  // The load stays in flight over these frames instead of failing, because the manager is bound
  // but not ready to load.
  Step(3);
  EXPECT_EQ(calls, 0) << "the manager has not read its mapping yet";
  // The start-up routine is stepped by hand to its end, so the test decides when the manager
  // becomes ready.
  engine::Routine init = manager->InitializeBundles();
  while (init.Step()) {
  }
  ASSERT_TRUE(manager->IsReadyToLoad());
  // The frame limit turns a load that never answers into a failed check instead of an endless run,
  // and the yield gives other threads a turn between frames.
  for (int frame = 0; frame < 1'000'000 && calls == 0; ++frame) {
    Step();
    std::this_thread::yield();
  }
  ASSERT_EQ(calls, 1);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->bytes(), "hero pixels");
  EXPECT_EQ(manager->AssetReferenceCount("hero_01"), 1);
  EXPECT_EQ(hero.Load(), answer) << "synchronous once the asynchronous load put it in the table";
  // Two holds were taken, one by the asynchronous load and one by Load, so two releases are
  // needed. Both take effect in the Step below, after which the manager's own count is back at 0.
  hero.Unload();
  hero.Unload();
  Step();
  EXPECT_EQ(manager->AssetReferenceCount("hero_01"), 0);

  // An asset of another kind than asked: none, and the manager's count is given back.
  const IndirectTexture notes("Assets/Art/notes.txt", "art");
  // Set back to zero because the loop below runs until this counter changes.
  calls = 0;
  notes.LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    EXPECT_EQ(pTexture, nullptr);
    ++calls;
  });
  for (int frame = 0; frame < 1'000'000 && calls == 0; ++frame) {
    Step();
    std::this_thread::yield();
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager->AssetReferenceCount("notes"), 0);
}

// When no routine can be started, the callback gets its null answer before LoadAsync returns and
// nothing stays in flight, so a caller waiting for the answer is not left hanging.
TEST_F(IndirectAssetTest, ALoadThatCannotStartAnswersNoneOnce) {
  // A main loop without a component to run routines on starts nothing.
  auto* heartbeat = engine::GameObject::Create("_OtherHeartbeat")->AddComponent<library::EngineHeartbeat>();
  // Kept so that the fixture's main loop can be put back at the end, where TearDown expects to
  // destroy it.
  auto previous = library::MainLoopUtility::Instance();
  library::MainLoopUtility::SetInstance(std::make_shared<library::MainLoopUtility>(heartbeat, nullptr, 10));
  int calls = 0;
  EXPECT_FALSE(IndirectTexture("Assets/Resources/UI/gem.png").LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    EXPECT_EQ(pTexture, nullptr);
    ++calls;
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(IndirectAssetBase::LoadRequestCount(), 0);
  library::MainLoopUtility::Instance()->Dispose();
  library::MainLoopUtility::SetInstance(previous);
}

// The interval runs from the last sweep, whether it was forced or not, and at first from time 0.
// Hence 10 s does nothing, 91 s sweeps, and 121 s is only 30 s after that.
TEST_F(IndirectAssetTest, TheUnusedAssetSweepRunsAtMostOnceIn90SecondsUnlessForcedOrAggressive) {
  auto& time = engine->time();
  // The sweep counter is not tied to this test's engine object, so the checks compare against its
  // value at the start.
  const int before = engine::Resources::UnusedAssetSweeps();
  time.SetRealtimeSinceStartup(10);
  ResourcesEx::UnloadUnusedAssets(false);
  EXPECT_EQ(engine::Resources::UnusedAssetSweeps(), before) << "within the first 90 s";
  time.SetRealtimeSinceStartup(91);
  ResourcesEx::UnloadUnusedAssets(false);
  EXPECT_EQ(engine::Resources::UnusedAssetSweeps(), before + 1);
  time.SetRealtimeSinceStartup(121);
  ResourcesEx::UnloadUnusedAssets(false);
  EXPECT_EQ(engine::Resources::UnusedAssetSweeps(), before + 1) << "30 s later";
  ResourcesEx::UnloadUnusedAssets(true);
  EXPECT_EQ(engine::Resources::UnusedAssetSweeps(), before + 2) << "forced";
  // At 200 s it is 109 s since the sweep at 91 s but only 79 s since the forced one at 121 s. No
  // sweep happens, which shows that the forced one moved the start of the interval.
  time.SetRealtimeSinceStartup(200);
  ResourcesEx::UnloadUnusedAssets(false);
  EXPECT_EQ(engine::Resources::UnusedAssetSweeps(), before + 2) << "the forced sweep restarted the interval";
  ResourcesEx::SetAggressiveUnloadSource([] { return true; });
  // Both calls come at the same 200 s, and each one sweeps.
  ResourcesEx::UnloadUnusedAssets(false);
  ResourcesEx::UnloadUnusedAssets(false);
  EXPECT_EQ(engine::Resources::UnusedAssetSweeps(), before + 4) << "aggressive unloading sweeps every time";
}

}  // namespace
}  // namespace vyk::quillon
