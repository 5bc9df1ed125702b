// Field tables of the relic-city document (binary message type 3) and of the
// key-value storage record `Test`.
#include "codec/documents/DescriptorMacros.h"
#include "codec/documents/DocumentDescriptors.h"
#include "codec/engine/ValueCodec.h"

namespace vyk::codec {

using namespace vyk::quillon::network::servermessages::protobuf;
using kvs::Test;

namespace {

// One List field: each city travels as its own length-delimited field 1, so three cities give
// three field-1 entries and an empty list gives none.
constexpr FieldDescriptor kRelicCityServerDataProto[] = {
    VYK_CODEC_FIELD(RelicCityServerDataProto, cities, 1, LengthDelimited, Required, List),
};

// Numbers have to stay ascending and distinct, because MakeRecord otherwise throws during constant
// evaluation and the build stops. They also run densely from 1, so RecordDescriptor::Find reaches
// raiders (6) directly at index 5 without its binary search.
constexpr FieldDescriptor kRelicCityServerCityDataProto[] = {
    VYK_CODEC_FIELD(RelicCityServerCityDataProto, id, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityServerCityDataProto, location, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityServerCityDataProto, allianceId, 3, Varint, Required, Single),
    VYK_CODEC_FIELD(RelicCityServerCityDataProto, protectedTimestamp, 4, Varint, Required, Single),
    VYK_CODEC_FIELD(RelicCityServerCityDataProto, rewards, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RelicCityServerCityDataProto, raiders, 6, LengthDelimited, Required, List),
};

constexpr FieldDescriptor kRelicCityIdProto[] = {
    VYK_CODEC_FIELD(RelicCityIdProto, referenceId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(RelicCityIdProto, realmId, 2, Varint, Required, Single),
};

// Required numbers are written even at 0, so the point (0, 7) still sends both fields.
constexpr FieldDescriptor kCoordProto[] = {
    VYK_CODEC_FIELD(CoordProto, x, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(CoordProto, y, 2, Varint, Required, Single),
};

constexpr FieldDescriptor kRelicCityRewardProto[] = {
    VYK_CODEC_FIELD(RelicCityRewardProto, allianceBoostsReference, 1, LengthDelimited, Required,
                    Single),
    VYK_CODEC_FIELD(RelicCityRewardProto, playerBoostsReference, 2, LengthDelimited, Required,
                    Single),
    VYK_CODEC_FIELD(RelicCityRewardProto, giftsReference, 3, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kRaiderProto[] = {
    VYK_CODEC_FIELD(RaiderProto, mercId, 1, Varint, Required, Single),
    VYK_CODEC_FIELD(RaiderProto, troopType, 2, Varint, Required, Single),
};

// Plain optional texts: written when present ("" included); unknown fields skipped.
constexpr FieldDescriptor kTest[] = {
    VYK_CODEC_FIELD(Test, query, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Test, testString, 2, LengthDelimited, Required, Single),
};

}  // namespace

// Keep makes MakeRecord hook up the record's Extensions store, and a type without that member
// fails to compile. Unknown fields of these records therefore survive being decoded and encoded
// again, while Test uses Skip and loses them on the way.
VYK_RECORD_DESCRIPTOR(RelicCityServerDataProto, Keep)
VYK_RECORD_DESCRIPTOR(RelicCityServerCityDataProto, Keep)
VYK_RECORD_DESCRIPTOR(RelicCityIdProto, Keep)
VYK_RECORD_DESCRIPTOR(CoordProto, Keep)
VYK_RECORD_DESCRIPTOR(RelicCityRewardProto, Keep)
VYK_RECORD_DESCRIPTOR(RaiderProto, Keep)
VYK_RECORD_DESCRIPTOR(Test, Skip)

}  // namespace vyk::codec
