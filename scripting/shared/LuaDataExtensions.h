#pragma once
// LuaDataExtensions: the converters that turn the game's records into the plain Lua tables the
// shared modules read. Their key names and value kinds are the table contract:
//   - every call makes new tables in the interpreter passed in and keeps nothing;
//   - numbers of every width become Lua numbers; "text or absent" keys are left out for an
//     empty or missing text; lists are sequences 1..n in the record's order;
//   - free-form dictionaries turn keys that are the decimal text of a 64-bit integer into
//     numeric keys, and leave out values that convert to nil (walks bounded in depth).
//
// LuaDataUtil::ToSimMercenaries is the way back, from a Lua list of mercenary tables.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimObtainableSet.h"
#include "records/BoostableNumber.h"
#include "records/BuildingDataStorage.h"
#include "records/ConditionDataStorage.h"
#include "records/GameVariablesDataStorage.h"
#include "records/GearGameDataStorage.h"
#include "records/MarchlessPvEData.h"
#include "records/MercenariesData.h"
#include "records/SkillDataRoot.h"
#include "records/SlotGameDataStorage.h"
#include "records/Obtainable.h"
#include "records/Requirement.h"
#include "records/TechDataStorage.h"
#include "records/UnitGameDataStorage.h"
#include "scripting/lua/LuaInterpreter.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::quillon {

class LuaDataExtensions {
 public:
  using Lua = lua::LuaInterpreter;

  // --- exchanged records ---
  static lua::LuaRef ToLua(const SimMercenary& pMercenary, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<SimMercenary>& pMercenaries, Lua& pScript);
  static lua::LuaRef ToLua(const SimPlayerArmy& pArmy, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<SimPlayerArmy>& pArmies, Lua& pScript);
  static lua::LuaRef ToLua(const data::Obtainable& pObtainable, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<data::Obtainable>& pObtainables, Lua& pScript);
  // An owned gear piece: {id, uid, level, xp, assignee (only while worn)}; null pieces are skipped.
  static lua::LuaRef ToLua(const SimObtainableInstance& pInstance, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<SimObtainableInstance>& pInstances, Lua& pScript);
  static lua::LuaRef ToLua(const SimObtainableSet& pSet, Lua& pScript);
  // The challenge's values come from its last objective; a challenge without objectives cannot
  // be converted (std::invalid_argument).
  static lua::LuaRef ToLua(const BountyChallengeRecord& pChallenge, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<BountyChallengeRecord>& pChallenges, Lua& pScript);
  static lua::LuaRef ToLua(const BountyMissionRecord& pMission, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<BountyMissionRecord>& pMissions, Lua& pScript);
  static lua::LuaRef ToLua(const IGearData& pGear, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<std::shared_ptr<const IGearData>>& pGears, Lua& pScript);
  static lua::LuaRef ToLua(const data::Boost& pBoost, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<data::Boost>& pBoosts, Lua& pScript);
  static lua::LuaRef ToLuaFromBoostable(double pValue, const std::vector<int32_t>& pBoostIds, Lua& pScript);
  static lua::LuaRef ToLua(const data::BoostableInt& pNumber, Lua& pScript);
  static lua::LuaRef ToLua(const data::BoostableLong& pNumber, Lua& pScript);
  static lua::LuaRef ToLua(const data::BoostableFloat& pNumber, Lua& pScript);
  static lua::LuaRef ToLua(const data::BoostableObtainable& pObtainable, Lua& pScript);
  // A unit-count map: numeric key = unit subtype, value = count.
  static lua::LuaRef ToLua(const std::map<int32_t, int64_t>& pCounts, Lua& pScript);
  static lua::LuaRef ToLua(const library::ValueDictionary& pDictionary, Lua& pScript);
  static lua::LuaRef ToLua(const library::ValueList& pList, Lua& pScript);
  static lua::LuaRef GenericToLua(const library::Value& pValue, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<int32_t>& pNumbers, Lua& pScript);
  static lua::LuaRef ToLua(const std::vector<std::string>& pTexts, Lua& pScript);
  // Text or absent.
  static lua::LuaRef ToLua(const data::Text& pText, Lua& pScript);

