// Field tables of the slot ("SlotsData.bytes") and slot zone
// ("SlotZoneData.bytes") tables.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Describes two table roots that each hold a single list, along with the slot, zone and unlock
// requirement records. The descriptors at the end tie each class to its rows, and the codec finds
// the rows through them. A list of records writes one field for each element, so an empty list
// leaves no bytes.
constexpr FieldDescriptor kSlotGameDataStorage[] = {
    VYK_CODEC_FIELD(SlotGameDataStorage, slots, 1, LengthDelimited, Required, List),
};

// An Id or Type equal to a fresh record's is left out, and the constructor value stands in for it
// on reading.
constexpr FieldDescriptor kSlotData[] = {
    VYK_CODEC_FIELD(SlotData, Id, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(SlotData, Type, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(SlotData, Condition, 3, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kSlotZoneGameDataStorage[] = {
    VYK_CODEC_FIELD(SlotZoneGameDataStorage, zones, 1, LengthDelimited, Required, List),
};

// `SlotIdList` writes every id, 0 included, and is also read packed.
constexpr FieldDescriptor kSlotZoneData[] = {
    VYK_CODEC_FIELD(SlotZoneData, Id, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(SlotZoneData, Requirement, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SlotZoneData, SlotIdList, 3, Varint, Required, List),
    VYK_CODEC_FIELD(SlotZoneData, PremiumCost, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(SlotZoneData, UnlockDurationSeconds, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(SlotZoneData, NameTextID, 6, LengthDelimited, Required, Single),
};

// The three lists are told apart by field number: two buildings, no technology and one resource
// give fields 1, 1 and 3.
constexpr FieldDescriptor kUnlockRequirement[] = {
    VYK_CODEC_FIELD(UnlockRequirement, Buildings, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(UnlockRequirement, Technologies, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(UnlockRequirement, Resources, 3, LengthDelimited, Required, List),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(SlotGameDataStorage, kSlotGameDataStorage, "SlotGameDataStorage")
VYK_TABLE_DESCRIPTOR(SlotData, kSlotData, "SlotData")
VYK_TABLE_DESCRIPTOR(SlotZoneGameDataStorage, kSlotZoneGameDataStorage, "SlotZoneGameDataStorage")
VYK_TABLE_DESCRIPTOR(SlotZoneData, kSlotZoneData, "SlotZoneData")
VYK_TABLE_DESCRIPTOR(UnlockRequirement, kUnlockRequirement, "UnlockRequirement")

}  // namespace vyk::codec
