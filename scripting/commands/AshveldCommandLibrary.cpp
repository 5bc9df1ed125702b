/*
 * Builds the set of script commands for one process: it walks an ordered list of names, makes one
 * command for each from a shared table of factories, then appends the common commands. The name
 * list, the factory table and the tutorial event are function-local statics, created on first use
 * and kept for the program, while the commands are new on each call and belong to the caller. The
 * order of the result comes from the name list, not from the order in which the groups fill the
 * table.
 */
#include "scripting/commands/AshveldCommandLibrary.h"

#include <stdexcept>

#include "scripting/commands/GameCommandSupport.h"

namespace vyk::quillon {

// Each entry is also the key by which CreateCommandInstances finds the factory, so it has to equal
// that key character for character.
const std::vector<std::string>& AshveldCommandLibrary::GameCommandNames() {
  static const std::vector<std::string> names = {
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
  return names;
}

namespace {
const commands::CommandFactories& Factories() {
  // The lambda runs once, on the first call, so the groups register a single time and later
  // command sets reuse the same factories.
  static const commands::CommandFactories factories = [] {
    commands::CommandFactories made;
    commands::AddWindowCommands(made);
    commands::AddFocusCommands(made);
    commands::AddMediaCommands(made);
    commands::AddBaseCommands(made);
    commands::AddContextCommands(made);
    commands::AddDataCommands(made);
    commands::AddDynamicAgentCommands(made);
    return made;
  }();
  return factories;
}
}  // namespace

std::vector<std::unique_ptr<CommandBase>> AshveldCommandLibrary::CreateCommandInstances() {
  const commands::CommandFactories& factories = Factories();
  std::vector<std::unique_ptr<CommandBase>> commands;
  // Room for the game commands and the 38 common ones. The number affects allocation alone: with
  // more common commands the vector would simply grow.
  commands.reserve(GameCommandNames().size() + 38);
  for (const std::string& name : GameCommandNames()) {
    auto factory = factories.find(name);
    // A listed name without a factory stops the whole build rather than leaving a gap in the
    // order. The reverse goes unnoticed: a factory whose name is not listed is never called.
    if (factory == factories.end()) throw std::logic_error("No game command is named \"" + name + "\".");
    commands.push_back(factory->second());
  }
  // The pointers are unique, so the common commands are moved out of the temporary vector.
  for (auto& common : CreateCommonCommands()) commands.push_back(std::move(common));
  return commands;
}

// Returned by reference, so that those who subscribe and those who raise it share one event.
library::LightweightAction<>& AshveldCommandLibrary::OnTutorialWantsNavBar() {
  static library::LightweightAction<> event;
  return event;
}

}  // namespace vyk::quillon
