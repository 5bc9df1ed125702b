#pragma once
// RecommendedQuestWidget: the quest tracker of the main and map HUDs. It fills ModelContextBase
// from the recommended next actions, the player tasks and the achievements, reacts to the base /
// map transitions, the other trackers and the map's selection menu, and changes game state only
// through the managers.
//
// Keys: "CurrentContext" ("Map" / "PlayerBase"), "ShowPlayerTasks" (bool), "Completed" (the text
// "True" / "False"), "HasRecommendedNextAction" (bool), "RecommendedNextActionInfo" (the shown
// objective's display dictionary plus "rewards"; kept when no objective is shown),
// "HasCollectiblePlayerTasks" (bool) and every key of the task record's collection,
// "AchievementDisplay", "AchievementObjectiveInfo", "AchievementProgress" (float),
// "AchievementRewards", "AllAchievementsComplete" ("True" / "False"; the other achievement keys
// keep their values when every achievement is complete).
//
//   - Recommended change: the first completed-but-uncollected objective is shown with
//     "Completed" = "True"; with none, the record's current objective with "Completed" = "False",
//     and the celebration plays (Celebration shown for CelebrationTime seconds, on the main-loop
//     utility, once the widget's object is active; every change starts its own routine).
//   - The achievement shown is the incomplete one of highest progress (strictly higher wins,
//     so the earlier of a tie).
//   - The toggle flips the daily task list and raises PlayerBaseNotifications::RESET_SELECTION,
//     then ON_QUESTTRACKER_OPENED; HideDailies does nothing while dragging; TeaseDailies shows the
//     list and hides it 3 s (game time) later, unless dragging by then.
//   - Map selection menu shown / closed fade the widget out / in, only when it was enabled in
//     the map context; the canvas group of the fade's object follows (input off while hidden).
//   - Go-to always concerns the record's current objective; collect the shown one.
//   - A daily row's press (outside its collect and pin controls) marks its task seen; a drag of
//     the daily list (TaskListDragRelay) sets the dragging flag for as long as it lasts.
//   - A routine that outlives the widget touches nothing of it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/CloneRemap.h"
#include "binding/views/TweenGroup.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"

namespace vyk::engine {
class Canvas;
}

namespace vyk::quillon::recommended {

class RecommendedQuestWidget final : public engine::Cloneable<RecommendedQuestWidget> {
 public:
  static constexpr const char* CURRENT_CONTEXT = "CurrentContext";
  static constexpr float TEASE_SECONDS = 3.0F;
  static const library::NotificationKey<>& ON_QUESTTRACKER_OPENED;

  static constexpr const char* OBJECT_NAME = "QuestTracker";
  // The controls, below "QuestTracker/Fade": go-to, collect and info of the shown objective, the
  // daily list's toggle, and the daily list (its rows "Row", each with its collect and pin
  // controls, one per entry of the task record's list). The tracker and each row announce
  // themselves to the scripts (widget notifications: "QuestTracker_ON" / "_OFF" while its window
  // is on top and "QuestTracker" at a toggle; a row by its task reference).
  static constexpr const char* GOTO_BUTTON = "GotoButton";
  static constexpr const char* COLLECT_BUTTON = "CollectButton";
  static constexpr const char* TOGGLE_BUTTON = "ToggleButton";
  static constexpr const char* TASK_LIST = "Tasks";
  static constexpr const char* TASKS_KEY = "allTasks";
  static constexpr const char* TASK_COLLECT_BUTTON = "CollectButton";
  static constexpr const char* TASK_PIN_BUTTON = "PinButton";
  static constexpr const char* TASK_REFERENCE_KEY = "Reference";
  static constexpr const char* TASK_ANNOUNCER = "Announcer";
  // The info control: shows the shown objective's description as a notification message.
  static constexpr const char* INFO_BUTTON = "InfoButton";
  // What the tracker shows (under "Fade"): the recommended objective's panel, shown while there is
  // one, with its text, progress, rewards (one row each: "Name", "Amount") and completed state;
  // the achievement panel, a state object of "AllAchievementsComplete" whose "False" state shows
  // the chosen achievement's name, text, progress (text and bar) and rewards.
  static constexpr const char* OBJECTIVE_PANEL = "Objective";
  static constexpr const char* OBJECTIVE_TEXT = "ObjectiveText";
  static constexpr const char* OBJECTIVE_PROGRESS = "ObjectiveProgress";
  static constexpr const char* OBJECTIVE_REWARDS = "ObjectiveRewards";
  static constexpr const char* COMPLETED_STATE = "CompletedState";
  static constexpr const char* ACHIEVEMENT_PANEL = "Achievement";
  static constexpr const char* ACHIEVEMENT_NAME = "AchievementName";
  static constexpr const char* ACHIEVEMENT_TEXT = "AchievementText";
  static constexpr const char* ACHIEVEMENT_PROGRESS_TEXT = "AchievementProgressText";
  static constexpr const char* ACHIEVEMENT_PROGRESS_BAR = "AchievementProgressBar";
  static constexpr const char* ACHIEVEMENT_REWARDS = "AchievementRewards";
  static constexpr const char* ALL_ACHIEVEMENTS_COMPLETE = "AllComplete";
  // The daily list's rows ("HudTasks", written with the task record): one per task card (the
  // entries of each "allTasks" row's "Tasks"), each with its daily task's name, its text,
  // progress, completed and seen marks; a press on a row marks its task seen.
  static constexpr const char* HUD_TASKS_KEY = "HudTasks";
  static constexpr const char* TASK_CARDS_KEY = "Tasks";
  static constexpr const char* TASK_NAME = "TaskName";
  static constexpr const char* TASK_TEXT = "TaskText";
  static constexpr const char* TASK_PROGRESS = "TaskProgress";
  static constexpr const char* TASK_COMPLETED_MARK = "CompletedMark";
  static constexpr const char* TASK_SEEN_MARK = "SeenMark";
  static constexpr const char* INFO_KEY = "RecommendedNextActionInfo/description";

