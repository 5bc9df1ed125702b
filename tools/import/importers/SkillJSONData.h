#pragma once
// SkillJSONData: the import of the skill table "Skills.bytes": the skills, the effects they
// apply, the actions and modifiers an effect runs (with their values and how those grow with the
// skill level), the targets of actions, and the upgrade costs of every skill level. The whole
// import runs in the constructor that takes the registry; its output flag is off (the driver
// writes the file because the client loads it) and it has no JSON view. `codeRequired` reports
// the names game code has to implement.
//
// Tables:
//   Skills.tsv                 "Reference" (the first row of an id wins), "EffectReference"n
//                              (effects of Skills_Effects.tsv), "ProgressionReference".
//   Skills_Effects.tsv         "Reference" (the first row wins), "EffectGameplay",
//                              "ActionTrigger", "RemoveEvent", "RemoveEventCount", "GlobalStack",
//                              "SourceStack" (kept only below GlobalStack), "Category", "Tag"n.
//   Skills_EffectGameplay.tsv  rows of a gameplay set "Reference": "Type" (Modifier or Action),
//                              "SubType", the values and their power scale; an action also has
//                              its condition, "FinalTarget", "ConditionTargetOverride" and
//                              "Stat". The records of a set G are named G, G2, G3 ...
//   Skills_Target.tsv          targets by "Reference" (the first row wins).
//   Skills_PowerProgression.tsv  power scales by "Reference" (the first row).
//   Skills_Progression.tsv     upgrade costs by "Reference" and "Level" ("CostType"n,
//                              "CostSubType"n, "CostAmount"n). A level above 1 needs the level
//                              below it.
//   Mercenaries_Skills.tsv     the mercenary that claims a skill (the first claim wins): its
//                              "MercenaryIntel" costs with subtype "Relative" become its own,
//                              under the key progression + mercenary; an unclaimed skill drops
//                              its "MercenaryIntel" costs.
//
// Failures: unknown effects, progressions, targets and conditions, missing levels, bad gameplay
// types, effect links to no effect and effect chains that come back to an effect already on
// them ([Burn > Poison > Burn]) are each logged with their cell, then the import fails once. A
// repeated level, an unknown power progression, an empty skill reference, an unreadable cell and
// a missing header stop at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedSet.h"
#include "records/SkillDataRoot.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CollectedErrors;

