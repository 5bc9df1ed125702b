// Field tables of the map view document (binary message type 1).
#include "codec/documents/DescriptorMacros.h"
#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/ValueCodec.h"

namespace vyk::codec {

using namespace vyk::quillon::network::servermessages::protobuf;

namespace {

// Each row binds a record member to a field number, a wire form, a presence rule and a count. In
// protobuf encoding the number and wire form make the tag, so changing either breaks exchange with
// every peer using the old pair. With EntityId 300, CellX 0 and CellY 5 the body is 08 AC 02 10 00
// 18 05: CellX is Required, so its 0 still goes out as 10 00.
constexpr FieldDescriptor kGeneralEntityData[] = {
    VYK_CODEC_FIELD(GeneralEntityData, EntityId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(GeneralEntityData, CellX, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(GeneralEntityData, CellY, 3, Varint, Required, Single),
};

// Name and Tag are length-delimited and the rest are varints. Swapping the numbers of Name and
// Tag, or of BannerId and ColorId, would still decode without a wire error and only exchange the
// values.
constexpr FieldDescriptor kAllianceDisplayData[] = {
    VYK_CODEC_FIELD(AllianceDisplayData, Id, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(AllianceDisplayData, Name, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceDisplayData, Tag, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceDisplayData, BannerId, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(AllianceDisplayData, ColorId, 5, Varint, Required, Single),
};

// Basic is field 1 in each entity table of this document, so the shared part sits at the same
// place whatever the entity. Alliance is Optional, so a base can come without field 5.
constexpr FieldDescriptor kMapBaseEntityData[] = {
    VYK_CODEC_FIELD(MapBaseEntityData, Basic, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MapBaseEntityData, PlayerId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(MapBaseEntityData, PlayerName, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MapBaseEntityData, BaseLevel, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(MapBaseEntityData, Alliance, 5, LengthDelimited, Optional, Single),
};

// RallyId is Optional, so 0 is not written and reads the same as no rally.
// FractionTowardsDestination is the one member in this document outside varint and
// length-delimited form: tag 5D (11 * 8 + 5), then exactly four bytes.
constexpr FieldDescriptor kMarchingArmyEntityData[] = {
    VYK_CODEC_FIELD(MarchingArmyEntityData, Basic, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, ArmyId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, RallyId, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, Intent, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, PlayerId, 5, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, PlayerName, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, Alliance, 7, LengthDelimited, Optional, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, DestinationX, 8, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, DestinationY, 9, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, RemainingTime, 10, Varint, Required, Single),
    VYK_CODEC_FIELD(MarchingArmyEntityData, FractionTowardsDestination, 11, Fixed32, Required,
                    Single),
};

// Fields 1 to 4 describe the resource itself and go out for every entity; 5 to 11 are Optional. A
// RemainingTime of 0 is left out even while PlayerId is sent, so a missing field 8 alone does not
// show that no army is there.
constexpr FieldDescriptor kResourceEntityData[] = {
    VYK_CODEC_FIELD(ResourceEntityData, Basic, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ResourceEntityData, ResourceType, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(ResourceEntityData, ResourceLevel, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(ResourceEntityData, ResourceQuantityAtLootStart, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(ResourceEntityData, PlayerId, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(ResourceEntityData, PlayerName, 6, LengthDelimited, Optional, Single),
    VYK_CODEC_FIELD(ResourceEntityData, ArmyId, 7, Varint, Optional, Single),
    VYK_CODEC_FIELD(ResourceEntityData, RemainingTime, 8, Varint, Optional, Single),
    VYK_CODEC_FIELD(ResourceEntityData, TotalTime, 9, Varint, Optional, Single),
    VYK_CODEC_FIELD(ResourceEntityData, LootingArmyCapacity, 10, Varint, Optional, Single),
    VYK_CODEC_FIELD(ResourceEntityData, Alliance, 11, LengthDelimited, Optional, Single),
};

// PlayerId is 2 and ArmyId 3 here, while a marching army has ArmyId at 2 and PlayerId at 5. Both
// are varints, so rows copied from one table to the other would mix up the ids without any
// decoding error.
constexpr FieldDescriptor kStationaryArmyEntityData[] = {
    VYK_CODEC_FIELD(StationaryArmyEntityData, Basic, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StationaryArmyEntityData, PlayerId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(StationaryArmyEntityData, ArmyId, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(StationaryArmyEntityData, PlayerName, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(StationaryArmyEntityData, Alliance, 5, LengthDelimited, Optional, Single),
};

// Level and Health are Required, so a Health of 0 is still sent, as 28 00. Tribe is Optional,
// which makes tribe 0 and no tribe look alike to a reader.
constexpr FieldDescriptor kRaiderCampEntityData[] = {
    VYK_CODEC_FIELD(RaiderCampEntityData, Basic, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RaiderCampEntityData, ArmyId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(RaiderCampEntityData, ArmyTypeId, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(RaiderCampEntityData, Level, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(RaiderCampEntityData, Health, 5, Varint, Required, Single),
    VYK_CODEC_FIELD(RaiderCampEntityData, Tribe, 6, Varint, Optional, Single),
};

// The alliance is a plain required id here, not the optional nested Alliance of the other
// entities, so an id of 0 travels as 18 00 instead of the field being absent.
constexpr FieldDescriptor kRelicCityEntityData[] = {
    VYK_CODEC_FIELD(RelicCityEntityData, Basic, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityEntityData, ReferenceId, 2, Varint, Required, Single),
    VYK_CODEC_FIELD(RelicCityEntityData, AllianceId, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(RelicCityEntityData, ProtectedTimestamp, 4, Varint, Required, Single),
};

// A list writes one field per element, so Required does not make an empty list visible: with all
// six lists empty only UpdateType and KingdomId go out. Two marching armies give two separate
// fields with tag 22. KingdomId sits between list numbers, so RelicCities is 8, not 7.
constexpr FieldDescriptor kMapViewData[] = {
    VYK_CODEC_FIELD(MapViewData, UpdateType, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(MapViewData, BaseBuildings, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapViewData, ResourceBuildings, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapViewData, MarchingArmies, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapViewData, StationaryArmies, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapViewData, NeutralArmyCamps, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MapViewData, KingdomId, 7, Varint, Required, Single),
    VYK_CODEC_FIELD(MapViewData, RelicCities, 8, LengthDelimited, Required, List),
};

}  // namespace

// These lines stand outside the unnamed namespace because the tables in it cannot be reached from
// other source files. Each record has a table above named k plus the record name, so a new record
// needs both.
VYK_RECORD_DESCRIPTOR(GeneralEntityData, Keep)
VYK_RECORD_DESCRIPTOR(AllianceDisplayData, Keep)
VYK_RECORD_DESCRIPTOR(MapBaseEntityData, Keep)
VYK_RECORD_DESCRIPTOR(MarchingArmyEntityData, Keep)
VYK_RECORD_DESCRIPTOR(ResourceEntityData, Keep)
VYK_RECORD_DESCRIPTOR(StationaryArmyEntityData, Keep)
VYK_RECORD_DESCRIPTOR(RaiderCampEntityData, Keep)
VYK_RECORD_DESCRIPTOR(RelicCityEntityData, Keep)
VYK_RECORD_DESCRIPTOR(MapViewData, Keep)

}  // namespace vyk::codec
