#pragma once
// EnvironmentFXSettings: the component that holds the environment effects of the base scene; the
// scene root switches its object on and off with the base.

#include "platform/engine/Component.h"

namespace vyk::quillon {

class EnvironmentFXSettings final : public engine::Cloneable<EnvironmentFXSettings> {};

}  // namespace vyk::quillon
