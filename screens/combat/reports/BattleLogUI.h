#pragma once
// BattleLogUI: the full-screen battle log window (scene "BattleLogUI", layer "HUD"). It shows one
// battle report by copying the report's display dictionary into its model context, where its
// bound views read it: a battle the server keeps is fetched and simulated again by the battle
// report service; a fight just run locally (SimulatedBattle, Bounty) comes from the latest combat
// shared data. A simulated static mission plays its replay first and shows the report when the
// replay ends. The window also starts the replay of its report and sorts a player army's
// mercenaries by army position when the army is expanded.
//
// Guarantees:
//   - "BattleReportState" is "Loading" until the report shows ("BattleReport"). A fetch or
//     re-simulation that fails, or one that yields no combat report, leaves "Loading" for "Error"
//     and shows the connection-error display (the failure's server code, or the time-out code);
//     the window never shows an earlier combat in place of its own.
//   - The outcome-viewed notification is raised only on the fetch path, after the report is in
//     the context.
//   - The replay plays the window's own report when it has one, else the latest combat's; a
//     second request while one is opening is ignored; no report, or a side without armies,
//     starts nothing. When the replay ends ("BattleReplayComplete") the report shows (with its
//     rewards popup when the window was asked for them) and the battle context the window pushed
//     is popped.
//   - A local fight's window shows the latest combat shared data's report dictionary
//     (battleReportModelContext); a fetched report its own.
//   - The "BattleReplayComplete" listener lives from the delayed start-up to the tear-down.
//   - The location control goes to the report's "LocationCoord" on the map and closes the
//     current stack down to its HUD; a missing or malformed coordinate does nothing.
//   - The video control plays the full-screen victory video VIDEO_NAME.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "combat/reports/BattleLogUIData.h"
#include "combat/reports/IBattleReportManager.h"
#include "core/NotificationKey.h"
#include "core/Value.h"
#include "platform/engine/Coroutine.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class CombatReport;
struct CombatSimSharedData;
class UIArray;
class UIModelContextBase;

class BattleLogUI final : public engine::Cloneable<BattleLogUI, AshveldUI<BattleLogUIData>> {
 public:
  static constexpr const char* STATE_KEY = "BattleReportState";
  static constexpr const char* LOADING = "Loading";
  static constexpr const char* SHOWN = "BattleReport";
  static constexpr const char* FAILED = "Error";
  static constexpr const char* TITLE_TEXT_ID = "BATTLE_REPORT_TITLE";
  // The scene's controls below the window: the replay, the battle's place on the map.
  static constexpr const char* VIEW_BATTLE_BUTTON = "ViewBattleButton";
  static constexpr const char* LOCATION_BUTTON = "LocationButton";
  static constexpr const char* LOCATION_LABEL = "Coordinates";  // under the location control
  static constexpr const char* START_LABEL = "BattleStart";
  static constexpr const char* OUTCOME_NAME = "Outcome";  // its child WON_NAME shows when the player won
  static constexpr const char* WON_NAME = "Won";
  static constexpr const char* VICTORY_LABEL = "Victory";
  static constexpr const char* DIFFICULTY_LABEL = "Difficulty";
  // The sides' army lists: ATTACKERS_NAME and DEFENDERS_NAME, each with its rows under
  // ARMY_ROWS_NAME (copies of ARMY_ROW_NAME, each with EXPAND_BUTTON and COLLAPSE_BUTTON) and its
  // EXPAND_ALL_BUTTON and COLLAPSE_ALL_BUTTON.
  static constexpr const char* ATTACKERS_NAME = "Attackers";
  static constexpr const char* DEFENDERS_NAME = "Defenders";
  static constexpr const char* ARMY_ROWS_NAME = "Rows";
  static constexpr const char* ARMY_ROW_NAME = "Army";
  static constexpr const char* EXPAND_BUTTON = "ExpandButton";
  static constexpr const char* COLLAPSE_BUTTON = "CollapseButton";
  static constexpr const char* EXPAND_ALL_BUTTON = "ExpandAllButton";
  static constexpr const char* COLLAPSE_ALL_BUTTON = "CollapseAllButton";
  // Under a row, shown while it is expanded: its mercenaries' lists by army position, each list
  // named after its key ("FrontMercenaries", "MiddleMercenaries", "RearMercenaries").
  static constexpr const char* EXPANDED_NAME = "Expanded";
  // The rewards popup's content: VICTORY_LABEL, OUTCOME_NAME (with WON_NAME), the four powers'
  // labels named after their keys, and the rewards under "Rewards", each with REWARD_NAME_LABEL
  // (while its display package names it), "Amount" and "Icon".
  static constexpr const char* REWARDS_CONTENT = "BattleLogRewardsPopup";
  static constexpr const char* REWARD_NAME_LABEL = "Name";
  static constexpr const char* REWARDS_LAYER = "StackablePopup";
  static constexpr float DELAYED_STARTUP_SECONDS = 0.3f;
  static constexpr float REWARDS_DELAY_SECONDS = 1.0f;
  // The connection-error display of a failure that carries no server code.
  static constexpr int32_t CONNECTION_ERROR_CODE = -10000;
  static constexpr const char* VIDEO_NAME = "Video/video_battle_victory_01";
  static inline const library::NotificationKey<> REPLAY_COMPLETE{"BattleReplayComplete"};
  static inline const library::NotificationKey<> PLAYER_VIEWED_OUTCOME{BattleLogUIData::PlayerViewedOutcomeKey};

