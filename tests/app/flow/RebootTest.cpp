// The reboot component: it boots its named scene only from the active scene, keeps the objects
// made after its note, and unloads its own scene.

#include <gtest/gtest.h>

#include <string>

#include "app/flow/Reboot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {
namespace {

class RebootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::RegisterScene("Reboot", [this](engine::Scene) {
      rebootObject = engine::GameObject::Create("Reboot");
      rebootObject->SetActive(false);
      rebootObject->AddComponent<Reboot>()->BootSceneName = bootName;
      engine::GameObject::Create("RebootCamera");
    });
    engine::SceneManager::RegisterScene("Boot", [this](engine::Scene) {
      ++bootLoads;
      engine::GameObject::Create("BootRoot");
    });
  }
  // Loads the reboot scene, makes it active when asked, then wakes the component.
  engine::Scene LoadReboot(bool pMakeActive) {
    const engine::Scene scene = engine::SceneManager::LoadScene("Reboot", engine::LoadSceneMode::Additive);
    if (pMakeActive) engine::SceneManager::SetActiveScene(scene);
    rebootObject->SetActive(true);
    return scene;
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }

  engine::Engine engine;
  engine::GameObject* rebootObject = nullptr;
  std::string bootName = "Boot";
  int bootLoads = 0;
};

TEST_F(RebootTest, OutsideTheActiveSceneOrWithoutABootSceneItOnlyDeactivatesItself) {
  struct Case {
    const char* name;
    bool active;
    const char* bootScene;
  };
  for (const Case& c : {Case{"not the active scene", false, "Boot"}, Case{"no boot scene", true, ""}}) {
    SCOPED_TRACE(c.name);
    bootName = c.bootScene;
    const engine::Scene scene = LoadReboot(c.active);
    EXPECT_FALSE(rebootObject->activeSelf());
    Frames(8);
    EXPECT_EQ(bootLoads, 0);
    EXPECT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.rootCount(), 2);  // no routine carrier either
    engine::SceneManager::UnloadSceneAsync(scene);
    Frames(2);
  }
}

TEST_F(RebootTest, BootsTheNamedSceneKeepsLaterObjectsAndUnloadsItself) {
  const engine::Scene scene = LoadReboot(true);
  EXPECT_FALSE(rebootObject->activeSelf());
  Frames(1);
  EXPECT_EQ(bootLoads, 0);
  Frames(1);  // two frames after waking: the roots are noted and the boot scene loads
  EXPECT_EQ(bootLoads, 1);
  const engine::Scene boot = engine::SceneManager::GetSceneByName("Boot");
  ASSERT_TRUE(boot.IsValid());
  EXPECT_TRUE(engine::SceneManager::GetActiveScene() == boot);
  // A root made in the reboot scene after the note is kept across its unload.
  engine::SceneManager::SetActiveScene(scene);
  engine::GameObject* late = engine::GameObject::Create("LateObject");
  engine::SceneManager::SetActiveScene(boot);
  ASSERT_TRUE(late->scene() == scene);
  Frames(6);
  EXPECT_FALSE(scene.IsValid());
  EXPECT_NE(engine::GameObject::Find("BootRoot"), nullptr);
  EXPECT_NE(engine::GameObject::Find("LateObject"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("RebootCamera"), nullptr);
}

// A reboot scene copied from a stored template (its object copied whole) boots like the
// original: the copy keeps its boot scene.
TEST_F(RebootTest, ACopyOfTheRebootObjectBootsTheSameScene) {
  engine::SceneManager::RegisterScene("Reboot", [this](engine::Scene) {
    auto* stored = engine::GameObject::Create("StoredReboot");
    stored->SetActive(false);
    stored->AddComponent<Reboot>()->BootSceneName = bootName;
    rebootObject = engine::Instantiate(stored);
    ASSERT_NE(rebootObject, nullptr) << "the component has a copy of its own";
    engine::DestroyImmediate(stored);
    engine::GameObject::Create("RebootCamera");
  });
  LoadReboot(true);
  ASSERT_NE(rebootObject->GetComponent<Reboot>(), nullptr);
  EXPECT_EQ(rebootObject->GetComponent<Reboot>()->BootSceneName, "Boot");
  Frames(12);
  EXPECT_EQ(bootLoads, 1);
}

}  // namespace
}  // namespace vyk::quillon
