// Field tables of the logistics ("Logistics.bytes") and manufacturing
// ("Manufacturing.bytes") tables. The boostable members travel as whole
// BoostableNumber family messages and must read back as the subtype they are
// declared as (a float band end, a long bulk limit).
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Describes two separate tables to the shared codec, logistics first and manufacturing after it,
// each with a root record whose single map holds the rows. Nearly everything below is
// length-delimited: NumPerPremium is the one plain varint. The descriptor lines at the end join
// each field table to its record type.
constexpr FieldDescriptor kLogisticsGameDataStorage[] = {
    VYK_CODEC_FIELD(LogisticsGameDataStorage, logisticsMap, 1, LengthDelimited, Required, Map),
};

// ScanCost is a list: each element repeats field 4 with its own tag 22 and length, so two costs
// give two such fields and an empty list gives none.
constexpr FieldDescriptor kLogisticsData[] = {
    VYK_CODEC_FIELD(LogisticsData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LogisticsData, From, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LogisticsData, To, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LogisticsData, ScanCost, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(LogisticsData, MarchSpeedMod, 5, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kManufacturingDataStorage[] = {
    VYK_CODEC_FIELD(ManufacturingDataStorage, manufacturingByName, 1, LengthDelimited, Required, Map),
};

// The index travels as the key of each map entry. ManufacturingMerchandise has no index field, so
// a row taken out of the map no longer tells its index.
constexpr FieldDescriptor kManufacturingData[] = {
    VYK_CODEC_FIELD(ManufacturingData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ManufacturingData, merchandiseByIndex, 2, LengthDelimited, Required, Map),
};

// Fields 4 and 5 are both cost lists, told apart by their number alone (tags 22 and 2A).
// NumPerPremium is a varint, so 5 is written as 30 05.
constexpr FieldDescriptor kManufacturingMerchandise[] = {
    VYK_CODEC_FIELD(ManufacturingMerchandise, Obtainable, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ManufacturingMerchandise, CostInSecondsPerOrder, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ManufacturingMerchandise, BulkOrderLimit, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ManufacturingMerchandise, costPerOrder, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(ManufacturingMerchandise, premiumCostPerOrder, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(ManufacturingMerchandise, NumPerPremium, 6, Varint, Optional, Single),
    VYK_CODEC_FIELD(ManufacturingMerchandise, Condition, 7, LengthDelimited, Required, Single),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(LogisticsGameDataStorage, kLogisticsGameDataStorage, "LogisticsGameDataStorage")
VYK_TABLE_DESCRIPTOR(LogisticsData, kLogisticsData, "LogisticsData")
VYK_TABLE_DESCRIPTOR(ManufacturingDataStorage, kManufacturingDataStorage, "ManufacturingDataStorage")
VYK_TABLE_DESCRIPTOR(ManufacturingData, kManufacturingData, "ManufacturingData")
VYK_TABLE_DESCRIPTOR(ManufacturingMerchandise, kManufacturingMerchandise, "ManufacturingMerchandise")

}  // namespace vyk::codec
