/*
 * Writes authored looks into global shader values and render settings, which hold one value each
 * for the whole scene. Because looks would overwrite each other, a static list decides whose turn
 * it is: OnEnable and OnDisable hand over between its last entries through Deactivate and
 * Activate. Skybox loading and delayed starts run as coroutines, whose handles are kept so that a
 * look leaving early can cancel them.
 */
#include "base/ambience/rendering/EnvironmentLook.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon::rendering {

// Deactivate does not reset these globals; they keep their values until the next write.
void PlayerBaseShaderPropertyController::SetProperties() const {
  engine::Shader::SetGlobalFloat("_slThresholdGlobal", shadowLightThreshold);
  engine::Shader::SetGlobalFloat("_litAreaIntensityGlobal", lightIntensity);
  engine::Shader::SetGlobalFloat("_lmgradientToAdditiveGlobal", lmgradient2Add);
  engine::Shader::SetGlobalColor("_litColorGlobal", litColor);
  engine::Shader::SetGlobalColor("_litColorGradientGlobal", litGradientColor);
  engine::Shader::SetGlobalFloat("_shadowAreaIntensityGlobal", shadowIntensity);
  engine::Shader::SetGlobalColor("_shadowAreaColorGlobal", shadowColor);
  engine::Shader::SetGlobalFloat("_base2MulGlobal", base2Mul);
  engine::Shader::SetGlobalFloat("_mulres2LmgradientGlobal", mulres2Lmgradient);
}

// Written once, so a field changed after the start does not reach the shaders.
void SceneLightingController::Start() {
  engine::Shader::SetGlobalColor("_ShadowColorGlobal", ShadowColor);
  engine::Shader::SetGlobalColor("_BackLightGlobal", BackLight);
  engine::Shader::SetGlobalColor("_AmbientColorGlobal", PlantAmbientColor);
  engine::Shader::SetGlobalColor("_PlantShadowColorGlobal", PlantShadowLight);
  engine::Shader::SetGlobalColor("_CubeMapColorGlobal", cubeMapTintColor);
}

// pbController is not copied, as it would refer to the source's controller; Awake looks up the one
// on the copy's own object.
EnvironmentFXSettings::EnvironmentFXSettings(const EnvironmentFXSettings& pOther)
    : Cloneable(pOther),
      Skybox(pOther.Skybox),
      SunSource(pOther.SunSource),
      AmbientMode(pOther.AmbientMode),
      AmbientIntensity(pOther.AmbientIntensity),
      AmbientColor(pOther.AmbientColor),
      FogEnabled(pOther.FogEnabled),
      FogColor(pOther.FogColor),
      FogMode(pOther.FogMode),
      FogExpDensity(pOther.FogExpDensity),
      FogLinearEnd(pOther.FogLinearEnd),
      FogLinearStart(pOther.FogLinearStart),
      MinShadowDistance(pOther.MinShadowDistance),
      MaxShadowDistance(pOther.MaxShadowDistance),
      StartDelay(pOther.StartDelay),
      UpdateEveryFrame(pOther.UpdateEveryFrame) {}

std::vector<EnvironmentFXSettings*>& EnvironmentFXSettings::instances() {
  static std::vector<EnvironmentFXSettings*> list;
  return list;
}

// Has to precede the first Activate, which skips the shader values while pbController is empty.
void EnvironmentFXSettings::Awake() { pbController = GetComponent<PlayerBaseShaderPropertyController>(); }

void EnvironmentFXSettings::OnEnable() {
  auto& list = instances();
  // Done before the push, while back() is still the previous look and not this one.
  if (!list.empty()) list.back()->Deactivate();
  list.push_back(this);
  if (StartDelay == 0) {
    Activate(true);
  } else {
    delayedActivation = StartCoroutine(DelayedActivation(StartDelay));
  }
}

void EnvironmentFXSettings::Update() {
  // Passing true would cancel and restart the skybox's frame wait on every frame, so it would
  // never finish.
  if (UpdateEveryFrame) Activate(false);
}

void EnvironmentFXSettings::OnDisable() {
  // A delay left running would later activate a look that is no longer in the list.
  if (delayedActivation) StopCoroutine(delayedActivation);
  delayedActivation = {};
  Deactivate();
  auto& list = instances();
  // Looks can be disabled in any order, so the entry is searched for rather than popped from the
  // end.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // StartDelay counts only for enabling; a look that becomes last again returns without waiting.
  if (!list.empty()) list.back()->Activate(true);
}

