#pragma once
// RenderSettings: the scene-wide render settings the game switches; headless, they are only kept.
// Fog is off until switched on.
//
// Main thread only.

namespace vyk::engine {

class RenderSettings {
 public:
  static bool fog() { return Fog(); }
  static void SetFog(bool pOn) { Fog() = pOn; }

 private:
  static bool& Fog() {
    static bool fog = false;
    return fog;
  }
};

}  // namespace vyk::engine
