#pragma once
// EulerAngles: the Euler angles (degrees, each in [0, 360)) that Quaternion::Euler turns back into
// the given rotation; at the poles (x at 90 or 270) z is 0 and y carries the whole turn about the
// vertical.

#include "platform/engine/Math.h"

namespace vyk::engine {

Vector3 EulerAngles(Quaternion pRotation);

}  // namespace vyk::engine
