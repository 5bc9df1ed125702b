#pragma once
// The simulated mercenary and army: the value records that the shared power, combat and
// assignment scripts read and write (the script table contract carries ids: the mercenary, its
// troop's unit, its skills and its gear), and the operations that build a simulated mercenary
// from the game data and the player's mercenary.
//
// Guarantees:
//   - The constructor from a definition sets the mercenary up: one empty gear slot per gear
//     slot row (in row order), the level and preferred position, the skills (the owned
//     mercenary's skill levels; without one, the level for every skill unlocked at it or
//     forced, a skill reached by level also needing its computer-controlled unlock condition
//     when the service container holds a level condition evaluator), and tier 1 vehicles of
//     its role with no troops. A role without tier 1 vehicles throws UnitLookupError.
//   - The enemy form (a party's mercenary) takes the vehicle of its role at the given tier
//     with the troop limit of its level, and sets its skills up at the level plus the skill
//     level modifier, clamped to 1 ... the content's maximum level.
//   - AssignTroopsOfTier takes the vehicle of the definition's role at the tier (UnitLookupError
//     for a role or tier the unit table lacks). A mercenary whose definition the table lacks
//     throws GameDataKeyNotFoundError.
//   - Equip puts a piece in the first empty slot of its gear slot whose unlock level the
//     mercenary has reached; none found gives false and drops it.
//   - CalculatePower is the shared power calculation of an army holding only this mercenary,
//     with the player's current boosts; without a power calculator bound it logs and gives -1,
//     as does a script failure.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/IDataCenter.h"
#include "records/BoostableNumber.h"
#include "records/MercenariesData.h"
#include "data/core/SimProgressable.h"

namespace vyk::quillon {

class IGameData;
class IPlayerMercenary;
class GearSharedData;
class ILevelConditionEvaluator;
struct SimMercenary;
namespace data {
struct UnitData;
}

// The level conditions a mercenary's progress is checked against: whether the condition set of
// a level row holds (with no context, or with the mercenary's script table as its context) and
// the set's localised description. The combat layer implements it over the condition
// evaluator; the empty set name holds.
class IMercenaryLevelConditions {
 public:
  virtual ~IMercenaryLevelConditions() = default;
  virtual bool Holds(const std::string& pCondition) = 0;
  virtual bool HoldsFor(const std::string& pCondition, const SimMercenary& pMercenary) = 0;
  virtual std::string Describe(const std::string& pCondition) = 0;
};

struct SimUnit {
  int32_t unitId = 0;
  int64_t amount = 0;

  friend bool operator==(const SimUnit&, const SimUnit&) = default;
};

struct SimMercenarySkill {
  int32_t skillId = 0;
  int32_t level = 0;

  friend bool operator==(const SimMercenarySkill&, const SimMercenarySkill&) = default;
};

struct SimMercenaryGear {
  int32_t gearId = 0;
  int32_t level = 0;
  int64_t uniqueId = 0;  // the owned piece's id; 0 for generated gear
  int64_t exp = 0;       // the piece's experience

  friend bool operator==(const SimMercenaryGear&, const SimMercenaryGear&) = default;
};

// The stored forms of a simulated mercenary and its parts (the simulated inventory's missions
// keep their enemy parties in them). A stored mercenary's uniqueId is always -1; assignment,
// troop override and gear experience are not stored.
struct SimUnitSaveData {
  int32_t id = 0;  // the unit id
  int64_t amount = 0;
  friend bool operator==(const SimUnitSaveData&, const SimUnitSaveData&) = default;
};

struct SimSkillSaveData {
  int32_t id = 0;  // the skill id
  int32_t level = 0;
  friend bool operator==(const SimSkillSaveData&, const SimSkillSaveData&) = default;
};

struct SimGearSaveData {
  int32_t id = 0;  // the gear id
  int64_t uniqueId = 0;
  int32_t level = 0;
  friend bool operator==(const SimGearSaveData&, const SimGearSaveData&) = default;
};

struct SimMercenarySaveData {
  int32_t id = 0;  // the mercenary id
  int32_t level = 0;
  int64_t exp = 0;
  int32_t position = 0;
  int32_t uniqueId = -1;
  SimUnitSaveData savedUnit;
  std::vector<SimSkillSaveData> savedSkills;
  std::vector<SimGearSaveData> savedGear;
  friend bool operator==(const SimMercenarySaveData&, const SimMercenarySaveData&) = default;
};

// A simulated gear piece with level progress: the gear row's id, the owned piece's unique id (0
// for generated gear), its level and experience. CanLevel while below the gear's highest level;
// ExpForNextLevel the level row's requirement (0 when it cannot level or has no row there);
// AddExp levels up while the experience exceeds the requirement, keeping the remainder.
// A gear id the gear table lacks throws GameDataKeyNotFoundError.
class SimGear final : public SimProgressable {
 public:
  SimGear() = default;
  // The piece of the named gear (its id is the name's string hash; a name hashing to 0 is an
  // error).
  SimGear(const std::string& pGearName, int32_t pLevel, const IGameData& pGameData);
  SimGear(int32_t pGearId, int64_t pUniqueId, int32_t pLevel, int64_t pExperience, const IGameData& pGameData);
  SimGear(const SimGearSaveData& pSave, const IGameData& pGameData);

  int32_t GearId() const { return gearId; }
  int64_t UniqueId() const { return uniqueId; }

  bool CanLevel(const IGameData& pGameData) const override;
  int64_t ExpForNextLevel(const IGameData& pGameData) const override;
  // The piece as a mercenary's gear slot holds it.
  SimMercenaryGear AsSlotGear() const { return SimMercenaryGear{gearId, level, uniqueId}; }
  SimGearSaveData GetSaveData() const { return SimGearSaveData{gearId, uniqueId, level}; }

