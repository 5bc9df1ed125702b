/*
 * Answers skill look-ups from one decoded table and runs two recursive walks over it, both going
 * from a skill to its effects, to their actions, and on to the effects those actions apply. The
 * description walk fills a map of wildcards, which is then substituted into the localised text;
 * the listing walk collects pointers to effects. Both take their edges from AppliesEffect and
 * bound their depth through Deeper, but the description skips effects it has seen while the
 * listing repeats them for each path. Returned pointers and references lead into the table held by
 * this object, so they last only as long as it does.
 */
#include "data/core/SkillGameData.h"

#include "log/Debug.h"

#include <algorithm>

#include "core/StringExtensions.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/GameDataJson.h"
#include "data/core/TableIndex.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

std::shared_ptr<const SkillGameData> SkillGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const SkillGameData>(DecodeTableFile<data::SkillDataRoot>(pBinaryData));
}

std::shared_ptr<const SkillGameData> SkillGameData::CreateFromJson(const std::string& pJsonData) {
  return std::make_shared<const SkillGameData>(GameDataJson::Read<data::SkillDataRoot>(pJsonData));
}

const data::SkillData* SkillGameData::GetSkillFromId(int32_t pID) const {
  return FindRow(root.skillsById, pID);
}

const data::SkillData* SkillGameData::GetSkillFromName(std::string_view pName) const {
  // The table is keyed by id alone; a name reaches the same map through its hash.
  return GetSkillFromId(CSVToJSONUtil::GetStringHash(pName));
}

const data::SkillData& SkillGameData::RequireSkill(int32_t pSkillId) const {
  return RequireEntry(root.skillsById, pSkillId, TABLE_NAME);
}

const data::EffectData& SkillGameData::RequireEffect(const std::string& pName) const {
  return RequireEntry(root.effectsByName, pName, TABLE_NAME);
}

const data::SkillActionData& SkillGameData::RequireAction(const std::string& pName) const {
  const auto& action = RequireEntry(root.actionsByName, pName, TABLE_NAME);
  // A key can be present with no record behind it. That is reported like a missing key, so callers
  // get a usable reference or an exception.
  if (!action) ThrowKeyNotFound(TABLE_NAME, pName);
  return *action;
}

const data::SkillModifierData& SkillGameData::RequireModifier(const std::string& pName) const {
  const auto& modifier = RequireEntry(root.modifiersByName, pName, TABLE_NAME);
  if (!modifier) ThrowKeyNotFound(TABLE_NAME, pName);
  return *modifier;
}

// Decides which actions have a Reference that both walks follow as an effect name. A kind added
// here extends the descriptions and the effect lists together. An action with no kind compares as
// empty text and applies nothing.
bool SkillGameData::AppliesEffect(const data::SkillActionData& pAction) {
  const std::string kind = pAction.Action.value_or("");
  return kind == "ApplyEffect" || kind == "TriggerEffectActions" || kind == "PlayEffectActions";
}

// The lenient price look-up: a missing reference, an unknown progression, an unknown level, or an
// entry stored without a value gives null instead of an exception.
const std::vector<data::Obtainable>* SkillGameData::GetSkillUpgradeCost(const data::Text& pReferenceName,
                                                                        int32_t pLevel) const {
  if (!pReferenceName || pReferenceName->empty()) return nullptr;
  auto progression = root.skillUpgradeCostsPerLevelByReference.find(*pReferenceName);
  if (progression == root.skillUpgradeCostsPerLevelByReference.end() || !progression->second) return nullptr;
  auto level = progression->second->find(pLevel);
  return level != progression->second->end() && level->second ? &*level->second : nullptr;
}

// The strict counterpart: it starts from the skill, takes the progression from its row, and throws
// at the first step that finds nothing.
const std::vector<data::Obtainable>& SkillGameData::GetSkillUpgradeCosts(int32_t pSkillId, int32_t pSkillLevel) const {
  const data::SkillData& skill = RequireSkill(pSkillId);
  const auto& levels = RequireEntry(root.skillUpgradeCostsPerLevelByReference, skill.ProgressionReference.value_or(""),
                                    TABLE_NAME);
  return RequireEntry(levels, pSkillLevel, TABLE_NAME);
}

// The maximum is the number of level entries, not the highest key: levels 1 to 10 give 10, while
// keys 1, 2 and 5 would give 3. It matches the top level only while the keys run from 1 without
// gaps.
int32_t SkillGameData::GetSkillMaximumLevel(int32_t pSkillId) const {
  const data::SkillData& skill = RequireSkill(pSkillId);
  const auto& levels = RequireEntry(root.skillUpgradeCostsPerLevelByReference, skill.ProgressionReference.value_or(""),
                                    TABLE_NAME);
  return static_cast<int32_t>(levels.size());
}

// --- descriptions -------------------------------------------------------------------------------

