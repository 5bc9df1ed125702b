// Every control of the windows the client builds is the game's button: the client is started
// through the installer against the local server, up to the base's HUD, and every scene it has
// registered by then (the installer's window services, each feature's registrations, the HUDs,
// the prompts and settings, the radial menu, the map's windows ...) is built and walked; a plain
// engine button anywhere in one is named with its scene and path.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "core/SceneObjectExtensions.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RegisteredScenes.h"
#include "platform/engine/SceneManager.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {
namespace {

void CollectPlainButtons(engine::Transform* pRoot, const std::string& pScene, std::vector<std::string>& pFound) {
  for (engine::Button* button : pRoot->gameObject()->GetComponents<engine::Button>()) {
    if (dynamic_cast<AshButton*>(button) == nullptr) {
      pFound.push_back(pScene + ": " + library::SceneObjectExtensions::GetTransformPath(pRoot->gameObject(), 50));
    }
  }
  for (int i = 0; i < pRoot->childCount(); ++i) CollectPlainButtons(pRoot->GetChild(i), pScene, pFound);
}

// Scenes whose buttons are the engine's own, with the reason: the layer below the window system
// builds them, or they are developer tools outside the game's windows.
const std::map<std::string, std::string>& ExemptScenes() {
  static const std::map<std::string, std::string> exempt = {
      {"LoadingScreen",
       "the start-up prompts (low-end device, update and maintenance) are built by the application frame "
       "(app/flow/StartupPromptView), a layer below the window system that runs before it starts"},
      {"DebugLogTest", "a developer test scene the debug menu opens (developer builds only), not a game window"},
      {"TestComponents", "a developer test scene the debug menu opens (developer builds only), not a game window"},
      {"TolvTest", "the account platform harness the debug menu opens (developer builds only), not a game window"},
  };
  return exempt;
}

class GameButtonScenesTest : public BaseHudLoopbackTest {};

TEST_F(GameButtonScenesTest, EveryControlOfEveryRegisteredSceneIsAGameButton) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const std::vector<std::string> names = engine::RegisteredSceneNames();
  // The installer's own registrations are among them (the ones the screens' groups do not make).
  for (const char* scene : {"MapHud", "RadialMenu", "WarUI", "ScanUI", "QuickSendUI", "RadarUI", "MissionUI",
                            "SquadManagementUI", "NewDeploymentUI", "PromptUI", "SettingUI", "InputBlockerUI"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), scene), names.end()) << scene << " is not registered";
  }
  std::vector<std::string> plain;
  std::vector<std::string> walked;
  for (const std::string& name : names) {
    // A scene loaded now is the client's own (the stacks, the base): walked where it stands.
    engine::Scene loaded = engine::SceneManager::GetSceneByName(name);
    const bool wasLoaded = loaded.IsValid();
    engine::Scene scene = wasLoaded ? loaded : engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.IsValid()) << name;
    walked.push_back(name);
    std::vector<std::string> found;
    for (engine::GameObject* root : scene.GetRootGameObjects()) CollectPlainButtons(root->transform(), name, found);
    if (!ExemptScenes().contains(name)) plain.insert(plain.end(), found.begin(), found.end());
    if (!wasLoaded) {
      engine::SceneManager::UnloadSceneAsync(scene);
      int frames = 0;
      RunUntil([&] { return ++frames > 2; });
    }
  }
  EXPECT_GT(walked.size(), 60U) << "every registered scene is walked";
  EXPECT_TRUE(plain.empty()) << "plain buttons: " << ::testing::PrintToString(plain);
}

}  // namespace
}  // namespace vyk::quillon
