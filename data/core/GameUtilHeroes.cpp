// GameUtil: the power of gear, skills and effects, the power of a player's mercenaries, squad
// members and the hero badges.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "records/TableLookup.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "data/core/SkillGameData.h"
#include "data/core/SquadMember.h"
#include "data/core/UnitGameData.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {

// Adds up power from the game data, rates a player's mercenary, gathers squad members and decides
// when hero badges show. Power is summed downwards: gear adds its skills, a skill its effects, and
// an effect its actions, its modifiers and the effects it applies, each action and modifier scaled
// by level. A mercenary is rated through a SimMercenary that gets its troops and gear first.
// Missing services lead to a neutral result such as 0, -1, false or a partly filled member,
// whereas a broken skill row throws.
float ScalePower(const std::shared_ptr<data::SkillScaleData>& pPowerScale, const char* pKind, const std::string& pName,
                 int32_t pLevel) {
  // A missing scale is an error in the data and throws, so that an incomplete row cannot pass as
  // zero power.
  if (!pPowerScale) {
    throw GameDataRowError(std::string(SkillGameData::TABLE_NAME) + ": the " + pKind + " '" + pName +
                           "' has no power scale");
  }
  // The second argument is true at exactly MAX_SKILL_LEVEL and at no other level.
  return pPowerScale->Calculate(pLevel, pLevel == GameUtil::MAX_SKILL_LEVEL);
}

}  // namespace

// ---- power of game data ----

float GameUtil::GetGearPower(int32_t pGearID, int32_t pGearLevel, const IGameData* gameData) {
  std::shared_ptr<IGameData> held;
  gameData = ResolveGameData(gameData, held);
  if (gameData == nullptr || !gameData->Gear()) return 0.0F;
  const auto gear = gameData->Gear()->GetGearFromId(pGearID);
  if (!gear) return 0.0F;
  float power = 0.0F;
  // The gear's level serves as the level of each of its skills: two skills worth 40 and 25 at that
  // level give 65. At level 0 the sum is 0, since GetSkillPower returns 0 for it.
  for (int32_t skill : gear->skillIds) power += GetSkillPower(skill, pGearLevel, gameData);
  return power;
}

float GameUtil::GetSkillPower(int32_t pSkillID, int32_t pSkillLevel, const IGameData* gameData) {
  // Level 0 leaves before the lookup, so an unknown id gives 0 here, but throws at other levels
  // once the skill table is present.
  if (pSkillLevel == 0) return 0.0F;
  std::shared_ptr<IGameData> held;
  gameData = ResolveGameData(gameData, held);
  if (gameData == nullptr || !gameData->Skills()) return 0.0F;
  const data::SkillData* skill = gameData->Skills()->GetSkillFromId(pSkillID);
  if (skill == nullptr) ThrowKeyNotFound(SkillGameData::TABLE_NAME, std::to_string(pSkillID));
  float power = 0.0F;
  for (const std::string& effect : skill->GetEffectNames()) power += GetEffectPower(effect, pSkillLevel, gameData);
  return power;
}

float GameUtil::GetEffectPower(const std::string& effectName, int32_t level, const IGameData* gameData) {
  std::shared_ptr<IGameData> held;
  gameData = ResolveGameData(gameData, held);
  if (gameData == nullptr || !gameData->Skills()) return 0.0F;
  // The path starts with the effect itself, so an action that applies it again is caught at the
  // first step. The counter is shared by the whole recursion and starts anew with each call.
  std::vector<std::string> path{effectName};
  size_t visited = 0;
  return SumEffectPower(*gameData->Skills(), effectName, level, path, visited);
}

// Goes depth first: the power of an action, then the whole effect it applies, and the modifiers
// last. If an action gives 10 and applies an effect worth 8, and a modifier gives 2, the sum is
// 20.
float GameUtil::SumEffectPower(const SkillGameData& pSkills, const std::string& pEffectName, int32_t pLevel,
                               std::vector<std::string>& pPath, size_t& pVisited) {
  // Counts visits, not distinct effects, which bounds wide branching even where there is no loop.
  // Exactly MAX_EFFECTS_PER_SKILL visits pass and the next one throws.
  if (++pVisited > SkillGameData::MAX_EFFECTS_PER_SKILL) {
    throw GameDataRowError(std::string(SkillGameData::TABLE_NAME) + ": more than " +
                           std::to_string(SkillGameData::MAX_EFFECTS_PER_SKILL) + " effects summed for '" +
                           pPath.front() + "'");
  }
  const data::EffectData& effect = pSkills.RequireEffect(pEffectName);
  float power = 0.0F;
  for (const std::string& actionName : effect.actions) {
    const data::SkillActionData& action = pSkills.RequireAction(actionName);
    power += ScalePower(action.PowerScale, "action", actionName, pLevel);
    if (!SkillGameData::AppliesEffect(action)) continue;
    const std::string next = action.Reference.value_or("");
    // Just the effects on the current path count as a loop. A to B to A throws, while two actions
    // of A that both apply B are allowed and add B twice.
    if (std::find(pPath.begin(), pPath.end(), next) != pPath.end()) {
      throw GameDataRowError(std::string(SkillGameData::TABLE_NAME) + ": the power of the effect '" + next +
                             "' reaches itself through its actions");
    }
    pPath.push_back(next);
    power += SumEffectPower(pSkills, next, pLevel, pPath, pVisited);
    // Takes the effect off again, or a sibling action applying the same one would be mistaken for
    // a loop.
    pPath.pop_back();
  }
  for (const std::string& modifierName : effect.modifiers) {
    power += ScalePower(pSkills.RequireModifier(modifierName).PowerScale, "modifier", modifierName, pLevel);
  }
  return power;
}

