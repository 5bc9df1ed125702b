/*
 * Evaluates level-scaled skill values and assembles skill rows from already separated fields. The
 * modifier and action factories copy a shared scale into their base part, then split one text into
 * names. Calculate later reads that base part alone, so a PowerScale has to be evaluated by its
 * own call.
 */
#include "records/SkillDataRoot.h"

#include <cmath>

#include "records/CSVToJSONUtil.h"
#include "records/TableLookup.h"

namespace vyk::quillon::data {

float SkillScaleData::Calculate(int32_t pLevel, bool pIsMaxLevel) const {
  // Level 1 and anything below give 0 steps. With Value 10, ScaleValue 2 and level 4 there are 3
  // steps: LinearAdd gives 16, Compound 80.
  const int32_t steps = pLevel < 1 ? 0 : pLevel - 1;
  const std::string type = ScaleType.value_or("");
  float value = 0.0F;
  if (type == "LinearAdd") {
    value = Value + static_cast<float>(steps) * ScaleValue;
  } else if (type == "Compound") {
    value = Value * static_cast<float>(std::pow(static_cast<double>(ScaleValue), static_cast<double>(steps)));
  } else if (type == "None") {
    value = Value;
  } else {
    throw GameDataRowError("Tried to calculate a Skill Value of ScaleType currently unsupported. Please implement: [" +
                           type + "]");
  }
  // Added after scaling, so the bonus is never multiplied; the caller's flag alone decides,
  // whatever pLevel is.
  if (pIsMaxLevel) value += LevelMaxValueBonus;
  return value;
}

SkillModifierData SkillModifierData::FromFields(const SkillScaleData& pScale, std::string_view pModifierText,
                                                std::shared_ptr<SkillScaleData> pPowerScale) {
  SkillModifierData modifier;
  // Assigns only the base fields; the modifier's own members stay absent until set below.
  static_cast<SkillScaleData&>(modifier) = pScale;
  const auto colon = pModifierText.find(':');
  // Without a colon, substr up to npos takes the whole text and Application stays absent; "A:"
  // gives an empty Application instead.
  modifier.Modifier = std::string(pModifierText.substr(0, colon));
  if (colon != std::string_view::npos) {
    const std::string_view rest = pModifierText.substr(colon + 1);
    modifier.Application = std::string(rest.substr(0, rest.find(':')));
  }
  modifier.PowerScale = std::move(pPowerScale);
  return modifier;
}

SkillActionData SkillActionData::FromFields(const SkillScaleData& pScale, std::string_view pActionText,
                                            std::optional<SkillTargetData> pTarget,
                                            std::shared_ptr<SkillConditionData> pCondition,
                                            std::shared_ptr<SkillScaleData> pPowerScale, Text pStat) {
  SkillActionData action;
  static_cast<SkillScaleData&>(action) = pScale;
  const auto open = pActionText.find('(');
  if (open == std::string_view::npos) {
    action.Action = std::string(pActionText);
  } else {
    action.Action = std::string(pActionText.substr(0, open));
    std::string_view reference = pActionText.substr(open + 1);
    // "Kind(" leaves nothing after the parenthesis, and remove_suffix on an empty view is
    // undefined; Reference then becomes empty, not absent.
    if (!reference.empty()) reference.remove_suffix(1);  // the closing ")"
    action.Reference = std::string(reference);
  }
  action.Target = std::move(pTarget);
  action.Condition = std::move(pCondition);
  action.PowerScale = std::move(pPowerScale);
  action.Stat = std::move(pStat);
  return action;
}

SkillData SkillData::FromFields(const std::string& pReference, std::optional<DisplayPackageData> pDisplayPackage,
                                Text pProgressionReference, std::vector<std::string> pEffects) {
  SkillData skill;
  skill.Reference = pReference;
  skill.Id = CSVToJSONUtil::GetStringHash(pReference);
  skill.DisplayPackage = std::move(pDisplayPackage);
  skill.ProgressionReference = std::move(pProgressionReference);
  // Always engages the optional, so a skill built without effects holds an empty list, unlike a
  // fresh one.
  skill.effects = std::move(pEffects);
  return skill;
}

}  // namespace vyk::quillon::data