  // The reference of the static mission a fight has just completed: the deployment window sets
  // it when such a fight's report opens this window. Empty until one has.
  static inline std::string finishedStaticMissionName;

  BattleLogUI() = default;
  BattleLogUI(const BattleLogUI& pOther) : Cloneable(pOther) {}

  // The window's template on pRoot: its model context, the window component, the title bar with
  // its back button (closes the window) and the controls: VIEW_BATTLE_BUTTON (OpenBattleReplay),
  // LOCATION_BUTTON (OnBattleLocationClicked), "VideoButton" (PlayVideo), and the two sides' army
  // lists with their rows' expand and collapse controls (OnExpandPlayerView,
  // OnCollapsePlayerView), each row's EXPANDED_NAME lists shown while it is expanded, and their
  // expand-all and collapse-all controls (OnExpandAll, OnCollapseAll).
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  UIModelContextBase* ModelContext() const;
  const std::string& ReportId() const { return reportID; }
  ReportType GetReportType() const { return reportType; }
  bool IsOpeningBattleReplay() const { return openingBattleReplay; }
  const std::shared_ptr<const CombatReport>& ShownReport() const { return shownReport; }

  void OpenBattleReplay();
  void ShowReport();
  void OnExpandPlayerView(UIModelContextBase* pItemContext);
  void OnCollapsePlayerView(UIModelContextBase* pItemContext);
  void OnExpandAll(UIArray* pList);
  void OnCollapseAll(UIArray* pList);
  // Whether the map was asked to go to the report's place.
  bool OnBattleLocationClicked();
  void PlayVideo();

  // The battle report service used (resolved at set-up when unset).
  void SetBattleReportManager(std::shared_ptr<IBattleReportManager> pManager) { battleReportManager = std::move(pManager); }

 protected:
  void Setup(BattleLogUIData& pData) override;
  void TearDown() override;
  void DelayedStartup() override;
  // The close starts: a rewards popup still waiting to open is dropped.
  void PerformWindowOut() override;

 private:
  void OnBattleReportLoaded(std::shared_ptr<const CombatReport> pReport);
  void OnReportFailed(std::exception_ptr pError);
  void WriteSharingInformation();
  void OnReplayComplete();
  std::shared_ptr<CombatSimSharedData> LatestShared() const;
  std::shared_ptr<const CombatReport> LatestCombat() const;
  // A local fight's window (no report to fetch) shows the latest combat.
  bool ShowsLatestCombat() const;
  engine::Routine OpenRewardsLater();
  void Unlisten();

  std::shared_ptr<IBattleReportManager> battleReportManager;
  std::string reportID;
  ReportType reportType = ReportType::Battle;
  bool showRewards = false;
  bool openingBattleReplay = false;
  // The report could not be fetched or simulated: the window shows and replays nothing.
  bool reportFailed = false;
  bool pushedBattleContext = false;
  bool listening = false;
  // Set from the start of the close until the next set-up: no rewards popup opens meanwhile.
  bool closing = false;
  // The delayed opening of the rewards popup, while it waits.
  engine::Coroutine rewardsPopup;
  std::shared_ptr<const CombatReport> shownReport;
  // Alive while the window is: the report task's continuation holds it weakly.
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace vyk::quillon
