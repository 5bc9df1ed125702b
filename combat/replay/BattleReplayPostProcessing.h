#pragma once
// BattleReplayPostProcessing: the replay camera's full-screen post-effect (tint, brightness and
// contrast, a blend towards black and white, rain drops, dust and lightning light). When the
// replay has loaded, SetEnvironmentSetting chooses the battle's weather from the environment's
// post-effect setting: by day dust (rain only on a draw of exactly 0), by night rain in two draws
// of three, else dust with the setting's dust colour and level. Subscribers of OnWeatherInit are
// told whether it is day.
//
// The post-effect material's values are kept in Material (a property block standing in for the
// material): each rendered frame (LateUpdate headless) writes "_ColorTint", "_bwBlend",
// "_Brightness", "_Contrast", "_RainActive", "_RainDropTex", "_DustTex", "_DustLevel",
// "_SpeedStrength", "_RainColor" and "_LightningLightColor" (the two textures go to
// MaterialTexture, the block holding no textures); the frame update writes
// "_LightningLightIntensity" (decaying towards 0, back at the amplitude while lightning particles
// live) and, while the dust lens is on, "_DustFlickerIntensity" (Perlin noise of half the game
// time, in [0, 1]).
//
// Guarantees:
//   - Without a setting: rain and dust are off, the component is disabled, no weather is chosen.
//   - The weather draw is cosmetic and uses the engine's general generator (a uniform value in
//     [0, 1], both ends included); the replay's channels are not touched.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
class ParticleSystem;
}  // namespace vyk::engine

namespace vyk::quillon {

class BattleReplayPostFXSetting;

// Sets the start colour of every particle system of its cloud (the dust effect).
class BattleReplayCloudColorUpdate final : public engine::Cloneable<BattleReplayCloudColorUpdate> {
 public:
  std::vector<engine::Ref<engine::GameObject>> particleCloud;
  // A copied effect tints its own particles.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    for (auto& entry : particleCloud) engine::RemapToCopy(entry, pMap);
  }
  void ChangeParticleCloudColor(engine::Color pColor);
};

class BattleReplayPostProcessing final : public engine::Component {
 public:
  using WeatherInit = std::function<void(bool)>;

  engine::MaterialPropertyBlock Material;
  float _Intensity = 0;
  float _Brightness = 1;
  float _Contrast = 1;
  std::shared_ptr<engine::Texture2D> _RainDropletTex;
  std::shared_ptr<engine::Texture2D> _DustTex;
  float _DustFlickerIntensity = 0;
  engine::Color cloudColor = engine::Color::white();
  engine::Vector4 _SpeedStrength;
  engine::Color _RainColor = engine::Color::white();
  float _DustLevel = 0;
  engine::Color _ColorTint = engine::Color::white();
  engine::Ref<engine::ParticleSystem> lightningVFX;
  int preLightningNum = 0;
  float lightningLightAmplitude = 1;
  float lightningLightIntensity = 0;
  float lightningLightLerpSpeed = 5;
  engine::Color _LightningLightColor = engine::Color::white();
  float _RainActive = 0;
  engine::Ref<engine::GameObject> rainFX;
  engine::Ref<engine::GameObject> dustFX;
  bool day = true;
  bool dustLensEnabled = false;
  bool lightningEnabled = false;

  // Told at every weather choice whether it is day. Returns a token for RemoveWeatherInit.
  static size_t AddWeatherInit(WeatherInit pAction);
  static void RemoveWeatherInit(size_t pToken);

  void SetEnvironmentSetting(const BattleReplayPostFXSetting* pSetting);
  void WeatherChooseV2(float pRainByDay, float pRainByNight, float pDustByDay, float pDustByNight,
                       const BattleReplayPostFXSetting* pSetting);
  void WeatherChooserCal(float pRainWeight, float pDustWeight, const BattleReplayPostFXSetting* pSetting);
  void DustCloudColorChange(engine::Color pColor);
  bool IsLightningSpawned() const;
  // Whether the last weather choice was rain.
  bool IsRaining() const { return _RainActive > 0; }
  // The texture the last rendered frame handed the material under a name; none before.
  std::shared_ptr<engine::Texture2D> MaterialTexture(std::string_view pName) const {
    const auto found = materialTextures.find(pName);
    return found == materialTextures.end() ? nullptr : found->second;
  }
  // Two-dimensional gradient noise in [0, 1], 0.5 at every whole point.
  static float PerlinNoise(float pX, float pY);

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  static std::vector<std::pair<size_t, WeatherInit>>& WeatherListeners();
  std::map<std::string, std::shared_ptr<engine::Texture2D>, std::less<>> materialTextures;
};

}  // namespace vyk::quillon
