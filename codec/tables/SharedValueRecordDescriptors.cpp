#include "codec/tables/SharedValueRecordDescriptors.h"

#include "codec/documents/DescriptorMacros.h"
#include "codec/engine/ValueCodec.h"

namespace vyk::codec {

using library::SerializablePoint2D;
using library::SerializableVector3;
using library::SerializableVector4;

namespace {

constexpr FieldDescriptor kSerializablePoint2D[] = {
    VYK_CODEC_FIELD(SerializablePoint2D, x, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(SerializablePoint2D, y, 2, Varint, Optional, Single),
};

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

}  // namespace

VYK_RECORD_DESCRIPTOR(SerializablePoint2D, Skip)
VYK_RECORD_DESCRIPTOR(SerializableVector3, Skip)
VYK_RECORD_DESCRIPTOR(SerializableVector4, Skip)

}  // namespace vyk::codec
