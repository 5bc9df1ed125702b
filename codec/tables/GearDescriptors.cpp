// Field tables of the gear table ("Gear.bytes") and of the gear family,
// whose base is abstract: a family message must begin with its subtype field
// (100 gear, 200 property combination, 300 junk), else it cannot be read.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Every property id is written, 0 included; packed runs are read too.
constexpr FieldDescriptor kGearDataWithProperties[] = {
    VYK_CODEC_FIELD(GearDataWithProperties, properties, 1, Varint, Required, List),
};

// Numbering starts again at 1 although the base table also uses field 1, because a subtype's
// fields sit in their own message under the subtype field. Slot and progression each travel twice,
// as a length-delimited name and as a varint id, and nothing here keeps the pairs in step.
// skillIds has the same flags as the base's properties, so its zeros are written too.
constexpr FieldDescriptor kGearData[] = {
    VYK_CODEC_FIELD(GearData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GearData, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(GearData, ProgressionReference, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GearData, Rarity, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(GearData, ProgressionId, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(GearData, GearSlot, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GearData, GearSlotId, 7, Varint, Optional, Single),
    VYK_CODEC_FIELD(GearData, BreakdownTree, 8, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GearData, DisplayPackage, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GearData, skillIds, 10, Varint, Required, List),
};

// The property ids of a combination are not listed here: they belong to the base table, and this
// message adds only the bonus.
constexpr FieldDescriptor kGearPropertyComboData[] = {
    VYK_CODEC_FIELD(GearPropertyComboData, BonusPercentAdded, 1, Varint, Optional, Single),
};

// Shares member names with kGearData but not their numbers: Rarity is 3 here and 4 there,
// DisplayPackage 5 here and 9 there. Rows cannot be copied between the two tables unchanged.
constexpr FieldDescriptor kJunkData[] = {
    VYK_CODEC_FIELD(JunkData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(JunkData, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(JunkData, Rarity, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(JunkData, Experience, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(JunkData, DisplayPackage, 5, LengthDelimited, Required, Single),
};

// Subtype numbers share one message with the base's own fields, so they must not collide with
// those, now just 1. As length-delimited keys, 100 is A2 06, 200 is C2 0C and 300 is E2 12. A new
// subtype needs an unused number here, a field table and a descriptor line.
constexpr Subtype<GearDataWithProperties> kGearSubtypes[] = {
    MakeSubtype<GearDataWithProperties, GearData>(100, "GearData"),
    MakeSubtype<GearDataWithProperties, GearPropertyComboData>(200, "GearPropertyComboData"),
    MakeSubtype<GearDataWithProperties, JunkData>(300, "JunkData"),
};

// The row does not contain its level; that exists only as the key of the inner map, so a row taken
// out of the map no longer tells which level it describes.
constexpr FieldDescriptor kGearLevelData[] = {
    VYK_CODEC_FIELD(GearLevelData, expForNextLevel, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(GearLevelData, condition, 2, LengthDelimited, Required, Single),
};

// The two numbers are encoded differently: BonusPercent as a varint under key 08, Multiplier as
// four fixed bytes under key 15.
constexpr FieldDescriptor kGearPropertyComboBonusData[] = {
    VYK_CODEC_FIELD(GearPropertyComboBonusData, BonusPercent, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(GearPropertyComboBonusData, Multiplier, 2, Fixed32, Optional, Single),
};

// Begins with the same two fields as GearData and JunkData but is not listed in kGearSubtypes, so
// it travels without a subtype field.
constexpr FieldDescriptor kGearPropertyData[] = {
    VYK_CODEC_FIELD(GearPropertyData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GearPropertyData, Id, 2, Varint, Optional, Single),
};

// The level map nests: each outer entry holds one inner entry (level -> row)
// per field 2; keys are always written, 0 included.
constexpr FieldDescriptor kGearGameDataStorage[] = {
    VYK_CODEC_FIELD(GearGameDataStorage, levelDataByReference, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GearGameDataStorage, gear, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GearGameDataStorage, junk, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GearGameDataStorage, propertyCombos, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GearGameDataStorage, propertyComboBonuses, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GearGameDataStorage, propertyDisplayPackageById, 6, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GearGameDataStorage, slotDisplayPackageById, 7, LengthDelimited, Required, Map),
};

}  // namespace

// The base and its three subtypes each have a table of their own. The base's covers only the
// shared properties, so reading one piece of gear takes two of these tables.
VYK_TABLE_DESCRIPTOR(GearDataWithProperties, kGearDataWithProperties, "GearDataWithProperties")
VYK_TABLE_DESCRIPTOR(GearData, kGearData, "GearData")
VYK_TABLE_DESCRIPTOR(GearPropertyComboData, kGearPropertyComboData, "GearPropertyComboData")
VYK_TABLE_DESCRIPTOR(JunkData, kJunkData, "JunkData")
VYK_TABLE_DESCRIPTOR(GearLevelData, kGearLevelData, "GearLevelData")
VYK_TABLE_DESCRIPTOR(GearPropertyComboBonusData, kGearPropertyComboBonusData, "GearPropertyComboBonusData")
VYK_TABLE_DESCRIPTOR(GearPropertyData, kGearPropertyData, "GearPropertyData")
VYK_TABLE_DESCRIPTOR(GearGameDataStorage, kGearGameDataStorage, "GearGameDataStorage")

template <>
const Family<GearDataWithProperties>& FamilyOf<GearDataWithProperties>() {
  // Being static, the object outlives the call and can be returned by reference; being constexpr,
  // it needs no run-time initialization. The final true goes with the abstract base; the item
  // family passes false.
  static constexpr Family<GearDataWithProperties> family{"GearDataWithProperties", kGearSubtypes, true};
  return family;
}

}  // namespace vyk::codec
