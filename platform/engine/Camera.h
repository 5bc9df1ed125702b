#pragma once
// Camera: a camera component; headless, it only records whether it is enabled (the component's
// own enabled flag).
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::engine {

class Camera final : public Cloneable<Camera> {};

}  // namespace vyk::engine
