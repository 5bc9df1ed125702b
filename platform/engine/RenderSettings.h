#pragma once
// RenderSettings: the scene-wide render settings the game switches; headless, they are only kept.
// Fog is off until switched on; its colour, start and end distances (linear fog) are kept as set
// (grey, 0 and 300 by default).
//
// Main thread only.

#include "platform/engine/Color.h"

namespace vyk::engine {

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
  // Back to the defaults (tests).
  static void ResetFog() { State() = FogState{}; }

 private:
  struct FogState {
    bool fog = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;
    float end = 300.0f;
  };
  static FogState& State() {
    static FogState state;
    return state;
  }
};

}  // namespace vyk::engine
