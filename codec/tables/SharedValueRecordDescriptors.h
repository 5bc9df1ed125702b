#pragma once
// Field tables of the plain value records that game data rows embed:
// SerializablePoint2D {1 x, 2 y: int32 varints}, SerializableVector3 {1 x,
// 2 y, 3 z: fixed32 floats}, SerializableVector4 {1 to 4: x, y, z, w}. A
// member that is 0 is not written; a reader starts from the value it is given
// and skips fields it does not know.

#include "codec/engine/RecordDescriptor.h"
#include "core/SerializablePoint2D.h"
#include "core/SerializableVector3.h"
#include "core/SerializableVector4.h"

namespace vyk::codec {

template <>
const RecordDescriptor& DescriptorOf<library::SerializablePoint2D>();
template <>
const RecordDescriptor& DescriptorOf<library::SerializableVector3>();
template <>
const RecordDescriptor& DescriptorOf<library::SerializableVector4>();

}  // namespace vyk::codec
