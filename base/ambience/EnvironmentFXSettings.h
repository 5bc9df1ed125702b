#pragma once
// EnvironmentFXSettings: the lighting rig of a scene's environment (sky, sun, ambient light, fog).
// While it is enabled its values are the scene's global shader values: "_SkyColor", "_SunColor",
// "_AmbientColor", "_FogColor" (colours), "_SunDirection" (a vector, w = the sun's intensity) and
// "_FogDensity" (0 when the fog is off). The base scene root switches its object on and off with
// the base; the battlefield environments build theirs from their templates.
//
// Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

struct EnvironmentFXValues {
  engine::Color skyColor{0.5f, 0.7f, 1.0f, 1.0f};
  engine::Vector3 sunDirection{0, -1, 0};
  engine::Color sunColor = engine::Color::white();
  float sunIntensity = 1;
  engine::Color ambientLight{0.4f, 0.4f, 0.4f, 1.0f};
  bool fogEnabled = false;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
};

class EnvironmentFXSettings final : public engine::Cloneable<EnvironmentFXSettings>, public EnvironmentFXValues {
 public:
  // Writes the rig's values into the global shader values.
  void Apply() const;

 protected:
  void OnEnable() override { Apply(); }
};

}  // namespace vyk::quillon
