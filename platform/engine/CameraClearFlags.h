#pragma once
// What a camera clears before it draws.

#include <cstdint>

namespace vyk::engine {

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

}  // namespace vyk::engine
