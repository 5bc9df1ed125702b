// Field tables of the relic city tables ("RelicCity.bytes" and
// "RelicCityMap.bytes").
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Fields 3 and 4 share one entry shape: a boosts reference and one Boost
// record per field 2 (an entry without field 2 gives an absent list).
constexpr FieldDescriptor kRelicCityGameDataStorage[] = {
    VYK_CODEC_FIELD(RelicCityGameDataStorage, relicCityById, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(RelicCityGameDataStorage, giftsByName, 2, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(RelicCityGameDataStorage, playerBoostsByName, 3, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(RelicCityGameDataStorage, allianceBoostsByName, 4, LengthDelimited, Required, Map),
};

// The safe period is skipped only when the whole 64-bit value is 0.
constexpr FieldDescriptor kRelicCityData[] = {
    VYK_CODEC_FIELD(RelicCityData, Id, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(RelicCityData, Reference, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityData, Calendar, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityData, SafePeriodMilliseconds, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(RelicCityData, GenerationTree, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityData, AttackCondition, 6, LengthDelimited, Required, Single),
};

// The three maps are created by their first entry.
constexpr FieldDescriptor kRelicCityGiftData[] = {
    VYK_CODEC_FIELD(RelicCityGiftData, cooldownByGiftTree, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(RelicCityGiftData, instantClaimCooldownCostsByGiftTree, 2, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(RelicCityGiftData, giftConditionByGiftTree, 3, LengthDelimited, Required, Map),
};

// Cell keys and city ids are both written, also when 0.
constexpr FieldDescriptor kRelicCityMapDataStorage[] = {
    VYK_CODEC_FIELD(RelicCityMapDataStorage, relicCityById, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(RelicCityMapDataStorage, mapCoordToRelicCityId, 2, LengthDelimited, Required, Map),
};

// The location is a value record, always written; every covered cell, (0, 0)
// included, is its own field 4, and later runs append to the array.
constexpr FieldDescriptor kRelicCityMapData[] = {
    VYK_CODEC_FIELD(RelicCityMapData, RelicCityId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(RelicCityMapData, RelicCityGdId, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(RelicCityMapData, Location, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityMapData, OverlappedTiles, 4, LengthDelimited, Required, List),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(RelicCityGameDataStorage, kRelicCityGameDataStorage, "RelicCityGameDataStorage")
VYK_TABLE_DESCRIPTOR(RelicCityData, kRelicCityData, "RelicCityData")
VYK_TABLE_DESCRIPTOR(RelicCityGiftData, kRelicCityGiftData, "RelicCityGiftData")
VYK_TABLE_DESCRIPTOR(RelicCityMapDataStorage, kRelicCityMapDataStorage, "RelicCityMapDataStorage")
VYK_TABLE_DESCRIPTOR(RelicCityMapData, kRelicCityMapData, "RelicCityMapData")

}  // namespace vyk::codec