std::string SkillGameData::GetSkillLocalizedDescription(int32_t pSkillId, int32_t pLevel, bool pIsMaxLevel) const {
  Wildcards wildcards;
  const data::SkillData& skill = RequireSkill(pSkillId);
  PopulateWildcards(skill, pLevel, pIsMaxLevel, wildcards);
  const std::string textId = skill.DisplayPackage ? skill.DisplayPackage->Get("LocDescriptionReference") : std::string();
  return GameText::GetSubstitution(textId, wildcards);
}

std::string SkillGameData::GetSkillLocalizedDescription(int32_t pSkillId, int32_t pLevel) const {
  const data::SkillData& skill = RequireSkill(pSkillId);
  // Tested before the maximum level is read, so a skill with nothing to display gives empty text
  // even if its progression is unknown.
  if (!skill.DisplayPackage) return {};
  // Only an exact match counts as the maximum: with 10 levels, level 10 is calculated as the
  // maximum and level 11 is not.
  return GetSkillLocalizedDescription(pSkillId, pLevel, pLevel == GetSkillMaximumLevel(pSkillId));
}

std::string SkillGameData::GetSkillLocalizedDescriptionOrEmpty(int32_t pSkillId, int32_t pLevel) const {
  try {
    return GetSkillLocalizedDescription(pSkillId, pLevel);
  } catch (const std::exception& error) {
    ::vyk::Debug::LogWarning("Heroes", std::string("Skill description: ") + error.what());
    return {};
  }
}

void SkillGameData::PopulateWildcards(const data::SkillData& pSkill, int32_t pLevel, bool pIsMaxLevel,
                                      Wildcards& pWildcards) const {
  // One set serves all the skill's effects. The level is the same throughout, so describing a
  // shared effect again would only write the same values.
  std::unordered_set<std::string> seen;
  for (const std::string& effect : pSkill.GetEffectNames()) PopulateWildcards(effect, pLevel, pIsMaxLevel, seen, pWildcards);
}

void SkillGameData::PopulateWildcards(const std::string& pEffectName, int32_t pLevel, bool pIsMaxLevel,
                                      std::unordered_set<std::string>& pSeen, Wildcards& pWildcards) const {
  // Each starting effect gets a fresh chain, so depth is counted from that effect and an error
  // names it, while pSeen carries over from the effects before it.
  std::vector<std::string> chain;
  DescribeEffect(pEffectName, pLevel, pIsMaxLevel, pSeen, chain, pWildcards);
}

void SkillGameData::PopulateWildcards(const std::string& pModifierName, const data::SkillModifierData& pModifier,
                                      int32_t pLevel, bool pIsMaxLevel, Wildcards& pWildcards) const {
  InjectCalculatedSkillValue(pModifier, "{" + pModifierName + ":Value}", pLevel, pIsMaxLevel, pWildcards);
}

void SkillGameData::PopulateWildcards(const std::string& pActionName, const data::SkillActionData& pAction,
                                      int32_t pLevel, bool pIsMaxLevel, std::unordered_set<std::string>& pSeen,
                                      Wildcards& pWildcards) const {
  // The chain holds effects only, so it starts empty here and the first effect this action applies
  // becomes its front.
  std::vector<std::string> chain;
  DescribeAction(pActionName, pAction, pLevel, pIsMaxLevel, pSeen, chain, pWildcards);
}

void SkillGameData::Deeper(std::vector<std::string>& pChain, const std::string& pNext) {
  // Tested before the push, so a chain holds at most 64 names: the 65th throws. At that size the
  // chain cannot be empty, so front() has a name to report.
  if (pChain.size() >= MAX_EFFECT_DEPTH) {
    throw GameDataRowError(std::string(TABLE_NAME) + ": the effects reached from '" + pChain.front() +
                           "' apply one another more than " + std::to_string(MAX_EFFECT_DEPTH) + " deep");
  }
  pChain.push_back(pNext);
}

void SkillGameData::DescribeEffect(const std::string& pEffectName, int32_t pLevel, bool pIsMaxLevel,
                                   std::unordered_set<std::string>& pSeen, std::vector<std::string>& pChain,
                                   Wildcards& pWildcards) const {
  // Returns before the chain is touched, which keeps each push paired with the pop at the end.
  if (pSeen.contains(pEffectName)) return;
  Deeper(pChain, pEffectName);
  // Marked before the actions are followed. If A applies B and B applies A, the second visit to A
  // returns at once; marking it at the end would let the two recurse until the depth limit threw.
  pSeen.insert(pEffectName);
  const data::EffectData& effect = RequireEffect(pEffectName);
  pWildcards["{" + pEffectName + ":RemoveEventCount}"] = std::to_string(effect.RemoveEventCount);
  for (const std::string& modifier : effect.modifiers) {
    PopulateWildcards(modifier, RequireModifier(modifier), pLevel, pIsMaxLevel, pWildcards);
  }
  // Actions follow modifiers, and both write a key of the form "{name:Value}". If an action and a
  // modifier of this effect share a name, the action's number is the one that stays.
  for (const std::string& action : effect.actions) {
    DescribeAction(action, RequireAction(action), pLevel, pIsMaxLevel, pSeen, pChain, pWildcards);
  }
  pChain.pop_back();
}

