#pragma once
// ObjectiveEvent: the declared names of the objective events, one constant per name. Every
// feature that reports an action to the objective manager raises it under one of these names;
// objective rows name the same text as their ObjectiveType (compared exactly). The combat module
// adds names of its own, which the combat report passes on as they come.

namespace vyk::quillon {

struct ObjectiveEvent {
  static constexpr const char* SelectCommander = "SelectCommander";
  static constexpr const char* RenamePlayer = "RenamePlayer";
  static constexpr const char* AquireMerc = "AquireMerc";
  static constexpr const char* MercenarySkillLevelUp = "MercenarySkillLevelUp";
  static constexpr const char* Manufacture = "Manufacture";
  static constexpr const char* Research = "Research";
  static constexpr const char* UpgradeBuilding = "UpgradeBuilding";
  static constexpr const char* ConstructBuilding = "ConstructBuilding";
  static constexpr const char* GatherResource = "GatherResource";
  static constexpr const char* AttackPlayer = "AttackPlayer";
  static constexpr const char* AttackRaider = "AttackRaider";
  static constexpr const char* ReinforcePlayer = "ReinforcePlayer";
  static constexpr const char* Gacha = "Gacha";
  static constexpr const char* Alliance = "Alliance";
  static constexpr const char* MarchlessMission = "MarchlessMission";
  static constexpr const char* BountyMission = "BountyMission";
  static constexpr const char* StaticMissionComplete = "StaticMissionComplete";
  static constexpr const char* GearLevelUp = "GearLevelUp";
  static constexpr const char* FeedReceived = "FeedReceived";
  static constexpr const char* MatchEndResult = "MatchEndResult";
  static constexpr const char* BattleReport = "BattleReport";
  static constexpr const char* AdjustPower = "AdjustPower";
};

}  // namespace vyk::quillon