engine::Routine EnvironmentFXSettings::DelayedActivation(float pDelay) {
  co_await engine::WaitForSeconds{pDelay};
  delayedActivation = {};
  Activate(true);
}

engine::Routine EnvironmentFXSettings::LoadSkybox() {
  for (int i = 0; i < SKYBOX_FRAME_DELAY; ++i) co_await engine::WaitForNextFrame{};
  // Cleared before loading, so that a later Activate or Deactivate does not take this routine for
  // one still waiting.
  skyboxLoad = {};
  engine::RenderSettings::SetSkybox(Skybox.Load());
}

void EnvironmentFXSettings::Activate(bool loadResources) {
  if (Skybox.IsLoadable() && loadResources) {
    // Replacing a pending wait keeps two activations in quick succession from loading the skybox
    // twice.
    if (skyboxLoad) StopCoroutine(skyboxLoad);
    skyboxLoad = StartCoroutine(LoadSkybox());
  }
  if (engine::Light* sun = SunSource.Get()) {
    sun->SetEnabled(true);
    engine::RenderSettings::SetSun(sun);
  }
  engine::RenderSettings::SetAmbientMode(AmbientMode);
  engine::RenderSettings::SetAmbientIntensity(AmbientIntensity);
  engine::RenderSettings::SetAmbientSkyColor(AmbientColor);
  engine::RenderSettings::SetFog(FogEnabled);
  engine::RenderSettings::SetFogColor(FogColor);
  engine::RenderSettings::SetFogMode(FogMode);
  engine::RenderSettings::SetFogDensity(FogExpDensity);
  engine::RenderSettings::SetFogStartDistance(FogLinearStart);
  engine::RenderSettings::SetFogEndDistance(FogLinearEnd);
  if (MinShadowDistance != -1 && MaxShadowDistance != -1) {
    cachedShadowDistance = engine::QualitySettings::shadowDistance();
    // With bounds 50 and 100, a distance of 150 becomes 100. The inner max is needed because
    // std::clamp is undefined when the upper bound is below the lower: bounds 80 and 40 are
    // treated as 80 and 80.
    engine::QualitySettings::SetShadowDistance(
        std::clamp(cachedShadowDistance, MinShadowDistance, std::max(MinShadowDistance, MaxShadowDistance)));
  }
  if (PlayerBaseShaderPropertyController* controller = pbController.Get()) controller->SetProperties();
}

void EnvironmentFXSettings::Deactivate() {
  // A skybox still waiting for its frames belongs to this activation: it is not loaded any more.
  if (skyboxLoad) StopCoroutine(skyboxLoad);
  skyboxLoad = {};
  if (engine::Light* sun = SunSource.Get()) sun->SetEnabled(false);
  if (Skybox.LoadedAsset() != nullptr) {
    // The engine lets go of the skybox before the asset behind it is unloaded.
    engine::RenderSettings::SetSkybox(nullptr);
    Skybox.Unload();
  }
  if (cachedShadowDistance != 0) {
    engine::QualitySettings::SetShadowDistance(cachedShadowDistance);
    // Back to 0, so a repeated Deactivate leaves the shadow distance alone.
    cachedShadowDistance = 0;
  }
}

void EnvironmentFXSettings::RemoveLatest() {
  auto& list = instances();
  // The list is not changed here; its entry goes when OnDisable runs for the look.
  if (!list.empty()) engine::Destroy(list.back()->gameObject());
}

// Only fills this look's fields from the engine; they are applied by the next Activate.
void EnvironmentFXSettings::Copy() {
  SunSource = engine::RenderSettings::sun();
  AmbientMode = engine::RenderSettings::ambientMode();
  AmbientIntensity = engine::RenderSettings::ambientIntensity();
  AmbientColor = engine::RenderSettings::ambientSkyColor();
  FogEnabled = engine::RenderSettings::fog();
  FogColor = engine::RenderSettings::fogColor();
  FogMode = engine::RenderSettings::fogMode();
  FogExpDensity = engine::RenderSettings::fogDensity();
  FogLinearStart = engine::RenderSettings::fogStartDistance();
  FogLinearEnd = engine::RenderSettings::fogEndDistance();
}

}  // namespace vyk::quillon::rendering