 private:
  int32_t gearId = 0;
  int64_t uniqueId = 0;
};

// Levels gained keep the unlocked skills at pace: once skills were set up from the definition
// (not for the script table, scan and stored forms), every skill whose unlock level is at most the
// new level takes the new level, locked ones that reach it included.
struct SimMercenary : public SimProgressable {
  int32_t mercenaryId = 0;  // the mercenary definition's Id
  int32_t assignment = 0;
  int32_t position = 0;
  int64_t maxTroopOverride = 0;
  int64_t uniqueId = -1;
  SimUnit unit;
  std::vector<SimMercenarySkill> skills;
  std::vector<std::optional<SimMercenaryGear>> gearSlots;  // an empty slot holds none

  SimMercenary() = default;
  SimMercenary(const data::MercenaryData& data, int32_t level, const IGameData& gameData,
               const IPlayerMercenary* playerMercenary, bool forceAllSkills);

  // A stored mercenary: its definition (GameDataKeyNotFoundError for an unknown id), level,
  // experience, unit, position, skills, and its gear equipped in its slots.
  SimMercenary(const SimMercenarySaveData& pSave, const IGameData& pGameData);

  // An enemy mercenary: pConditionEvaluator decides its skills' unlock conditions (none: by
  // level only).
  SimMercenary(const data::MercenaryData& data, int32_t level, int32_t tier, int32_t skillLevelModifier,
               const IGameData& gameData, ILevelConditionEvaluator* conditionEvaluator);

  void Init(const data::MercenaryData& pData, int32_t pLevel, const IGameData& pGameData,
            const IPlayerMercenary* pPlayerMercenary, bool pForceAllSkills);
  void SetupSlotData(const data::MercenaryData& pData);
  void SetupSkills(const IPlayerMercenary& pPlayerMercenary, const data::MercenaryData& pData);
  void SetupSkills(int32_t pLevel, const data::MercenaryData& pData, ILevelConditionEvaluator* pConditionEvaluator,
                   bool pForceAllSkills);
  // The level-up hook SetupSkills attaches: skills unlocked at or below pNewLevel take it.
  void OnLevelUpSkills(int32_t pNewLevel);
  bool SkillsFollowLevel() const { return skillsFollowLevel; }
  void AssignTroopsOfTier(int32_t tier, int64_t amount, const IGameData& gameData);
  // The first unit row, in table order, of the definition's vehicle role at the tier; null when
  // the table has none.
  const data::UnitData* GetUnitDataForTier(const IGameData& gameData, int32_t tier) const;
  bool Equip(const SimMercenaryGear& pGear, const IGameData& pGameData);
  void EquipAllGear(const IPlayerMercenary& pPlayerMercenary, const IGameData& pGameData,
                    const GearSharedData& pGearSharedData);
  double CalculatePower(const IGameData& gameData, library::IDataCenter& dataCenter) const;

  // Level progress without level conditions: CanLevel while below its progression's highest level
  // (false without a mercenary row); ExpForNextLevel the level row's requirement, 0 when it cannot
  // level. AddExp adds the amount and levels up while the experience exceeds the requirement
  // (reaching it exactly gains none), keeping the remainder; true when a level was gained.
  bool CanLevel(const IGameData& pGameData) const override;
  int64_t ExpForNextLevel(const IGameData& pGameData) const override;
  using SimProgressable::AddExp;

  // Level progress guarded by the level rows' conditions. CanLevel also needs the condition of the
  // current level's row to hold (no context). AddExp gives experience level by level: a level-up
  // needs its row's condition to hold with this mercenary's script table as context; a refusal
  // leaves the mercenary exactly at that level's requirement, pFailText the condition's
  // description, and pAmount the experience actually absorbed (false is returned, also when
  // levels were gained before). An amount of 0 or less, and a mercenary that cannot level at all
  // (its progression's highest level, or no row), absorb nothing: pAmount 0, false, no error.
  // Reaching the highest level on the way stops the gain there.
  bool CanLevel(const IGameData& pGameData, IMercenaryLevelConditions& pConditions) const;
  int64_t ExpForNextLevel(const IGameData& pGameData, IMercenaryLevelConditions& pConditions) const;
  bool AddExp(int64_t& pAmount, const IGameData& pGameData, IMercenaryLevelConditions& pConditions,
              std::string& pFailText);
  // The stored form: the skills in list order, the gear of the occupied slots in slot order.
  SimMercenarySaveData GetSaveData() const;
  // The gear of the occupied slots, in slot order.
  std::vector<SimMercenaryGear> GetEquippedGear() const;

  // The condition set of the level row at the current level; empty without a row.
  std::string LevelCondition(const IGameData& pGameData) const;

  friend bool operator==(const SimMercenary&, const SimMercenary&) = default;

 protected:
  void OnLevelGained(int32_t pNewLevel) override;

 private:
  // Skill id -> unlock level, taken from the definition when the level-up hook was attached.
  std::vector<std::pair<int32_t, int32_t>> skillUnlockLevels;
  bool skillsFollowLevel = false;
};

struct SimPlayerArmy {
  int64_t playerId = 0;
  std::vector<SimMercenary> mercenaries;
  std::vector<data::Boost> boosts;
  int64_t startingDamagedVehicles = 0;
};

// The shared power calculation of simulated armies (the scripting bridge implements it); none
// when the calculation failed.
class IArmyPowerCalculator {
 public:
  virtual ~IArmyPowerCalculator() = default;
  virtual std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pPlayerArmies) = 0;
};

}  // namespace vyk::quillon
