// The game command library: the 149 commands in their fixed order, the global tables their
// dotted names make, the name with a final blank, and per-process command state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scripting/commands/AshveldCommandLibrary.h"
#include "tests/scripting/GameScriptingFixture.h"

namespace vyk::quillon::testing {
namespace {

using GameCommandLibrary = GameScriptingFixture;

TEST_F(GameCommandLibrary, TheGameCommandsComeInTheirOrderBeforeTheCommonOnes) {
  AshveldCommandLibrary library;
  const auto commands = library.CreateCommandInstances();
  const auto again = library.CreateCommandInstances();
  ASSERT_EQ(commands.size(), 149u);
  const std::vector<std::string>& names = AshveldCommandLibrary::GameCommandNames();
  ASSERT_EQ(names.size(), 111u);
  // Spot checks of the fixed list against the commands made.
  const std::vector<std::pair<size_t, std::string>> positions = {
      {0, "Music.Play"}, {45, "UI.Windows.ShowPopup"}, {67, "SetDynamicAgentWalkableAreas "}, {96, "CommandWaitForTutorialEvent"},
      {110, "ListenToPushNotifications"}, {111, "Debug.Log"}, {148, "GetFixedTime"}};
  for (const auto& [index, name] : positions) EXPECT_EQ(commands[index]->GetCommandName(), name) << index;
  std::set<std::string> distinct;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (i < names.size()) {
      EXPECT_EQ(commands[i]->GetCommandName(), names[i]) << i;
    }
    distinct.insert(commands[i]->GetCommandName());
    EXPECT_NE(commands[i].get(), again[i].get()) << "every process gets its own objects";
  }
  EXPECT_EQ(distinct.size(), 149u) << "no two commands share a name";
}

TEST_F(GameCommandLibrary, DottedNamesMakeNestedGlobalsAndTheBlankNameStaysAKey) {
  Start("P", R"(
    uiHasFunctions = type(UI.PushTemplate) == "function" and type(UI.GetTextFromLabel) == "function"
    uiHasTables = type(UI.Windows) == "table" and type(UI.HUD) == "table"
      and type(UI.Windows.ShowPopup) == "function" and type(UI.HUD.AssertNavBarOpen) == "function"
    nested = type(Condition.Building.Evaluate.Upgrade) == "function"
    plain = type(CheckCondition) == "function" and type(GetFixedTime) == "function"
    blank = type(_ENV["SetDynamicAgentWalkableAreas "]) == "function"
    noPlain = SetDynamicAgentWalkableAreas == nil
    local count = 0
    local function walk(t, depth)
      for _, v in pairs(t) do
        if type(v) == "function" then count = count + 1 elseif type(v) == "table" and depth < 4 then walk(v, depth + 1) end
      end
    end
    local commands = {}
    for _, name in ipairs({"UI", "System", "Debug", "Base", "Context", "Map", "BattleReplay", "Cinematics", "Condition",
                           "GameFlow", "Device", "Input", "Music", "Sound", "Story", "Video", "SequenceDriver", "Tweener"}) do
      walk(_ENV[name], 1)
    end
    for _, name in ipairs({"CheckCondition", "DisplayList", "GetBoostValue", "SelectSceneObject", "SaveData", "CanLoadData",
                           "LoadData", "LoadPrefData", "CommandWaitForTutorialEvent", "CollectBuildingGift",
                           "ListenToPushNotifications", "GetFixedTime", "SpawnTemplate", "SpawnDynamicAgent",
                           "SpawnDynamicAgentTemplate", "MoveDynamicAgentToPoint", "SetDynamicAgentAutoDespawn",
                           "SetDynamicAgentToMultiplePoints", "SetDynamicAgentWalkableAreas ", "DespawnDynamicAgent",
                           "SetDespawnIfPathNotFound", "GetDynamicSpawnOrArrivalPointFromBuilding",
                           "RegisterPreSpawnedDynamicAgent", "GetDynamicAgentUniqueIDFromScriptingTag"}) do
      if type(_ENV[name]) == "function" then count = count + 1 end
    end
    functions = count
  )");
  for (const char* name : {"uiHasFunctions", "uiHasTables", "nested", "plain", "blank", "noPlain"}) {
    EXPECT_TRUE(Global("P", name).AsBoolean()) << name;
  }
  EXPECT_EQ(Number("P", "functions"), 149.0);
}

TEST_F(GameCommandLibrary, TwoProcessesKeepTheirWaitsApart) {
  // Both wait for "go" with a game command and a common one; only the process sent to resumes.
  const char* waiting = R"(
    System.RegisterForEvent("go", function() end)
    done = 0
    System.RegisterForEvent("start", function()
      System.WaitForEvent("go", 100)
      done = done + 1
    end)
  )";
  Start("A", waiting);
  Start("B", waiting);
  manager->SendGlobalEvent("start", {});
  Frame(2);
  manager->SendTargetEvent("go", "A", {});
  Frame(3);
  EXPECT_EQ(Number("A", "done"), 1.0);
  EXPECT_EQ(Number("B", "done"), 0.0) << "B's wait did not see A's event";
}

}  // namespace
}  // namespace vyk::quillon::testing
