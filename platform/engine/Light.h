#pragma once
// Light: a light of the scene (the sun of a render settings look, a lamp), headless: its colour,
// intensity and kind are kept; its enabled flag is the component's. Nothing is lit.
//
// Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace vyk::engine {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2 };

class Light final : public Cloneable<Light> {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
};

}  // namespace vyk::engine
