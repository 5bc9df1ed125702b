#pragma once
// MissionUI: the bounty mission window of a base building (scene "MissionUI", layer "HUD"). It
// lists the bounty missions ("AllMissions": per mission "Mission", "Display" (its display
// package's contents), "Level" ("Lvl. " and the level), "Enemies" (each enemy's display
// dictionary)), shows the selected one in the mission panel ("Mission", "Display", "Challenge")
// and makes it the local mission manager's current mission; the join button opens the deployment
// window for it. Without missions it shows when more come: "Time for more Missions: " and the
// largest remaining gift cooldown of the building as the hours, minutes and seconds of that span
// (its days are not shown: 25 hours show 01h), counting down on the frame's scaled time to
// 00h:00m:00s.
//
// The list is refreshed when the window is enabled and when the bounty record changes (while the
// local mission manager flags its current mission complete). One countdown runs at a time;
// disabling the window stops it and the refresh.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/missions/BountySharedData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "screens/combat/missions/MissionHUDManager.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class Text;
}

namespace vyk::quillon {

class IWindowUIManager;
class TitleBar;
class UIModelContextBase;

class MissionUI final : public engine::Cloneable<MissionUI, AshveldUI<MissionUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "MissionUI";
  static constexpr const char* MISSIONS_KEY = "AllMissions";
  static constexpr const char* MISSION_ITEM_KEY = "Mission";
  static constexpr const char* CHALLENGE_ID_KEY = "Challenge";
  static constexpr const char* LOOT_ITEM_KEY = "LootItem";
  // Under each row of the challenge list: the objectives label and the loot list.
  static constexpr const char* CHALLENGE_DESCRIPTION_NAME = "Description";
  static constexpr const char* CHALLENGE_LOOT_NAME = "Loot";
  static constexpr const char* MERC_DATA_INITIAL_KEY = "EnemyMerc";
  static constexpr const char* TITLE_TEXT = "Bounty Mission";
  static constexpr const char* COUNTDOWN_PREFIX = "Time for more Missions: ";
  // The scene's parts: "Missions/MissionList" (under "Rows", one MISSION_ITEM_NAME button per mission),
  // "Missions/MissionPanel" (the selected mission, with its "Enemies", "Challenges" and the join button).
  static constexpr const char* MISSION_LIST_NAME = "MissionList";
  static constexpr const char* MISSION_ITEM_NAME = "MissionItem";
  static constexpr const char* MISSION_PANEL_NAME = "MissionPanel";
  static constexpr const char* JOIN_BUTTON_NAME = "JoinButton";
  // A mission's name (on its entry and on the panel) and level; an enemy row's parts.
  static constexpr const char* MISSION_NAME = "Name";
  static constexpr const char* MISSION_LEVEL = "Level";
  static constexpr const char* ENEMY_BORDER = "Border";
  static constexpr const char* ENEMY_ICON = "Icon";
  static constexpr const char* ENEMY_NAME = "Name";
  static constexpr const char* ENEMY_LEVEL = "Level";
  // A mission entry's list of its enemies (each an "Enemy" with its head shot and level), and a
  // challenge reward's icon ("Icon/Image") and name ("Name/Text"), each shown while the reward's
  // package names one.
  static constexpr const char* ENTRY_ENEMIES_NAME = "Enemies";
  static constexpr const char* LOOT_ICON = "Icon";
  static constexpr const char* LOOT_NAME = "Name";

  MissionUI() = default;
  // A copy (the window stack copies the built scene) drives its own scene parts.
  MissionUI(const MissionUI& pOther);

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // "Time for more Missions: " + hours "h:" minutes "m:" seconds "s", two digits each; the hours
  // are those of the span's day (below 24).
  static std::string CountdownText(float pSeconds);

  void OnJoinMissionPressed();
  // Opens the deployment window for the local mission manager's current mission on the current
  // game stack; nothing without a current mission.
  static void OpenDeployment(IWindowUIManager* pWindows);
  void OnMissionSelect(UIModelContextBase* pItemContext);
  void SelectTabButton(int32_t) {}
  void TurnOffissionButtonHighlights() {}
  void ExampleDataMap(UIModelContextBase*, const library::Value&, int32_t) {}
  void UpdateMissionInfo(const MarchlessSim::Mission& pMission);
  // Seconds left on the countdown to more missions.
  float TimerForNextGift() const { return timerForNextGift; }
  bool CountdownRunning() const { return countdownRunning; }

  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> MissionContext;
  engine::Ref<UIModelContextBase> MissionLoadoutContext;
  engine::Ref<UIModelContextBase> NoMissionContext;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToTurnOnWhenNoMission;
  engine::Ref<engine::GameObject> ObjectToTurnOffWhenNoMission;
  engine::Ref<engine::Text> missionTimeCountdownText;
  int64_t BuildingDataID = 0;
  // The mission list's buttons, one per listed mission (filled by the list's view).
  std::vector<engine::Ref<MissionInfo>> missionButtonList;

 protected:
  void Setup(MissionUIData& pData) override;
  void TearDown() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine UpdateMissionUI();
  engine::Routine Countdown();
  void NoMissionState();
  void CalculateTimeForNextGift();
  void ShowMissionCountdown(float pDelta);
  void OnBountyChanged(const std::shared_ptr<BountySharedData>&);
  library::ValueDictionaryPtr MissionItem(const MarchlessSim::Mission& pMission);

  // The mission items, emptied and refilled at each refresh.
  library::ValueListPtr missionContextList = std::make_shared<library::ValueList>();
  float timerForNextGift = 0.0F;
  bool bypassSetupBlock = true;
  bool listening = false;
  bool countdownRunning = false;
};

}  // namespace vyk::quillon
