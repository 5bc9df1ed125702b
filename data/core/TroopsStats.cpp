/*
 * Fills a troop group from a simulated mercenary, looking up its definition and unit in the game
 * data. The running combat figures keep their defaults, so the total health is 0 until BaseHealth
 * or HealthBonus is set.
 */
#include "data/core/TroopsStats.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "core/SaturatingCast.h"
#include "records/TableLookup.h"
#include "data/core/GameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/UnitGameData.h"

namespace vyk::quillon {

TroopsStats::TroopsStats(int32_t rallyTeam, HeroArmyPosition pos, std::string weapon, int32_t weaponLevel,
                         std::string armor, int32_t armorLevel, std::string accessory, int32_t accessoryLevel,
                         const SimMercenary& simMerc, int32_t pMercStatusID, const IGameData& pGameData) {
  const auto mercenaries = pGameData.Mercenaries();
  const data::MercenaryData* definition = mercenaries ? mercenaries->GetMercenaryFromId(simMerc.mercenaryId) : nullptr;
  if (definition == nullptr) ThrowKeyNotFound(MercenariesGameData::TABLE_NAME, std::to_string(simMerc.mercenaryId));
  Hero = definition->Reference.value_or("");
  HeroLevel = simMerc.level;
  const auto units = pGameData.Unit();
  const data::UnitData* unit = units ? units->GetUnitDataById(simMerc.unit.unitId) : nullptr;
  // Unlike a missing definition, a missing unit or unit table is tolerated and gives tier 0.
  Tier = unit != nullptr ? unit->Tier : 0;
  Team = rallyTeam;
  Position = pos;
  int32_t* const skillLevels[] = {&Skill_1_Level, &Skill_2_Level, &Skill_3_Level, &Skill_4_Level, &Skill_5_Level};
  // Skills are matched by position: a mercenary with two fills the first two fields, and skills
  // past the fifth are ignored.
  for (size_t i = 0; i < std::size(skillLevels) && i < simMerc.skills.size(); ++i) *skillLevels[i] = simMerc.skills[i].level;
  Weapon = std::move(weapon);
  Armor = std::move(armor);
  Accessory = std::move(accessory);
  // skillLevelMax already holds its default of 30 when the body runs, so a level of 0 becomes 1
  // and 45 becomes 30.
  WeaponGearLevel = std::clamp(weaponLevel, 1, skillLevelMax);
  ArmorGearLevel = std::clamp(armorLevel, 1, skillLevelMax);
  AccessoryGearLevel = std::clamp(accessoryLevel, 1, skillLevelMax);
  Amount = simMerc.unit.amount;
  mercenaryID = definition->Id;
  SimMerc = std::make_shared<const SimMercenary>(simMerc);
  mercStatusID = pMercStatusID;
}

int64_t TroopsStats::GetTotalHealth() const {
  // Each part is cut before the sum, so 100.9 and 20.9 give 120, not 121. Adding as unsigned makes
  // an overflow wrap instead of being undefined.
  const auto base = static_cast<uint64_t>(library::SaturatingCast<int64_t>(BaseHealth));
  const auto bonus = static_cast<uint64_t>(library::SaturatingCast<int64_t>(HealthBonus));
  return static_cast<int64_t>(base + bonus);
}

}  // namespace vyk::quillon
