/*
 * Builds a fresh SimCombatCategory for one mercenary or a squad and reads its points, turning a
 * CombatCategoryError into a logged, empty result so that the caller can go on without a graph.
 */
#include "combat/report/CombatCategoryRatios.h"

#include <fmt/format.h>

#include "combat/report/SimCombatCategory.h"
#include "log/Debug.h"

namespace vyk::quillon {

library::OrderedMap<std::string, double> CombatCategoryRatios::PointRatios(const SimMercenary& pMercenary,
                                                                           const IGameData& pGameData) const {
  try {
    // The constructor and the ratio call share the try block, so a failure in either ends in an
    // empty map; other exception types pass through.
    const SimCombatCategory categories(pMercenary, pGameData);
    return categories.GetPointRatios(categories.GetTotalPoints());
  } catch (const CombatCategoryError& failure) {
    Debug::LogError("UI", fmt::format("The combat categories of mercenary {} cannot be built: {}",
                                      pMercenary.mercenaryId, failure.what()));
    return {};
  }
}

std::optional<CombatCategoryPoints> CombatCategoryRatios::ListPoints(const std::vector<SimMercenary>& pMercenaries,
                                                                     const IGameData& pGameData) const {
  // An empty squad returns before anything is built, so it logs no error, although its result
  // equals that of a failed build.
  if (pMercenaries.empty()) return std::nullopt;
  try {
    const SimCombatCategory categories(pMercenaries, pGameData);
    return CombatCategoryPoints{categories.pointsByCategory, categories.GetTotalPoints()};
  } catch (const CombatCategoryError& failure) {
    Debug::LogError("UI", fmt::format("The combat categories of a squad of {} cannot be built: {}", pMercenaries.size(),
                                      failure.what()));
    return std::nullopt;
  }
}

}  // namespace vyk::quillon
