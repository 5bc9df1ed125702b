// Field tables of the building table ("BaseBuildingData.bytes") and of the
// requirement records.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;
using requirement::Building;
using requirement::Resource;
using requirement::Technology;

namespace {

// Buildings and props are told apart only by field number, 1 or 2, as both are lists of
// length-delimited elements.
constexpr FieldDescriptor kBuildingDataStorage[] = {
    VYK_CODEC_FIELD(BuildingDataStorage, buildings, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BuildingDataStorage, props, 2, LengthDelimited, Required, List),
};

// The four Optional numbers follow the same rule as ResourceType below: a value equal to the fresh
// record's is left out. Levels and stateful display references are maps, so they are found by key
// and not by position.
constexpr FieldDescriptor kBuildingData[] = {
    VYK_CODEC_FIELD(BuildingData, Type, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingData, Quantity, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingData, DebugName, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BuildingData, Moveable, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingData, SlotType, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingData, dataByLevel, 6, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(BuildingData, DisplayPackage, 7, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BuildingData, StatefulDisplayReferences, 8, LengthDelimited, Required, Map),
};

// LevelID is stored in the record although the level data already sits in a map of the building.
// Nothing in this table compares it with the map key, so the data has to keep the two in step. The
// three gift tree maps (7, 8 and 11) are independent: a tree present in one may be missing from
// another, so each lookup needs its own check.
constexpr FieldDescriptor kBuildingLevelData[] = {
    VYK_CODEC_FIELD(BuildingLevelData, LevelID, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingLevelData, Power, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingLevelData, DestructionSeconds, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingLevelData, ManufacturingReference, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BuildingLevelData, RequirementToUpgrade, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BuildingLevelData, boosts, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BuildingLevelData, cooldownByGiftTree, 7, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(BuildingLevelData, instantClaimCooldownCostsByGiftTree, 8, LengthDelimited,
                    Required, Map),
    VYK_CODEC_FIELD(BuildingLevelData, destructionCosts, 9, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BuildingLevelData, producedPerHour, 10, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BuildingLevelData, giftConditionByGiftTree, 11, LengthDelimited, Required, Map),
};

// Fields 3 and 4 are both length-delimited lists, and only the number separates ordinary from
// premium costs. Swapping the numbers would exchange the two price lists without a wire type
// error.
constexpr FieldDescriptor kBuildingUpgradeRequirement[] = {
    VYK_CODEC_FIELD(BuildingUpgradeRequirement, Duration, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingUpgradeRequirement, Condition, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BuildingUpgradeRequirement, costs, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BuildingUpgradeRequirement, premiumCosts, 4, LengthDelimited, Required, List),
};

// This is a different record from BuildingUpgradeRequirement: it has no duration or condition, and
// its field 1 is a list where the other has a number. Bytes of one cannot be read as the other.
constexpr FieldDescriptor kUpgradeRequirement[] = {
    VYK_CODEC_FIELD(UpgradeRequirement, Resources, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(UpgradeRequirement, Buildings, 2, LengthDelimited, Required, List),
};

// ResourceType is skipped when it holds its default -1 (a fresh Resource's
// value), so 0 is written like any other resource type.
constexpr FieldDescriptor kResource[] = {
    VYK_CODEC_FIELD(Resource, ResourceType, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Resource, Amount, 2, Varint, Optional, Single),
};

// Whether a 0 is written depends on the member's initializer. With a default of -1, as
// ResourceType has, 0 is written; with a default of 0 it is skipped and restored on reading.
constexpr FieldDescriptor kBuilding[] = {
    VYK_CODEC_FIELD(Building, BuildingType, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Building, Level, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(Building, Quantity, 3, Varint, Optional, Single),
};

// A TechId of 7 at Level 3 travels as bytes 8 7 16 3, provided neither value equals its default.
constexpr FieldDescriptor kTechnology[] = {
    VYK_CODEC_FIELD(Technology, TechId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Technology, Level, 2, Varint, Optional, Single),
};

}  // namespace

// The last three names carry the prefix "Requirement." while their C++ types appear bare, because
// the using declarations at the top bring them in from the requirement namespace. The text does
// not follow the type, so keep the prefix when editing these lines.
VYK_TABLE_DESCRIPTOR(BuildingDataStorage, kBuildingDataStorage, "BuildingDataStorage")
VYK_TABLE_DESCRIPTOR(BuildingData, kBuildingData, "BuildingData")
VYK_TABLE_DESCRIPTOR(BuildingLevelData, kBuildingLevelData, "BuildingLevelData")
VYK_TABLE_DESCRIPTOR(BuildingUpgradeRequirement, kBuildingUpgradeRequirement, "BuildingUpgradeRequirement")
VYK_TABLE_DESCRIPTOR(UpgradeRequirement, kUpgradeRequirement, "UpgradeRequirement")
VYK_TABLE_DESCRIPTOR(Resource, kResource, "Requirement.Resource")
VYK_TABLE_DESCRIPTOR(Building, kBuilding, "Requirement.Building")
VYK_TABLE_DESCRIPTOR(Technology, kTechnology, "Requirement.Technology")

}  // namespace vyk::codec
