// Field tables of the probability tree records: `ProbabilityData`, one drawn
// result, as the marchless mission table stores it.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

constexpr FieldDescriptor kProbabilityData[] = {
    VYK_CODEC_FIELD(ProbabilityData, Type, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProbabilityData, Reference, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProbabilityData, Value, 3, Fixed32, Optional, Single),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(ProbabilityData, kProbabilityData, "ProbabilityData")

}  // namespace vyk::codec
