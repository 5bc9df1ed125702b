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

// The library returns one flat list: the 111 game commands first, then 38 common ones, which makes
// 149. The position pairs pin the seam between the two groups, so index 110 is the last game
// command, 111 the first common one (Debug.Log) and 148 the last of all. A command added to either
// group moves these numbers.
TEST_F(GameCommandLibrary, TheGameCommandsComeInTheirOrderBeforeTheCommonOnes) {
  AshveldCommandLibrary library;
  const auto commands = library.CreateCommandInstances();
  // A second list from the same library object, kept alive beside the first. Two live objects
  // cannot share an address, so differing pointers below prove that nothing is cached and handed
  // out twice.
  const auto again = library.CreateCommandInstances();
  // An assertion that ends the test, because the spot checks and the loop below index up to 148
  // and would read past the end of a shorter list.
  ASSERT_EQ(commands.size(), 149u);
  const std::vector<std::string>& names = AshveldCommandLibrary::GameCommandNames();
  ASSERT_EQ(names.size(), 111u);
  // Spot checks of the fixed list against the commands made.
  const std::vector<std::pair<size_t, std::string>> positions = {
      {0, "Music.Play"}, {45, "UI.Windows.ShowPopup"}, {67, "SetDynamicAgentWalkableAreas "}, {96, "CommandWaitForTutorialEvent"},
      {110, "ListenToPushNotifications"}, {111, "Debug.Log"}, {148, "GetFixedTime"}};
  for (const auto& [index, name] : positions) EXPECT_EQ(commands[index]->GetCommandName(), name) << index;
  std::set<std::string> distinct;
  // The first 111 commands are compared with the library's own name list. The remaining 38 have no
  // list here and take part in just the checks for distinct names and fresh objects.
  for (size_t i = 0; i < commands.size(); ++i) {
    if (i < names.size()) {
      EXPECT_EQ(commands[i]->GetCommandName(), names[i]) << i;
    }
    distinct.insert(commands[i]->GetCommandName());
    EXPECT_NE(commands[i].get(), again[i].get()) << "every process gets its own objects";
  }
  EXPECT_EQ(distinct.size(), 149u) << "no two commands share a name";
}

