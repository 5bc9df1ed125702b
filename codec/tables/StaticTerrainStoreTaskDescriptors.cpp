// Field tables of the static terrain ("StaticTerrainData.bytes"), item store
// ("StoreData.bytes"), generic store ("StoreGeneric.bytes") and repeatable
// task ("Tasks.bytes") tables.
//
// Map size, positions, rotations and scales are value records: always
// written, an all-zero one as an empty message. The boostable members keep
// their value when a message holds another class of the family.
#include "codec/tables/BoostableMemberField.h"
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Binds the members of four independent roots and their nested records to wire fields. Ordinary
// members use VYK_CODEC_FIELD, whose row states wire type, presence and collection; boostable
// numbers use VYK_BOOSTABLE_FIELD, whose row gives just the member and its number. The descriptors
// at the end connect the tables to their classes, and the codec starts from the descriptor of the
// root it is asked for. Rows run in ascending field number, the order in which EncodeTable writes.
constexpr FieldDescriptor kStaticTerrainDataStorage[] = {
    VYK_CODEC_FIELD(StaticTerrainDataStorage, TerrainData, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StaticTerrainDataStorage, terrainMetaData, 2, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(StaticTerrainDataStorage, MapSize, 3, LengthDelimited, Required, Single),
};

// TerrainId is field 5 here but field 3 in StaticTerrainMetaData, so its row cannot be copied
// between the two tables. OverlappedTiles repeats field 4: three tiles give three fields 4.
constexpr FieldDescriptor kStaticTerrainData[] = {
    VYK_CODEC_FIELD(StaticTerrainData, Position, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StaticTerrainData, Rotation, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StaticTerrainData, Scale, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StaticTerrainData, OverlappedTiles, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StaticTerrainData, TerrainId, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(StaticTerrainData, TerrainType, 6, Varint, Optional, Single),
};

constexpr FieldDescriptor kStaticTerrainMetaData[] = {
    VYK_CODEC_FIELD(StaticTerrainMetaData, TemplateName, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StaticTerrainMetaData, DisplayPackageGroupReference, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StaticTerrainMetaData, TerrainId, 3, Varint, Optional, Single),
};

constexpr FieldDescriptor kStoreGameDataStorage[] = {
    VYK_CODEC_FIELD(StoreGameDataStorage, Categories, 1, LengthDelimited, Required, List),
};

// A CategoryType at its fresh value is omitted, so a record without items can have an empty body.
// As a list element it still takes a field with length 0, which keeps the number of elements.
constexpr FieldDescriptor kStoreData[] = {
    VYK_CODEC_FIELD(StoreData, CategoryType, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(StoreData, Items, 2, LengthDelimited, Required, List),
};

// Discount is the one fixed32 member, four bytes after its header when written, while the other
// numbers are varints of variable length. A change of its wire type would no longer match existing
// files.
constexpr FieldDescriptor kStoreGood[] = {
    VYK_CODEC_FIELD(StoreGood, ItemId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(StoreGood, StoreTab, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(StoreGood, InMainStore, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(StoreGood, Price, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(StoreGood, Discount, 5, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(StoreGood, StickerSpriteName, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreGood, UnlockLevel, 7, Varint, Optional, Single),
};

constexpr FieldDescriptor kStoreGenericStorage[] = {
    VYK_CODEC_FIELD(StoreGenericStorage, storeGenericById, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(StoreGenericStorage, dynamicInventoryByName, 2, LengthDelimited, Required, Map),
};

// The three lists keep separate numbers: two static entries, one random entry and no refresh cost
// give fields 5, 5 and 6.
constexpr FieldDescriptor kStoreGenericData[] = {
    VYK_CODEC_FIELD(StoreGenericData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreGenericData, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(StoreGenericData, Calendar, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreGenericData, Condition, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreGenericData, staticInventory, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StoreGenericData, randomInventory, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StoreGenericData, costToRefreshDynamicInventory, 7, LengthDelimited, Required, List),
};

// Field 3 is Condition here and `costs` in StoreDynamicInventory, both length-delimited, so the
// wire type would not reveal that the wrong table was used.
constexpr FieldDescriptor kStoreStaticInventory[] = {
    VYK_CODEC_FIELD(StoreStaticInventory, obtainables, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StoreStaticInventory, costs, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StoreStaticInventory, Condition, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreStaticInventory, SalesCalendar, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreStaticInventory, SalesDiscount, 5, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(StoreStaticInventory, DisplayPackageRef, 6, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kStoreRandomInventory[] = {
    VYK_CODEC_FIELD(StoreRandomInventory, Calendar, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreRandomInventory, ProbabilityTree, 2, LengthDelimited, Required, Single),
};

// Field 6 carries a whole family message, not a bare number: a long arrives as subtype field 200
// with Value inside, followed by the base fields BoostableBy and `boostIds`.
constexpr FieldDescriptor kStoreDynamicInventory[] = {
    VYK_CODEC_FIELD(StoreDynamicInventory, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreDynamicInventory, obtainables, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StoreDynamicInventory, costs, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StoreDynamicInventory, SalesCalendar, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreDynamicInventory, SalesDiscount, 5, Fixed32, Optional, Single),
    VYK_BOOSTABLE_FIELD(StoreDynamicInventory, BoostableLong, 6),
    VYK_CODEC_FIELD(StoreDynamicInventory, DisplayPackageRef, 7, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kTaskGameDataStorage[] = {
    VYK_CODEC_FIELD(TaskGameDataStorage, repeatableTasks, 1, LengthDelimited, Required, List),
};

// Fields 5 and 6 are separate family messages, so each brings its own value, BoostableBy and boost
// ids, and a class mismatch in one does not alter the other member.
constexpr FieldDescriptor kTaskData[] = {
    VYK_CODEC_FIELD(TaskData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TaskData, ObjectiveTree, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TaskData, RewardTree, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TaskData, Calendar, 4, LengthDelimited, Required, Single),
    VYK_BOOSTABLE_FIELD(TaskData, NumberSimultaneous, 5),
    VYK_BOOSTABLE_FIELD(TaskData, ContentLevel, 6),
};

}  // namespace

// Each line supplies the descriptor of one class. As a root's name begins DecodeTable's error
// text, failures of the four tables can be told apart even when they are decoded at the same time.
VYK_TABLE_DESCRIPTOR(StaticTerrainDataStorage, kStaticTerrainDataStorage, "StaticTerrainDataStorage")
VYK_TABLE_DESCRIPTOR(StaticTerrainData, kStaticTerrainData, "StaticTerrainData")
VYK_TABLE_DESCRIPTOR(StaticTerrainMetaData, kStaticTerrainMetaData, "StaticTerrainMetaData")
VYK_TABLE_DESCRIPTOR(StoreGameDataStorage, kStoreGameDataStorage, "StoreGameDataStorage")
VYK_TABLE_DESCRIPTOR(StoreData, kStoreData, "StoreData")
VYK_TABLE_DESCRIPTOR(StoreGood, kStoreGood, "StoreGood")
VYK_TABLE_DESCRIPTOR(StoreGenericStorage, kStoreGenericStorage, "StoreGenericStorage")
VYK_TABLE_DESCRIPTOR(StoreGenericData, kStoreGenericData, "StoreGenericData")
VYK_TABLE_DESCRIPTOR(StoreStaticInventory, kStoreStaticInventory, "StoreStaticInventory")
VYK_TABLE_DESCRIPTOR(StoreRandomInventory, kStoreRandomInventory, "StoreRandomInventory")
VYK_TABLE_DESCRIPTOR(StoreDynamicInventory, kStoreDynamicInventory, "StoreDynamicInventory")
VYK_TABLE_DESCRIPTOR(TaskGameDataStorage, kTaskGameDataStorage, "TaskGameDataStorage")
VYK_TABLE_DESCRIPTOR(TaskData, kTaskData, "TaskData")

}  // namespace vyk::codec