// ---- power through the shared calculation ----

double GameUtil::GetPlayerMercenariesPower(const std::vector<SimMercenary>& pSimMercs, library::IDataCenter* dataCenter,
                                           IArmyPowerCalculator* sharedScriptingManager) {
  return CalculateArmyPower(pSimMercs, dataCenter, sharedScriptingManager, true);
}

// Rates a simulated mercenary built from the table row and the player's level. Troops and gear
// have to be added before the final call, which works on the finished simulation. Of unitData,
// just the tier is used.
double GameUtil::GetMercenaryPower(const IPlayerMercenary& playerMerc, const data::UnitData& unitData,
                                   int64_t unitAmount, const IGameData* gameData, library::IDataCenter* dataCenter,
                                   IArmyPowerCalculator* sharedScriptingManager) {
  std::shared_ptr<IGameData> heldGameData;
  gameData = ResolveGameData(gameData, heldGameData);
  const data::MercenaryData* row = gameData != nullptr && gameData->Mercenaries()
                                       ? gameData->Mercenaries()->GetMercenaryFromId(playerMerc.MercenaryId())
                                       : nullptr;
  // -1 marks a failed lookup, missing game data included. Past this test gameData is known to be
  // non-null, since row came from it.
  if (row == nullptr) {
    Debug::LogError("GameUtil", "Mercenary " + std::to_string(playerMerc.MercenaryId()) +
                                    " is not in the mercenary table: its power is -1");
    return -1;
  }
  SimMercenary simulated(*row, playerMerc.Level(), *gameData, &playerMerc, false);
  simulated.AssignTroopsOfTier(unitData.Tier, unitAmount, *gameData);
  std::shared_ptr<library::IDataCenter> heldCenter;
  dataCenter = ResolveDataCenter(dataCenter, heldCenter);
  if (dataCenter != nullptr) {
    if (auto gear = dataCenter->GetData<GearSharedData>(GearSharedData::KEY)) {
      simulated.EquipAllGear(playerMerc, *gameData, *gear);
    }
  }
  return GetMercenaryPower(simulated, dataCenter, sharedScriptingManager);
}

// ---- squad members ----

SquadMember GameUtil::GetSquadMember(int32_t pMercID, const network::servermessages::Platoon& pTroop,
                                     network::servermessages::HeroArmyPosition pPosition, const IGameData* pGameData,
                                     library::IDataCenter* pDataCenter) {
  // Filled in stages, and a gap returns what is known so far: troop and position are set in every
  // case, HeroData for a mercenary in the table, PlayerHero and the troop limits just for one the
  // player owns. Callers must test the fields they need.
  SquadMember member;
  member.Troop = pTroop;
  member.Position = pPosition;
  std::shared_ptr<IGameData> heldGameData;
  pGameData = ResolveGameData(pGameData, heldGameData);
  if (pGameData == nullptr) return member;
  if (pGameData->Unit()) {
    if (const data::UnitData* unit = pGameData->Unit()->GetUnitDataById(pTroop.UnitType)) member.TroopTier = unit->Tier;
  }
  const auto mercenaries = pGameData->Mercenaries();
  if (!mercenaries) return member;
  // A plain pointer that keeps nothing alive, so the member must not be used after the mercenary
  // table is gone.
  member.HeroData = mercenaries->GetMercenaryFromId(pMercID);
  if (member.HeroData == nullptr) return member;
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pDataCenter == nullptr) return member;
  const auto roster = pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  const int32_t id = member.HeroData->Id;
  if (!roster || !roster->HasMercenary(id)) return member;
  member.PlayerHero = roster->GetMercenaryInstance(id);
  if (!member.PlayerHero) return member;
  const int32_t level = member.PlayerHero->Level();
  member.TroopMax = mercenaries->GetMaxUnitCapacityForMercenary(id, level);
  member.TroopMin = mercenaries->GetMinUnitCapacityForMercenary(id, level, pGameData->GameVariables().get());
  return member;
}