void SkillGameData::DescribeAction(const std::string& pActionName, const data::SkillActionData& pAction,
                                   int32_t pLevel, bool pIsMaxLevel, std::unordered_set<std::string>& pSeen,
                                   std::vector<std::string>& pChain, Wildcards& pWildcards) const {
  // Condition and target are both dereferenced below, so both are tested before this action writes
  // its first wildcard.
  if (!pAction.Condition) {
    throw GameDataRowError(std::string(TABLE_NAME) + ": the action '" + pActionName + "' has no condition");
  }
  if (!pAction.Target) {
    throw GameDataRowError(std::string(TABLE_NAME) + ": the action '" + pActionName + "' has no target");
  }
  InjectCalculatedSkillValue(pAction, "{" + pActionName + ":Value}", pLevel, pIsMaxLevel, pWildcards);
  InjectCalculatedSkillValue(*pAction.Condition, "{" + pActionName + ":ConditionValue}", pLevel, pIsMaxLevel, pWildcards);
  pWildcards["{" + pActionName + ":TargetLimit}"] = std::to_string(pAction.Target->Limit);
  if (AppliesEffect(pAction)) {
    DescribeEffect(pAction.Reference.value_or(""), pLevel, pIsMaxLevel, pSeen, pChain, pWildcards);
  }
}

// Writes two wildcards for one scaled number. A value of 0.25 under "{Burn:Value}" also gives 25
// under "{Burn:ValuePercent}", and "{Burn:ConditionValue}" is paired with
// "{Burn:ConditionValuePercent}", so a text can choose either form. Existing entries under these
// keys are overwritten.
void SkillGameData::InjectCalculatedSkillValue(const data::SkillScaleData& pScaleData, const std::string& keyString,
                                               int32_t pLevel, bool pIsMaxLevel, Wildcards& pWildcards) {
  const float value = pScaleData.Calculate(pLevel, pIsMaxLevel);
  pWildcards[keyString] = GameText::GetAmountStringOf(static_cast<double>(value));
  std::string percentKey = keyString;
  library::StringExtensions::ReplaceAll(percentKey, "Value", "ValuePercent");
  pWildcards[percentKey] = GameText::GetAmountStringOf(static_cast<double>(value * 100.0F));
}

// --- effects ------------------------------------------------------------------------------------

std::vector<const data::EffectData*> SkillGameData::GetAllEffectsFromSkill(int32_t pSkillID) const {
  std::vector<const data::EffectData*> effects;
  for (const std::string& name : RequireSkill(pSkillID).GetEffectNames()) {
    // The path restarts for each of the skill's effects, but the result list is shared, so the
    // limit on its size covers the whole skill.
    std::vector<std::string> path{name};
    CollectEffects(RequireEffect(name), path, effects);
  }
  return effects;
}

void SkillGameData::GetEffectsFromEffect(const data::EffectData& pEffectData,
                                         std::vector<const data::EffectData*>& effectList) const {
  // Results are appended to the caller's list, whose existing entries count towards the size
  // limit. The path starts with the effect's own Reference, the name a loop back to it is compared
  // with.
  std::vector<std::string> path{pEffectData.Reference.value_or("")};
  CollectEffects(pEffectData, path, effectList);
}

void SkillGameData::CollectEffects(const data::EffectData& pEffect, std::vector<std::string>& pPath,
                                   std::vector<const data::EffectData*>& pEffectList) const {
  // The depth limit alone does not bound the list, because effects repeat for each path: 13 levels
  // in which each effect applies the next one twice would give 8191 entries.
  if (pEffectList.size() >= MAX_EFFECTS_PER_SKILL) {
    throw GameDataRowError(std::string(TABLE_NAME) + ": more than " + std::to_string(MAX_EFFECTS_PER_SKILL) +
                           " effects reached from '" + pPath.front() + "'");
  }
  pEffectList.push_back(&pEffect);
  for (const std::string& actionName : pEffect.actions) {
    const data::SkillActionData& action = RequireAction(actionName);
    if (!AppliesEffect(action)) continue;
    const std::string next = action.Reference.value_or("");
    // Only the current path is searched, not the list: two branches may reach the same effect, but
    // an effect may not lie beneath itself.
    if (std::find(pPath.begin(), pPath.end(), next) != pPath.end()) {
      throw GameDataRowError(std::string(TABLE_NAME) + ": the effect '" + next + "' reaches itself through its actions");
    }
    Deeper(pPath, next);
    CollectEffects(RequireEffect(next), pPath, pEffectList);
    // Restores the path for the next action, so sibling effects are not taken for ancestors.
    pPath.pop_back();
  }
}

}  // namespace vyk::quillon
