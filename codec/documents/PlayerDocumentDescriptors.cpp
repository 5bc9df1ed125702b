// Field tables of the player document (binary message type 2): the root, the
// profile, location, technology and boost sections, and the economy sections.
// The mercenary, alliance, army, progress and leaderboard sections are in
// PlayerDocumentSectionDescriptors.cpp.
#include "codec/documents/DescriptorMacros.h"
#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/ValueCodec.h"

namespace vyk::codec {

using namespace vyk::quillon::network::playerdocument::protobuf;

namespace {

// Field numbers 8, 16, 20, 25 to 27, 29 to 49 and above 50 carry no member and
// are kept in the root's extension store.
constexpr FieldDescriptor kPlayerBaseDocumentDTOProto[] = {
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, userId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, profile, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, location, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, tech, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, boosts, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, mercenaries, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, alliance, 7, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, inventory, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, giftCoolDowns, 10, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, stores, 11, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, payouts, 12, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, manufacturing, 13, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, achievements, 14, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, oneTimeRewards, 15, LengthDelimited, Required,
                    Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, army, 17, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, buildings, 18, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, power, 19, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, objectives, 21, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, giftBars, 22, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, tasks, 23, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, leaderBoards, 24, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, assignedInventory, 28, LengthDelimited, Optional,
                    Single),
    VYK_CODEC_FIELD(PlayerBaseDocumentDTOProto, version, 50, Varint, Required, Single),
};

// Numbers that are 0 are still written, for example a vipRank of 0 as 18 00, so a reader can tell
// a sent 0 from a field that was left out.
constexpr FieldDescriptor kPlayerDocProfileSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocProfileSectionDTOProto, name, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerDocProfileSectionDTOProto, avatar, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocProfileSectionDTOProto, vipRank, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocProfileSectionDTOProto, level, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocProfileSectionDTOProto, language, 5, Varint, Required, Single),
};

// x and y are 2 and 3 here because realmId takes 1. CoordDTOProto has them at 1 and 2, so the two
// records cannot stand in for each other: a coordinate read through this table would put its x
// into realmId.
constexpr FieldDescriptor kPlayerDocLocationSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocLocationSectionDTOProto, realmId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocLocationSectionDTOProto, x, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(PlayerDocLocationSectionDTOProto, y, 3, Varint, Required, Single),
};

// An empty techList gives a section body of zero bytes. The section itself is Required in the
// root, so when present it still goes out, as 22 00.
constexpr FieldDescriptor kPlayerDocTechSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocTechSectionDTOProto, techList, 1, LengthDelimited, Required, List),
};

