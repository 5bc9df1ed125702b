// Field tables of the technology ("TechsData.bytes"), tech tree
// ("TechTree.bytes") and unit ("UnitStatsData.bytes") tables.
//
// `TechData::TechType` is written also when 0 (the only such member here);
// a tree's type is skipped at 0. Unit roles are flags and travel unchecked;
// unit categories are -1, 0 or 1. The boostable members of a unit keep their
// value when a message holds another class of the family.
#include "codec/tables/BoostableMemberField.h"
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// The root message of the table has a single member, the repeated list. Each tech is a
// length-delimited message of its own, so the rows of a tech belong in its own table below, not
// here.
constexpr FieldDescriptor kTechDataStorage[] = {
    VYK_CODEC_FIELD(TechDataStorage, techs, 1, LengthDelimited, Required, List),
};

// The number in each row is what identifies a member in the data, so a rename is harmless to
// existing tables while a renumbering is not. Required on the varint TechType is what gets a 0
// written, while TechId, also a varint, is Optional and leaves nothing behind at 0. X and Y are
// Fixed32 and take four bytes whatever their value.
constexpr FieldDescriptor kTechData[] = {
    VYK_CODEC_FIELD(TechData, TechId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(TechData, TechName, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TechData, TechType, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(TechData, X, 4, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(TechData, Y, 5, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(TechData, UnlockBuildingConditions, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(TechData, UnlockTechConditions, 7, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(TechData, Levels, 8, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(TechData, DisplayPackage, 9, LengthDelimited, Required, Single),
};

// The four numbers of a level are Optional: a level with an InstantPremiumCost of 0 has no field 4
// at all, so a reader must take its absence as 0 and not as damaged data. The member names are
// passed to the macro as the struct spells them, which is why conditions and boosts are in lower
// case here.
constexpr FieldDescriptor kTechLevelData[] = {
    VYK_CODEC_FIELD(TechLevelData, LevelId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(TechLevelData, DurationCost, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(TechLevelData, ResourceRequirements, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(TechLevelData, InstantPremiumCost, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(TechLevelData, Power, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(TechLevelData, conditions, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(TechLevelData, boosts, 7, LengthDelimited, Required, List),
};

constexpr FieldDescriptor kTechTreeDataStorage[] = {
    VYK_CODEC_FIELD(TechTreeDataStorage, techTrees, 1, LengthDelimited, Required, List),
};

// TechType has number 3 here and in kTechData, but the rule differs. Making the two rows alike
// would change the bytes written for type 0, in one table or the other.
constexpr FieldDescriptor kTechTreeData[] = {
    VYK_CODEC_FIELD(TechTreeData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TechTreeData, XGMLFileName, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TechTreeData, TechType, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(TechTreeData, DisplayPackage, 4, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kUnitGameDataStorage[] = {
    VYK_CODEC_FIELD(UnitGameDataStorage, units, 1, LengthDelimited, Required, List),
};

// The rows run in order of field number, with the plain varint Tier at 8 between the boostable
// members 5 to 7 and 9 to 14. A boostable row names no wire kind or presence, since its own macro
// settles both; moving such a member to the plain macro would also lose the rule that keeps its
// value.
constexpr FieldDescriptor kUnitData[] = {
    VYK_CODEC_FIELD(UnitData, UnitId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(UnitData, Name, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(UnitData, Role, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(UnitData, Category, 4, Varint, Optional, Single),
    VYK_BOOSTABLE_FIELD(UnitData, Speed, 5),
    VYK_BOOSTABLE_FIELD(UnitData, Gathering, 6),
    VYK_BOOSTABLE_FIELD(UnitData, Load, 7),
    VYK_CODEC_FIELD(UnitData, Tier, 8, Varint, Optional, Single),
    VYK_BOOSTABLE_FIELD(UnitData, Power, 9),
    VYK_BOOSTABLE_FIELD(UnitData, BaseForce, 10),
    VYK_BOOSTABLE_FIELD(UnitData, AttackForce, 11),
    VYK_BOOSTABLE_FIELD(UnitData, DefenseForce, 12),
    VYK_BOOSTABLE_FIELD(UnitData, Health, 13),
    VYK_BOOSTABLE_FIELD(UnitData, Initiative, 14),
    VYK_CODEC_FIELD(UnitData, DisplayPackage, 15, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(UnitData, NameTextID, 16, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(UnitData, DescriptionTextID, 17, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(UnitData, damagedResults, 18, LengthDelimited, Required, List),
};

}  // namespace

// The arrays above are local to this file, so these lines are what ties each one to its type.
// Type, array and name must agree on each line, and a new table needs a line here as well as its
// array.
VYK_TABLE_DESCRIPTOR(TechDataStorage, kTechDataStorage, "TechDataStorage")
VYK_TABLE_DESCRIPTOR(TechData, kTechData, "TechData")
VYK_TABLE_DESCRIPTOR(TechLevelData, kTechLevelData, "TechLevelData")
VYK_TABLE_DESCRIPTOR(TechTreeDataStorage, kTechTreeDataStorage, "TechTreeDataStorage")
VYK_TABLE_DESCRIPTOR(TechTreeData, kTechTreeData, "TechTreeData")
VYK_TABLE_DESCRIPTOR(UnitGameDataStorage, kUnitGameDataStorage, "UnitGameDataStorage")
VYK_TABLE_DESCRIPTOR(UnitData, kUnitData, "UnitData")

}  // namespace vyk::codec
