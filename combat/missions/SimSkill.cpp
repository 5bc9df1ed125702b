/*
 * Levels a skill by looking up the costs for its current level in the game data and taking them
 * from a simulated inventory; LevelUp asks CanLevel first, so a refusal comes before anything is
 * paid.
 */
#include "combat/missions/SimSkill.h"

#include "app/services/IGameData.h"
#include "combat/missions/Simventory.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"

namespace vyk::quillon {

int32_t SimSkill::GetLevelUnlocked(const IGameData& pGameData) const {
  auto table = pGameData.Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(assignedMerc) : nullptr;
  if (row) {
    for (const auto& skill : row->skillData) {
      if (skill.SkillId == skillId) return skill.LevelUnlocked;
    }
  }
  throw std::logic_error("Something went horribly wrong with SimSkill being asked to get its LevelUnlocked");
}

bool SimSkill::CanLevel(const Simventory& pInventory, const IGameData& pGameData) const {
  auto skills = pGameData.Skills();
  if (!skills || level >= skills->GetSkillMaximumLevel(skillId)) return false;
  for (const data::Obtainable& cost : skills->GetSkillUpgradeCosts(skillId, level)) {
    if (!pInventory.HasEnough(cost)) return false;
  }
  return true;
}

bool SimSkill::LevelUp(Simventory& pInventory, const IGameData& pGameData) {
  if (!CanLevel(pInventory, pGameData)) return false;
  for (const data::Obtainable& cost : pGameData.Skills()->GetSkillUpgradeCosts(skillId, level)) pInventory.Remove(cost);
  // Raised after the payment, because the costs are looked up by the current level: going from 3
  // to 4 pays the costs listed for 3.
  ++level;
  return true;
}

}  // namespace vyk::quillon