// completionTime is sent even when 0, but timerId is Optional and disappears at 0. A timer with
// the id 0 therefore cannot be told apart from having no timer.
constexpr FieldDescriptor kTechInstanceDTOProto[] = {
    VYK_CODEC_FIELD(TechInstanceDTOProto, techId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(TechInstanceDTOProto, levelWhenDone, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(TechInstanceDTOProto, completionTime, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(TechInstanceDTOProto, timerId, 4, Varint, Optional, Single),
};

// The three lists have the same wire form and differ only by number. Exchanging 1 and 2 would
// still decode, but would deliver alliance boosts as player boosts.
constexpr FieldDescriptor kPlayerDocBoostsSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocBoostsSectionDTOProto, playerBoosts, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(PlayerDocBoostsSectionDTOProto, allianceBoosts, 2, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocBoostsSectionDTOProto, temporaryBoosts, 3, LengthDelimited, Required,
                    List),
};

// percent is a float stored as four little-endian bytes, not as a varint. Boost(5, 0, 12.5f)
// encodes to 08 05 10 00 1D 00 00 48 41, where 1D is field 3 in Fixed32 form and 41480000 is 12.5.
// The additive 0 is Required and so still present.
constexpr FieldDescriptor kBoostDataDTOProto[] = {
    VYK_CODEC_FIELD(BoostDataDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(BoostDataDTOProto, additive, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(BoostDataDTOProto, percent, 3, Fixed32, Required, Single),
};

// The boost itself is nested under boostData instead of being spread over this record. Field
// numbers count per record, so its own 1 to 3 do not collide with itemId, startTime and endTime.
constexpr FieldDescriptor kTemporaryBoostDataDTOProto[] = {
    VYK_CODEC_FIELD(TemporaryBoostDataDTOProto, itemId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(TemporaryBoostDataDTOProto, startTime, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(TemporaryBoostDataDTOProto, endTime, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(TemporaryBoostDataDTOProto, boostData, 4, LengthDelimited, Required, Single),
};

// stackables is Single while its three neighbours are lists: all stacks sit inside one nested
// record, which adds a level between the section and the items. ObtainableSetDTOProto also has a
// stackables member, but as a direct list, so code for one shape does not fit the other.
constexpr FieldDescriptor kPlayerDocInventorySectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocInventorySectionDTOProto, stackables, 1, LengthDelimited, Required,
                    Single),
    VYK_CODEC_FIELD(PlayerDocInventorySectionDTOProto, gear, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(PlayerDocInventorySectionDTOProto, production, 3, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(PlayerDocInventorySectionDTOProto, energyLastRechargeMap, 4, LengthDelimited,
                    Required, List),
};

// An id and time pair at 1 and 2 has the same layout as a protobuf map entry with key and value.
// The member holding such pairs is declared as a list, and nothing in the tables keeps an id from
// appearing twice.
constexpr FieldDescriptor kEnergyChargeDTOProto[] = {
    VYK_CODEC_FIELD(EnergyChargeDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(EnergyChargeDTOProto, time, 2, Varint, Required, Single),
};

// The record only wraps its list. Item(1, 2, 300) has the seven-byte body 08 01 10 02 18 AC 02, so
// it appears here as 0A 07 followed by that body, and a second item repeats the 0A tag.
constexpr FieldDescriptor kStackedInventoryDTOProto[] = {
    VYK_CODEC_FIELD(StackedInventoryDTOProto, items, 1, LengthDelimited, Required, List),
};

// An item is identified by mainType together with subType. Both are Required, so a subType of 0 is
// sent as 10 00 and not lost, and a quantity of 0 is sent as well.
constexpr FieldDescriptor kInventoryItemDTOProto[] = {
    VYK_CODEC_FIELD(InventoryItemDTOProto, mainType, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(InventoryItemDTOProto, subType, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(InventoryItemDTOProto, quantity, 3, Varint, Required, Single),
};

// Only assignee is Optional, which fits the default of 0 in the Gear builder. Gear(7, 1001, 1, 0)
// gives 08 07 10 E9 07 18 01 20 00: the xp of 0 is written and field 5 is missing. Making assignee
// Required would add 28 00 to every unassigned piece.
constexpr FieldDescriptor kGearDTOProto[] = {
    VYK_CODEC_FIELD(GearDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(GearDTOProto, uid, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(GearDTOProto, level, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(GearDTOProto, xp, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(GearDTOProto, assignee, 5, Varint, Optional, Single),
};

// hourlyProductionRate takes eight raw bytes after tag 19 and, unlike the leaderboard scores, has
// no kWidenFixed32 flag. boostIds is a list of numbers: ids 3 and 4 are written as 28 03 28 04,
// and the packed form 2A 02 03 04 is accepted on reading too.
constexpr FieldDescriptor kProductionDataDTOProto[] = {
    VYK_CODEC_FIELD(ProductionDataDTOProto, mainType, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(ProductionDataDTOProto, subType, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(ProductionDataDTOProto, hourlyProductionRate, 3, Fixed64, Required, Single),
    VYK_CODEC_FIELD(ProductionDataDTOProto, snapshotTime, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(ProductionDataDTOProto, boostIds, 5, Varint, Required, List),
};

// key is length-delimited here, while the key members of the store records are varints. The shared
// name does not mean a shared type.
constexpr FieldDescriptor kGiftCooldownDTOProto[] = {
    VYK_CODEC_FIELD(GiftCooldownDTOProto, key, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GiftCooldownDTOProto, cooldown, 2, Varint, Required, Single),
};

// Each cooldown is its own field 1 with its own length, so entries can be appended without
// rewriting the earlier ones.
constexpr FieldDescriptor kPlayerDocGiftCoolDownSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocGiftCoolDownSectionDTOProto, coolDowns, 1, LengthDelimited, Required,
                    List),
};

// The name stores occurs on two levels: field 11 of the root is this section, and field 1 in it is
// the list of StoreDataDTOProto-like entries, each with its own length.
constexpr FieldDescriptor kPlayerStoreSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerStoreSectionDTOProto, stores, 1, LengthDelimited, Required, List),
};

// The entries of a store are at 3 and createdTime is behind them at 4. A store with an empty
// dynamicInventory therefore carries only fields 1, 2 and 4, and the gap at 3 is normal.
constexpr FieldDescriptor kStoreDataDTOProto[] = {
    VYK_CODEC_FIELD(StoreDataDTOProto, key, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(StoreDataDTOProto, dynamicIndex, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(StoreDataDTOProto, dynamicInventory, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(StoreDataDTOProto, createdTime, 4, Varint, Required, Single),
};

// The entry has two identifiers in different forms: key is a varint and inventoryId is
// length-delimited. timesPurchased is Required, so an entry that was never bought says so with 18
// 00.
constexpr FieldDescriptor kStoreDynamicInventoryDTOProto[] = {
    VYK_CODEC_FIELD(StoreDynamicInventoryDTOProto, key, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(StoreDynamicInventoryDTOProto, inventoryId, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StoreDynamicInventoryDTOProto, timesPurchased, 3, Varint, Required, Single),
};

// payouts is both the root member at 12 and the list at 1 inside it. With no payouts the section
// body is empty, and a present section is sent as 62 00.
constexpr FieldDescriptor kPlayerDocPayoutsSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocPayoutsSectionDTOProto, payouts, 1, LengthDelimited, Required, List),
};

// The queues are wrapped in a section record instead of being a list in the root, so further
// section members can be added under new numbers without touching the root table.
constexpr FieldDescriptor kPlayerDocManufacturingSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocManufacturingSectionDTOProto, manufacturingQueues, 1, LengthDelimited,
                    Required, List),
};

// Both durations are varints in milliseconds, so their size grows with the value: two hours,
// 7200000, takes the four bytes 80 BA B7 03. A remainingTimeInMs of 0 is still sent, as 18 00.
// manufacturingObtainable is one nested record, while premiumCost may repeat; both have the same
// wire form, so only the Single and List entries tell them apart.
constexpr FieldDescriptor kManufacturingDataDTOProto[] = {
    VYK_CODEC_FIELD(ManufacturingDataDTOProto, manufacturingId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ManufacturingDataDTOProto, totalTimeInMs, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(ManufacturingDataDTOProto, remainingTimeInMs, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(ManufacturingDataDTOProto, startTime, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(ManufacturingDataDTOProto, manufacturingObtainable, 5, LengthDelimited, Required,
                    Single),
    VYK_CODEC_FIELD(ManufacturingDataDTOProto, premiumCost, 6, LengthDelimited, Required, List),
};

// Each building is a separate field 1. The position of a building is carried by its own slot
// member, not by its place in this list.
constexpr FieldDescriptor kPlayerDocBuildingsSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocBuildingsSectionDTOProto, buildings, 1, LengthDelimited, Required, List),
};

// The two completion times are Optional, so a building that is neither upgraded nor destroyed,
// with both at 0, sends only fields 1 to 4. slot and lastCollectTimestamp are Required: slot 0
// travels as 18 00 and is not mistaken for a missing slot.
constexpr FieldDescriptor kBuildingInstanceDTOProto[] = {
    VYK_CODEC_FIELD(BuildingInstanceDTOProto, buildingType, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(BuildingInstanceDTOProto, currentLevel, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(BuildingInstanceDTOProto, slot, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(BuildingInstanceDTOProto, lastCollectTimestamp, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(BuildingInstanceDTOProto, upgradeCompletionTime, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(BuildingInstanceDTOProto, destroyCompletionTime, 6, Varint, Optional, Single),
};

// The number is nested in a section, not stored directly in the root. A totalPower of 1000 is sent
// as 9A 01 03 08 E8 07: the root tag for field 19 needs two bytes because numbers above 15 no
// longer fit in one, then come length 3 and the body.
constexpr FieldDescriptor kPlayerDocPowerSectionDTOProto[] = {
    VYK_CODEC_FIELD(PlayerDocPowerSectionDTOProto, totalPower, 1, Varint, Required, Single),
};

// The layout equals that of EnergyChargeDTOProto, so the bytes alone do not show which of the two
// was sent; the member holding the record decides. The tables are separate, and a field added to
// one does not reach the other.
constexpr FieldDescriptor kLogEntryDTOProto[] = {
    VYK_CODEC_FIELD(LogEntryDTOProto, id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(LogEntryDTOProto, time, 2, Varint, Required, Single),
};

}  // namespace

// Each record named here has its field table above, and both must exist for a new record. Keep
// goes with the rule that unknown fields are stored and written back, which matters most for the
// root: its unassigned numbers would otherwise be dropped when a document is read and sent again.
VYK_RECORD_DESCRIPTOR(PlayerBaseDocumentDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocProfileSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocLocationSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocTechSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(TechInstanceDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocBoostsSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(BoostDataDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(TemporaryBoostDataDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocInventorySectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(EnergyChargeDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(StackedInventoryDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(InventoryItemDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(GearDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ProductionDataDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(GiftCooldownDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocGiftCoolDownSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerStoreSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(StoreDataDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(StoreDynamicInventoryDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocPayoutsSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocManufacturingSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(ManufacturingDataDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocBuildingsSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(BuildingInstanceDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(PlayerDocPowerSectionDTOProto, Keep)
VYK_RECORD_DESCRIPTOR(LogEntryDTOProto, Keep)

}  // namespace vyk::codec
