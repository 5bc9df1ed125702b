#pragma once
// Graphic: the base of the UI elements that are drawn with a colour (Image, Text): the colour
// itself and its per-channel interpolation. Headless: the colour is held for inspection.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Graphic : public Component {
 public:
  // Red, green, blue, alpha, each 0..1; white by default.
  Vector4 color() const { return color_; }
  void SetColor(Vector4 pValue) { color_ = pValue; }

  // The colour at pT of the way from pFrom to pTo, each channel on its own; pT clamped to 0..1.
  static Vector4 Lerp(Vector4 pFrom, Vector4 pTo, float pT) {
    const float t = pT < 0 ? 0 : (pT > 1 ? 1 : pT);
    return Vector4{pFrom.x + (pTo.x - pFrom.x) * t, pFrom.y + (pTo.y - pFrom.y) * t, pFrom.z + (pTo.z - pFrom.z) * t,
                   pFrom.w + (pTo.w - pFrom.w) * t};
  }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Vector4 color_ = Vector4::one();
};

}  // namespace vyk::engine
