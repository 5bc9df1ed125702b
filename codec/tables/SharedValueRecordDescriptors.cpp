// Field tables of the shared value records: amounts, boosts, the boostable
// number family, the plain point and vector values, the asset-name mapping
// and the saved mission seed.
#include "codec/tables/SharedValueRecordDescriptors.h"

#include "codec/documents/DescriptorMacros.h"
#include "codec/engine/ValueCodec.h"
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using library::SerializablePoint2D;
using library::SerializableVector3;
using library::SerializableVector4;
using namespace quillon::data;

namespace {

// Describes small records that rows of other tables embed, binding each member to a field number
// and a wire type. BountySaveData goes through hand-written read, write and visit functions, as it
// cannot be default-constructed; the other classes use the generic field macro, where an Optional
// member is compared with a fresh record's before writing. The boostable numbers form a family: a
// base table, one table for each subclass, and a subtype list that FamilyOf hands to the codec.
constexpr FieldDescriptor kSerializablePoint2D[] = {
    VYK_CODEC_FIELD(SerializablePoint2D, x, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(SerializablePoint2D, y, 2, Varint, Optional, Single),
};

// A written float takes four bytes whatever its value, so (1, 0, 0) encodes as field 1 alone: 0D
// 00 00 80 3F, five bytes in all.
constexpr FieldDescriptor kSerializableVector3[] = {
    VYK_CODEC_FIELD(SerializableVector3, x, 1, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(SerializableVector3, y, 2, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(SerializableVector3, z, 3, Fixed32, Optional, Single),
};

constexpr FieldDescriptor kSerializableVector4[] = {
    VYK_CODEC_FIELD(SerializableVector4, x, 1, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(SerializableVector4, y, 2, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(SerializableVector4, z, 3, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(SerializableVector4, w, 4, Fixed32, Optional, Single),
};

constexpr FieldDescriptor kObtainable[] = {
    VYK_CODEC_FIELD(Obtainable, Type, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Obtainable, SubType, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(Obtainable, Amount, 3, Varint, Optional, Single),
};

constexpr FieldDescriptor kRelativeObtainable[] = {
    VYK_CODEC_FIELD(RelativeObtainable, Type, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(RelativeObtainable, SubType, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(RelativeObtainable, Multiplier, 3, Fixed32, Optional, Single),
};

// Field 3 differs in wire type across the three obtainable records, so their bytes are not
// interchangeable: its header byte is 0x18 for the varint Amount, 0x1D for the fixed32 Multiplier
// and 0x1A for the embedded Amount here.
constexpr FieldDescriptor kBoostableObtainable[] = {
    VYK_CODEC_FIELD(BoostableObtainable, Type, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(BoostableObtainable, SubType, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(BoostableObtainable, Amount, 3, LengthDelimited, Required, Single),
};

// Amount comes first here, unlike in Obtainable. Both fields are varints, so swapped numbers would
// still decode, with the two values exchanged: amount 500 of type 3 is 08 F4 03 10 03.
constexpr FieldDescriptor kResourceAmount[] = {
    VYK_CODEC_FIELD(ResourceAmount, Amount, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(ResourceAmount, ResourceType, 2, Varint, Optional, Single),
};

constexpr FieldDescriptor kBoost[] = {
    VYK_CODEC_FIELD(Boost, id, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(Boost, additive, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(Boost, percent, 3, Fixed32, Optional, Single),
};

// `BoostableBy` is never absent (a fresh number holds ""), so it is always written.
constexpr FieldDescriptor kBoostableNumber[] = {
    VYK_CODEC_FIELD(BoostableNumber, BoostableBy, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BoostableNumber, boostIds, 2, Varint, Required, List),
};
// Value can reuse number 1 although the base has BoostableBy there, because the subclass fields
// lie in their own message inside the subtype field.
constexpr FieldDescriptor kBoostableInt[] = {
    VYK_CODEC_FIELD(BoostableInt, Value, 1, Varint, Optional, Single),
};
constexpr FieldDescriptor kBoostableLong[] = {
    VYK_CODEC_FIELD(BoostableLong, Value, 1, Varint, Optional, Single),
};
constexpr FieldDescriptor kBoostableFloat[] = {
    VYK_CODEC_FIELD(BoostableFloat, Value, 1, Fixed32, Optional, Single),
};
// The subtype field comes before the base fields and names the class: a BoostableLong is field 200
// holding Value, then the base fields 1 and 2. The encoder refuses an unlisted class, so a new
// subclass needs a row with an unused number.
constexpr Subtype<BoostableNumber> kBoostableNumberSubtypes[] = {
    MakeSubtype<BoostableNumber, BoostableInt>(100, "BoostableInt"),
    MakeSubtype<BoostableNumber, BoostableLong>(200, "BoostableLong"),
    MakeSubtype<BoostableNumber, BoostableFloat>(300, "BoostableFloat"),
};

constexpr FieldDescriptor kAssetBundleNameMapping[] = {
    VYK_CODEC_FIELD(AssetBundleNameMapping, bundleToAssetMapping, 1, LengthDelimited, Required, Map),
};

// BountySaveData has no parameterless constructor, so its members cannot be
// compared with a fresh record's: they are skipped when 0, by hand.
template <int32_t BountySaveData::*Member>
void ReadBountyMember(void* record, WireType actual, WireReader& reader, const FieldDescriptor& field) {
  // The row's own number and flags are passed on, so one template serves both members. A field
  // missing from the bytes does not get here, and the member keeps what it held.
  ValueCodec<int32_t>::Read(static_cast<BountySaveData*>(record)->*Member, actual, reader,
                            FieldContext{field.number, field.flags});
}
template <int32_t BountySaveData::*Member>
void WriteBountyMember(const void* record, WireWriter& writer, const FieldDescriptor& field) {
  const int32_t value = static_cast<const BountySaveData*>(record)->*Member;
  // With l = 5 and s = 0 only field 1 is written; negative values pass the test and are written
  // too. An omitted 0 comes back on reading only if the record starts with 0 there.
  if (value != 0) {
    writer.WriteInt32(field.number, value);
  }
}
template <int32_t BountySaveData::*Member>
void VisitBountyMember(const void* record, ValueVisitor& visitor, const FieldDescriptor& field) {
  // The name goes to the visitor before its value, and a 0 is visited as well, although the writer
  // leaves it out.
  visitor.Member(field.member);
  visitor.Int(static_cast<const BountySaveData*>(record)->*Member);
}
constexpr FieldDescriptor kBountySaveData[] = {
    FieldDescriptor{1, WireType::Varint, Presence::Optional, Collection::Single, kNoFlags, "l",
                    &ReadBountyMember<&BountySaveData::l>, &WriteBountyMember<&BountySaveData::l>,
                    &VisitBountyMember<&BountySaveData::l>},
    FieldDescriptor{2, WireType::Varint, Presence::Optional, Collection::Single, kNoFlags, "s",
                    &ReadBountyMember<&BountySaveData::s>, &WriteBountyMember<&BountySaveData::s>,
                    &VisitBountyMember<&BountySaveData::s>},
};

}  // namespace

VYK_RECORD_DESCRIPTOR(SerializablePoint2D, Skip)
VYK_RECORD_DESCRIPTOR(SerializableVector3, Skip)
VYK_RECORD_DESCRIPTOR(SerializableVector4, Skip)

VYK_TABLE_DESCRIPTOR(Obtainable, kObtainable, "Obtainable")
VYK_TABLE_DESCRIPTOR(RelativeObtainable, kRelativeObtainable, "RelativeObtainable")
VYK_TABLE_DESCRIPTOR(BoostableObtainable, kBoostableObtainable, "BoostableObtainable")
VYK_TABLE_DESCRIPTOR(ResourceAmount, kResourceAmount, "ResourceAmount")
VYK_TABLE_DESCRIPTOR(Boost, kBoost, "Boost")
VYK_TABLE_DESCRIPTOR(BoostableNumber, kBoostableNumber, "BoostableNumber")
VYK_TABLE_DESCRIPTOR(BoostableInt, kBoostableInt, "BoostableInt")
VYK_TABLE_DESCRIPTOR(BoostableLong, kBoostableLong, "BoostableLong")
VYK_TABLE_DESCRIPTOR(BoostableFloat, kBoostableFloat, "BoostableFloat")
VYK_TABLE_DESCRIPTOR(AssetBundleNameMapping, kAssetBundleNameMapping, "AssetBundleNameMapping")

template <>
const RecordDescriptor& DescriptorOf<BountySaveData>() {
  static constexpr RecordDescriptor descriptor{"BountySaveData", kBountySaveData, UnknownFields::Skip,
                                               nullptr, nullptr};
  return descriptor;
}

template <>
const Family<BoostableNumber>& FamilyOf<BoostableNumber>() {
  // A function-local constexpr object lives as long as the program and cannot change, so the
  // returned reference stays valid and can be shared by decodes on several threads.
  static constexpr Family<BoostableNumber> family{"BoostableNumber", kBoostableNumberSubtypes, false};
  return family;
}

}  // namespace vyk::codec