// The registration order of the game commands, and the commands that make a script wait.
TEST_F(GameCommandLibrary, TheGameCommandsAreTheListedOnesAndOnlyTheListedOnesWait) {
  // The order is written out again here instead of being taken from GameCommandNames(), so a
  // change to the library's own list cannot pass unnoticed. An inserted command has to be added at
  // the same position. The blank at the end of "SetDynamicAgentWalkableAreas " is part of the name
  // and must survive any tidying of this list.
  const std::vector<std::string> order = {
      "Music.Play", "CheckCondition", "DisplayList", "System.HashString", "GetBoostValue", "UI.PushTemplate",
      "UI.UpdateTemplate", "UI.PopTemplate", "UI.ScrollTo", "UI.InfiniteScrollTo", "Sound.Play", "Sound.PlayAt",
      "Context.IsOnMap", "Context.IsOnBase", "Context.GoToMap", "Context.GoToBase", "Context.Pop", "Input.Enable",
      "Input.Disable", "Map.GetMyBasePosition", "Map.SelectEntityAtLocation", "Base.SelectStaticMission",
      "Base.SelectBuildingOfType", "Base.SelectBuildingWithUniqueId", "Base.MoveCameraToBuildingGivenUniqueId",
      "Base.MoveCameraToStaticMission", "SelectSceneObject", "Base.SelectBaseSlotOfType",
      "Base.SelectEmptyBaseSlotOfType", "UI.Windows.CloseAllWindows", "UI.Windows.CloseAllWindowsOfLayer",
      "UI.Windows.CloseWindow", "UI.Windows.CloseTopWindow", "UI.Windows.GetTopWindowName",
      "UI.Windows.GetTopWindowData", "UI.Windows.OpenWindow", "UI.Windows.ShuffleOpenWindow",
      "UI.Windows.OpenGachaWindow", "UI.Windows.GoToBuildingMode", "UI.HUD.AssertNavBarOpen",
      "UI.Windows.OpenManufacturingWindow", "UI.Windows.OpenSpeedUpUI", "UI.Windows.PauseLayer",
      "UI.Windows.UnpauseLayer", "UI.Windows.GetLayersFromStack", "UI.Windows.ShowPopup", "SaveData", "CanLoadData",
      "LoadData", "UI.FocusBlockInput", "UI.CustomFocusBlockInput", "UI.FocusButton", "UI.EndFocus",
      "UI.PressButtonWithTag", "UI.FocusScrollArea", "UI.FocusSceneObject", "LoadPrefData", "UI.ApplyEffect",
      "UI.RemoveEffect", "UI.RemoveAllEffects", "Base.MoveCameraToStaticMissionSynchronous", "SpawnTemplate",
      "SpawnDynamicAgent", "SpawnDynamicAgentTemplate", "MoveDynamicAgentToPoint", "SetDynamicAgentAutoDespawn",
      "SetDynamicAgentToMultiplePoints", "SetDynamicAgentWalkableAreas ", "DespawnDynamicAgent",
      "SetDespawnIfPathNotFound", "GetDynamicSpawnOrArrivalPointFromBuilding", "RegisterPreSpawnedDynamicAgent",
      "GetDynamicAgentUniqueIDFromScriptingTag", "Debug.AddResource", "Debug.ServerRequest",
      "Debug.DebugApplyObtainable", "Condition.Building.Evaluate.Upgrade", "Base.GetBuildingUpgradeCost",
      "Base.GetBuildingUpgradeConditions", "Base.SelectEmptySlot", "Base.DoIHaveBuildingOfType",
      "Base.GetBuildingIdsManufacturingObtainable", "Story.Play", "Video.Play", "Cinematics.ViewCamera",
      "Cinematics.ResetCamera", "SequenceDriver.Play", "Tweener.Play", "Tweener.Reset",
      "Base.CommandSetInitialBaseBuilderTab", "System.PresetCombat", "BattleReplay.PauseExecution",
      "BattleReplay.EnableTaunts", "BattleReplay.HideTeam", "BattleReplay.ShowTeam", "UI.PopTopWindow",
      "CommandWaitForTutorialEvent", "System.ShowNews", "System.PopNews", "GameFlow.SendEvent", "GameFlow.Function",
      "UI.GetTopWindowsSelectableTags", "UI.ForceAllUIInputs", "UI.PressRandomButton",
      "Device.SubscribeToPushNotifications", "System.IsLogFilterOn", "Device.RateUs", "System.SendTelemetry",
      "UI.TagOnScreen", "CollectBuildingGift", "ListenToPushNotifications"};
  // Twenty game commands and six common ones. Close names can fall on different sides:
  // Base.MoveCameraToStaticMission waits, while Base.MoveCameraToStaticMissionSynchronous does
  // not.
  const std::set<std::string> waiting = {
      // game commands
      "Context.GoToMap", "Context.GoToBase", "Base.SelectStaticMission", "Base.SelectBuildingOfType",
      "Base.SelectBuildingWithUniqueId", "Base.MoveCameraToBuildingGivenUniqueId", "Base.MoveCameraToStaticMission",
      "SelectSceneObject", "Base.SelectBaseSlotOfType", "Base.SelectEmptyBaseSlotOfType", "UI.Windows.ShowPopup", "LoadData",
      "LoadPrefData", "Debug.AddResource", "Debug.ServerRequest", "Debug.DebugApplyObtainable", "Story.Play", "Video.Play",
      "CommandWaitForTutorialEvent", "Device.RateUs",
      // common commands
      "System.WaitForTime", "System.WaitForButtonPress", "System.WaitForScriptCompletion", "System.WaitForCondition",
      "System.WaitForEvent", "System.WaitForFrameRate"};
  AshveldCommandLibrary library;
  const auto commands = library.CreateCommandInstances();
  // The listed 111 names plus the 38 common commands give 149 again. A name dropped from the list
  // above therefore fails here, before the comparison by position starts to report shifted names.
  ASSERT_EQ(commands.size(), order.size() + 38);
  std::set<std::string> asynchronous;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (i < order.size()) {
      EXPECT_EQ(commands[i]->GetCommandName(), order[i]) << i;
    }
    // Whether a command waits is read from its class, by a cast to the asynchronous base, and not
    // from its name. The cast runs over the common commands too, which is why the expected set
    // holds the System.WaitFor names.
    if (dynamic_cast<const CommandBaseAsynchronousCore*>(commands[i].get()) != nullptr) {
      asynchronous.insert(commands[i]->GetCommandName());
    }
  }
  // Comparing whole sets catches both directions: a command that ought to wait and does not, and
  // one that waits without being listed.
  EXPECT_EQ(asynchronous, waiting);
}

TEST_F(GameCommandLibrary, DottedNamesMakeNestedGlobalsAndTheBlankNameStaysAKey) {
  // The script counts functions in two parts: it walks the 18 tables that dotted names create,
  // then looks up 24 plain names directly. The walk descends while the depth is below 4, which is
  // enough for Condition.Building.Evaluate.Upgrade, whose function sits in the table at depth 3.
  // The name with the blank is no Lua identifier, so _ENV with a string key is the way to reach
  // it.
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
  // With 24 plain names found, the tables must supply the other 125. A command that makes no
  // global lowers the sum, and an extra function inside one of the walked tables raises it.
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
  // Both processes receive "start" and enter the wait in their handler. B has to be waiting as
  // well, or its count of 0 at the end would say nothing about separation.
  manager->SendGlobalEvent("start", {});
  Frame(2);
  // The event goes to A alone. A's count of 1 shows that the event does end such a wait, which
  // gives B's 0 its meaning.
  manager->SendTargetEvent("go", "A", {});
  Frame(3);
  EXPECT_EQ(Number("A", "done"), 1.0);
  EXPECT_EQ(Number("B", "done"), 0.0) << "B's wait did not see A's event";
}

}  // namespace
}  // namespace vyk::quillon::testing
