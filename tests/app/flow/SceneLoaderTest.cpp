/*
 * Drives scene loaders on a hand-stepped engine and checks when a request finishes, what it
 * returns and which message a failed one carries. The fixture registers a "Hud" scene with two
 * roots, the second holding the looked-up component, and an "Empty" scene with none. Both raise
 * one build counter, which shows whether requests share a load or start another. Loads and unloads
 * move forward only when a frame is stepped, so the tests read a task or a scene before and after
 * Frame() to pin the timing.
 */
#include "app/flow/SceneLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::library {
namespace {

struct SceneView : engine::Component {};
// The failure message quotes only the last part of this declared name, 'SceneView', while the
// undeclared type below is reported as 'Missing'.
VYK_TYPE_NAME(SceneView, "VYK.Quillon.SceneView")
struct Missing : engine::Component {};  // no declared name

// Rethrows the stored exception to learn its type, since an exception pointer can't be read
// directly. The two bracketed results can't equal an expected message, so an unfinished task or a
// foreign exception type fails the comparison with readable text.
std::string FailureText(const std::shared_ptr<ITask<void>>& pTask) {
  if (!pTask->IsFinished() || !pTask->Exception()) return "<no failure>";
  try {
    std::rethrow_exception(pTask->Exception());
  } catch (const SceneLoaderException& e) {
    return e.what();
  } catch (...) {
    return "<other failure>";
  }
}

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* object = engine::GameObject::Create("_ContainerHeartbeat");
    heartbeat = object->AddComponent<EngineHeartbeat>();
    // The heartbeat is passed in two roles. The second is the routine runner, which a later test
    // replaces with null.
    mainLoop = std::make_shared<MainLoopUtility>(heartbeat, heartbeat, 1000);
    engine::SceneManager::RegisterScene("Hud", [this](engine::Scene) {
      ++builds;
      engine::GameObject::Create("First");
      second = engine::GameObject::Create("Second");
      second->AddComponent<SceneView>();
    });
    engine::SceneManager::RegisterScene("Empty", [this](engine::Scene) { ++builds; });
  }
  // Runs while the engine and the heartbeat object are still alive, because members are destroyed
  // only after TearDown.
  void TearDown() override { mainLoop->Dispose(); }
  void Frame() { engine.Step(1.0f / 30); }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::Engine engine;
  EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<MainLoopUtility> mainLoop;
  // Not owned. It is null until "Hud" has been built, and each further build overwrites it.
  engine::GameObject* second = nullptr;
  int builds = 0;
};

TEST_F(SceneLoaderTest, RequestsOnAFreshLoaderShareOneAsynchronousLoad) {
  SceneLoader loader(mainLoop, "Hud");
  EXPECT_EQ(loader.SceneName(), "Hud");
  EXPECT_EQ(loader.State(), SceneLoader::InternalState::NotStarted);
  auto first = loader.LoadParentObjectComponent<SceneView>(true);
  // Made while the first load is still pending. The single build counted after the frame proves
  // that it joined that load.
  auto other = loader.LoadParentObjectComponent<SceneView>(true);
  EXPECT_EQ(loader.State(), SceneLoader::InternalState::Loading);
  EXPECT_FALSE(first->IsFinished());
  EXPECT_FALSE(other->IsFinished());

  Frame();  // the load completes at the start of this frame; both requests see it in it
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(loader.State(), SceneLoader::InternalState::Loaded);
  ASSERT_TRUE(first->IsFinished());
  ASSERT_TRUE(other->IsFinished());
  EXPECT_EQ(first->Result(), second->GetComponent<SceneView>());
  EXPECT_EQ(other->Result(), first->Result());
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);  // added beside the first scene

  // Once loaded, a request is answered inside the call.
  auto roots = loader.LoadSceneParentObjects(true);
  ASSERT_TRUE(roots->IsFinished());
  ASSERT_EQ(roots->Result().size(), 2u);
  EXPECT_EQ(roots->Result()[0]->name(), "First");
  EXPECT_EQ(roots->Result()[1], second);
  EXPECT_EQ(builds, 1);
}

