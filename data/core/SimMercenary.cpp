/*
 * Builds simulated mercenaries and gear pieces from the game data tables, an owned mercenary or a
 * stored form, and moves them through levels. The setup paths fix the mercenary's id and level
 * first, because the troop and gear steps look the definition up again by that id and compare
 * unlock levels with that level. Experience runs through AddExp into the base class's LevelUp,
 * which calls back into OnLevelGained so that skills can follow. Building, equipping and gear
 * lookups throw when a table they need is missing, while the mercenary's own level queries answer
 * false, 0 or an empty string.
 */
#include "data/core/SimMercenary.h"

#include "app/services/IGameData.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "records/StringUtil.h"
#include "records/TableLookup.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/UnitGameData.h"

namespace vyk::quillon {

namespace {
// Turns a table that is not loaded into a GameDataLoadError naming it, instead of a null
// dereference. The reference shares no ownership, so it is good only while something else,
// normally the game data, holds the table.
template <class Table>
const Table& RequireTable(const std::shared_ptr<const Table>& pTable, const char* pName) {
  if (!pTable) throw GameDataLoadError(std::string("SimMercenary: the ") + pName + " table is not loaded");
  return *pTable;
}

// The result refers to the table's own row and must not outlive the table. An unknown id throws,
// so callers use the row without a null check.
const data::MercenaryData& DefinitionOf(int32_t pMercenaryId, const IGameData& pGameData) {
  const auto& mercenaries = RequireTable(pGameData.Mercenaries(), "mercenary");
  const data::MercenaryData* definition = mercenaries.GetMercenaryFromId(pMercenaryId);
  if (definition == nullptr) ThrowKeyNotFound(MercenariesGameData::TABLE_NAME, std::to_string(pMercenaryId));
  return *definition;
}
}  // namespace

SimMercenary::SimMercenary(const data::MercenaryData& data, int32_t level, const IGameData& gameData,
                           const IPlayerMercenary* playerMercenary, bool forceAllSkills) {
  Init(data, level, gameData, playerMercenary, forceAllSkills);
}

// Slots and skills come from the definition passed in, but the troops come from the row that
// AssignTroopsOfTier finds under mercenaryId, so the id is set before that call.
SimMercenary::SimMercenary(const data::MercenaryData& data, int32_t level, int32_t tier, int32_t skillLevelModifier,
                           const IGameData& gameData, ILevelConditionEvaluator* conditionEvaluator) {
  mercenaryId = data.Id;
  this->level = level;
  position = data.PreferredPosition;
  const auto& mercenaries = RequireTable(gameData.Mercenaries(), "mercenary");
  AssignTroopsOfTier(tier, mercenaries.GetTroopLimitForLevel(data.Id, level), gameData);
  SetupSlotData(data);
  // The max with 1 below keeps the clamp's upper bound from falling under its lower one, which
  // std::clamp does not allow.
  const int32_t maximum = RequireTable(gameData.GameVariables(), "game variables").GetContentMaximumLevel();
  // A table's modifier may be any 32-bit number: summed without overflow, then clamped.
  const int32_t skillLevel =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{level} + skillLevelModifier, 1, std::max(1, maximum)));
  // Unlocks are judged at the modified skill level, not at the mercenary's level: at level 10 with
  // a modifier of 5, a skill unlocking at 12 counts as reached and gets level 15. With a modifier
  // of -20 the sum of -10 is clamped to 1.
  SetupSkills(skillLevel, data, conditionEvaluator, false);
}

// Expects a fresh record, since slots, skills and unlock levels are appended to what is there. The
// level is pLevel even with an owned mercenary, which supplies only experience, skill levels and
// assignment.
void SimMercenary::Init(const data::MercenaryData& pData, int32_t pLevel, const IGameData& pGameData,
                        const IPlayerMercenary* pPlayerMercenary, bool pForceAllSkills) {
  mercenaryId = pData.Id;
  SetupSlotData(pData);
  level = pLevel;
  position = pData.PreferredPosition;
  if (pPlayerMercenary != nullptr) {
    exp = pPlayerMercenary->Experience();
    SetupSkills(*pPlayerMercenary, pData);
    assignment = static_cast<int32_t>(pPlayerMercenary->Status());
  } else {
    // Held as a shared pointer so the evaluator lives through the SetupSkills call. Without a
    // container or a registered evaluator it stays null, and unlocking goes by level alone.
    std::shared_ptr<ILevelConditionEvaluator> conditions;
    if (auto* container = library::GameContainer::Container()) {
      conditions = container->TryResolve<ILevelConditionEvaluator>();
    }
    SetupSkills(pLevel, pData, conditions.get(), pForceAllSkills);
  }
  // Needs mercenaryId, set at the top. The amount of 0 leaves the unit id filled in with no
  // troops, to be given a number later.
  AssignTroopsOfTier(1, 0, pGameData);
}

