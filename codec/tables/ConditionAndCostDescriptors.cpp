// Field tables of the condition ("Conditions.bytes") and generic cost
// ("CostsGeneric.bytes") tables.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// The map key travels in the entry, outside the value. ConditionData also has a Reference of its
// own in field 1, and nothing in this table ties the two together or checks that they agree.
constexpr FieldDescriptor kConditionDataStorage[] = {
    VYK_CODEC_FIELD(ConditionDataStorage, conditionsByRef, 1, LengthDelimited, Required, Map),
};

// SucceedOnAny is a varint, so a value of 1 is the two bytes 18 01. The conditions list comes
// after it as repeated occurrences of field 4.
constexpr FieldDescriptor kConditionData[] = {
    VYK_CODEC_FIELD(ConditionData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ConditionData, DisplayPackage, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ConditionData, SucceedOnAny, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(ConditionData, conditions, 4, LengthDelimited, Required, List),
};

// Type and TypeId are separate fields and neither is derived from the other here. Value is
// Fixed32, key 2D and four bytes, unlike the varint Value of the bundle rules.
constexpr FieldDescriptor kCondition[] = {
    VYK_CODEC_FIELD(Condition, Type, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Condition, TypeId, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(Condition, SubType, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Condition, ValueOperation, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Condition, Value, 5, Fixed32, Optional, Single),
};

// The row gives only the member, its number and the map cardinality; key and value types are not
// visible here and have to be looked up at the member's declaration.
constexpr FieldDescriptor kCostsGenericGameDataStorage[] = {
    VYK_CODEC_FIELD(CostsGenericGameDataStorage, costsByName, 1, LengthDelimited, Required, Map),
};

}  // namespace

// Three of these type names differ only by a suffix, so check that each type stands beside its own
// array when editing.
VYK_TABLE_DESCRIPTOR(ConditionDataStorage, kConditionDataStorage, "ConditionDataStorage")
VYK_TABLE_DESCRIPTOR(ConditionData, kConditionData, "ConditionData")
VYK_TABLE_DESCRIPTOR(Condition, kCondition, "Condition")
VYK_TABLE_DESCRIPTOR(CostsGenericGameDataStorage, kCostsGenericGameDataStorage, "CostsGenericGameDataStorage")

}  // namespace vyk::codec
