/*
 * Picks rain or dust for the battle and feeds the resulting look to the post-effect material frame
 * by frame. SetEnvironmentSetting stores day or night, has the weather drawn by weight and then
 * tells the listeners. The draw itself only fills member fields and switches effect objects;
 * LateUpdate copies those fields to the material, while Update drives the values that change with
 * time. The listener list is static, so all instances share it and a subscription lasts until its
 * token is removed.
 */
#include "combat/replay/BattleReplayPostProcessing.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// The reference permutation of improved gradient noise, repeated to 512 entries.
const std::array<int, 512>& Permutation() {
  // Built once, on first use. The second copy of the 256 entries lets PerlinNoise add a cell
  // coordinate to a hash without wrapping: the largest index is 255 + 255 + 1 = 511.
  static const std::array<int, 512> table = [] {
    static constexpr int base[256] = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
        8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
        117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
        71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
        55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
        18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
        124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
        28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
        129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
        181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
        67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
    std::array<int, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[static_cast<size_t>(i)] = base[i & 255];
    return doubled;
  }();
  return table;
}

// Eases 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring noise cells
// join without a visible crease.
float Fade(float pT) { return pT * pT * pT * (pT * (pT * 6 - 15) + 10); }

// The two low bits of the hash choose one of four diagonal gradients; hash 6 gives case 2, pX -
// pY.
float Gradient(int pHash, float pX, float pY) {
  switch (pHash & 3) {
    case 0: return pX + pY;
    case 1: return -pX + pY;
    case 2: return pX - pY;
    default: return -pX - pY;
  }
}

}  // namespace

float BattleReplayPostProcessing::PerlinNoise(float pX, float pY) {
  // A NaN or infinite coordinate has no cell, and converting it to int below would be undefined,
  // so it gets the middle value.
  if (!std::isfinite(pX) || !std::isfinite(pY)) return 0.5f;
  const float floorX = std::floor(pX);
  const float floorY = std::floor(pY);
  // Wrapped to the table; the fraction keeps full precision for any whole part.
  const int cellX = static_cast<int>(std::fmod(floorX, 256.0f) + 256.0f) & 255;
  // Adding 256 before the mask keeps negative cells in range: floor -1 gives 255, floor 0 gives
  // 256 and then 0.
  const int cellY = static_cast<int>(std::fmod(floorY, 256.0f) + 256.0f) & 255;
  const float x = pX - floorX;
  const float y = pY - floorY;
  const auto& p = Permutation();
  const int a = p[static_cast<size_t>(cellX)] + cellY;
  const int b = p[static_cast<size_t>(cellX + 1)] + cellY;
  const float u = Fade(x);
  const float v = Fade(y);
  const auto lerp = [](float pFrom, float pTo, float pT) { return pFrom + (pTo - pFrom) * pT; };
  const float bottom = lerp(Gradient(p[static_cast<size_t>(a)], x, y), Gradient(p[static_cast<size_t>(b)], x - 1, y), u);
  const float top =
      lerp(Gradient(p[static_cast<size_t>(a + 1)], x, y - 1), Gradient(p[static_cast<size_t>(b + 1)], x - 1, y - 1), u);
  // The blend is centred on 0, so it is shifted and halved into [0, 1]. At a whole point both
  // fractions are 0, the blend is 0 and the result 0.5.
  return std::clamp((lerp(bottom, top, v) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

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

// Tokens count up from 1 and are not reused, so 0 can stand for no subscription.
size_t BattleReplayPostProcessing::AddWeatherInit(WeatherInit pAction) {
  static size_t next = 0;
  WeatherListeners().emplace_back(++next, std::move(pAction));
  return next;
}

// An unknown or already removed token changes nothing.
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
  // Must be stored before the choice, because WeatherChooseV2 picks its pair of weights by it.
  day = pSetting->day;
  WeatherChooseV2(0, 1, 1, 0.5f, pSetting);
  if (!WeatherListeners().empty()) {
    // Iterates over a copy, so an action may add or remove listeners without invalidating the
    // loop. One removed during the round is still called in it. The weather is already chosen
    // here, so an action that asks IsRaining gets the new answer.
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
  // The rain share of the weights; a total of 0 avoids the division and leaves 0. The night
  // weights 1 and 0.5 give 1 / 1.5, about 0.667, so a draw of 0.5 brings rain and 0.8 brings dust.
  const float threshold = total > 0 ? pRainWeight / total : 0.0f;
  const float draw = engine::Random::value();
  if (draw <= threshold) {
    SetActive(rainFX, true);
    SetActive(dustFX, false);
    _RainActive = 1;
    lightningEnabled = true;
    dustLensEnabled = false;
    _DustLevel = 0;
    // Without a setting the weather still switches, but the colour values keep what they had.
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
  const float gameTime = engine ? engine->time().time() : 0.0f;
  if (lightningEnabled) {
    // Clamped so that a long frame lands on 0 instead of overshooting below it. At speed 5 a frame
    // of 0.02 s removes a tenth of the intensity; from 0.2 s on it removes all of it.
    const float t = std::clamp(lightningLightLerpSpeed * delta, 0.0f, 1.0f);
    lightningLightIntensity += (0.0f - lightningLightIntensity) * t;
    Material.SetFloat("_LightningLightIntensity", lightningLightIntensity);
  }
  if (dustLensEnabled) {
    _DustFlickerIntensity = PerlinNoise(gameTime * 0.5f, 0.0f);
    Material.SetFloat("_DustFlickerIntensity", _DustFlickerIntensity);
  }
  // Comes after the decay and the write, so the material first sees the restored amplitude on the
  // next update, already one decay step lower.
  if (IsLightningSpawned()) lightningLightIntensity = lightningLightAmplitude;
}

// Everything is written again each frame, so a change to one of these public fields shows without
// any setter call.
void BattleReplayPostProcessing::LateUpdate() {
  Material.SetColor("_ColorTint", _ColorTint);
  Material.SetFloat("_bwBlend", _Intensity);
  Material.SetFloat("_Brightness", _Brightness);
  Material.SetFloat("_Contrast", _Contrast);
  Material.SetFloat("_RainActive", _RainActive);
  materialTextures.insert_or_assign("_RainDropTex", _RainDropletTex);
  materialTextures.insert_or_assign("_DustTex", _DustTex);
  Material.SetFloat("_DustLevel", _DustLevel);
  Material.SetVector("_SpeedStrength", _SpeedStrength);
  Material.SetColor("_RainColor", _RainColor);
  Material.SetColor("_LightningLightColor", _LightningLightColor);
}

}  // namespace vyk::quillon
