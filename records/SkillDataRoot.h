#pragma once
// The skill table ("Skills.bytes"): skills by id, effects, actions and
// modifiers by name, and each progression's upgrade cost per level.
//
// `SkillScaleData` is the base of a record family (a value that grows with
// the skill level) with the subtypes `SkillActionData`, `SkillModifierData`,
// `SkillBoostData` and `SkillConditionData`; family members are held through
// std::shared_ptr, and an action's or modifier's `PowerScale` may itself be
// any member of the family (the readers bound how deep that goes).
//
// The import tool builds rows with the FromFields factories: an action text "Kind(Effect)"
// gives Action "Kind" and Reference "Effect" (no "(": the whole text is the Action); a modifier
// text "Modifier:Application" is split at ":" (further pieces are ignored); a skill's Id is the
// strict reference hash of its Reference.
//
// Fresh state: the root has its five maps empty; an effect has its three
// name arrays empty; a skill has no effects array (absent); everything else
// is 0 or absent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct SkillTargetData {
  Text Type;
  Text Filter;
  Text Allegiance;
  int32_t Limit = 0;
};

struct SkillEffectStackData {
  int32_t GlobalStack = 0;
  int32_t SourceStack = 0;
};

struct SkillScaleData {
  virtual ~SkillScaleData() = default;

  float Value = 0.0F;
  float ScaleValue = 0.0F;
  Text ScaleType;
  float LevelMaxValueBonus = 0.0F;

  // The value at a level: "LinearAdd" Value + steps x ScaleValue (single precision),
  // "Compound" Value x ScaleValue^steps (the power in double, converted to single before the
  // product), "None" Value; steps = level - 1, never below 0; LevelMaxValueBonus added at the
  // maximum level. Any other type (an absent one included) throws GameDataRowError
  // "... Please implement: [<type>]".
  float Calculate(int32_t pLevel, bool pIsMaxLevel) const;
};

struct SkillConditionData : SkillScaleData {
  Text ConditionReference;
  std::optional<SkillTargetData> Target;
};

struct SkillActionData : SkillScaleData {
  Text Action;
  Text Reference;
  std::optional<SkillTargetData> Target;
  std::shared_ptr<SkillConditionData> Condition;
  std::shared_ptr<SkillScaleData> PowerScale;
  Text Stat;

  static SkillActionData FromFields(const SkillScaleData& pScale, std::string_view pActionText,
                                    std::optional<SkillTargetData> pTarget, std::shared_ptr<SkillConditionData> pCondition,
                                    std::shared_ptr<SkillScaleData> pPowerScale, Text pStat);
};

struct SkillModifierData : SkillScaleData {
  Text Modifier;
  Text Application;
  std::shared_ptr<SkillScaleData> PowerScale;

  static SkillModifierData FromFields(const SkillScaleData& pScale, std::string_view pModifierText,
                                      std::shared_ptr<SkillScaleData> pPowerScale);
};

struct SkillBoostData : SkillScaleData {
  Text BoostFormula;
};

struct SkillData {
  Text Reference;
  int32_t Id = 0;
  std::optional<DisplayPackageData> DisplayPackage;
  Text ProgressionReference;
  std::optional<std::vector<std::string>> effects;

  // The effect names, in order (empty when the row has none).
  std::vector<std::string> GetEffectNames() const { return effects.value_or(std::vector<std::string>{}); }
  static SkillData FromFields(const std::string& pReference, std::optional<DisplayPackageData> pDisplayPackage,
                              Text pProgressionReference, std::vector<std::string> pEffects);
};

struct EffectData {
  Text ActionEvent;
  Text RemoveEvent;
  int32_t RemoveEventCount = 0;
  std::optional<SkillEffectStackData> StackData;
  std::vector<std::string> actions;
  std::vector<std::string> modifiers;
  std::vector<std::string> tags;
  Text Reference;
  Text Category;

  const std::vector<std::string>& GetActionNames() const { return actions; }
  const std::vector<std::string>& GetModifierNames() const { return modifiers; }
  const std::vector<std::string>& GetTags() const { return tags; }
};

struct SkillDataRoot {
  Map<int32_t, std::optional<SkillData>> skillsById;
  Map<std::string, std::optional<EffectData>> effectsByName;
  Map<std::string, std::shared_ptr<SkillActionData>> actionsByName;
  Map<std::string, std::shared_ptr<SkillModifierData>> modifiersByName;
  Map<std::string, std::optional<Map<int32_t, std::optional<std::vector<Obtainable>>>>>
      skillUpgradeCostsPerLevelByReference;
};

}  // namespace vyk::quillon::data

#include "core/PublicMembers.h"

// The member table: the keys a skill row's display dictionary carries.
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::SkillData> {
  using T = vyk::quillon::data::SkillData;
  static constexpr auto members =
      std::make_tuple(Member("Reference", &T::Reference), Member("Id", &T::Id), Member("DisplayPackage", &T::DisplayPackage),
                      Member("ProgressionReference", &T::ProgressionReference), Member("effects", &T::effects));
};

// Skill actions and modifiers are also found as the scale they derive from.
template <>
struct vyk::library::RecordBases<vyk::quillon::data::SkillActionData> {
  using type = TypeList<vyk::quillon::data::SkillScaleData>;
};
template <>
struct vyk::library::RecordBases<vyk::quillon::data::SkillModifierData> {
  using type = TypeList<vyk::quillon::data::SkillScaleData>;
};