class SkillJSONData : public quillon::data::SkillDataRoot, public IProtobufGameDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Skills.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Skills_DisplayPackage.tsv";
  static constexpr std::string_view EFFECT_PACKAGE_SOURCE = "Effects_DisplayPackage.tsv";
  static constexpr std::string_view EFFECT_SOURCE = "Skills_Effects.tsv";
  static constexpr std::string_view EFFECTGAMEPLAY_SOURCE = "Skills_EffectGameplay.tsv";
  static constexpr std::string_view POWERPROGRESSION_SOURCE = "Skills_PowerProgression.tsv";
  static constexpr std::string_view PROGRESSION_SOURCE = "Skills_Progression.tsv";
  static constexpr std::string_view TARGETING_SOURCE = "Skills_Target.tsv";
  static constexpr std::string_view OUTPUT_FILE = "Skills.json";
  static constexpr std::string_view PROTOBUF_FILE = "Skills.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "Reference";
  static constexpr std::string_view COLUMN_EFFECT_REF = "EffectReference";
  static constexpr std::string_view COLUMN_EFFECTGAMEPLAY_REF = "EffectGameplay";
  static constexpr std::string_view COLUMN_BOOST_REF = "BoostReference";
  static constexpr std::string_view COLUMN_PROGRESSION_REF = "ProgressionReference";
  static constexpr std::string_view COLUMN_TYPE = "Type";
  static constexpr std::string_view COLUMN_SUBTYPE = "SubType";
  static constexpr std::string_view COLUMN_TARGET = "FinalTarget";
  static constexpr std::string_view COLUMN_TARGETCONDITION = "ConditionTarget";
  static constexpr std::string_view COLUMN_BASEVALUE = "BaseValue";
  static constexpr std::string_view COLUMN_VALUESCALE = "ValueScale";
  static constexpr std::string_view COLUMN_VALUESCALE_TYPE = "ValueScaleType";
  static constexpr std::string_view COLUMN_LEVELMAXVALUEBONUS = "LevelMaxValueBonus";
  static constexpr std::string_view COLUMN_CONDITION = "Condition";
  static constexpr std::string_view COLUMN_CONDITIONTARGETOVERRIDE = "ConditionTargetOverride";
  static constexpr std::string_view COLUMN_CONDITIONVALUE = "BaseConditionValue";
  static constexpr std::string_view COLUMN_CONDITIONVALUESCALE = "ConditionValueScale";
  static constexpr std::string_view COLUMN_CONDITIONVALUESCALE_TYPE = "ConditionValueScaleType";
  static constexpr std::string_view COLUMN_CONDITIONVALUELEVELMAXVALUEBONUS = "LevelMaxConditionValueBonus";
  static constexpr std::string_view COLUMN_SKILLPOWER = "SkillPowerProgression";
  static constexpr std::string_view COLUMN_POWERSCALE_REF = "SkillPowerProgression";
  static constexpr std::string_view COLUMN_FILTER = "Filter";
  static constexpr std::string_view COLUMN_ALLEGIANCE = "Allegiance";
  static constexpr std::string_view COLUMN_LIMIT = "Limit";
  static constexpr std::string_view COLUMN_ACTIONEVENT = "ActionTrigger";
  static constexpr std::string_view COLUMN_REMOVEEVENT = "RemoveEvent";
  static constexpr std::string_view COLUMN_REMOVECOUNT = "RemoveEventCount";
  static constexpr std::string_view COLUMN_GLOBALSTACK = "GlobalStack";
  static constexpr std::string_view COLUMN_SOURCESTACK = "SourceStack";
  static constexpr std::string_view COLUMN_TAG = "Tag";
  static constexpr std::string_view COLUMN_COSTAMOUNT = "CostAmount";
  static constexpr std::string_view COLUMN_COSTTYPE = "CostType";
  static constexpr std::string_view COLUMN_COSTSUBTYPE = "CostSubType";
  static constexpr std::string_view COLUMN_LEVEL = "Level";
  static constexpr std::string_view COLUMN_LAZY_POWER_MULTIPLIER = "SkillPowerMultiplier";
  static constexpr std::string_view COLUMN_STAT = "Stat";
  static constexpr std::string_view COLUMN_CATEGORY = "Category";

  // One upgrade cost as the table writes it.
  struct HumanReadableObtainable {
    std::string type;
    std::string subType;
    int64_t amount = 0;
  };

  // A report of names, by category; a set keeps each value once, absent included, first seen first.
  using CodeReport = quillon::data::Map<std::string, library::OrderedSet<quillon::data::Text>>;

  SkillJSONData() = default;
  // The whole import.
  explicit SkillJSONData(CSVDataBag& pDataBag) { Import(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE),       std::string(DISPLAY_PACKAGE_SOURCE),
            std::string(EFFECTGAMEPLAY_SOURCE),   std::string(EFFECT_SOURCE),
            std::string(POWERPROGRESSION_SOURCE), std::string(PROGRESSION_SOURCE),
            std::string(TARGETING_SOURCE),        "Conditions.tsv",
            "Conditions_SuccessData.tsv"};
  }
  // The import of the constructor with the registry, for an importer made empty (the driver
  // makes every importer empty); nothing when the importer already imported.
  void Populate(CSVDataBag& pDataBag) override {
    if (!imported) Import(pDataBag);
  }

  std::string ProtobufFileName() const override { return std::string(PROTOBUF_FILE); }
  const quillon::data::SkillDataRoot& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return false; }

  // The chain from an effect through its first effect-linking action, as far as it goes; the
  // references met so far are pVisited (the effect's own first). Answers the chain when it comes
  // back to a reference already on it, nothing otherwise.
  std::optional<std::vector<std::string>> DetectEffectRecursion(const quillon::data::EffectData& pEffect,
                                                                std::vector<std::string> pVisited) const;

  CodeReport codeRequired;

 private:
  void Import(CSVDataBag& pDataBag);

  bool imported = false;
};

}  // namespace vyk::import
