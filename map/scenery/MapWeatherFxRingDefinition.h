#pragma once
// The weather records of the map's weather effects:
//   FogData: a fog colour with its start (near) and end (far) distances; Lerp blends all of them.
//   WeatherSpecificFogData: an effect's own fog, blended in along Intensity (a curve over the
//     effect's normalised playing time) when OverrideDefault is set (the default).
//   WeatherFX: a particle effect template and its fog.
//   RingWeatherData: the side length of a ring's squares, its default fog and its effects.
//   MapWeatherFxRingDefinition: the rings, ring 0 (the centre) first.
//
// Plain values. Main thread only.

#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"

namespace vyk::quillon::map {

struct FogData {
  FogData() = default;
  FogData(engine::Color pColor, float pNear, float pFar) : color(pColor), near(pNear), far(pFar) {}

  engine::Color Color() const { return color; }
  float Near() const { return near; }
  float Far() const { return far; }
  // "[Near={0}, Far={1}, Color={2}]", the colour as "RGBA(r, g, b, a)" with three decimals.
  std::string ToString() const;
  static FogData Lerp(const FogData& a, const FogData& b, float t);

  engine::Color color;
  float near = 0.0F;
  float far = 0.0F;
};

struct WeatherSpecificFogData {
  const engine::AnimationCurve& Intensity() const { return intensity; }
  bool OverrideDefault() const { return overrideDefault; }
  const FogData& Data() const { return data; }

  engine::AnimationCurve intensity;
  bool overrideDefault = true;
  FogData data;
};

struct WeatherFX {
  engine::ParticleSystem* Effect() const { return effect.Get(); }
  const WeatherSpecificFogData& WeatherFxSpecificFog() const { return weatherFxSpecificFog; }

  engine::Ref<engine::ParticleSystem> effect;
  WeatherSpecificFogData weatherFxSpecificFog;
};

struct RingWeatherData {
  float Width() const { return width; }
  const FogData& DefaultFog() const { return defaultFog; }
  const std::vector<WeatherFX>& WeatherFx() const { return weatherFx; }

  float width = 0.0F;
  FogData defaultFog;
  std::vector<WeatherFX> weatherFx;
};

struct MapWeatherFxRingDefinition {
  std::vector<RingWeatherData> rings;
};

}  // namespace vyk::quillon::map
