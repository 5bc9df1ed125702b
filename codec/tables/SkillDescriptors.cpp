// Field tables of the skill table ("Skills.bytes") and of the skill scale family.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Describes a root made of five maps and the records that make up skills and effects, as field
// rows that the generic codec uses for both reading and writing. SkillScaleData is the base of a
// family with four subclasses: each subclass table lists its own fields, and the shared ones stay
// in the base table. FamilyOf ties the base to the subtype numbers, which tell the reader the
// class to create. DescriptorOf gives the codec the table of a class, so rows and descriptor line
// belong together.
constexpr FieldDescriptor kSkillDataRoot[] = {
    VYK_CODEC_FIELD(SkillDataRoot, skillsById, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(SkillDataRoot, effectsByName, 2, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(SkillDataRoot, actionsByName, 3, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(SkillDataRoot, modifiersByName, 4, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(SkillDataRoot, skillUpgradeCostsPerLevelByReference, 5, LengthDelimited, Required,
                    Map),
};

constexpr FieldDescriptor kSkillData[] = {
    VYK_CODEC_FIELD(SkillData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillData, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(SkillData, DisplayPackage, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillData, ProgressionReference, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillData, effects, 5, LengthDelimited, Required, List),
};

// Reference and Category stand at 8 and 9 here, whereas SkillData has Reference at 1. Renumbering
// them to match would misread existing files.
constexpr FieldDescriptor kEffectData[] = {
    VYK_CODEC_FIELD(EffectData, ActionEvent, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(EffectData, RemoveEvent, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(EffectData, RemoveEventCount, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(EffectData, StackData, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(EffectData, actions, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(EffectData, modifiers, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(EffectData, tags, 7, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(EffectData, Reference, 8, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(EffectData, Category, 9, LengthDelimited, Required, Single),
};

// When both members equal a fresh record's, the body is empty. A Required field holding such a
// record is still written, as a header and a length of 0.
constexpr FieldDescriptor kSkillEffectStackData[] = {
    VYK_CODEC_FIELD(SkillEffectStackData, GlobalStack, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(SkillEffectStackData, SourceStack, 2, Varint, Optional, Single),
};

constexpr FieldDescriptor kSkillTargetData[] = {
    VYK_CODEC_FIELD(SkillTargetData, Type, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillTargetData, Filter, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillTargetData, Allegiance, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillTargetData, Limit, 4, Varint, Optional, Single),
};

// These base fields follow the subtype field in the enclosing message, so the listed subclasses
// carry them without repeating them in their own tables.
constexpr FieldDescriptor kSkillScaleData[] = {
    VYK_CODEC_FIELD(SkillScaleData, Value, 1, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(SkillScaleData, ScaleValue, 2, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(SkillScaleData, ScaleType, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillScaleData, LevelMaxValueBonus, 4, Fixed32, Optional, Single),
};

// Numbering starts again at 1 because this body is nested in field 100. Field 1 is the
// length-delimited Action inside it, and the fixed32 Value outside it.
constexpr FieldDescriptor kSkillActionData[] = {
    VYK_CODEC_FIELD(SkillActionData, Action, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillActionData, Reference, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillActionData, Target, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillActionData, Condition, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillActionData, PowerScale, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillActionData, Stat, 6, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kSkillModifierData[] = {
    VYK_CODEC_FIELD(SkillModifierData, Modifier, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillModifierData, Application, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillModifierData, PowerScale, 3, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kSkillBoostData[] = {
    VYK_CODEC_FIELD(SkillBoostData, BoostFormula, 1, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kSkillConditionData[] = {
    VYK_CODEC_FIELD(SkillConditionData, ConditionReference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SkillConditionData, Target, 2, LengthDelimited, Required, Single),
};

// An action is written as field 100 with its own fields inside, then the base fields; a plain
// SkillScaleData has no subtype field and is read back as the base. Subtype numbers share the base
// message's number space, so a new one must avoid 1 to 4 as well as the numbers listed here.
constexpr Subtype<SkillScaleData> kSkillScaleSubtypes[] = {
    MakeSubtype<SkillScaleData, SkillActionData>(100, "SkillActionData"),
    MakeSubtype<SkillScaleData, SkillModifierData>(200, "SkillModifierData"),
    MakeSubtype<SkillScaleData, SkillBoostData>(300, "SkillBoostData"),
    MakeSubtype<SkillScaleData, SkillConditionData>(400, "SkillConditionData"),
};

}  // namespace

// The name of a root's descriptor opens the error text of DecodeTable, so a failure in this table
// starts with "SkillDataRoot: ".
VYK_TABLE_DESCRIPTOR(SkillDataRoot, kSkillDataRoot, "SkillDataRoot")
VYK_TABLE_DESCRIPTOR(SkillData, kSkillData, "SkillData")
VYK_TABLE_DESCRIPTOR(EffectData, kEffectData, "EffectData")
VYK_TABLE_DESCRIPTOR(SkillEffectStackData, kSkillEffectStackData, "SkillEffectStackData")
VYK_TABLE_DESCRIPTOR(SkillTargetData, kSkillTargetData, "SkillTargetData")
VYK_TABLE_DESCRIPTOR(SkillScaleData, kSkillScaleData, "SkillScaleData")
VYK_TABLE_DESCRIPTOR(SkillActionData, kSkillActionData, "SkillActionData")
VYK_TABLE_DESCRIPTOR(SkillModifierData, kSkillModifierData, "SkillModifierData")
VYK_TABLE_DESCRIPTOR(SkillBoostData, kSkillBoostData, "SkillBoostData")
VYK_TABLE_DESCRIPTOR(SkillConditionData, kSkillConditionData, "SkillConditionData")

template <>
const Family<SkillScaleData>& FamilyOf<SkillScaleData>() {
  static constexpr Family<SkillScaleData> family{"SkillScaleData", kSkillScaleSubtypes, false};
  return family;
}

}  // namespace vyk::codec