TEST_F(SceneLoaderTest, ASynchronousLoadWaitsOneFrameAndIsNotStartedTwice) {
  SceneLoader loader(mainLoop, "Hud");
  auto first = loader.LoadSceneParentObjects(false);
  EXPECT_EQ(builds, 1);  // loaded inside the call
  // The scene is already built, yet the state stays Loading until the next frame. The second
  // request must therefore go by the state and not load again.
  EXPECT_EQ(loader.State(), SceneLoader::InternalState::Loading);
  auto other = loader.LoadSceneParentObjects(false);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(first->IsFinished());
  Frame();
  ASSERT_TRUE(first->IsFinished());
  ASSERT_TRUE(other->IsFinished());
  EXPECT_EQ(first->Result().size(), 2u);
  EXPECT_EQ(other->Result(), first->Result());
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

TEST_F(SceneLoaderTest, RequestsAfterUnloadFailWithTheExactMessages) {
  SceneLoader loader(mainLoop, "Hud");
  loader.LoadSceneParentObjects(true);
  Frame();
  ASSERT_EQ(loader.State(), SceneLoader::InternalState::Loaded);
  EXPECT_TRUE(loader.UnloadScene());
  EXPECT_EQ(loader.State(), SceneLoader::InternalState::Unloaded);
  // The loader reports Unloaded at once, but the scene itself is checked only after a frame has
  // let the unload go through.
  Frame();
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Hud").IsValid());

  auto roots = loader.LoadSceneParentObjects(true);
  EXPECT_EQ(FailureText(roots), "Could not load parent objects from scene 'Hud'.");
  auto view = loader.LoadParentObjectComponent<SceneView>(false);
  EXPECT_EQ(FailureText(view), "Could not load component 'SceneView' from parent objects in the scene 'Hud'.");
  // Gives a load wrongly started by either request the chance to show up in the build count.
  Frame();
  EXPECT_EQ(builds, 1);  // never loaded again
}

TEST_F(SceneLoaderTest, LoadFailuresReachOnlyTheTask) {
  struct Case {
    const char* scene;
    bool missingComponent;
    const char* message;
  };
  // The message follows the kind of request, not the cause: "Empty" gives the parent-object text
  // in the first row and the component text in the last.
  const Case cases[] = {
      {"Empty", false, "Could not load parent objects from scene 'Empty'."},
      {"NoSuchScene", false, "Could not load parent objects from scene 'NoSuchScene'."},
      {"Hud", true, "Could not load component 'Missing' from parent objects in the scene 'Hud'."},
      {"Empty", true, "Could not load component 'Missing' from parent objects in the scene 'Empty'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SceneLoader loader(mainLoop, c.scene);
    // Tasks with different result types share this base, which is enough to read their failure.
    std::shared_ptr<ITask<void>> task;
    if (c.missingComponent) {
      task = loader.LoadParentObjectComponent<Missing>(true);
    } else {
      task = loader.LoadSceneParentObjects(true);
    }
    Frame();
    EXPECT_EQ(FailureText(task), c.message);
    // "Empty" comes up in two rows, so each row's scene is unloaded and given a frame to go before
    // the next loader starts.
    loader.UnloadScene();
    Frame();
  }
}

TEST_F(SceneLoaderTest, UnloadDuringTheLoadEndsTheLoaderAndRemovesTheScene) {
  SceneLoader loader(mainLoop, "Hud");
  auto roots = loader.LoadSceneParentObjects(true);
  // The pending load isn't cancelled: the build count still reaches one, and the scene then needs
  // a second frame to disappear.
  EXPECT_TRUE(loader.UnloadScene());
  Frame();  // the scene arrives and is sent away again
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(loader.State(), SceneLoader::InternalState::Unloaded);
  EXPECT_EQ(FailureText(roots), "Could not load parent objects from scene 'Hud'.");
  Frame();
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Hud").IsValid());
}

TEST_F(SceneLoaderTest, ALoaderDestroyedDuringTheLoadStillAnswers) {
  auto loader = std::make_unique<SceneLoader>(mainLoop, "Hud");
  auto view = loader->LoadParentObjectComponent<SceneView>(true);
  // The task must not depend on the loader object, which is gone before the frame that completes
  // the load.
  loader.reset();
  Frame();
  ASSERT_TRUE(view->IsFinished());
  EXPECT_EQ(view->Result(), second->GetComponent<SceneView>());
}

TEST_F(SceneLoaderTest, WithoutARoutineRunnerARequestFailsAtOnce) {
  auto withoutRunner = std::make_shared<MainLoopUtility>(heartbeat, nullptr, 1000);
  SceneLoader loader(withoutRunner, "Hud");
  auto roots = loader.LoadSceneParentObjects(true);
  // No frame is stepped first, so the failure has to be set inside the request itself.
  EXPECT_EQ(FailureText(roots), "Could not load parent objects from scene 'Hud'.");
  EXPECT_EQ(builds, 0);
  withoutRunner->Dispose();
}

TEST_F(SceneLoaderTest, GetRootObjectsAnswersOnlyForTheLoadedScene) {
  SceneLoader loader(mainLoop, "Hud");
  engine::Scene first = engine::SceneManager::GetActiveScene();
  EXPECT_TRUE(loader.GetRootObjects(first).empty());  // not loaded yet
  loader.LoadSceneParentObjects(true);
  Frame();
  engine::Scene hud = engine::SceneManager::GetSceneByName("Hud");
  EXPECT_EQ(loader.GetRootObjects(hud).size(), 2u);
  loader.UnloadScene();
  // Checked without stepping a frame: the answer turns empty with the unload call, not when the
  // scene is finally gone.
  EXPECT_TRUE(loader.GetRootObjects(hud).empty());
}

TEST_F(SceneLoaderTest, TheComponentLookUpTakesTheFirstRootThatHasOne) {
  EXPECT_EQ(SceneLoader::FindParentComponent<SceneView>({}), nullptr);
  auto* bare = engine::GameObject::Create("Bare");
  auto* first = engine::GameObject::Create("First")->AddComponent<SceneView>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<SceneView>();
  // The bare root and the null entry are passed over. The next line swaps the two holders, showing
  // that list order decides and not creation order.
  EXPECT_EQ(SceneLoader::FindParentComponent<SceneView>({bare, nullptr, first->gameObject(), second->gameObject()}), first);
  EXPECT_EQ(SceneLoader::FindParentComponent<SceneView>({second->gameObject(), first->gameObject()}), second);
  EXPECT_EQ(SceneLoader::FindParentComponent<Missing>({bare, first->gameObject()}), nullptr);
}

}  // namespace
}  // namespace vyk::library
