#pragma once
// StaticMissionPreviewUI: the preview of a static mission (scene "StaticMissionPreviewUI", layer
// "HUD"): the mission's display package, its enemies with their power, the conditions to meet
// before attacking (each with a go-to), the rewards and the fight button.
//
//   mission panel  "Display" (the package's contents), "ConditionState" (every condition met),
//                  "ShowGoTo" (its negation), "rewards" (the row's Rewards as display items),
//                  "ConditionDescription" (the first condition in display order: the unmet ones
//                  first; unset without conditions), "Conditions" (items "Context" (the
//                  condition row), "completed", "description"; without conditions one completed
//                  item of the text "NONE_TEXT")
//   enemy list     "EnemyParty": per enemy its display dictionary, "IsFriendly" false, "Power"
//
// The fight button shows "ButtonNormal" when every condition holds, else "ButtonDisabled". The
// mission panel is computed again whenever the inventory or the technologies change while the
// window is open. The fight button preloads the deployment window, closes this window and opens
// the deployment window on the current game stack for the mission (its enemies from the static
// mission service); the conditions only set the button's look, they do not hold the fight back.
//
// Main thread only.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/missions/StaticMissionPreviewUIData.h"
#include "data/core/SimMercenary.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class IConditionEvaluator;
class ICheatManager;
class IStaticMissionManager;
class InventorySharedData;
class StatefulObject;
class TechSharedData;
class TitleBar;
class UIModelContextBase;

class StaticMissionPreviewUI final
    : public engine::Cloneable<StaticMissionPreviewUI, AshveldUI<StaticMissionPreviewUIData>> {
 public:
  static constexpr const char* ENEMY_PARTY = "EnemyParty";
  static constexpr const char* CONDITION_DISPLAY = "ConditionDescription";
  static constexpr const char* CHALLENGE_MET_TRUE = "ButtonNormal";
  static constexpr const char* CHALLENGE_MET_FALSE = "ButtonDisabled";
  // The scene's controls: the fight and close buttons, and each condition row's go-to button
  // (in "Mission/Conditions").
  static constexpr const char* FIGHT_BUTTON_NAME = "FightButton";
  static constexpr const char* CLOSE_BUTTON_NAME = "CloseButton";
  static constexpr const char* CONDITIONS_NAME = "Conditions";
  static constexpr const char* GOTO_BUTTON_NAME = "GoToButton";
  // The mission panel's name label and marks, and a condition row's description and mark.
  static constexpr const char* MISSION_NAME = "Name";
  static constexpr const char* CONDITIONS_MET_MARK = "ConditionsMet";
  static constexpr const char* SHOW_GO_TO_MARK = "ShowGoTo";
  static constexpr const char* CONDITION_DESCRIPTION_NAME = "Description";
  static constexpr const char* CONDITION_MET_MARK = "Met";
  // The reward rows ("Mission/Rewards/Reward"), each showing its reward in "Shown": "Icon" (the
  // package's "Icon"), "Name" (its "LocNameReference" text) and "Amount".
  static constexpr const char* REWARDS_NAME = "Rewards";
  static constexpr const char* REWARD_ROW_NAME = "Reward";
  static constexpr const char* REWARD_SHOWN_NAME = "Shown";
  static constexpr const char* REWARD_ICON_NAME = "Icon";
  static constexpr const char* REWARD_NAME_NAME = "Name";
  static constexpr const char* REWARD_AMOUNT_NAME = "Amount";
  // Under "Enemies": the list of the camp's enemies, one row each with its head shot, name, level
  // and power.
  static constexpr const char* ENEMY_LIST_NAME = "Party";
  static constexpr const char* ENEMY_ROW_NAME = "Enemy";
  static constexpr const char* ENEMY_ICON_NAME = "Icon";
  static constexpr const char* ENEMY_NAME_NAME = "Name";
  static constexpr const char* ENEMY_LEVEL_NAME = "Level";
  static constexpr const char* ENEMY_POWER_NAME = "Power";
  static constexpr const char* TITLE_TEXT_ID = "MISSION_OVERVIEW_TEXT";
  static constexpr const char* NONE_TEXT_ID = "NONE_TEXT";
  static constexpr const char* DEPLOYMENT_SCENE = "NewDeploymentUI";

  StaticMissionPreviewUI() = default;
  // A copy (the window stack copies the built scene) drives its own scene parts.
  StaticMissionPreviewUI(const StaticMissionPreviewUI& pOther);

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void FightButtonClicked();
  void CloseButtonClicked() { CloseWindow(); }
  void OnGotoClicked(UIModelContextBase* pItemContext);

  const std::string& MissionReference() const { return staticMissionRef; }
  const std::set<std::string>& FailedConditions() const { return failedConditions; }

  engine::Ref<TitleBar> Title;
  engine::Ref<StatefulObject> statefulButtonObject;
  engine::Ref<UIModelContextBase> EnemyPartyContext;
  engine::Ref<UIModelContextBase> StaticMissionContext;

 protected:
  void SelfInject() override;
  void Setup(StaticMissionPreviewUIData& pData) override;
  void TearDown() override;

 private:
  void GetStaticMissionInfo();
  void OnInventoryChanged(const std::shared_ptr<InventorySharedData>&) { GetStaticMissionInfo(); }
  void OnTechChanged(const std::shared_ptr<TechSharedData>&) { GetStaticMissionInfo(); }
  void Unlisten();

  std::vector<SimMercenary> enemyParty;
  std::string staticMissionRef;
  std::shared_ptr<IStaticMissionManager> staticMissionManager;
  std::shared_ptr<ICheatManager> cheatManager;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::set<std::string> failedConditions;
  bool listening = false;
};

}  // namespace vyk::quillon
