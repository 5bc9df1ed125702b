#pragma once
// QuestCards: the pieces the quest card lists build their cards from.
//   - RewardsDisplay: the displayable list of a reward list (one dictionary per reward: its
//     members, "Display", "Context").
//   - PackageContents: a display package's contents as a read-only value; null for a package
//     without contents (the table's empty package of a miss).
//   - PlayerLevel: the player variable "PlayerLevel" (1 without game data or data centre).
//   - MakeObjective: a simulated objective without a giver for the first objective row of the
//     objective group pReference at pLevel, evaluated with the whole scaled target when
//     pFraction >= 1 and with floor(scaled target x pFraction) when 0 < pFraction < 1 (through
//     the evaluator: a failing row condition adds nothing); null for an unknown group or a
//     group without rows. The target is never narrowed to a float, so a "completed" objective
//     of a large target is complete.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"
#include "social/quests/objectives/SimObjective.h"

namespace vyk::quillon::quests {

struct QuestCards {
  static library::ValueListPtr RewardsDisplay(const std::vector<data::Obtainable>& pRewards, const IGameData* pGameData);
  static library::Value PackageContents(const data::DisplayPackageData& pPackage);
  static int32_t PlayerLevel(const IGameData* pGameData, library::IDataCenter* pDataCenter);
  static std::shared_ptr<objectives::SimObjective> MakeObjective(const IGameData* pGameData, const std::string& pReference,
                                                                 int32_t pLevel, double pFraction,
                                                                 IConditionEvaluator* pEvaluator);
};

}  // namespace vyk::quillon::quests