void SimMercenary::SetupSlotData(const data::MercenaryData& pData) {
  gearSlots.insert(gearSlots.end(), pData.gearSlots.size(), std::nullopt);
}

// Copies the owned skill levels as they are, with no unlock check; the unlock levels are kept for
// later level-ups.
void SimMercenary::SetupSkills(const IPlayerMercenary& pPlayerMercenary, const data::MercenaryData& pData) {
  skillsFollowLevel = true;
  for (const auto& row : pData.skillData) skillUnlockLevels.emplace_back(row.SkillId, row.LevelUnlocked);
  for (const auto& row : pData.skillData) {
    skills.push_back(SimMercenarySkill{row.SkillId, static_cast<int32_t>(pPlayerMercenary.GetSkillLevel(row.SkillId))});
  }
}

// Every skill row gets an entry, locked ones at level 0, because OnLevelUpSkills changes existing
// entries and adds none. At level 10 a skill unlocking at 12 is stored at 0 and becomes 12 when
// the mercenary reaches 12.
void SimMercenary::SetupSkills(int32_t pLevel, const data::MercenaryData& pData,
                               ILevelConditionEvaluator* pConditionEvaluator, bool pForceAllSkills) {
  skillsFollowLevel = true;
  for (const auto& row : pData.skillData) skillUnlockLevels.emplace_back(row.SkillId, row.LevelUnlocked);
  for (const auto& row : pData.skillData) {
    bool unlocked = pForceAllSkills || pLevel >= row.LevelUnlocked;
    if (pConditionEvaluator != nullptr && unlocked) {
      // The condition is evaluated only once the level is reached or the skills are forced. When
      // forced, the answer is ignored.
      const bool held = pConditionEvaluator->EvaluateAtLevel(row.NPCUnlockCondition.value_or(""), pLevel);
      unlocked = pForceAllSkills || held;
    }
    skills.push_back(SimMercenarySkill{row.SkillId, unlocked ? pLevel : 0});
  }
}

// Sets the level rather than adding to it: a skill owned at 7 becomes 11 when the mercenary
// reaches 11. Only the unlock level is compared here; the unlock condition is not evaluated again.
void SimMercenary::OnLevelUpSkills(int32_t pNewLevel) {
  for (SimMercenarySkill& skill : skills) {
    const auto unlock = std::find_if(skillUnlockLevels.begin(), skillUnlockLevels.end(),
                                     [&](const auto& pEntry) { return pEntry.first == skill.skillId; });
    if (unlock != skillUnlockLevels.end() && unlock->second <= pNewLevel) skill.level = pNewLevel;
  }
}

// Runs inside LevelUp, after the level has risen. A mercenary restored from its stored form never
// went through SetupSkills, so its skills keep their stored levels.
void SimMercenary::OnLevelGained(int32_t pNewLevel) {
  if (skillsFollowLevel) OnLevelUpSkills(pNewLevel);
}

// Replaces the whole unit, so troops assigned earlier are lost, not added to.
void SimMercenary::AssignTroopsOfTier(int32_t tier, int64_t amount, const IGameData& gameData) {
  const data::MercenaryData& definition = DefinitionOf(mercenaryId, gameData);
  const data::UnitData& vehicle =
      RequireTable(gameData.Unit(), "unit").GetVehicleByClassThenTier(definition.VehicleRole, tier);
  unit = SimUnit{vehicle.UnitId, amount};
}

const data::UnitData* SimMercenary::GetUnitDataForTier(const IGameData& gameData, int32_t tier) const {
  const data::MercenaryData& definition = DefinitionOf(mercenaryId, gameData);
  for (const data::UnitData* row : RequireTable(gameData.Unit(), "unit").GetDataList()) {
    if (row != nullptr && static_cast<int32_t>(row->Role) == definition.VehicleRole && row->Tier == tier) return row;
  }
  return nullptr;
}

