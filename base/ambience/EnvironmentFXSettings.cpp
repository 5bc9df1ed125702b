/*
 * Pushes the rig's values into global shader state, where the rig applied last wins and a later
 * change to a field needs another Apply.
 */
#include "base/ambience/EnvironmentFXSettings.h"

#include "platform/engine/Shader.h"

namespace vyk::quillon {

void EnvironmentFXSettings::Apply() const {
  engine::Shader::SetGlobalColor("_SkyColor", skyColor);
  engine::Shader::SetGlobalColor("_SunColor", sunColor);
  engine::Shader::SetGlobalVector("_SunDirection", engine::Vector4(sunDirection.x, sunDirection.y, sunDirection.z, sunIntensity));
  engine::Shader::SetGlobalColor("_AmbientColor", ambientLight);
  engine::Shader::SetGlobalColor("_FogColor", fogColor);
  // Zero density stands for no fog.
  engine::Shader::SetGlobalFloat("_FogDensity", fogEnabled ? fogDensity : 0.0f);
}

}  // namespace vyk::quillon
