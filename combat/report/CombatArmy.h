#pragma once
// CombatArmy: a player's army built from a combat result's army table, with its display
// dictionary, and the display forms the combat report shows (mercenaries, obtainables).
//
// Guarantees:
//   - "playerId", "startingDamagedVehicles", "mercenaries", the unit counts and "boosts" are
//     looked up through "__index" chains; "startedDead", "initialTroopCount" and "stats" of a
//     mercenary table are its own keys. A mercenary whose "startedDead" is the boolean true is
//     left out entirely (any other value keeps it).
//   - Each mercenary's display entry starts from its standard display dictionary, so the battle
//     log finds its army "position" ({"Value": the position number}) there.
//   - The display dictionary gets "playerId", "mercenaries", "squadStats", "unitsTotal",
//     "unitsSurvived", "unitsLost" in this order; squad statistics are summed per name in the
//     order each name first occurs and share the "Display" dictionary of their first entry.
//   - "IsMaxLevel" and "IsLevelCapped" describe the starting level; a mercenary held below its
//     highest level by its level row's condition gets "LevelCapMessage", the condition's
//     description.
//   - A mercenary's granted experience (the rewards' xpByMerc) is added without level
//     conditions; "MercExpNeeded" lists the requirement of every level from the starting to the
//     final one; the troop limit is maxTroopOverride when above 0, else the final level's row.
//   - The rewards' loot is clipped in place to the healing capacity ("ArmyHealingCapacity" with
//     the army's boosts, less the damaged vehicles already held) and loses its "Nothing" entries.
//
// Main thread only.

#include <string>
#include <vector>

#include "combat/report/SimCombatPlayerRewards.h"
#include "core/Value.h"
#include "data/core/SimMercenary.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;

class CombatArmy {
 public:
  // The obtainable type of damaged vehicles.
  static constexpr int32_t DAMAGED_TYPE = 9;

  // pConditions: the level conditions that decide whether a mercenary can level (none: its
  // progression alone).
  static SimPlayerArmy Build(const lua::LuaRef& pTable, const IGameData& pGameData, library::IDataCenter* pDataCenter,
                             IMercenaryLevelConditions* pConditions, library::ValueDictionary& pDisplay,
                             SimCombatPlayerRewards& pRewards);
  // Clips the loot to the capacity left (Damaged entries) and drops entries of the "Nothing" type.
  static void ClipLoot(std::vector<data::Obtainable>& pLoot, int64_t pCapacity, int32_t pNothingType);
  // The display dictionary of the general display package of a name (empty when there is none).
  static library::ValueDictionaryPtr NamedDisplay(const IGameData& pGameData, const std::string& pName);
  // A mercenary's standard display dictionary (the one every mercenary view reads: row, level,
  // troop, army "position", skills, gear), without expanded skills.
  static library::ValueDictionaryPtr MercenaryDisplay(SimMercenary& pMercenary, const IGameData& pGameData,
                                                      library::IDataCenter* pDataCenter);
  // One dictionary per obtainable: "Type", "SubType", "Amount" and its display package under
  // "Display".
  static library::ValueListPtr ObtainableDisplays(const std::vector<data::Obtainable>& pObtainables,
                                                  const IGameData& pGameData);
};

}  // namespace vyk::quillon
