#pragma once
// BattleReplayUI: the window that hosts a three-dimensional battle replay (scene "BattleReplayUI",
// layer "Menu"), opened by the battle context with BattleReplayUIData. It owns the start of a
// replay: it publishes the report and both teams to its model context, chooses the environment
// (a preset's, else the replay settings' choice for the report, a rally when either roster is
// longer than ParticipantCountForRallys), plays its introduction sequence, has the replay
// director created by loading the replay scene, moves the director under its battlefield root,
// starts the director's set-up, orders the cameras and finally releases the combat timeline. It
// also owns the end: when the combat completes it closes, or first shows the rewards popup and
// closes once that popup leaves the top. While it is open the battle's music "Music_Battle" plays
// (the window is on the music stack); its close button sounds "Window_Close", its rewards popup
// "UI_Open" as it opens.
//
// Guarantees:
//   - Every close of the window (its own close, the end of the combat, the rewards popup going
//     away) releases its gesture blocking and raises "BattleReplayComplete" exactly once.
//   - At most one rewards popup per replay: the close button during the AutoCloseTime delay
//     opens the popup at once and drops the delayed opening.
//   - Environment settings that cannot be loaded are logged, close the window and pop the
//     battle context when nobody else has popped it.
//   - The start and rewards routines run on the main-loop utility and stop by themselves once
//     the window is gone; the rewards delay runs on the window.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayUIData.h"
#include "core/IMainLoopUtility.h"
#include "core/Value.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class Camera;
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class CombatReport;
class SequenceDriver;
class UIModelContextBase;

class BattleReplayUI final : public engine::Cloneable<BattleReplayUI, AshveldUI<BattleReplayUIData>> {
 public:
  static constexpr const char* REWARDS_POPUP_LAYER = "Popup";
  // The name of the rewards popup's template (its content reference).
  static constexpr const char* REWARDS_POPUP_TEMPLATE = "BattleReplayRewardsPopup";
  // The HUD's parts: the two teams' portrait lists and the close button.
  static constexpr const char* ATTACKER_PORTRAITS = "AttackerPortraits";
  static constexpr const char* DEFENDER_PORTRAITS = "DefenderPortraits";
  // A portrait's child that plays the sound of its entity's attack ("AttackSFX" of the attack's
  // display, the skill's or the unit's, written by the portrait under "AttackEvent").
  static constexpr const char* PORTRAIT_ATTACK_SOUND = "AttackSound";
  static constexpr const char* PORTRAIT_LEVEL = "Level";
  static constexpr const char* PORTRAIT_HEALTH = "Health";
  static constexpr const char* PORTRAIT_HEALTH_BAR = "HealthBar";
  static constexpr const char* PORTRAIT_LEADER = "Leader";
  static constexpr const char* ATTACK_SOUND_KEY = "AttackEvent/AttackSFX";
  static constexpr const char* CLOSE_BUTTON = "CloseButton";
  // The introduction ("IntroductionSequence", played before the replay loads) shows VERSUS_PANEL
  // for VERSUS_HOLD seconds; the window's sequence controls (SEQUENCE_CONTROLS) watch it, and
  // SKIP_INTRO_BUTTON skips it to its end state at once (the panel hidden, the replay loading).
  static constexpr const char* VERSUS_PANEL = "VersusPanel";
  // The loading overlay (shown while "IsLoading") and the mark of the player's victory.
  static constexpr const char* LOADING_OVERLAY = "LoadingOverlay";
  static constexpr const char* VICTORY_MARK = "Victory";
  static constexpr float VERSUS_HOLD = 0.5F;
  static constexpr const char* SEQUENCE_CONTROLS = "SequenceControls";
  static constexpr const char* SKIP_INTRO_BUTTON = "SkipIntroButton";
  // The audio events of the window: its music while it is open, the close button's sound.
  static constexpr const char* BATTLE_MUSIC = "Music_Battle";
  static constexpr const char* CLOSE_SOUND = "Window_Close";
  // The sound of the rewards popup as it opens.
  static constexpr const char* REWARDS_POPUP_SOUND = "UI_Open";
  static constexpr float CAMERA_HIDE_DEPTH = -90.0f;
  static constexpr float COMBAT_RELEASE_DELAY = 0.2f;
  static constexpr float REWARDS_LISTEN_DELAY = 0.1f;
  static constexpr const char* FILTER = "BattleReplay";
  static inline const library::NotificationKey<> REPLAY_COMPLETE{BattleReplayUIData::BattleReplayCompleteKey};

  BattleReplayUI() = default;
  BattleReplayUI(const BattleReplayUI& pOther);

  // Set in the window's scene.
  engine::Ref<UIModelContextBase> UIModelContext;
  engine::Ref<engine::Transform> BattlefieldManagerRoot;
  float AutoCloseTime = 3.0f;
  engine::Ref<SequenceDriver> IntroductionSequence;
  engine::Ref<engine::Camera> CommanderCamera1;
  engine::Ref<engine::Camera> CommanderCamera2;
  bool DoShowRewardsPopupAtEnd = false;
  engine::Ref<engine::GameObject> RewardsPopupTemplate;

  // The window's template on pRoot: its model context, the window component, its UI camera, the
  // battlefield root, the commander cameras, the introduction sequence and the rewards popup's
  // template.
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  engine::Routine StartRoutine();
  void HandleOnCombatComplete();
  void OnCloseButtonPressed();
  void OpenRewardsPopup();
  engine::Routine ListenForRewardsWindowClose(std::shared_ptr<WindowUIData> rewardWindowData, std::function<void()> pCallback);
  void CloseWindow() override;

  BattleReplayController* Director() const { return battleReplayController; }
  bool RewardsPopupShown() const { return rewardsPopupShown; }
  bool IsClosed() const { return closed; }
  // The set-up the start routine chose (none before its first step).
  const std::optional<BattleReplayController::SetupData>& ChosenSetup() const { return setupData; }

  // The report's public values as the window writes them into its context.
  static library::ValueDictionaryPtr ReportValues(const std::shared_ptr<const CombatReport>& pReport);

 protected:
  void Setup(BattleReplayUIData& pData) override;
  void TearDown() override;
  void WindowDeactivate() override;
  void WindowDestroyed() override;

 private:
  void HandleInstanceCreated();
  void HandleLoadComplete();
  // The portrait lists get one item per entity of their team.
  void ShowPortraits(BattleReplayController& pDirector);
  void Unsubscribe();
  void FailStart(const std::string& pWhy);
  void OrderCameraDepths();
  engine::Coroutine StartOnMainLoop(engine::Routine pRoutine);

  BattleReplayController* battleReplayController = nullptr;
  std::shared_ptr<library::IMainLoopUtility> monoUtil;
  bool rewardsPopupShown = false;
  bool rewardsPopupOpen = false;
  bool closed = false;
  bool loadComplete = false;
  bool subscribed = false;
  engine::Coroutine delayedRewards;
  std::shared_ptr<const CombatReport> report;
  std::optional<BattleReplayController::SetupData> setupData;
  std::vector<BattleReplayController::BattleTeamData> teams;
};

}  // namespace vyk::quillon
