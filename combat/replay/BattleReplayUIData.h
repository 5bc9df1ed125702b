#pragma once
// BattleReplayUIData: the window data of the battle replay window (scene "BattleReplayUI", layer
// "Menu"): the combat report to replay and, for scripted preset combats, the preset set-up
// (environment and intro camera sequence), and the kind of loading overlay to show (none from
// the known openers). The battle context opens the window with it; the window itself lives in
// screens/replay.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"
#include "combat/replay/BattleReplayController.h"

namespace vyk::quillon {

class CombatReport;

struct BattleReplayUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BattleReplayUI";
  static constexpr const char* WINDOW_LAYER = "Menu";
  static constexpr const char* BattleReplayCompleteKey = "BattleReplayComplete";

  BattleReplayUIData(std::shared_ptr<const CombatReport> pCombatReport,
                     std::optional<BattleReplayController::SetupData> pPresetSetup = std::nullopt,
                     std::optional<std::string> pLoadingScreenType = std::nullopt)
      : combatReport(std::move(pCombatReport)),
        presetSetup(std::move(pPresetSetup)),
        loadingScreenType(std::move(pLoadingScreenType)) {
    sceneName = SCENE_NAME;
    layer = WINDOW_LAYER;
  }

  const std::shared_ptr<const CombatReport> combatReport;
  const std::optional<BattleReplayController::SetupData> presetSetup;
  const std::optional<std::string> loadingScreenType;
};

}  // namespace vyk::quillon
