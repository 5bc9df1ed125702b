#pragma once
// ICombatCategoryRatios: the combat-category graph of one simulated mercenary (its points per
// category as ratios of its own highest points), worked out by the combat reports and used by
// the mercenary converter's "GraphData"; and the category points of a list of mercenaries (a
// squad), which the squad windows scale against a second squad's top. Bound in the service
// container by the installer.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "core/OrderedMap.h"

namespace vyk::quillon {

class IGameData;
struct SimMercenary;

// The points per combat category of a list, in the order the categories were met, and the
// highest of them (the list's top).
struct CombatCategoryPoints {
  library::OrderedMap<std::string, double> pointsByCategory;
  double highestPoints = 0;

  // Each category's points divided by pComparedPoints; 0 when either is not above 0.
  library::OrderedMap<std::string, double> Ratios(double pComparedPoints) const {
    library::OrderedMap<std::string, double> ratios;
    for (const auto& [category, points] : pointsByCategory) {
      ratios.insert_or_assign(category, pComparedPoints > 0 && points > 0 ? points / pComparedPoints : 0.0);
    }
    return ratios;
  }
};

class ICombatCategoryRatios {
 public:
  virtual ~ICombatCategoryRatios() = default;
  virtual library::OrderedMap<std::string, double> PointRatios(const SimMercenary& pMercenary,
                                                               const IGameData& pGameData) const = 0;
  // The points of a list of mercenaries; none for an empty list or when they cannot be built.
  virtual std::optional<CombatCategoryPoints> ListPoints(const std::vector<SimMercenary>& /*pMercenaries*/,
                                                         const IGameData& /*pGameData*/) const {
    return std::nullopt;
  }
};

}  // namespace vyk::quillon
