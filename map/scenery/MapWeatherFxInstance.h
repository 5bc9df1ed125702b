#pragma once
// MapWeatherFxInstance: one square of the map's weather. It holds one stopped, non-looping copy
// of each effect of its ring under the square's scene object, and plays one of them at a time:
// whenever the current one is not playing, a new one is chosen uniformly at random (the same may
// come again). Its fog blends the ring's default fog toward the running effect's own fog by that
// effect's intensity curve at its normalised playing time (0 when the effect does not override).
// A ring without effects plays nothing and keeps its default fog.
//
// Main thread only.

#include <memory>
#include <vector>

#include "map/scenery/MapWeatherFxRingDefinition.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

class MapWeatherFxInstance {
 public:
  MapWeatherFxInstance(const RingWeatherData& pWeatherData, engine::GameObject* pSceneObject);

  const RingWeatherData& WeatherData() const { return weatherData; }
  engine::GameObject* SceneObject() const { return sceneObject.Get(); }
  int CurrentWeather() const { return currentWeather; }
  engine::ParticleSystem* Effect(size_t pIndex) const;
  size_t EffectCount() const { return particleFxInstances.size(); }

  // The controller's per-frame step: a new effect when the current one has run its course.
  void Step();
  void PlayRandomly();
  FogData GetFog() const;

 private:
  RingWeatherData weatherData;
  std::vector<engine::Ref<engine::ParticleSystem>> particleFxInstances;
  engine::Ref<engine::GameObject> sceneObject;
  int currentWeather = 0;
};

}  // namespace vyk::quillon::map
