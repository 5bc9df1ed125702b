// Empty named scenes, root objects moved between scenes, the scene-loaded event and stored object
// templates loaded asynchronously.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// Checks which scene owns a root object as scenes load and unload, and how stored templates are
// looked up by name. Loads and unloads are only requested by the static calls; stepping the test's
// own engine carries them out, so results are read after a Step. Templates follow the same pattern
// in their asynchronous form, while the synchronous form answers without a frame.
TEST(EmptyScenesTest, AnEmptySceneTakesRootsMovedIntoItAndKeepsThemWhenTheirOldSceneUnloads) {
  Engine engine;
  // This builder gives the loaded scene its root object; the front() call further down relies on
  // there being at least one.
  SceneManager::RegisterScene("Source", [](Scene) { GameObject::Create("Mover"); });
  const Scene holder = SceneManager::CreateScene("Holder");
  ASSERT_TRUE(holder.IsValid());
  // An empty name is answered with an invalid scene handle.
  EXPECT_FALSE(SceneManager::CreateScene("").IsValid());
  EXPECT_EQ(SceneManager::GetSceneByName("Holder"), holder);

  std::vector<std::string> loaded;
  const int id = SceneManager::SubscribeSceneLoaded([&](Scene pScene, LoadSceneMode) { loaded.push_back(pScene.name()); });
  const auto load = SceneManager::LoadSceneAsync("Source", LoadSceneMode::Additive);
  bool eventBeforeCompletion = false;
  // The completion callback looks at what the scene-loaded handler has stored so far. The flag
  // turns true only if the event ran first; with the order reversed, the list would still be empty
  // here.
  load->AddCompleted([&](AsyncOperation&) { eventBeforeCompletion = !loaded.empty(); });
  engine.Step(0.1f);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Source"}));
  EXPECT_TRUE(eventBeforeCompletion);

  GameObject* mover = load->scene().GetRootGameObjects().front();
  auto* child = GameObject::Create("Child");
  // Once parented, the child is no longer a root, so moving it alone is refused. It still changes
  // scene together with its parent, and the holder counts one root, not two.
  child->transform()->SetParent(mover->transform(), false);
  EXPECT_FALSE(SceneManager::MoveGameObjectToScene(child, holder)) << "only root objects move";
  ASSERT_TRUE(SceneManager::MoveGameObjectToScene(mover, holder));
  EXPECT_EQ(mover->scene(), holder);
  EXPECT_EQ(child->scene(), holder);
  EXPECT_EQ(holder.rootCount(), 1);
  // The mover belongs to "Holder" by now, so unloading the scene that created it must leave it
  // alive.
  SceneManager::UnloadSceneAsync("Source");
  engine.Step(0.1f);
  EXPECT_FALSE(mover->IsDestroyed());

  // The handler writes into a local vector. After this call a second load of the same scene leaves
  // the size at 1.
  SceneManager::UnsubscribeSceneLoaded(id);
  SceneManager::LoadSceneAsync("Source", LoadSceneMode::Additive);
  engine.Step(0.1f);
  EXPECT_EQ(loaded.size(), 1u) << "no event after unsubscribing";
}

TEST(StoredTemplatesTest, ATemplateLoadsFromTheNextFrameAndAMissingOneAnswersNone) {
  Engine engine;
  auto* stored = GameObject::Create("Row");
  stored->SetActive(false);
  Resources::RegisterTemplate("UI/Row", stored);
  const auto request = Resources::LoadTemplateAsync("UI/Row");
  // A request for an unknown name also finishes at the next step, with a null asset. IsDone()
  // alone therefore doesn't tell a caller that a template was found.
  const auto missing = Resources::LoadTemplateAsync("UI/None");
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->asset(), nullptr);
  engine.Step(0.1f);
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->asset(), stored);
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->asset(), nullptr);
  // The name was registered and never removed, yet a lookup after the object's destruction gives
  // null and not a pointer to the dead object.
  DestroyImmediate(stored);
  const auto again = Resources::LoadTemplateAsync("UI/Row");
  engine.Step(0.1f);
  EXPECT_TRUE(again->IsDone());
  EXPECT_EQ(again->asset(), nullptr) << "a destroyed template is gone";
  Resources::ClearTemplates();
}

TEST(StoredTemplatesTest, TheSynchronousLoadAnswersAtOnceAndNoneForAMissingOrDestroyedTemplate) {
  Engine engine;
  auto* stored = GameObject::Create("Model");
  stored->SetActive(false);
  Resources::RegisterTemplate("Models/unit", stored);
  EXPECT_EQ(Resources::LoadTemplate("Models/unit"), stored);
  EXPECT_EQ(Resources::LoadTemplate("Models/none"), nullptr);
  // "Models/" is only the beginning of a registered name; a lookup needs the whole name.
  EXPECT_EQ(Resources::LoadTemplate("Models/"), nullptr);
  DestroyImmediate(stored);
  EXPECT_EQ(Resources::LoadTemplate("Models/unit"), nullptr) << "a destroyed template is gone";
  // Templates are registered through static calls, not on the local engine, so they are cleared by
  // hand to keep later tests independent.
  Resources::ClearTemplates();
}

}  // namespace
}  // namespace vyk::engine
