// Every control of the windows the client builds by code is the game's button: each window scene
// registered by the screens' scene registrations is built and walked, and a plain engine button
// anywhere in it is named with its path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObjectExtensions.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceWindowScenes.h"
#include "screens/base/BaseWindowScenes.h"
#include "screens/base/garage/GarageWindowScenes.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/feed/FeedWindowScenes.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "screens/hud/MainHud.h"
#include "screens/social/quests/calendar/CalendarEventListUI.h"
#include "screens/social/quests/story/StoryScenes.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon::gametest {
namespace {

// Walks pRoot and its descendants depth first. A button is plain when the cast to AshButton gives
// null; the path of its object is added to pFound instead of failing at once, so a single run
// names them all.
void CollectPlainButtons(engine::Transform* pRoot, std::vector<std::string>& pFound) {
  for (engine::Button* button : pRoot->gameObject()->GetComponents<engine::Button>()) {
    if (dynamic_cast<AshButton*>(button) == nullptr) {
      pFound.push_back(library::SceneObjectExtensions::GetTransformPath(pRoot->gameObject(), 50));
    }
  }
  for (int i = 0; i < pRoot->childCount(); ++i) CollectPlainButtons(pRoot->GetChild(i), pFound);
}

class GameButtonScenesTest : public GameWindowFixture {};

TEST_F(GameButtonScenesTest, EveryControlOfTheCodeBuiltWindowsIsAGameButton) {
  std::vector<std::string> scenes;
  // Each Register call files its scenes and returns their names, which are gathered here for the
  // walk below.
  for (const auto& names : {AllianceWindowScenes::Register(), BaseWindowScenes::Register(), GarageWindowScenes::Register(),
                            InventoryWindowScenes::Register(), FeedWindowScenes::Register(), HeroWindowScenes::Register(),
                            CalendarWindowScenes::Register(), StoryScenes::Register()}) {
    scenes.insert(scenes.end(), names.begin(), names.end());
  }
  MainHud::RegisterScene();
  // The registration of the HUD is not used for a list of names, so its scene is added by hand.
  scenes.emplace_back(MainHUDData::SCENE_NAME);
  // Without this bound an empty list would let the test pass with nothing checked.
  ASSERT_GT(scenes.size(), 20U);
  std::vector<std::string> plain;
  for (const std::string& name : scenes) {
    engine::Scene scene = engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.IsValid()) << name;
    // The paths are collected as strings, so they stay usable for the final message after the
    // scene's objects are gone.
    for (engine::GameObject* root : scene.GetRootGameObjects()) CollectPlainButtons(root->transform(), plain);
    // Scenes are loaded additively, so each is unloaded and given time to settle before the next;
    // otherwise they would pile up.
    engine::SceneManager::UnloadSceneAsync(scene);
    Settle(2);
  }
  EXPECT_TRUE(plain.empty()) << "plain buttons: " << ::testing::PrintToString(plain);
}

}  // namespace
}  // namespace vyk::quillon::gametest
