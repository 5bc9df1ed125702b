/*
 * Drives scene loads and unloads by hand, one engine frame at a time, and checks what a caller can
 * see in between. The fixture registers one scene whose builder counts its runs and creates a root
 * that writes its lifecycle events to the shared journal. A test starts an operation, steps
 * frames, then reads the operation's state next to the scene list, object references and logged
 * errors. The load frame count must be set before the operation it is meant to stretch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "platform/engine/SceneManager.h"

namespace vyk::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    // This override hides the base version from the test framework, so the base setup has to be
    // called explicitly, before anything is registered.
    EngineTest::SetUp();
    // The builder captures the fixture pointer, so it must not run after this fixture is
    // destroyed.
    SceneManager::RegisterScene("Loading", [this](Scene pScene) {
      ++builds;
      // Keeping the handle lets a test compare the scene the builder was given with the one found
      // by name and the one on the operation.
      builtInto = pScene;
      // Creation order matters: the first test expects the roots back in exactly this order.
      GameObject::Create("LoadingRoot")->AddComponent<Recorder>(&journal, "loading");
      GameObject::Create("Spinner");
    });
  }
  // The framework makes a new fixture for each test, so this starts at 0 and a later 0 proves that
  // the builder has not run.
  int builds = 0;
  Scene builtInto;
};

TEST_F(SceneTest, AsyncLoadCompletesAfterTheSetNumberOfFrames) {
  // With three frames the expected progress is 0.3, then 0.6, then a jump to 1.0 on completion. A
  // plain third per frame would read 0.33 and fail the comparison.
  SceneManager::SetLoadFrameCount(3);
  auto op = SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Additive);
  int callbacks = 0;
  op->AddCompleted([&](AsyncOperation& o) {
    ++callbacks;
    EXPECT_TRUE(o.isDone());
  });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(builds, 0);  // never inside the call
  Frames(1);
  EXPECT_FLOAT_EQ(op->progress(), 0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(op->progress(), 0.6f);
  EXPECT_FALSE(op->isDone());
  // The scene cannot be found by name while the load is still pending, so callers never meet a
  // half-loaded one here.
  EXPECT_FALSE(SceneManager::GetSceneByName("Loading").IsValid());
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->HasFailed());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(callbacks, 1);

  Scene loaded = SceneManager::GetSceneByName("Loading");
  ASSERT_TRUE(loaded.IsValid());
  EXPECT_EQ(loaded, op->scene());
  EXPECT_EQ(loaded, builtInto);
  std::vector<std::string> roots;
  for (GameObject* o : loaded.GetRootGameObjects()) roots.push_back(o->name());
  EXPECT_THAT(roots, ElementsAre("LoadingRoot", "Spinner"));
  // The two scenes are "Main", which was there before the load, and "Loading".
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // Additive: the first scene stays active.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");

  // A callback added after completion runs at once.
  bool late = false;
  op->AddCompleted([&](AsyncOperation&) { late = true; });
  EXPECT_TRUE(late);
}

TEST_F(SceneTest, SingleLoadUnloadsOtherScenesButKeepsPermanentObjects) {
  auto* plain = GameObject::Create("Plain");
  auto* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  // After the unload the raw pointer to the plain object may no longer be followed. The references
  // read as null once their object is destroyed, so they can be asked about it.
  Ref<GameObject> plainRef(plain);
  Ref<GameObject> keptRef(kept);
  // No mode is passed, and the checks below show that the default replaces the other scenes. No
  // frame count is set either, and one frame is enough to finish.
  SceneManager::LoadSceneAsync("Loading");
  Frames(1);
  EXPECT_EQ(plainRef.Get(), nullptr);
  EXPECT_EQ(keptRef.Get(), kept);
  // The kept object survives, yet whatever holds it does not add to the scene count.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
  EXPECT_FALSE(SceneManager::GetSceneByName("Main").IsValid());
  // New objects go to the active scene.
  EXPECT_EQ(GameObject::Create("New")->scene().name(), "Loading");
}

TEST_F(SceneTest, UnloadDestroysTheSceneObjectsAfterTheFrames) {
  // The direct load returns with the scene already in place, so its roots can be read without
  // stepping a frame.
  SceneManager::LoadScene("Loading", LoadSceneMode::Additive);
  Scene scene = SceneManager::GetSceneByName("Loading");
  Ref<GameObject> root(scene.GetRootGameObjects().front());
  // Drops whatever the root recorded while it was being built, so the final comparison holds only
  // events from the frames below.
  journal.clear();
  SceneManager::SetLoadFrameCount(2);
  auto op = SceneManager::UnloadSceneAsync("Loading");
  // This frame gives the root its Start, Update and LateUpdate. The journal ends with one of each,
  // so the second frame adds only OnDisable and OnDestroy.
  Frames(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(root);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->HasFailed());
  EXPECT_FALSE(root);
  // The handle taken before the unload goes stale but can still be queried: it reports itself
  // invalid and yields an empty root list.
  EXPECT_FALSE(scene.IsValid());
  EXPECT_TRUE(scene.GetRootGameObjects().empty());
  // The unload completes at the start of the second frame, before its updates.
  EXPECT_THAT(journal, ElementsAre("loading.Start", "loading.Update", "loading.LateUpdate", "loading.OnDisable",
                                   "loading.OnDestroy"));
}

TEST_F(SceneTest, FailuresAreReportedOnTheOperationAndLeaveNoScene) {
  // Unknown name: done and failed at once.
  auto unknown = SceneManager::LoadSceneAsync("Nowhere");
  EXPECT_TRUE(unknown->isDone());
  EXPECT_TRUE(unknown->HasFailed());
  EXPECT_THAT(unknown->error(), HasSubstr("Nowhere"));
  // The direct load has no operation to carry an error, so it reports failure through an invalid
  // scene handle.
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());

  // An armed failure strikes when the load would complete; the next load works.
  SceneManager::FailNextLoad("Loading", "disk full");
  auto armed = SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Additive);
  bool called = false;
  armed->AddCompleted([&](AsyncOperation& o) { called = o.HasFailed(); });
  EXPECT_FALSE(armed->isDone());
  Frames(1);
  EXPECT_TRUE(armed->isDone());
  EXPECT_TRUE(called);
  EXPECT_THAT(armed->error(), HasSubstr("disk full"));
  // The armed failure takes effect without running the builder. It is used up by this one load,
  // which is why the next one succeeds.
  EXPECT_EQ(builds, 0);
  EXPECT_FALSE(SceneManager::GetSceneByName("Loading").IsValid());
  EXPECT_TRUE(SceneManager::LoadScene("Loading", LoadSceneMode::Additive).IsValid());

  // A builder that throws: the objects it made are destroyed, the scene is gone.
  SceneManager::RegisterScene("Broken", [](Scene) {
    // Creating an object before throwing gives the cleanup something to remove; the search for
    // "Half" below checks that it is gone.
    GameObject::Create("Half");
    throw std::runtime_error("bad layout");
  });
  auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
  Frames(1);
  // The exception does not escape from the frame step. Its message ends up in the operation's
  // error text instead.
  EXPECT_TRUE(broken->HasFailed());
  EXPECT_THAT(broken->error(), HasSubstr("bad layout"));
  EXPECT_FALSE(SceneManager::GetSceneByName("Broken").IsValid());
  EXPECT_EQ(GameObject::Find("Half"), nullptr);

  // Unloading what is not loaded, or the only scene, fails at once.
  EXPECT_TRUE(SceneManager::UnloadSceneAsync("Nowhere")->HasFailed());
  SceneManager::LoadScene("Loading");  // Single: the only scene now
  EXPECT_TRUE(SceneManager::UnloadSceneAsync("Loading")->HasFailed());
  // One error each for the two loads of "Nowhere", the armed failure, the throwing builder and the
  // two refused unloads: 2 + 1 + 1 + 2 = 6.
  EXPECT_EQ(errors.size(), 6u);
}

// A name declared unbuilt fails its loads without an error line and counts them; an undeclared
// unknown name is still an error, and a builder registered later wins over the declaration.
TEST_F(SceneTest, UnbuiltScenesFailQuietlyAndAreCountedWhileUnknownOnesAreErrors) {
  SceneManager::DeclareUnbuiltScene("MapLayer");
  SceneManager::DeclareUnbuiltScene("Minimap");
  SceneManager::DeclareUnbuiltScene("Loading");  // registered: the builder wins
  EXPECT_TRUE(SceneManager::IsSceneUnbuilt("MapLayer"));
  EXPECT_FALSE(SceneManager::IsSceneUnbuilt("Loading"));
  EXPECT_FALSE(SceneManager::IsSceneUnbuilt("Nowhere"));

  auto first = SceneManager::LoadSceneAsync("Minimap", LoadSceneMode::Additive);
  bool called = false;
  // Completion callbacks also run for an operation that failed at once, and the unbuilt mark is
  // already set when they do.
  first->AddCompleted([&](AsyncOperation& o) { called = o.HasFailed() && o.IsUnbuiltScene(); });
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(called);
  EXPECT_THAT(first->error(), HasSubstr("'Minimap'"));
  // This load and the direct one on the next line both count, which gives "MapLayer" its total of
  // 2.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("MapLayer", LoadSceneMode::Additive)->IsUnbuiltScene());
  EXPECT_FALSE(SceneManager::LoadScene("MapLayer", LoadSceneMode::Additive).IsValid());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front().text;

  auto unknown = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
  EXPECT_TRUE(unknown->HasFailed());
  EXPECT_FALSE(unknown->IsUnbuiltScene());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("'Nowhere' could not be loaded: it is not registered"));

  auto loading = SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_FALSE(loading->HasFailed());
  EXPECT_EQ(builds, 1);

  // Once built, a declared scene loads as any other and is counted no more.
  SceneManager::RegisterScene("Minimap", [](Scene) { GameObject::Create("MinimapRoot"); });
  EXPECT_FALSE(SceneManager::IsSceneUnbuilt("Minimap"));
  EXPECT_TRUE(SceneManager::LoadScene("Minimap", LoadSceneMode::Additive).IsValid());

  using Loads = std::vector<std::pair<std::string, int>>;
  // "Minimap" comes first because it was loaded first; declaration order or alphabetical order
  // would put "MapLayer" ahead. Its count stays at 1 although it was loaded again after its
  // builder was registered.
  EXPECT_EQ(SceneManager::UnbuiltSceneLoads(), (Loads{{"Minimap", 1}, {"MapLayer", 2}}));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SceneTest, RoutineCanAwaitALoadOperation) {
  SceneManager::SetLoadFrameCount(2);
  auto* host = GameObject::Create("Host");
  // The load below replaces the current scene. Without this the host would be destroyed with it,
  // and the waiting routine could not go on.
  DontDestroyOnLoad(host);
  struct Waiter : Component {};
  auto* waiter = host->AddComponent<Waiter>();
  bool loaded = false;
  // The coroutine reads its captures through this lambda object after it resumes, so the lambda
  // must outlive it. Passing a temporary lambda here would leave those reads dangling.
  auto body = [&]() -> Routine {
    co_await SceneManager::LoadSceneAsync("Loading");
    loaded = SceneManager::GetSceneByName("Loading").IsValid();
  };
  waiter->StartCoroutine(body());
  Frames(1);
  EXPECT_FALSE(loaded);
  // The routine resumes within the same frame that completes the load, so no third frame is
  // needed.
  Frames(1);
  EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace vyk::engine::testing
