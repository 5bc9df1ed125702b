#pragma once
// The full names notification keys write for the engine's math types, declared once for every
// folder whose keys carry them.

#include "core/TypeName.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
class Canvas;
}  // namespace vyk::engine

namespace vyk::engine {
VYK_TYPE_NAME(Vector3, "VYK.Engine.Vector3")
VYK_TYPE_NAME(Vector2, "VYK.Engine.Vector2")
VYK_TYPE_NAME(Canvas, "Engine.Canvas")
}  // namespace vyk::engine