  // --- game data rows ---
  static lua::LuaRef ToLua(const data::TechData& pTech, Lua& pScript);
  static lua::LuaRef ToLua(const data::TechLevelData& pLevel, Lua& pScript);
  static lua::LuaRef ToLua(const data::requirement::Technology& pRequirement, Lua& pScript);
  static lua::LuaRef ToLua(const data::requirement::Building& pRequirement, Lua& pScript);
  static lua::LuaRef ToLua(const data::requirement::Resource& pRequirement, Lua& pScript);
  static lua::LuaRef ToLua(const data::ConditionData& pConditions, Lua& pScript);
  static lua::LuaRef ToLua(const data::Condition& pCondition, Lua& pScript);
  static lua::LuaRef ToLua(const data::UnitData& pUnit, Lua& pScript);
  static lua::LuaRef ToLua(const data::BuildingData& pBuilding, Lua& pScript);
  static lua::LuaRef ToLua(const data::BuildingLevelData& pLevel, Lua& pScript);
  static lua::LuaRef ToLua(const data::BuildingUpgradeRequirement& pRequirement, Lua& pScript);
  static lua::LuaRef ToLua(const data::GearData& pGear, Lua& pScript);
  static lua::LuaRef ToLua(const data::SlotData& pSlot, Lua& pScript);
  static lua::LuaRef ToLua(const data::PlayerVariable& pVariable, Lua& pScript);
  static lua::LuaRef ToLua(const data::MercenaryData& pMercenary, Lua& pScript);
  static lua::LuaRef ToLua(const data::MercenaryAcquisitionData& pAcquisition, int32_t pMercenaryId, Lua& pScript);
  static lua::LuaRef ToLua(const data::MercenarySkillData& pSkill, Lua& pScript);
  static lua::LuaRef ToLua(const data::MercenaryGearSlotData& pSlot, Lua& pScript);
  static lua::LuaRef ToLua(const data::MercenaryLevelData& pLevel, Lua& pScript);
  static lua::LuaRef ToLua(const data::MarchlessStaticMission& pMission, Lua& pScript);
  // Skills and effects look their effects, actions and modifiers up by name in the skills table;
  // a name the table lacks is an error (std::out_of_range).
  static lua::LuaRef ToLua(const data::SkillData& pSkill, const data::SkillDataRoot& pSkills, Lua& pScript);
  static lua::LuaRef ToLua(const data::EffectData& pEffect, const std::string& pName, const data::SkillDataRoot& pSkills,
                           Lua& pScript);
  static lua::LuaRef GetScaleData(const data::SkillScaleData& pScale, Lua& pScript);
  static lua::LuaRef ToLua(const data::SkillActionData& pAction, Lua& pScript);
  static lua::LuaRef ToLua(const data::SkillModifierData& pModifier, Lua& pScript);
  static lua::LuaRef ToLua(const data::SkillConditionData& pCondition, Lua& pScript);
  static lua::LuaRef ToLua(const std::optional<data::SkillTargetData>& pTarget, Lua& pScript);

 private:
  static lua::LuaRef GenericToLua(const library::Value& pValue, Lua& pScript, int pDepth);
  static lua::LuaRef DictionaryToLua(const library::ValueDictionary& pDictionary, Lua& pScript, int pDepth);
  static lua::LuaRef ListToLua(const library::ValueList& pList, Lua& pScript, int pDepth);
};

class LuaDataUtil {
 public:
  // Every mercenary table of a Lua list; an empty list for anything that is not one.
  static std::vector<SimMercenary> ToSimMercenaries(const lua::LuaRef& pValue);
  // One mercenary table (keys looked up through "__index" chains).
  static SimMercenary ToSimMercenary(const lua::LuaRef& pTable);
};

}  // namespace vyk::quillon
