#pragma once
// The records of one side's troop group in a battle as the client-side combat conditions read
// them: TroopsStats (a mercenary with its troops and every running combat figure), EffectInstance
// (an effect applied to such a group) and TurnData (what happened to a group in one turn). Combat
// runs in the combat module outside the client; no client code fills these beyond the
// constructor from a simulated mercenary.
//
// Links between groups (allies, targets, the group that applied an effect) are weak: groups that
// name each other never keep each other alive.
//
// Guarantees:
//   - Every TroopsStats starts with empty EffectsOnMe, Allies and CombatStatuses and
//     skillLevelMax 30.
//   - The constructor from a simulated mercenary clamps each gear level to 1 ... skillLevelMax
//     and leaves the skill levels of skills the mercenary lacks at 0; a mercenary whose
//     definition the table lacks throws GameDataKeyNotFoundError.
//   - GetTotalHealth truncates BaseHealth and HealthBonus each toward zero (saturating) before
//     adding them (the sum wraps like the 64-bit sum it stands for).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/Enumerations.h"
#include "records/SkillDataRoot.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/SimMercenary.h"

namespace vyk::quillon {

class IGameData;
struct TroopsStats;

enum class Place : int32_t { Garrisoned = 1, ResourceTile = 2, Base = 3, EnemyBase = 4 };
enum class CombatStatus : int32_t { Critical = 0, Dodge = 1, Block = 2 };

struct EffectInstance {
  EffectInstance() = default;
  EffectInstance(std::shared_ptr<const data::EffectData> pData, int32_t pLevel, std::weak_ptr<TroopsStats> pTroopWhoApplied,
                 std::shared_ptr<const data::SkillData> pSourceSkill)
      : data(std::move(pData)), Level(pLevel), TroopWhoApplied(std::move(pTroopWhoApplied)), SourceSkill(std::move(pSourceSkill)) {}

  std::shared_ptr<const data::EffectData> data;
  int32_t Level = 0;
  std::weak_ptr<TroopsStats> TroopWhoApplied;
  std::shared_ptr<const data::SkillData> SourceSkill;
  int32_t currentRemoveEventCount = 0;
};

struct TurnData {
  std::string heroReference;
  bool attacker = false;
  float damageTaken = 0.0F;
  float damageDealt = 0.0F;
  int32_t turnOrder = 0;
  std::shared_ptr<const SimMercenary> heroIAttackedThisTurn;
  bool destroyed = false;
  int64_t unitsDestoyed = 0;
  int64_t unitsLost = 0;
  int64_t unitsAtStartOfRound = 0;
  int64_t unitsRemaining = 0;
  int32_t initiative = 0;
  std::optional<std::vector<std::string>> refOfMercWhoAttackedMe;
  std::optional<std::vector<int32_t>> teamOfMercWhoAttackedMe;
};

struct TroopsStats {
  static constexpr int32_t SKILL_LEVEL_MAX = 30;

  TroopsStats() = default;
  TroopsStats(int32_t rallyTeam, HeroArmyPosition pos, std::string weapon, int32_t weaponLevel, std::string armor,
              int32_t armorLevel, std::string accessory, int32_t accessoryLevel, const SimMercenary& simMerc,
              int32_t pMercStatusID, const IGameData& pGameData);

  int64_t GetTotalHealth() const;

  std::string Hero;
  std::string Weapon;
  int32_t WeaponGearLevel = 0;
  std::string Armor;
  int32_t ArmorGearLevel = 0;
  std::string Accessory;
  int32_t AccessoryGearLevel = 0;
  HeroArmyPosition Position = HeroArmyPosition::Front;
  data::UnitRole PreferredTarget = data::UnitRole::None;
  std::vector<std::shared_ptr<const data::SkillData>> mySkillData;
  int32_t HeroLevel = 0;
  int32_t Tier = 0;
  int64_t Amount = 0;
  int32_t Team = 0;
  int32_t Skill_1_Level = 0;
  int32_t Skill_2_Level = 0;
  int32_t Skill_3_Level = 0;
  int32_t Skill_4_Level = 0;
  int32_t Skill_5_Level = 0;
  data::UnitRole Class = data::UnitRole::None;
  data::UnitCategory Type = data::UnitCategory::Trap;
  std::vector<EffectInstance> EffectsOnMe;
  std::vector<std::weak_ptr<TroopsStats>> Allies;
  float carryoverDamage = 0.0F;
  float damageTakenOnThisTurn = 0.0F;
  float damageDealtOnThisTurn = 0.0F;
  int32_t TroopsID = 0;
  HeroArmyPosition targetPosition = HeroArmyPosition::Front;
  data::UnitRole targetClass = data::UnitRole::None;
  std::weak_ptr<TroopsStats> targetTroops;
  std::weak_ptr<TroopsStats> troopsTargetingMe;
  std::weak_ptr<TroopsStats> effectActionOwner;
  Place Placed = Place{};
  float BaseAttack = 0.0F;
  float BaseDefense = 0.0F;
  float BaseHealth = 0.0F;
  float BaseInitiative = 0.0F;
  float BaseFirepower = 0.0F;
  float AttackBonus = 0.0F;
  float AttackDebuff = 0.0F;
  float FirepowerBonus = 0.0F;
  float HealthBonus = 0.0F;
  float DefenseBonus = 0.0F;
  float DefenseDebuff = 0.0F;
  float InitBonus = 0.0F;
  float BlockBonus = 0.0F;
  float BlockDebuff = 0.0F;
  float DodgeBonus = 0.0F;
  float DodgeDebuff = 0.0F;
  float CritBonus = 0.0F;
  float CritDebuff = 0.0F;
  float DamageBonus = 0.0F;
  float DamageReductionBonus = 0.0F;
  int64_t TroopLimitBonus = 0;
  float RealTroopPower = 0.0F;
  int64_t unitsKilled = 0;
  int64_t troopsAtStart = 0;
  bool IsAttackerPlayer = false;
  bool AttackingThisTurn = false;
  bool stunned = false;
  bool stunImmune = false;
  std::vector<CombatStatus> CombatStatuses;
  int32_t bulletConsumption = 0;
  float lessBulletConsumptionBuff = 0.0F;
  int64_t experienceGained = 0;
  TurnData thisTurnData;
  std::vector<TurnData> listOfTurnData;
  int32_t mercenaryID = 0;
  std::shared_ptr<const SimMercenary> SimMerc;
  int32_t mercStatusID = 0;
  int32_t skillLevelMax = SKILL_LEVEL_MAX;
};

}  // namespace vyk::quillon
