#pragma once
// MercenaryPower: the power a held mercenary has at its current level when it leads as many
// troops as its level allows of the strongest vehicle of its role the player can make: the tier is
// the number of merchandise rows of the role's factory (the building 140 for assault, 141 heavy,
// 142 strike, 143 recon) whose boosted bulk-order limit is above 0; without the factory the
// tier is 1, and a factory that makes nothing yet, or a tier the unit table lacks, falls back to
// tier 1. A mercenary the table lacks, a role without vehicles or a failed power calculation
// gives 0 (the failure is logged).
//
// Main thread only (it reads the data centre's records).

#include <cstdint>

namespace vyk::library {
class IDataCenter;
}
namespace vyk::quillon {
namespace data {
struct UnitData;
}

class IGameData;
class IPlayerMercenary;

struct MercenaryPower {
  static double CurrentMax(const IPlayerMercenary& pMercenary, const IGameData* pGameData, library::IDataCenter* pDataCenter);
  static const data::UnitData* StrongestUnlockedUnitOrWeakestUnit(int32_t pRole, const IGameData* pGameData,
                                                                  library::IDataCenter* pDataCenter);
};

}  // namespace vyk::quillon
