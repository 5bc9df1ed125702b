#pragma once
// ICombatCategoryRatios: the combat-category graph of one simulated mercenary (its points per
// category as ratios of its own highest points), worked out by the combat reports and used by
// the mercenary converter's "GraphData". Bound in the service container by the installer.
//
// Main thread only.

#include <string>

#include "core/OrderedMap.h"

namespace vyk::quillon {

class IGameData;
struct SimMercenary;

class ICombatCategoryRatios {
 public:
  virtual ~ICombatCategoryRatios() = default;
  virtual library::OrderedMap<std::string, double> PointRatios(const SimMercenary& pMercenary,
                                                               const IGameData& pGameData) const = 0;
};

}  // namespace vyk::quillon