// Slot i of the mercenary belongs to row i of the definition, which is why both are walked by one
// index. With two rows of the same SlotId, a second matching piece goes to the second slot once
// that is unlocked. An unknown gear id gives false, not an exception.
bool SimMercenary::Equip(const SimMercenaryGear& pGear, const IGameData& pGameData) {
  const auto gear = RequireTable(pGameData.Gear(), "gear").GetGearFromId(pGear.gearId);
  if (!gear) return false;
  const data::MercenaryData& definition = DefinitionOf(mercenaryId, pGameData);
  const size_t slots = std::min(gearSlots.size(), definition.gearSlots.size());
  for (size_t i = 0; i < slots; ++i) {
    const data::MercenaryGearSlotData& row = definition.gearSlots[i];
    if (row.SlotId != gear->GearSlotId || row.LevelUnlocked > level || gearSlots[i]) continue;
    gearSlots[i] = pGear;
    return true;
  }
  return false;
}

void SimMercenary::EquipAllGear(const IPlayerMercenary& pPlayerMercenary, const IGameData& pGameData,
                                const GearSharedData& pGearSharedData) {
  // Pieces are offered in the order of the id list, so when several compete for one slot the
  // earliest wins. Ids without a piece are skipped, and a piece that finds no slot is dropped
  // silently.
  for (const int64_t uniqueId : pPlayerMercenary.GetGearIDs()) {
    const auto piece = pGearSharedData.GetGear(uniqueId);
    if (!piece) continue;
    Equip(SimMercenaryGear{piece->GearId(), piece->Level(), piece->UniqueId()}, pGameData);
  }
}

double SimMercenary::CalculatePower(const IGameData& /*gameData*/, library::IDataCenter& dataCenter) const {
  return GameUtil::GetMercenaryPower(*this, &dataCenter);
}

bool SimMercenary::CanLevel(const IGameData& pGameData) const {
  auto table = pGameData.Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(mercenaryId) : nullptr;
  return row && level < table->GetMaxLevelFromProgression(row->ProgressionId);
}

int64_t SimMercenary::ExpForNextLevel(const IGameData& pGameData) const {
  if (!CanLevel(pGameData)) return 0;
  // CanLevel was true, so the table and the mercenary's row exist and the chain below needs no
  // null checks. Only the level row can still be absent.
  auto table = pGameData.Mercenaries();
  const data::MercenaryLevelData* levelRow =
      table->GetLevelDataFromProgessionId(table->GetMercenaryFromId(mercenaryId)->ProgressionId, level);
  return levelRow ? levelRow->expForNextLevel : 0;
}

std::string SimMercenary::LevelCondition(const IGameData& pGameData) const {
  auto table = pGameData.Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(mercenaryId) : nullptr;
  const data::MercenaryLevelData* levelRow = row ? table->GetLevelDataFromProgessionId(row->ProgressionId, level) : nullptr;
  return levelRow ? levelRow->condition.value_or("") : std::string();
}

bool SimMercenary::CanLevel(const IGameData& pGameData, IMercenaryLevelConditions& pConditions) const {
  return CanLevel(pGameData) && pConditions.Holds(LevelCondition(pGameData));
}

// A result of 0 covers both the highest level and a condition that does not hold, so it cannot
// tell the two apart.
int64_t SimMercenary::ExpForNextLevel(const IGameData& pGameData, IMercenaryLevelConditions& pConditions) const {
  return CanLevel(pGameData, pConditions) ? ExpForNextLevel(pGameData) : 0;
}

bool SimMercenary::AddExp(int64_t& pAmount, const IGameData& pGameData, IMercenaryLevelConditions& pConditions,
                          std::string& pFailText) {
  pFailText.clear();
  // A mercenary with no level left to gain takes nothing (a level-up there would be an error).
  if (pAmount <= 0 || !CanLevel(pGameData)) {
    pAmount = 0;
    return false;
  }
  int64_t need = ExpForNextLevel(pGameData);
  int64_t consumed = 0;
  bool result = false;
  while (pAmount > 0) {
    const int64_t step = need - exp;
    // Strictly more than the requirement is needed. With a requirement of 100 and 40 held, step is
    // 60: an amount of 60 stops at 100 with no level gained, while 90 gains a level and carries 30
    // on to the next pass.
    if (exp + pAmount > need) {
      // Read before LevelUp, because it is the row of the level being left that guards the step.
      const std::string condition = LevelCondition(pGameData);
      if (!pConditions.HoldsFor(condition, *this)) {
        pFailText = pConditions.Describe(condition);
        // A refusal fills the level to the brim and no further: 90 offered with 40 of 100 held
        // leaves exp at 100 and reports 60 absorbed.
        exp = need;
        consumed += step;
        pAmount = consumed;
        return false;
      }
      exp = 0;
      LevelUp(pGameData);
      result = true;
      // The requirement belongs to the level just reached, so it is fetched again for the next
      // pass.
      need = ExpForNextLevel(pGameData);
      if (need <= 0) {
        // The highest level: nothing more is absorbed.
        pAmount = consumed + step;
        return result;
      }
    } else {
      exp += pAmount;
    }
    pAmount -= step;
    consumed += step;
  }
  pAmount = consumed;
  return result;
}

