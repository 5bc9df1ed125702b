// The scene wiring components: publishing into scriptable variables, starting scripts on each
// enabling through the scripting manager bound then, and the editor's save hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"
#include "base/ambience/scenery/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

// Keeps the path of each start call, in call order. The event calls do nothing and the return
// callback is never invoked, so a component that waited for a script to finish would get no answer
// here.
class RecordingScripts final : public IScriptingManager {
 public:
  void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr&, const ReturnCallback&) override {
    started.push_back(pScriptPath);
  }
  void SendGlobalEvent(const std::string&, const std::vector<library::Value>&) override {}
  void SendTargetEvent(const std::string&, const std::string&, const std::vector<library::Value>&) override {}
  std::vector<std::string> started;
};

TEST(SceneWiringTest, PublishersSetTheirVariableFromTheStartUntilDestroyed) {
  engine::Engine engine;
  auto components = std::make_shared<library::ComponentScriptableVariable>("Selected");
  auto objects = std::make_shared<library::SceneObjectScriptableVariable>("Shown");
  int changes = 0;
  const library::ComponentScriptableVariable::ValueListener counter([&](const engine::Ref<engine::Component>&) { ++changes; });
  // Registered before a publisher exists, so the count includes the very first publication.
  components->RegisterVariableChangeListener(counter);
  GameObject* publisher = GameObject::Create("Publisher");
  auto* setter = publisher->AddComponent<SetScriptableComponent>();
  setter->m_scriptableVariable = components;
  auto* objectSetter = publisher->AddComponent<SetScriptableSceneObject>();
  objectSetter->m_scriptableVariable = objects;
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<SetScriptableSceneObject>()->m_scriptableVariable = objects;
  // The variables are assigned after AddComponent but before this first step, so publishing has to
  // wait for the step: a publisher that wrote while being added would find no variable.
  engine.Step(0.1F);
  EXPECT_EQ(components->GetValue().Get(), nullptr) << "no component set: none is published";
  // Publishing nothing still counts as a change and still records the publisher as the source, so
  // listeners cannot take a notification to mean that a value is present.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(components->GetMetaData().source.Get(), publisher);
  EXPECT_NE(objects->GetValue().Get(), nullptr);
  engine::DestroyImmediate(publisher);
  // Destroying the publisher notifies a second time, although the value was null before and stays
  // null.
  EXPECT_EQ(changes, 2);
  // Both objects published into the same variable. Once the last of them is gone the variable must
  // be empty, or it would go on pointing at a destroyed object.
  engine::DestroyImmediate(second);
  EXPECT_EQ(objects->GetValue().Get(), nullptr) << "none, whichever publisher went last";
}

TEST(SceneWiringTest, EveryEnablingStartsTheScript_WithTheManagerBoundThen) {
  engine::Engine engine;
  di::Container container;
  // The container is reached through a static pointer while the container itself is a local, so
  // the test must set the pointer back to null before it returns.
  library::GameContainer::SetDiContainer(&container);
  GameObject* object = GameObject::Create("Starter");
  auto* starter = object->AddComponent<StartScriptOnEnable>();  // enabled before anything is bound
  starter->ScriptAsset = IndirectTextAsset("Ashveld/Function/intro");
  auto scripts = std::make_shared<RecordingScripts>();
  container.BindInstance<IScriptingManager>(scripts);
  // No frame is stepped between the switches, so the script has to start within SetEnabled itself.
  // Exactly three starts also show that the enabling before the binding was neither recorded nor
  // made up for later.
  for (int i = 0; i < 3; ++i) {
    starter->SetEnabled(false);
    starter->SetEnabled(true);
  }
  EXPECT_EQ(scripts->started, std::vector<std::string>(3, "Ashveld/Function/intro"));
  starter->ScriptAsset = IndirectTextAsset();
  starter->SetEnabled(false);
  starter->SetEnabled(true);
  EXPECT_EQ(scripts->started.size(), 3U) << "no path: nothing";
  library::GameContainer::SetDiContainer(nullptr);
}

TEST(SceneWiringTest, TheSaveHookKeepsItsStatesAlignedWithTheTargets) {
  engine::Engine engine;
  GameObject* shown = GameObject::Create("Shown");
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* hook = GameObject::Create("Hook")->AddComponent<SceneDefaultState>();
  hook->State = true;
  // The empty reference in the middle is deliberate. It must still take up an entry in savedState,
  // since skipping it would shift the state of the third target to index 1.
  hook->Targets = {shown, engine::Ref<GameObject>(), hidden};
  hook->OnScenePreSave();
  EXPECT_EQ(hook->savedState, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(hidden->activeSelf()) << "saved in the default state";
  // The restore reads the states recorded by OnScenePreSave, so the two hooks work only as a pair
  // and in this order.
  hook->OnScenePostSave();
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
}  // namespace vyk::quillon
