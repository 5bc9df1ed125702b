#pragma once
// The windows of the tasks and achievements, on the HUD layer, with their code-built scenes.
//
// The earned-achievement notice's content ("CustomRewardsListPopup", registered with the
// achievements window's scene; the window manager opens it when a claim is confirmed): NOTICE_TITLE
// shows "title", NOTICE_DESCRIPTION "description" (the objective's text) and NOTICE_REWARDS one
// entry per "obtainables": its display package's name and icon (NOTICE_REWARD_NAME and
// NOTICE_REWARD_ICON, each shown while the package has it) and its "Amount".
//
// AchievementUI (AchievementUIData, scene "AchievementUI"): the title bar reads
// "ACHIEVEMENTS_TEXT" (back closes the window); while open, every change of the achievement record
// writes "totalAchieved" (int): the achievement rows the record counts complete (all of them, not
// only those the list shows). The scene's achievement list ("AchievementList") publishes its
// cards under "Achievements" of the window's context while the window is open.
//
// ThingsToDoUI (ThingsToDoUIData, scene "ThingsToDoUI"): one list container per tab
// (Backpacks); set-up shows the tab the data names, else DefaultBackpackState. SetBackpack(name)
// finds the first tab of exactly that name (none: nothing happens, no "State"), writes "State"
// and starts its list, which ends the tab shown before (one CurrentBackpackKey for every tab).
// OnTaskSeen(card) reports the card's "objectiveId" (searched in the card's values) seen to the
// task service and writes "seen" = true into the card; a card without one changes nothing.
// The scene's tabs are the window's direct children that carry a list, named by the child:
// "Tasks" (the player tasks), "Achievements", "Recommended" (the recommended action chain) and
// "Events" (the live events' cards, the tab the "OpenEvents" action opens); the default is
// "Tasks". The first three publish under "Items", the events under "EventCards" (their loading
// state under "EventsState"). "TabButtons" holds one control per tab, named as the tab, that
// shows it. The scene's "TaskList" shows the rows under "Items", each row its own "description"
// and "state" (a recommended action's card, an achievement) in its "Description" and "State"
// labels and its cards under "Tasks" (a task row); a press on a card marks its task seen (OnTaskSeen), and each card's "ClaimButton" runs
// the model-context action "CollectRecommendedPlayerTask" (the task service claims every
// completed task). "EventList" shows the event cards, each with a "DetailsButton" that opens the
// event's details (the model-context action "ShowEventDetails"). The events' list carries a
// sorter of two options (running events first, or upcoming events first; then by calendar
// reference) published under "SortOptionList" and "CurrentSortOption"; "SortMenu" shows one entry per
// option, and a press on an entry sorts the events by it.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/BackpackBase.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Object.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/quests/tasks/TaskCardLists.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon::tasks {

class AchievementUI final : public engine::Cloneable<AchievementUI, AshveldUI<AchievementUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "AchievementUI";
  static constexpr const char* LIST_KEY = "Achievements";
  static constexpr const char* NOTICE_TITLE = "Title";
  static constexpr const char* NOTICE_DESCRIPTION = "Description";
  static constexpr const char* NOTICE_REWARDS = "Rewards";
  static constexpr const char* NOTICE_REWARD_NAME = "Name";  // under each reward row
  static constexpr const char* NOTICE_REWARD_ICON = "Icon";

  AchievementUI() = default;
  AchievementUI(const AchievementUI& pOther) : Cloneable(pOther) {}
  // A window destroyed without its tear-down leaves no subscriber behind.
  ~AchievementUI() override { StopListening(); }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(AchievementUIData& pData) override;
  void TearDown() override;

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> modelContextBase;
  engine::Ref<AchievementBackpack> List;

 private:
  void BindParts();
  void OnAchievementsChanged(std::shared_ptr<achievement::AchievementSharedData> pRecord);
  void StopListening();

  std::shared_ptr<library::DataContainer<achievement::AchievementSharedData>> container;
};

struct BackpackPair {
  std::string StateName;
  engine::Ref<BackpackBase> Backpack;
};

class ThingsToDoUI final : public engine::Cloneable<ThingsToDoUI, AshveldUI<ThingsToDoUIData>> {
 public:
  static constexpr const char* SCENE_NAME = "ThingsToDoUI";
  static constexpr const char* LIST_KEY = "Items";
  static constexpr const char* CURRENT_BACKPACK_KEY = "CurrentBackpack";
  static constexpr const char* TASK_LIST = "TaskList";
  static constexpr const char* CLAIM_BUTTON = "ClaimButton";
  // A task card's text, shown on the cards of granted tasks (those with an objective id).
  static constexpr const char* CARD_DESCRIPTION = "Description";
  static constexpr const char* CARD_DESCRIPTION_TEXT = "Description/Text";
  static constexpr const char* ROW_DESCRIPTION = "Description";
  static constexpr const char* ROW_STATE = "State";
  // An achievement row's name, from its display package; shown on the rows that have one.
  static constexpr const char* ROW_NAME = "Name";
  static constexpr const char* ROW_NAME_TEXT = "Name/Text";
  static constexpr const char* TAB_BUTTONS = "TabButtons";
  static constexpr const char* EVENTS_TAB = "Events";
  static constexpr const char* EVENT_LIST = "EventList";
  static constexpr const char* EVENT_CARDS_KEY = "EventCards";
  static constexpr const char* EVENTS_STATE_KEY = "EventsState";
  static constexpr const char* DETAILS_BUTTON = "DetailsButton";
  static constexpr const char* SORT_MENU = "SortMenu";
  static constexpr const char* SORT_BY_ACTIVE_TEXT = "SORT_BY_ACTIVE";
  static constexpr const char* SORT_BY_UPCOMING_TEXT = "SORT_BY_UPCOMING";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(ThingsToDoUIData& pData) override;
  void TearDown() override;
  void SetBackpack(const std::string& pState);
  void OnTaskSeen(UIModelContextBase* pContextBase);

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> Context;
  std::string DefaultBackpackState = "Tasks";
  std::vector<BackpackPair> Backpacks;

 private:
  void BindParts();
};

}  // namespace vyk::quillon::tasks
