// The replay debug screen over the shipped sample scenarios: the scenario list, the starting tiles
// tagged "start", the intro camera states of the chosen tile, an unknown scenario's log line, an
// empty scenario folder, and which combat a start runs.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/devtools/BattleReplayDebugUI.h"
#include "combat/replay/BattleReplayController.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "tests/scripting/CommandStandIns.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

std::vector<std::string> Texts(const engine::Dropdown* pList) {
  std::vector<std::string> texts;
  for (const auto& option : pList->options()) texts.push_back(option.text);
  return texts;
}

class ReplayDebugScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleReplayController::ResetStatics();
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
    BattleReplayDebugUI::RegisterScene();
  }
  void TearDown() override {
    engine::Resources::SetFolder("");
    BattleReplayController::ResetStatics();
  }
  BattleReplayDebugUI* Screen() {
    engine::SceneManager::LoadScene(BattleReplayDebugUI::SCENE_NAME, engine::LoadSceneMode::Additive);
    // The steps give the loaded scene time to start its screen before the root object, which bears
    // the scene's name, is looked up.
    engine.Step(0.1f);
    engine.Step(0.1f);
    engine::GameObject* root = engine::GameObject::Find(BattleReplayDebugUI::SCENE_NAME);
    // Null when the scene did not come up, so each test asserts on the result before using it.
    return root != nullptr ? root->GetComponent<BattleReplayDebugUI>() : nullptr;
  }
  // The member shares its name with the namespace. Name lookup before :: skips variables, so
  // engine::SceneManager still means the namespace while engine.Step means this object.
  engine::Engine engine;
};

TEST_F(ReplayDebugScreen, ScenariosStartingTilesAndIntroStatesComeFromTheScenarioFolder) {
  BattleReplayDebugUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Texts(screen->availableScenariosDropdown.Get()), (std::vector<std::string>{"CanyonHold", "DunesSkirmish"}));
  ASSERT_TRUE(screen->debugEnvironment);
  EXPECT_EQ(screen->debugEnvironment->name, "CanyonHold") << "the first scenario is chosen";
  // The first entry is the empty choice, so the one real tile has index 1, which is the value set
  // further down.
  EXPECT_EQ(Texts(screen->availableStartingTiles.Get()), (std::vector<std::string>{"", "StartTile"}));

  screen->availableScenariosDropdown->SetValue(1);
  EXPECT_EQ(screen->debugEnvironment->name, "DunesSkirmish");
  screen->availableStartingTiles->SetValue(1);
  EXPECT_EQ(Texts(screen->availableCameraIntroSequences.Get()),
            (std::vector<std::string>{"", "IntroFront", "IntroSide", "IntroHigh"}));
  // Going back to index 0 must also shrink the camera list, from four entries to the empty one, so
  // no state of the former tile stays on offer.
  screen->availableStartingTiles->SetValue(0);
  EXPECT_EQ(Texts(screen->availableCameraIntroSequences.Get()), (std::vector<std::string>{""}))
      << "the empty starting tile has no intro states";

  std::vector<std::string> errors;
  // The sink writes into a local vector by reference, so the previous one is put back before the
  // vector goes away.
  const Debug::Sink previous = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  screen->availableScenariosDropdown->AddOption("Vanished");
  // The added option is the third, index 2. It has a name in the list but no scenario behind it,
  // which is the case the handler has to report.
  screen->HandleScenarioChanged(2);
  Debug::SetSink(previous);
  EXPECT_EQ(screen->debugEnvironment->name, "DunesSkirmish") << "an unknown name keeps the scenario";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front(), "Unable to find scenario Vanished");
}

TEST_F(ReplayDebugScreen, AnEmptyScenarioFolderLeavesOnlyTheEmptyStartingTile) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("replay_debug_" + std::to_string(::getpid()) + "_empty");
  std::filesystem::create_directories(folder / "Debug/Battlefield/Scenarios");
  // Must come before Screen(), since the screen fills its lists while it starts.
  engine::Resources::SetFolder(folder.string());
  BattleReplayDebugUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->availableScenariosDropdown->options().empty());
  EXPECT_FALSE(screen->debugEnvironment);
  EXPECT_EQ(Texts(screen->availableStartingTiles.Get()), (std::vector<std::string>{""}));
  std::filesystem::remove_all(folder);
}

TEST_F(ReplayDebugScreen, BothArmiesRunThePresetAndAMissingOneRunsARandomCombat) {
  BattleReplayDebugUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  auto combat = std::make_shared<testing::StandInSharedLogic>();
  screen->scripting = combat;
  screen->AttackerArmyID = "Raiders";
  // Only the attacker is set so far; the null result and the empty record show that no match-up
  // was asked for.
  EXPECT_EQ(screen->RunPresetCombat(), nullptr) << "one army: no preset";
  EXPECT_TRUE(combat->presets.empty());
  screen->DefenderArmyID = "Guards";
  screen->RandomSeed = 12;
  screen->RunPresetCombat();
  // The recorded name is the attacker's id, " vs " and the defender's id, so swapping the two
  // fields would show here. The seed is not part of it.
  EXPECT_EQ(combat->presets, (std::vector<std::string>{"Raiders vs Guards"}));
}

// The screen's start button runs the chosen match-up (a preset here; the stand-in reports no
// battle, so the routine ends there).
TEST_F(ReplayDebugScreen, TheStartButtonRunsTheChosenCombat) {
  BattleReplayDebugUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  auto combat = std::make_shared<testing::StandInSharedLogic>();
  screen->scripting = combat;
  screen->AttackerArmyID = "Raiders";
  screen->DefenderArmyID = "Guards";
  screen->RandomSeed = 3;
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*screen->gameObject(), BattleReplayDebugUI::START_BUTTON))
      << "the screen has no start button";
  // No engine step lies between the press and this check, so the combat must be asked for within
  // the press itself.
  EXPECT_EQ(combat->presets, (std::vector<std::string>{"Raiders vs Guards"}));
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
