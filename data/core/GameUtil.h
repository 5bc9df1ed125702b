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
// Main thread only.

#include <vector>

#include "core/IDataCenter.h"
#include "data/BoostableNumber.h"

namespace vyk::quillon {

class GameUtil {
 public:
  GameUtil() = delete;

  static std::vector<data::Boost> GetAggregateAppliedBoosts(const std::vector<data::Boost>& pBoosts);
  static std::vector<data::Boost> GetAggregateAppliedBoosts(library::IDataCenter* pDataCenter = nullptr);
};

}  // namespace vyk::quillon
