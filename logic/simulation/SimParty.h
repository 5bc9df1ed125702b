#pragma once
// SimParty: an enemy party spawned from its definition (a named party of the mercenary table) at
// a party level: the simulated mercenaries of its member lines, grouped by army group.
//
// Spawning, for each member line in order and Count times, the line's ArmyGroup gets its list
// (the group is made before its first draw and keeps its place from then on), then
// GenerateMember draws one member of the line:
//   1. in a step of the executor's evaluator context, Level is the party level and Value the
//      references of the mercenaries already in the party (in Mercenaries() order);
//   2. draw the line's MercenaryTree; when it draws nothing the member is skipped; otherwise the
//      mercenary is the one whose id is the first result's reference's strict hash;
//   3. its level is the party level plus the line's MercenaryLevelModifier, clamped to
//      1 ... the mercenary's maximum level; it leads the troop limit of that level in vehicles of
//      its role at the line's TroopTier, and its skills are set up at its level plus the line's
//      SkillLevelModifier, clamped to the content range (each reached skill also needing its
//      computer-controlled unlock condition when a level condition evaluator is given);
//   4. it joins the list of the line's ArmyGroup;
//   5. draw the line's GearTree and equip every result of type "Gear" at the party level plus the
//      line's GearLevelModifier, clamped to the content range (a piece that finds no free
//      unlocked slot is dropped);
//   6. the step is closed, also when a draw fails.
//
// Army groups keep the order in which they were first made, in the party, in Mercenaries() and
// in the stored form alike.
//
// Stored form: the party name and, per army group in order, its mercenaries' stored records. A
// party rebuilt from it holds the stored mercenaries as they were saved (levels, troops, skills,
// gear; no level-up hook, unique id -1); a stored mercenary the table lacks throws
// GameDataKeyNotFoundError.
//
// The references the trees see are one list kept in step with the groups as members join (a
// list a draw kept for itself is copied before it changes, so what it saw stays as it was), not
// a list made anew for each member: a party of n members is built in time linear in n, when
// members join the newest group (a line that goes back to an earlier group also moves the
// references of the groups made after it).
//
// Guarantees: a member whose mercenary tree draws nothing adds no mercenary and no error; a
// reference naming no mercenary fails naming the party, the tree and the reference; a line with
// Count 0 or less spawns nothing; the draws are the executor's, so a seeded generator spawns the
// same party.
//
// Main thread only.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/Value.h"
#include "records/MercenariesData.h"
#include "data/core/SimMercenary.h"

namespace vyk::quillon {

class IGameData;
class ILevelConditionEvaluator;
class MercenariesGameData;
class ProbabilityTreeExecutor;

class SimPartyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimPartySaveData {
  std::string name;
  // Army group -> its mercenaries, groups in the order they were made.
  library::OrderedMap<int32_t, std::vector<SimMercenarySaveData>> savedMercenariesByArmyGroup;
  friend bool operator==(const SimPartySaveData&, const SimPartySaveData&) = default;
};

class SimParty {
 public:
  using ArmyGroupMap = library::OrderedMap<int32_t, std::vector<SimMercenary>>;
  static constexpr const char* GEAR_TYPE = "Gear";

  // pConditionEvaluator: the skills' unlock conditions; null takes the executor's evaluator when
  // it is a level condition evaluator, else the service container's, when it holds one.
  SimParty(const data::MercenaryPartyData& pParty, int32_t pLevel, const IGameData& pGameData,
           ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator = nullptr);

  SimParty(const SimPartySaveData& pSave, const IGameData& pGameData);

  // Draws one member of the line into its army group (steps 1 to 6 above); false when the
  // line's mercenary tree drew nothing.
  bool GenerateMember(const data::MercenaryPartyMemberData& pMemberData, int32_t pLevel, const IGameData& pGameData,
                      ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator = nullptr);

  const std::string& PartyName() const { return partyName; }
  SimPartySaveData GetSaveData() const;
  // Every mercenary: the groups in the order they were made, each in spawning order.
  std::vector<SimMercenary> Mercenaries() const;

  // Army group -> its mercenaries, in spawning order.
  const ArmyGroupMap& ArmyGroups() const { return mercenariesByArmyGroup; }
  int32_t Level() const { return level; }

 private:
  // Steps 1 to 6; pJoined is set once the member is in its group.
  bool DrawMember(const data::MercenaryPartyMemberData& pMemberData, int32_t pLevel, const IGameData& pGameData,
                  ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator, bool& pJoined);
  // The references of Mercenaries(), in its order (made from the groups on first use).
  const library::ValueListPtr& PresentReferences(const MercenariesGameData& pMercenaries);
  // Adds the newest member of the group to the references, after its step has closed.
  void NoteJoined(int32_t pArmyGroup, const IGameData& pGameData);

  std::string partyName;
  int32_t level = 0;
  ArmyGroupMap mercenariesByArmyGroup;
  library::ValueListPtr presentReferences;
};

}  // namespace vyk::quillon
