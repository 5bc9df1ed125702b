#pragma once
// The marchless mission table ("Marchless.bytes"): the player-versus-
// environment missions fought without a march on the world map.
//
// - Generators run a probability tree `Quantity` times; its results of type
//   "MarchlessMission" are the generated missions, levelled within
//   [`LevelMin`, `LevelMax`].
// - Missions carry an enemy party, participants, a cost, a display package,
//   challenge names (keys of `challengesByName`) and the player's troops.
// - Static missions have a fixed enemy party and level, troop recovery,
//   entry conditions and rewards.
// The integer keys of the generator, mission and static mission maps are the
// string hashes of the rows' references.
//
// Fresh state: the root holds its six maps empty; a mission holds three empty
// arrays and a static mission two empty lists, to which a reader appends the
// file's elements; everything else is 0 or absent. Mission arrays may hold
// absent elements: writing passes over them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"
#include "records/ProbabilityData.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct MarchlessGenerator {
  Text Reference;
  Text MissionTree;  // reference of the probability tree that makes the missions
  std::shared_ptr<BoostableInt> Quantity;  // how many times the tree runs
  std::shared_ptr<BoostableInt> LevelMin;
  std::shared_ptr<BoostableInt> LevelMax;
};

struct MarchlessTroopConfiguration {
  std::shared_ptr<BoostableInt> LevelModifier;
  int32_t Tier = 0;
  int32_t MercenaryProgressionId = 0;  // string hash of the mercenary progression's reference

  // The row the import tool builds: the progression reference hashed with the strict hash.
  static MarchlessTroopConfiguration FromFields(std::shared_ptr<BoostableInt> pLevelModifier, int32_t pTier,
                                                const std::string& pMercenaryProgressionReference);
};

struct MarchlessMission {
  Text Reference;
  Text EnemyParty;
  int32_t Participants = 0;
  Text CostReference;
  std::optional<DisplayPackageData> DisplayPackage;
  std::vector<Text> Challenges;  // names of challenges, keys of MarchlessPvEData::challengesByName
  std::vector<std::optional<RelativeObtainable>> cost;
  std::vector<std::optional<MarchlessTroopConfiguration>> playerTroops;
  // The challenge references in order; an absent one reads as the empty name.
  std::vector<std::string> GetChallengeNames() const {
    std::vector<std::string> names;
    names.reserve(Challenges.size());
    for (const Text& name : Challenges) names.push_back(name.value_or(""));
    return names;
  }
};

struct MarchlessStaticMission {
  Text Reference;
  Text EnemyParty;
  int32_t EnemyLevel = 0;
  float TroopRecoverPercentPerHour = 0.0F;
  std::vector<std::string> ConditionsToAttempt;  // condition references
  float TroopPercent = 0.0F;
  std::vector<Obtainable> Rewards;
};

struct MarchlessChallenge {
  Text Reference;
  Text Objective;   // reference of the objective
  Text RewardTree;  // reference of the reward probability tree
};

struct MarchlessPvEData {
  Map<int32_t, std::optional<MarchlessGenerator>> generatorsById;
  Map<int32_t, std::optional<MarchlessMission>> missionsById;
  Map<int32_t, std::optional<MarchlessStaticMission>> staticMissionsById;
  Map<std::string, std::optional<MarchlessChallenge>> challengesByName;
  Map<std::string, std::optional<std::vector<ProbabilityData>>> costDebugByName;
  Map<std::string, std::optional<std::vector<Obtainable>>> oneTimeClaimRewards;
};

}  // namespace vyk::quillon::data
