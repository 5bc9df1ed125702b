#pragma once
// RenderSettings: the scene-wide render settings the game switches; headless, they are only kept.
// Fog is off until switched on; its colour, start and end distances (linear fog) are kept as set
// (grey, 0 and 300 by default), with its mode (exponential squared by default) and density (0.01).
// The ambient light: its mode (skybox by default), intensity (1) and sky colour; the skybox
// material (none by default) and the sun, the light the sky follows (none by default; a light
// destroyed since reads none). ResetFog puts the fog back, Reset everything.
//
// Main thread only.

#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Light.h"
#include "platform/engine/Object.h"

namespace vyk::engine {

enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode : int { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class RenderSettings {
 public:
  static bool fog() { return State().fog; }
  static void SetFog(bool pOn) { State().fog = pOn; }
  static Color fogColor() { return State().color; }
  static void SetFogColor(Color pValue) { State().color = pValue; }
  static float fogStartDistance() { return State().start; }
  static void SetFogStartDistance(float pValue) { State().start = pValue; }
  static float fogEndDistance() { return State().end; }
  static void SetFogEndDistance(float pValue) { State().end = pValue; }
  static FogMode fogMode() { return State().mode; }
  static void SetFogMode(FogMode pValue) { State().mode = pValue; }
  static float fogDensity() { return State().density; }
  static void SetFogDensity(float pValue) { State().density = pValue; }
  // Back to the defaults (tests).
  static void ResetFog() { State() = FogState{}; }

  static AmbientMode ambientMode() { return Look().ambientMode; }
  static void SetAmbientMode(AmbientMode pValue) { Look().ambientMode = pValue; }
  static float ambientIntensity() { return Look().ambientIntensity; }
  static void SetAmbientIntensity(float pValue) { Look().ambientIntensity = pValue; }
  static Color ambientSkyColor() { return Look().ambientSkyColor; }
  static void SetAmbientSkyColor(Color pValue) { Look().ambientSkyColor = pValue; }
  static const std::shared_ptr<Material>& skybox() { return Look().skybox; }
  static void SetSkybox(std::shared_ptr<Material> pValue) { Look().skybox = std::move(pValue); }
  static Light* sun() { return Look().sun.Get(); }
  static void SetSun(Light* pValue) { Look().sun = pValue; }
  static void Reset() {
    ResetFog();
    Look() = LookState{};
  }

 private:
  struct FogState {
    bool fog = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;
    float end = 300.0f;
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;
  };
  struct LookState {
    AmbientMode ambientMode = AmbientMode::Skybox;
    float ambientIntensity = 1;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    std::shared_ptr<Material> skybox;
    Ref<Light> sun;
  };
  static LookState& Look() {
    static LookState state;
    return state;
  }
  static FogState& State() {
    static FogState state;
    return state;
  }
};

}  // namespace vyk::engine
