#pragma once
// GameUtil: game-wide rules that read the game data and the published player state.
//
// Boost aggregation (the boost overview):
//   - GetAggregateAppliedBoosts(list) returns one new boost per distinct id, in the order of
//     each id's first boost in the list; an id's additive parts are summed in 64 bits and its
//     percentages in single precision. The input is not changed.
//   - GetAggregateAppliedBoosts(data centre) aggregates every boost the player has now: the
//     published boost record's player boosts, then its alliance boosts. A null centre means
//     the service container's; no centre or no published record gives an empty list.
//
// Power and carry capacity:
//   - GetMercenaryPower(simulated mercenary) is the shared power calculation
//     (IArmyPowerCalculator, bound by the scripting bridge) of one army: the current user's id
//     (0 without a user), that one mercenary, every boost the player has now (own, then the
//     alliance's) and no damaged vehicles. Without a calculator bound it logs an error and
//     gives -1; a failed calculation gives -1.
//   - GetUnitCarryCapacity is the unit's Load raised by the player's boosts, times the
//     quantity, in 64 bits, saturating at the 64-bit range instead of wrapping. An unknown unit
//     type carries 0. Null game data or data centre means the service container's.
//   - GetScannedTileArmiesPower is the "Power" entry of the scan's block (when it has one) plus
//     the Power of every army of its "Reinforcements" entry (a missing entry or null array adds
//     nothing), summed in 64 bits, saturating at the 64-bit range instead of wrapping.
//
// Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/IDataCenter.h"
#include "data/BoostableNumber.h"

namespace vyk::quillon {

class IArmyPowerCalculator;
class IGameData;
class IScanData;
struct SimMercenary;

class GameUtil {
 public:
  GameUtil() = delete;

  static std::vector<data::Boost> GetAggregateAppliedBoosts(const std::vector<data::Boost>& pBoosts);
  static std::vector<data::Boost> GetAggregateAppliedBoosts(library::IDataCenter* pDataCenter = nullptr);

  static double GetMercenaryPower(const SimMercenary& simMerc, library::IDataCenter* dataCenter = nullptr,
                                  IArmyPowerCalculator* sharedScriptingManager = nullptr);
  static int64_t GetUnitCarryCapacity(int32_t pUnitType, int64_t pUnitQuantity, const IGameData* pGameData = nullptr,
                                      library::IDataCenter* pDataCenter = nullptr);
  static int64_t GetScannedTileArmiesPower(const IScanData& pScanData, std::string_view mainInfoKey);
};

}  // namespace vyk::quillon
