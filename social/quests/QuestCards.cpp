/*
 * Converts quest data into the values and objectives that cards show. The functions keep no state:
 * each works from its arguments alone, and absent game data leads to a default or a null result.
 * MakeObjective does the most, looking up a group, simulating its first row and feeding it
 * progress.
 */
#include "social/quests/QuestCards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/PlayerVariableUtil.h"

namespace vyk::quillon::quests {

// Each reward is copied into its own shared object, so the list handed to the display conversion
// does not point into pRewards.
library::ValueListPtr QuestCards::RewardsDisplay(const std::vector<data::Obtainable>& pRewards, const IGameData* pGameData) {
  std::vector<std::shared_ptr<data::Obtainable>> rewards;
  rewards.reserve(pRewards.size());
  for (const auto& reward : pRewards) rewards.push_back(std::make_shared<data::Obtainable>(reward));
  return UIModelViewUtils::ToDisplayableType(rewards, false, nullptr, nullptr, pGameData);
}

library::Value QuestCards::PackageContents(const data::DisplayPackageData& pPackage) {
  if (pPackage.GetContents().empty()) return library::Value();
  return UIModelContextBase::RawContents(pPackage);
}

int32_t QuestCards::PlayerLevel(const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  if (pGameData == nullptr || pDataCenter == nullptr) return 1;
  const int64_t level = PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *pGameData, *pDataCenter);
  // Saturates instead of wrapping: a stored 3,000,000,000 becomes 2,147,483,647.
  return static_cast<int32_t>(std::clamp<int64_t>(level, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::shared_ptr<objectives::SimObjective> QuestCards::MakeObjective(const IGameData* pGameData, const std::string& pReference,
                                                                    int32_t pLevel, double pFraction,
                                                                    IConditionEvaluator* pEvaluator) {
  const auto table = pGameData ? pGameData->Objectives() : nullptr;
  const data::ObjectiveData* group = table ? table->GetObjectives(pReference) : nullptr;
  // This check also guards the front() call below, which needs at least one row.
  if (group == nullptr || group->objectives.empty()) return nullptr;
  auto objective = std::make_shared<objectives::SimObjective>(group->objectives.front(), pLevel, std::weak_ptr<objectives::IObjectiveGiver>());
  // A fraction of 0 or less enters neither branch, so the objective is returned without any
  // evaluation.
  if (pFraction >= 1) {
    // The whole target, exactly: a target past a float's precision is still reached.
    objective->Evaluate(objective->ScaledTarget(), pEvaluator);
  } else if (pFraction > 0) {
    // Truncated toward zero, held inside the 64-bit range.
    const double progress = std::clamp(static_cast<double>(objective->ScaledTarget()) * pFraction, -9.2e18, 9.2e18);
    // With a scaled target of 7 and a fraction of 0.5, progress is 3.5 and 3 is evaluated.
    objective->Evaluate(static_cast<int64_t>(progress), pEvaluator);
  }
  return objective;
}

}  // namespace vyk::quillon::quests
