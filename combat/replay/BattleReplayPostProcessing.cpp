#include "combat/replay/BattleReplayPostProcessing.h"

#include <algorithm>
#include <utility>

#include "combat/battlefield/EnvironmentFXSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Random.h"

namespace vyk::quillon {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

}  // namespace

void BattleReplayCloudColorUpdate::ChangeParticleCloudColor(engine::Color pColor) {
  for (const auto& entry : particleCloud) {
    engine::GameObject* object = entry.Get();
    if (!object) continue;
    if (auto* particles = object->GetComponent<engine::ParticleSystem>()) particles->main.startColor = pColor;
  }
}

std::vector<std::pair<size_t, BattleReplayPostProcessing::WeatherInit>>& BattleReplayPostProcessing::WeatherListeners() {
  static std::vector<std::pair<size_t, WeatherInit>> listeners;
  return listeners;
}

size_t BattleReplayPostProcessing::AddWeatherInit(WeatherInit pAction) {
  static size_t next = 0;
  WeatherListeners().emplace_back(++next, std::move(pAction));
  return next;
}

void BattleReplayPostProcessing::RemoveWeatherInit(size_t pToken) {
  auto& listeners = WeatherListeners();
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](const auto& pEntry) { return pEntry.first == pToken; }),
                  listeners.end());
}

void BattleReplayPostProcessing::SetEnvironmentSetting(const BattleReplayPostFXSetting* pSetting) {
  if (!pSetting) {
    SetActive(rainFX, false);
    SetActive(dustFX, false);
    SetEnabled(false);
    return;
  }
  day = pSetting->day;
  WeatherChooseV2(0, 1, 1, 0.5f, pSetting);
  if (!WeatherListeners().empty()) {
    const auto listeners = WeatherListeners();
    for (const auto& [token, action] : listeners) {
      if (action) action(day);
    }
  }
}

void BattleReplayPostProcessing::WeatherChooseV2(float pRainByDay, float pRainByNight, float pDustByDay, float pDustByNight,
                                                 const BattleReplayPostFXSetting* pSetting) {
  if (day) {
    WeatherChooserCal(pRainByDay, pDustByDay, pSetting);
  } else {
    WeatherChooserCal(pRainByNight, pDustByNight, pSetting);
  }
}

void BattleReplayPostProcessing::WeatherChooserCal(float pRainWeight, float pDustWeight, const BattleReplayPostFXSetting* pSetting) {
  const float total = pRainWeight + pDustWeight;
  const float threshold = total > 0 ? pRainWeight / total : 0.0f;
  const float draw = engine::Random::value();
  if (draw <= threshold) {
    SetActive(rainFX, true);
    SetActive(dustFX, false);
    _RainActive = 1;
    lightningEnabled = true;
    dustLensEnabled = false;
    _DustLevel = 0;
    if (pSetting) {
      _Brightness = pSetting->rain_brightness;
      _Contrast = pSetting->rain_contrast;
      _ColorTint = pSetting->rain_colorTint;
    }
  } else {
    SetActive(rainFX, false);
    SetActive(dustFX, true);
    lightningEnabled = true;
    dustLensEnabled = false;
    _RainActive = 0;
    if (pSetting) {
      _Brightness = pSetting->brightness;
      _Contrast = pSetting->contrast;
      _ColorTint = pSetting->colorTint;
      DustCloudColorChange(pSetting->dustCloudColor);
      _DustLevel = pSetting->dustLevel;
    }
  }
}

void BattleReplayPostProcessing::DustCloudColorChange(engine::Color pColor) {
  engine::GameObject* dust = dustFX.Get();
  if (!dust) return;
  if (auto* cloud = dust->GetComponent<BattleReplayCloudColorUpdate>()) cloud->ChangeParticleCloudColor(pColor);
}

bool BattleReplayPostProcessing::IsLightningSpawned() const {
  const engine::ParticleSystem* lightning = lightningVFX.Get();
  return lightning && lightning->particleCount() > 0 && preLightningNum == 0;
}

void BattleReplayPostProcessing::Update() {
  engine::Engine* engine = engine::Engine::Current();
  const float delta = engine ? engine->time().deltaTime() : 0.0f;
  if (lightningEnabled) {
    const float t = std::clamp(lightningLightLerpSpeed * delta, 0.0f, 1.0f);
    lightningLightIntensity += (0.0f - lightningLightIntensity) * t;
    Material.SetFloat("_LightningLightIntensity", lightningLightIntensity);
  }
  if (dustLensEnabled) Material.SetFloat("_DustFlickerIntensity", _DustFlickerIntensity);
  if (IsLightningSpawned()) lightningLightIntensity = lightningLightAmplitude;
}

void BattleReplayPostProcessing::LateUpdate() {
  Material.SetColor("_ColorTint", _ColorTint);
  Material.SetFloat("_bwBlend", _Intensity);
  Material.SetFloat("_Brightness", _Brightness);
  Material.SetFloat("_Contrast", _Contrast);
  Material.SetFloat("_RainActive", _RainActive);
  Material.SetFloat("_DustLevel", _DustLevel);
  Material.SetVector("_SpeedStrength", _SpeedStrength);
  Material.SetColor("_RainColor", _RainColor);
  Material.SetColor("_LightningLightColor", _LightningLightColor);
}

}  // namespace vyk::quillon
