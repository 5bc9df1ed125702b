// Field tables of the mercenary table ("Mercenaries.bytes").
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Describes the mercenary records to the shared codec, from the root down to gear slots, skills
// and party members. The root keeps level data and parties in maps and the mercenaries themselves
// in a list, so a mercenary's ids are stored in its own row. Nested records are length-delimited
// fields of their owner, and each has its own table and its own numbering. The descriptor lines at
// the end join each field table to its record type.
constexpr FieldDescriptor kMercenariesData[] = {
    VYK_CODEC_FIELD(MercenariesData, levelDataByProgressionId, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(MercenariesData, mercenaries, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MercenariesData, partyData, 3, LengthDelimited, Required, Map),
};

// Numbers 1 to 15 fit a one-byte tag: field 14 here is 72. A length-delimited field 16 would need
// two bytes, 82 01. A new member needs an unused number, since a taken one would send stored bytes
// to the wrong member.
constexpr FieldDescriptor kMercenaryData[] = {
    VYK_CODEC_FIELD(MercenaryData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryData, ProgressionReference, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryData, Id, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryData, ProgressionId, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryData, VehicleRole, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryData, PreferredPosition, 6, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryData, TargetPosition, 7, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryData, Rarity, 8, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryData, DisplayPackage, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryData, LootTree, 10, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryData, DefaultGearTree, 11, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryData, Acquisition, 12, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryData, gearSlots, 13, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MercenaryData, skillData, 14, LengthDelimited, Required, List),
};

// Both members are Optional, so the body can be empty. The owner then writes its field 12 as 62
// 00, which still shows that the record is there.
constexpr FieldDescriptor kMercenaryAcquisitionData[] = {
    VYK_CODEC_FIELD(MercenaryAcquisitionData, requiredIntel, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryAcquisitionData, suggestedSpawnDistance, 2, Varint, Optional, Single),
};

// SlotId and Slot are stored separately with different wire types, so neither is worked out from
// the other on reading.
constexpr FieldDescriptor kMercenaryGearSlotData[] = {
    VYK_CODEC_FIELD(MercenaryGearSlotData, SlotId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryGearSlotData, Slot, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryGearSlotData, LevelUnlocked, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryGearSlotData, Condition, 4, LengthDelimited, Required, Single),
};

// unlockCost repeats field 3 once per element: two costs give two fields tagged 1A, in list order,
// and no costs give no field 3.
constexpr FieldDescriptor kMercenarySkillData[] = {
    VYK_CODEC_FIELD(MercenarySkillData, SkillId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenarySkillData, LevelUnlocked, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenarySkillData, unlockCost, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MercenarySkillData, NPCUnlockCondition, 4, LengthDelimited, Required, Single),
};

// The record carries neither a level nor a progression id, so what it applies to has to come from
// where it is held.
constexpr FieldDescriptor kMercenaryLevelData[] = {
    VYK_CODEC_FIELD(MercenaryLevelData, expForNextLevel, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryLevelData, troopLimit, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryLevelData, condition, 3, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kMercenaryPartyData[] = {
    VYK_CODEC_FIELD(MercenaryPartyData, PartyName, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryPartyData, members, 2, LengthDelimited, Required, List),
};

// The three modifiers are plain varints here, unlike the length-delimited LevelModifier of the
// marchless troop configuration, so the two records cannot share a field row.
constexpr FieldDescriptor kMercenaryPartyMemberData[] = {
    VYK_CODEC_FIELD(MercenaryPartyMemberData, Count, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryPartyMemberData, MercenaryTree, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryPartyMemberData, GearTree, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MercenaryPartyMemberData, MercenaryLevelModifier, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryPartyMemberData, SkillLevelModifier, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryPartyMemberData, GearLevelModifier, 6, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryPartyMemberData, TroopTier, 7, Varint, Optional, Single),
    VYK_CODEC_FIELD(MercenaryPartyMemberData, ArmyGroup, 8, Varint, Optional, Single),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(MercenariesData, kMercenariesData, "MercenariesData")
VYK_TABLE_DESCRIPTOR(MercenaryData, kMercenaryData, "MercenaryData")
VYK_TABLE_DESCRIPTOR(MercenaryAcquisitionData, kMercenaryAcquisitionData, "MercenaryAcquisitionData")
VYK_TABLE_DESCRIPTOR(MercenaryGearSlotData, kMercenaryGearSlotData, "MercenaryGearSlotData")
VYK_TABLE_DESCRIPTOR(MercenarySkillData, kMercenarySkillData, "MercenarySkillData")
VYK_TABLE_DESCRIPTOR(MercenaryLevelData, kMercenaryLevelData, "MercenaryLevelData")
VYK_TABLE_DESCRIPTOR(MercenaryPartyData, kMercenaryPartyData, "MercenaryPartyData")
VYK_TABLE_DESCRIPTOR(MercenaryPartyMemberData, kMercenaryPartyMemberData, "MercenaryPartyMemberData")

}  // namespace vyk::codec
