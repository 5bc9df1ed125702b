/*
 * Keeps one particle system per effect of a ring and lets chance pick the next whenever the
 * current one is no longer playing. currentWeather indexes both the effect records and the
 * instances made from them, and GetFog uses it to match the fog to the running effect.
 */
#include "map/scenery/MapWeatherFxInstance.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

MapWeatherFxInstance::MapWeatherFxInstance(const RingWeatherData& pWeatherData, engine::GameObject* pSceneObject)
    : weatherData(pWeatherData), sceneObject(pSceneObject) {
  for (const WeatherFX& fx : weatherData.weatherFx) {
    engine::ParticleSystem* effect = nullptr;
    if (fx.effect && pSceneObject != nullptr) {
      effect = engine::Instantiate(fx.effect.Get(), pSceneObject->transform(), false);
      effect->transform()->SetLocalPosition(engine::Vector3::zero());
      effect->main.loop = false;
      effect->Stop(true);
    }
    // Added even when null, so that indexes here stay equal to those in weatherData.weatherFx.
    particleFxInstances.emplace_back(effect);
  }
}

engine::ParticleSystem* MapWeatherFxInstance::Effect(size_t pIndex) const {
  return pIndex < particleFxInstances.size() ? particleFxInstances[pIndex].Get() : nullptr;
}

// Looping was turned off at creation, so an effect comes to its end and this test can pass to the
// next. A null entry counts as not playing, and another pick follows on the next step.
void MapWeatherFxInstance::Step() {
  if (particleFxInstances.empty()) return;
  engine::ParticleSystem* current = Effect(static_cast<size_t>(currentWeather));
  if (current == nullptr || !current->isPlaying()) PlayRandomly();
}

void MapWeatherFxInstance::PlayRandomly() {
  if (particleFxInstances.empty()) return;
  if (engine::ParticleSystem* current = Effect(static_cast<size_t>(currentWeather))) current->Stop(true);
  currentWeather = engine::Random::Range(0, static_cast<int32_t>(particleFxInstances.size()));
  if (engine::ParticleSystem* next = Effect(static_cast<size_t>(currentWeather))) next->Play(true);
}

// At 2 s of an 8 s effect the curve is read at 0.25; if it yields 0.6, a default near of 10 and an
// own near of 20 give 16. With no effect instance or a zero duration the curve is read at 0.
FogData MapWeatherFxInstance::GetFog() const {
  const auto index = static_cast<size_t>(currentWeather);
  if (index >= weatherData.weatherFx.size()) return weatherData.defaultFog;
  const WeatherSpecificFogData& own = weatherData.weatherFx[index].weatherFxSpecificFog;
  float t = 0.0F;
  if (own.overrideDefault) {
    const engine::ParticleSystem* effect = Effect(index);
    const float duration = effect != nullptr ? effect->main.duration : 0.0F;
    const float p = duration > 0.0F && effect != nullptr ? std::clamp(effect->time() / duration, 0.0F, 1.0F) : 0.0F;
    t = std::clamp(own.intensity.Evaluate(p), 0.0F, 1.0F);
  }
  return FogData::Lerp(weatherData.defaultFog, own.data, t);
}

}  // namespace vyk::quillon::map