  RecommendedQuestWidget() = default;
  RecommendedQuestWidget(const RecommendedQuestWidget& pOther);

  // The tracker as a HUD scene builds it under pHudRoot: "QuestTracker" with its model context,
  // the fade tween group and canvas group on "QuestTracker/Fade", and the inactive celebration
  // "QuestTracker/Celebration" (shown 2 s).
  static RecommendedQuestWidget* BuildInto(engine::GameObject* pHudRoot);
  ~RecommendedQuestWidget() override;

  // Scene settings.
  engine::Ref<UIModelContextBase> ModelContextBase;
  engine::Ref<TweenGroup> WidgetFadeInTween;
  engine::Ref<engine::GameObject> Celebration;
  // A copy of a HUD works on its own context, fade and celebration.
  void RemapCopiedParts(const engine::CloneRemap& pMap);
  float CelebrationTime = 2.0F;

  void OnGotoClicked();
  void OnCollectClicked(engine::Transform* pClicked);
  void OnTaskCollectClicked(UIModelContextBase* pItemContext);
  void OnTaskSeen(UIModelContextBase* pItemContext);
  void OnTaskPinClicked(UIModelContextBase*) {}
  void OnToggleButtonClicked();
  void SetIsDragging(bool pDragging) { isDragging = pDragging; }
  void TeaseDailies();
  void HideDailies();
  void ShowWidget();
  void HideWidget(engine::Canvas* pCanvas);

  const std::shared_ptr<SimObjective>& CurrentObjective() const { return currentObjective; }
  bool ShowsPlayerTasks() const { return repeatTaskToggle; }

  // Handlers of the shared data (registered at start).
  void OnRecommendedChanged(std::shared_ptr<RecommendedSharedData> pRecord);
  void OnPlayerTasksChanged(std::shared_ptr<tasks::PlayerTaskSharedData> pRecord);
  void OnAchievementsChanged(std::shared_ptr<achievement::AchievementSharedData> pRecord);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Inject();
  void SetValue(const std::string& pKey, const library::Value& pValue);
  void AnimateAlpha(bool pVisible);
  void OnTransitionToBase();
  void OnTransitionToMap();
  void OnSelectionMenuShown(engine::Canvas* pCanvas) { HideWidget(pCanvas); }
  void ListenTransitions(bool pOn);
  void ListenWhileEnabled(bool pOn);
  void RegisterData(bool pOn);
  void StartRoutine(engine::Routine pRoutine);
  static engine::Routine CelebrationRoutine(engine::Ref<RecommendedQuestWidget> pWidget, engine::Ref<engine::GameObject> pCelebration,
                                            float pSeconds);
  static engine::Routine TeaseRoutine(engine::Ref<RecommendedQuestWidget> pWidget, float pSeconds);

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windowManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::shared_ptr<tasks::IPlayerTaskManager> playerTasks;

  std::shared_ptr<SimObjective> currentObjective;
  bool isDragging = false;
  bool repeatTaskToggle = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool canvasGroupLookedUp = false;
  bool transitionsHeard = false;
  bool trackersHeard = false;
  bool selectionMenusHeard = false;
  bool dataRegistered = false;
  std::shared_ptr<library::INotificationCenter> listenedBus;
  std::shared_ptr<library::IDataCenter> registeredCenter;
};

}  // namespace vyk::quillon::recommended
