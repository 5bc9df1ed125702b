#pragma once
// The look of a scene through global shader values and the engine's render settings.
//
// PlayerBaseShaderPropertyController: nine values of the base's lit and shadowed areas, written by
// SetProperties in this order: "_slThresholdGlobal", "_litAreaIntensityGlobal",
// "_lmgradientToAdditiveGlobal", "_litColorGlobal", "_litColorGradientGlobal",
// "_shadowAreaIntensityGlobal", "_shadowAreaColorGlobal", "_base2MulGlobal",
// "_mulres2LmgradientGlobal" (floats as global floats, colours as global colours). The running
// client writes them only through an EnvironmentFXSettings activation.
//
// SceneLightingController: when it starts, "_ShadowColorGlobal", "_BackLightGlobal",
// "_AmbientColorGlobal", "_PlantShadowColorGlobal" and "_CubeMapColorGlobal", in that order.
//
// EnvironmentFXSettings: one complete look (skybox, sun, ambient light, fog, shadow distance and
// the base's shader values of a controller on the same object). Enabled looks form a stack, oldest
// first: enabling one deactivates the last and appends itself, then activates at once when
// StartDelay is exactly 0 and otherwise (negative too) after StartDelay seconds of scaled time;
// disabling one deactivates it, removes it and activates the new last one. Activate:
//   1. with loadResources and a skybox path: 3 frames later the skybox is loaded (one reference
//      more) and made the engine's skybox;
//   2. the sun enabled and made the engine's sun;
//   3. ambient mode, intensity and sky colour; fog on or off, colour, mode, density, start, end;
//   4. when neither shadow bound is -1: the distance in force is saved, then clamped to the bounds;
//   5. the controller's SetProperties.
// Deactivate: the sun off; a loaded skybox taken from the engine and released; a saved shadow
// distance put back (0 means none saved). A skybox still waiting for its 3 frames is not loaded
// once its look has been deactivated. A sun or controller destroyed since is skipped.
//
// This EnvironmentFXSettings is the base's stacked look; the lighting rig shared by the base scene
// and the battlefields is vyk::quillon::EnvironmentFXSettings (base/ambience/EnvironmentFXSettings.h).
//
// Main thread only; the stack is not locked.

#include <string>
#include <vector>

#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Light.h"
#include "platform/engine/Object.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::rendering {

class PlayerBaseShaderPropertyController final : public engine::Cloneable<PlayerBaseShaderPropertyController> {
 public:
  float shadowLightThreshold = 0.446f;
  engine::Color litGradientColor{1, 0.92156863f, 0.015686275f, 1};
  engine::Color litColor{1, 0.92156863f, 0.015686275f, 1};
  float lightIntensity = 0.596f;
  float lmgradient2Add = 0.598f;
  engine::Color shadowColor{0, 0, 1, 1};
  float shadowIntensity = 0.735f;
  float base2Mul = 0.671f;
  float mulres2Lmgradient = 0.411f;

  void SetProperties() const;
};

class SceneLightingController final : public engine::Cloneable<SceneLightingController> {
 public:
  engine::Color ShadowColor{0, 0, 1, 1};
  engine::Color BackLight{0, 1, 0, 1};
  engine::Color PlantAmbientColor{1, 0.92156863f, 0.015686275f, 1};
  engine::Color PlantShadowLight{0.5f, 0.5f, 0.5f, 1};
  engine::Color cubeMapTintColor{1, 1, 1, 1};

 protected:
  void Start() override;
};

class EnvironmentFXSettings final : public engine::Cloneable<EnvironmentFXSettings> {
 public:
  static constexpr int SKYBOX_FRAME_DELAY = 3;

  EnvironmentFXSettings() = default;
  // A copy takes the authored look; it is on no stack and has saved nothing.
  EnvironmentFXSettings(const EnvironmentFXSettings& pOther);

  IndirectMaterial Skybox;
  engine::Ref<engine::Light> SunSource;
  engine::AmbientMode AmbientMode = engine::AmbientMode::Skybox;
  float AmbientIntensity = 1;
  engine::Color AmbientColor = engine::Color::white();
  bool FogEnabled = false;
  engine::Color FogColor = engine::Color::white();
  engine::FogMode FogMode = engine::FogMode::Linear;
  float FogExpDensity = 0.1f;
  float FogLinearEnd = 200;
  float FogLinearStart = 15;
  float MinShadowDistance = -1;
  float MaxShadowDistance = -1;
  float StartDelay = 0;
  bool UpdateEveryFrame = false;

  void Activate(bool loadResources);
  void Deactivate();
  // Destroys the scene object of the look in force, if any.
  static void RemoveLatest();
  // Takes the engine's current sun, ambient light and fog (skybox and shadow bounds untouched).
  void Copy();
  static const std::vector<EnvironmentFXSettings*>& Instances() { return instances(); }
  std::string ToString() const { return name(); }

  PlayerBaseShaderPropertyController* Controller() const { return pbController.Get(); }
  float CachedShadowDistance() const { return cachedShadowDistance; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  static std::vector<EnvironmentFXSettings*>& instances();
  engine::Routine LoadSkybox();
  engine::Routine DelayedActivation(float pDelay);

  engine::Ref<PlayerBaseShaderPropertyController> pbController;
  float cachedShadowDistance = 0;
  engine::Coroutine skyboxLoad;
  engine::Coroutine delayedActivation;
};

}  // namespace vyk::quillon::rendering
