#pragma once
// CombatCategoryRatios: the mercenary converter's combat-category graph: the points of one
// simulated mercenary per category (SimCombatCategory) as ratios of its own highest points.
// A skill table that cannot build the graph is logged and gives no categories (no list points).
//
// Main thread only.

#include "binding/converters/ICombatCategoryRatios.h"

namespace vyk::quillon {

class CombatCategoryRatios final : public ICombatCategoryRatios {
 public:
  library::OrderedMap<std::string, double> PointRatios(const SimMercenary& pMercenary,
                                                       const IGameData& pGameData) const override;
  std::optional<CombatCategoryPoints> ListPoints(const std::vector<SimMercenary>& pMercenaries,
                                                 const IGameData& pGameData) const override;
};

}  // namespace vyk::quillon
