#pragma once
// The rewards and objective events a combat result names per player.
//
//   SimCombatPlayerRewards: one player's rewards: experience per mercenary id and the loot, one
//     entry per (type, subtype) summed in the order first met (types first, then subtypes).
//     Keys of the rewards and loot tables are looked up through "__index" chains; numbers are
//     truncated toward zero and anything else reads as 0.
//   SimCombatObjectiveEvents: one objective event entry (own keys "eventName", "amount", "json").
//   ObjectiveCombatEvent: the names of the combat objective events.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/Obtainable.h"
#include "scripting/lua/LuaInterpreter.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon {

class SimCombatPlayerRewards {
 public:
  SimCombatPlayerRewards() = default;
  explicit SimCombatPlayerRewards(const lua::LuaRef& pLuaRewards);

  std::map<int32_t, int64_t> xpByMerc;
  std::vector<data::Obtainable> loot;

  friend bool operator==(const SimCombatPlayerRewards&, const SimCombatPlayerRewards&) = default;
};

struct SimCombatObjectiveEvents {
  SimCombatObjectiveEvents() = default;
  explicit SimCombatObjectiveEvents(const lua::LuaRef& pEntry);

  std::optional<std::string> eventName = std::string();
  int64_t amount = 0;
  std::optional<std::string> json = std::string();
};

struct ObjectiveCombatEvent {
  static constexpr const char* BattleResults = "BattleResults";
  static constexpr const char* TroopsKilled = "TroopsKilled";
  static constexpr const char* TroopsLost = "TroopsLost";
  static constexpr const char* MatchEndResult = ObjectiveEvent::MatchEndResult;
  static constexpr const char* CombatStartWith = "CombatStartWith";
  static constexpr const char* MercenaryKilled = "MercenaryKilled";
  static constexpr const char* MercenaryLost = "MercenaryLost";
};

}  // namespace vyk::quillon