SquadMember GameUtil::GetSquadMember(int32_t pHeroId, int32_t pTroopID, int64_t pAmount,
                                     network::servermessages::HeroArmyPosition pPosition, const IGameData* pGameData,
                                     library::IDataCenter* pDataCenter) {
  return GetSquadMember(pHeroId, network::servermessages::Platoon(pTroopID, pAmount), pPosition, pGameData,
                        pDataCenter);
}

// Just the first platoon counts: of (101, 500) and (102, 200), the second is dropped. An absent or
// empty list gives unit type 0 with amount 0.
SquadMember GameUtil::GetSquadMemberFromHeroArmy(const network::servermessages::HeroArmy& pHeroArmy,
                                                 const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  network::servermessages::Platoon first(0, 0);
  if (pHeroArmy.Troops && !pHeroArmy.Troops->empty()) first = pHeroArmy.Troops->front();
  return GetSquadMember(pHeroArmy.HeroId, first, pHeroArmy.Position, pGameData, pDataCenter);
}

// ---- badges ----

bool GameUtil::GetMercenaryBreadCrumbState(const IPlayerMercenary& playerMercenary, const IGameData* pGameData,
                                           library::IDataCenter* pDataCenter) {
  return GetMercenarySkillsBreadCrumbState(playerMercenary, pGameData, pDataCenter);
}

bool GameUtil::GetMercenarySkillsBreadCrumbState(const IPlayerMercenary& playerMercenary, const IGameData* pGameData,
                                                 library::IDataCenter* pDataCenter) {
  std::shared_ptr<IGameData> held;
  pGameData = ResolveGameData(pGameData, held);
  if (pGameData == nullptr || !pGameData->Mercenaries()) return false;
  const data::MercenaryData* row = pGameData->Mercenaries()->GetMercenaryFromId(playerMercenary.MercenaryId());
  if (row == nullptr) return false;
  const int32_t mercLevel = playerMercenary.Level();
  for (const data::MercenarySkillData& entry : row->skillData) {
    // Clamped before narrowing, because a plain cast would wrap: 4294967297 would become level 1
    // and could light the badge. Clamped, it becomes 2147483647, which the next call rejects as
    // not below the mercenary's level.
    const auto skillLevel = static_cast<int32_t>(std::clamp<int64_t>(playerMercenary.GetSkillLevel(entry.SkillId),
                                                                     std::numeric_limits<int32_t>::min(),
                                                                     std::numeric_limits<int32_t>::max()));
    if (GetSkillBreadCrumbState(entry.SkillId, skillLevel, *row, mercLevel, pGameData, pDataCenter)) return true;
  }
  return false;
}

// The badge shows when the next step of a skill is open and affordable: the skill is below the
// mercenary's level and its own maximum, the mercenary has it and has reached LevelUnlocked, and
// the inventory covers the cost. Tests on the arguments come before services are resolved.
bool GameUtil::GetSkillBreadCrumbState(int32_t skillID, int32_t skillLevel, const data::MercenaryData& mercData,
                                       int32_t mercLevel, const IGameData* pGameData,
                                       library::IDataCenter* pDataCenter) {
  if (skillLevel >= mercLevel) return false;
  std::shared_ptr<IGameData> held;
  pGameData = ResolveGameData(pGameData, held);
  if (pGameData == nullptr || !pGameData->Skills()) return false;
  const SkillGameData& skills = *pGameData->Skills();
  const data::SkillData* skill = skills.GetSkillFromId(skillID);
  if (skill == nullptr) return false;
  const auto entry = std::find_if(mercData.skillData.begin(), mercData.skillData.end(),
                                  [&](const data::MercenarySkillData& pEntry) { return pEntry.SkillId == skill->Id; });
  if (entry == mercData.skillData.end() || mercLevel < entry->LevelUnlocked) return false;
  if (skillLevel >= skills.GetSkillMaximumLevel(skill->Id)) return false;
  // Level 0 means still locked, so the price is the mercenary's own unlock cost; otherwise it is
  // that of the next level, so level 3 looks up level 4. The +1 cannot overflow, as skillLevel is
  // below mercLevel here. A null cost means there is no such step to pay for.
  const std::vector<data::Obtainable>* cost =
      skillLevel == 0 ? &entry->unlockCost : skills.GetSkillUpgradeCost(skill->ProgressionReference, skillLevel + 1);
  if (cost == nullptr) return false;
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  if (pDataCenter == nullptr) return false;
  const auto inventory = pDataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  return inventory && inventory->DoesPlayerHaveAtleast(*cost);
}

// The roster makes the decision; without a data centre or a roster the badge stays off.
bool GameUtil::GetRescueBreadCrumbState(int32_t mercenaryId, library::IDataCenter* pDataCenter) {
  std::shared_ptr<library::IDataCenter> held;
  pDataCenter = ResolveDataCenter(pDataCenter, held);
  if (pDataCenter == nullptr) return false;
  const auto roster = pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  return roster && roster->IsMercenaryReadyToRescue(mercenaryId, pDataCenter);
}

}  // namespace vyk::quillon
