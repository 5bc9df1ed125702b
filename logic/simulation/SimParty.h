#pragma once
// SimParty: an enemy party spawned from its definition (a named party of the mercenary table) at
// a party level: the simulated mercenaries of its member lines, grouped by army group.
//
// Spawning, for each member line in order and Count times:
//   1. draw the line's MercenaryTree and take the first result's reference; the mercenary is the
//      one whose id is that reference's strict hash;
//   2. its level is the party level plus the line's MercenaryLevelModifier, clamped to
//      1 ... the mercenary's maximum level; it leads the troop limit of that level in vehicles of
//      its role at the line's TroopTier, and its skills are set up at its level plus the line's
//      SkillLevelModifier, clamped to the content range (each reached skill also needing its
//      computer-controlled unlock condition when a level condition evaluator is given);
//   3. draw the line's GearTree and equip every result of type "Gear" at the party level plus the
//      line's GearLevelModifier, clamped to the content range (a piece that finds no free
//      unlocked slot is dropped);
//   4. it joins the list of the line's ArmyGroup (the group is made on its first member).
//
// Stored form: the party name and, per army group in order, its mercenaries' stored records. A
// party rebuilt from it holds the stored mercenaries as they were saved (levels, troops, skills,
// gear; no level-up hook, unique id -1); a stored mercenary the table lacks throws
// GameDataKeyNotFoundError.
//
// Guarantees: a mercenary tree that draws nothing, or a reference naming no mercenary, fails
// naming the party, the tree and the reference (nothing is spawned); a line with Count 0 or less
// spawns nothing; the draws are the executor's, so a seeded generator spawns the same party.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/MercenariesData.h"
#include "data/core/SimMercenary.h"

namespace vyk::quillon {

class IGameData;
class ILevelConditionEvaluator;
class ProbabilityTreeExecutor;

class SimPartyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimPartySaveData {
  std::string name;
  std::map<int32_t, std::vector<SimMercenarySaveData>> savedMercenariesByArmyGroup;
  friend bool operator==(const SimPartySaveData&, const SimPartySaveData&) = default;
};

class SimParty {
 public:
  static constexpr const char* GEAR_TYPE = "Gear";

  // pConditionEvaluator: the skills' unlock conditions; null takes the service container's
  // level condition evaluator, when it holds one.
  SimParty(const data::MercenaryPartyData& pParty, int32_t pLevel, const IGameData& pGameData,
           ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator = nullptr);

  SimParty(const SimPartySaveData& pSave, const IGameData& pGameData);

  const std::string& PartyName() const { return partyName; }
  SimPartySaveData GetSaveData() const;
  // Every mercenary: the groups in ascending order, each in spawning order.
  std::vector<SimMercenary> Mercenaries() const;

  // Army group -> its mercenaries, in spawning order.
  const std::map<int32_t, std::vector<SimMercenary>>& ArmyGroups() const { return armyGroups; }
  int32_t Level() const { return level; }

 private:
  std::string partyName;
  int32_t level = 0;
  std::map<int32_t, std::vector<SimMercenary>> armyGroups;
};

}  // namespace vyk::quillon
