#pragma once
// BattleReporDetailstUIData: the window data of the battle report details window (scene
// "BattleReportDetailsUI", layer "HUD"): the report it shows.

#include <memory>
#include <utility>

#include "app/services/IWindowUIStack.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

struct BattleReporDetailstUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BattleReportDetailsUI";
  static constexpr const char* LAYER_NAME = "HUD";

  explicit BattleReporDetailstUIData(std::shared_ptr<const network::servermessages::BattleReport> pReport)
      : BattleReport(std::move(pReport)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }

  const std::shared_ptr<const network::servermessages::BattleReport> BattleReport;
};

}  // namespace vyk::quillon
