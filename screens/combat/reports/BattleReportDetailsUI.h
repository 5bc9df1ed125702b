#pragma once
// BattleReportDetailsUI: the details of one battle report (scene "BattleReportDetailsUI", layer
// "HUD"). Its model context holds the report under "BattleReport" and the selected round under
// "SelectedRound"; the title tells the battle from the owner's side ("DEPLOY_VICTORY_TITLE",
// "DEPLOY_DEFEAT_TITLE", "DEFENSE_VICTORY_TITLE", "DEFENSE_DEFEAT_TITLE"); one round tab per
// round of the victor's post-round armies is shown (the tab button "Round<i>_Tab_Off", whose press
// selects round i), and round 1 is selected. A report without a
// location, a victor or a loser closes the window. The report's panel carries the report views
// (BattleReportViews.h), which read the report and the selected round from the window's context.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/reports/BattleReportDetailsUIData.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class StatefulObject;
class TitleBar;
class UIModelContextBase;

class BattleReportDetailsUI final : public engine::Cloneable<BattleReportDetailsUI, AshveldUI<BattleReporDetailstUIData>> {
 public:
  static constexpr const char* REPORT_KEY = "BattleReport";
  static constexpr const char* ROUND_KEY = "SelectedRound";
  static constexpr const char* TITLE_TEXT_ID = "BATTLE_REPORT_TITLE";
  static constexpr const char* PANEL_STATE = "BattleReport";
  static constexpr int32_t ROUND_TABS = 5;

  BattleReportDetailsUI() = default;
  // A copy (the window stack copies the built scene) drives its own scene parts.
  BattleReportDetailsUI(const BattleReportDetailsUI& pOther);

  static void BuildTemplate(engine::GameObject* pRoot);
  // The report views of the panel "BattleReport": outcome, date, place and rounds, then per side
  // (objects "Owner" and "Opponent") its name, allegiance, power delta, VIP rank, place, summary,
  // icon, colour, defeated slash and its mercenary list ("Mercenaries", one item per mercenary
  // with its name, icons, colours, round labels, troop sliders, level-up arrow and death mark).
  static void BuildReportPanel(engine::GameObject* pPanel);
  static void RegisterScene();
  // The title's text id for the report, told from its owner's side.
  static std::string TitleTextId(const network::servermessages::BattleReport& pReport);

  void OnRoundSelected(int32_t pRound);

  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<StatefulObject> PanelStateObject;
  engine::Ref<StatefulObject> RoundTabsStateObject;
  std::vector<engine::Ref<engine::GameObject>> RoundTabsOffRoots;

 protected:
  void Setup(BattleReporDetailstUIData& pData) override;

 private:
  void ShowReport(const std::shared_ptr<const network::servermessages::BattleReport>& pReport);
};

}  // namespace vyk::quillon
