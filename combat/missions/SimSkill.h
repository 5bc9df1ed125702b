#pragma once
// SimSkill: a simulated mercenary's skill that levels by paying its upgrade costs out of a
// simulated inventory: its skill id, its level (0: locked) and the mercenary it belongs to.
//
// Guarantees:
//   - CanLevel while the level is below the skill's highest level and the inventory has enough
//     of every cost of the current level (no costs: enough). LevelUp pays the costs in order and
//     raises the level by one; false (nothing paid) when it cannot level.
//   - GetLevelUnlocked is the level its mercenary unlocks it at; a skill its mercenary's row does
//     not list is an error.
//   - A skill id or level the skill table lacks throws the table's GameDataKeyNotFoundError.
//
// Main thread only.

#include <cstdint>
#include <stdexcept>

#include "data/core/SimMercenary.h"

namespace vyk::quillon {

class IGameData;
class Simventory;

class SimSkill {
 public:
  SimSkill() = default;
  SimSkill(int32_t pSkillId, int32_t pLevel) : skillId(pSkillId), level(pLevel) {}
  // A skill of the given mercenary (its definition decides the unlock level).
  SimSkill(int32_t pSkillId, int32_t pLevel, int32_t pMercenaryId) : skillId(pSkillId), level(pLevel), assignedMerc(pMercenaryId) {}
  explicit SimSkill(const SimSkillSaveData& pSave) : skillId(pSave.id), level(pSave.level) {}

  int32_t SkillId() const { return skillId; }
  int32_t Level() const { return level; }
  int32_t GetLevelUnlocked(const IGameData& pGameData) const;
  bool CanLevel(const Simventory& pInventory, const IGameData& pGameData) const;
  bool LevelUp(Simventory& pInventory, const IGameData& pGameData);
  SimSkillSaveData GetSaveData() const { return SimSkillSaveData{skillId, level}; }

 private:
  int32_t skillId = 0;
  int32_t level = 0;
  int32_t assignedMerc = 0;  // the mercenary id; 0: none
};

}  // namespace vyk::quillon
