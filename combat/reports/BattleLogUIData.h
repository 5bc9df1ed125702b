#pragma once
// BattleLogUIData: the window data of the battle log window (scene "BattleLogUI", layer "HUD"):
// the report it shows, of which kind, whether its rewards popup follows and, for a mission fought
// from the deployment window, the rewards it brought (display dictionaries). Lower layers (the
// feed's battle report items, the developer report component) open the window with it through
// the window stacks.

#include <memory>
#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"
#include "core/Value.h"
#include "combat/reports/IBattleReportManager.h"

namespace vyk::quillon {

struct BattleLogUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BattleLogUI";
  static constexpr const char* LAYER_NAME = "HUD";
  static constexpr const char* PlayerViewedOutcomeKey =
      "Hey look, I'm a fancy key instead of a simple string for when the player has viewed the outcome of their "
      "combat. How are you today?";

  BattleLogUIData(std::string pId, ReportType pType, bool pShowRewards = false)
      : ID(std::move(pId)), Type(pType), ShowRewards(pShowRewards) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }

  const std::string ID;
  const ReportType Type;
  const bool ShowRewards;
  // The fight's rewards as display dictionaries: the report's "localRewards" and, for a static
  // mission it completed, the mission's own rewards; empty for a report of the server.
  library::ValueListPtr Rewards = std::make_shared<library::ValueList>();
};

}  // namespace vyk::quillon