// Skills are copied directly instead of through SetupSkills, which leaves skillsFollowLevel false.
// Level and slots must be in place before the gear loop, since Equip tests both. A stored gear id
// missing from the table throws from SimGear, whereas a piece with no open slot is just left out.
SimMercenary::SimMercenary(const SimMercenarySaveData& pSave, const IGameData& pGameData) {
  const data::MercenaryData& definition = DefinitionOf(pSave.id, pGameData);
  mercenaryId = definition.Id;
  level = pSave.level;
  exp = pSave.exp;
  unit = SimUnit{pSave.savedUnit.id, pSave.savedUnit.amount};
  position = pSave.position;
  SetupSlotData(definition);
  for (const SimSkillSaveData& skill : pSave.savedSkills) skills.push_back(SimMercenarySkill{skill.id, skill.level});
  for (const SimGearSaveData& gear : pSave.savedGear) Equip(SimGear(gear, pGameData).AsSlotGear(), pGameData);
}

SimMercenarySaveData SimMercenary::GetSaveData() const {
  SimMercenarySaveData save;
  save.id = mercenaryId;
  save.level = level;
  save.exp = exp;
  save.position = position;
  save.savedUnit = SimUnitSaveData{unit.unitId, unit.amount};
  for (const SimMercenarySkill& skill : skills) save.savedSkills.push_back(SimSkillSaveData{skill.skillId, skill.level});
  for (const SimMercenaryGear& gear : GetEquippedGear()) {
    save.savedGear.push_back(SimGearSaveData{gear.gearId, gear.uniqueId, gear.level});
  }
  return save;
}

// Slot positions are not part of the result. When such a list is stored and loaded again, each
// piece takes the first open slot that fits, which may differ from the one it held.
std::vector<SimMercenaryGear> SimMercenary::GetEquippedGear() const {
  std::vector<SimMercenaryGear> equipped;
  for (const auto& slot : gearSlots) {
    if (slot) equipped.push_back(*slot);
  }
  return equipped;
}

namespace {
const data::GearData& GearRowOf(int32_t pGearId, const IGameData& pGameData) {
  const auto row = RequireTable(pGameData.Gear(), "gear").GetGearFromId(pGearId);
  if (!row) ThrowKeyNotFound("GearGameData", std::to_string(pGearId));
  return *row;
}
}  // namespace

SimGear::SimGear(const std::string& pGearName, int32_t pLevel, const IGameData& pGameData)
    : SimGear(StringUtil::GetStringHash(pGearName), 0, pLevel, 0, pGameData) {
  // The constructor delegated to accepts id 0 without a lookup, so a name hashing to 0 has to be
  // caught here.
  if (gearId == 0) throw GameDataLoadError("SimGear: the gear name '" + pGearName + "' hashes to 0");
}

SimGear::SimGear(int32_t pGearId, int64_t pUniqueId, int32_t pLevel, int64_t pExperience, const IGameData& pGameData)
    : gearId(pGearId), uniqueId(pUniqueId) {
  level = pLevel;
  if (gearId != 0) GearRowOf(gearId, pGameData);
  // Experience goes through AddExp, so a surplus raises the level: level 3 needing 100 and given
  // 130 becomes level 4 with 30 left, if level 4 needs at least 30. The id and level must be set
  // before this.
  if (pExperience != 0) AddExp(pExperience, pGameData);
}

SimGear::SimGear(const SimGearSaveData& pSave, const IGameData& pGameData)
    : gearId(pSave.id), uniqueId(pSave.uniqueId) {
  level = pSave.level;
  // Called only for its exception on an unknown id. Unlike the constructor above, id 0 is looked
  // up too.
  GearRowOf(gearId, pGameData);
}

bool SimGear::CanLevel(const IGameData& pGameData) const {
  return level < RequireTable(pGameData.Gear(), "gear").GetMaxLevel(GearRowOf(gearId, pGameData));
}

int64_t SimGear::ExpForNextLevel(const IGameData& pGameData) const {
  if (!CanLevel(pGameData)) return 0;
  const data::GearLevelData* row = RequireTable(pGameData.Gear(), "gear").GetLevelData(GearRowOf(gearId, pGameData), level);
  return row ? row->expForNextLevel : 0;
}

}  // namespace vyk::quillon
