#pragma once
#include <algorithm>
#include <cmath>
// Color: a colour with float channels in [0, 1] (red, green, blue, alpha).
// Lerp interpolates channel by channel, pT clamped to [0, 1].
// RGBToHSV / HSVToRGB: the standard hexcone model, hue, saturation and value in 0..1 (hue 1 is
// hue 0 again); HSVToRGB gives alpha 1 and does not clamp (a value above 1 gives channels above
// 1); RGBToHSV of a grey gives hue 0 and saturation 0.

namespace vyk::engine {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color pA, Color pB, float pT) {
    const float t = pT < 0 ? 0 : (pT > 1 ? 1 : pT);
    return {pA.r + (pB.r - pA.r) * t, pA.g + (pB.g - pA.g) * t, pA.b + (pB.b - pA.b) * t, pA.a + (pB.a - pA.a) * t};
  }
  friend bool operator==(const Color&, const Color&) = default;

  struct HSV {
    float h = 0;
    float s = 0;
    float v = 0;
  };
  static HSV RGBToHSV(Color pColor) {
    const float max = std::max({pColor.r, pColor.g, pColor.b});
    const float min = std::min({pColor.r, pColor.g, pColor.b});
    const float delta = max - min;
    HSV out{0, max > 0 ? delta / max : 0, max};
    if (delta <= 0) return out;
    float sector;
    if (max == pColor.r) {
      sector = (pColor.g - pColor.b) / delta;
      if (sector < 0) sector += 6;
    } else if (max == pColor.g) {
      sector = (pColor.b - pColor.r) / delta + 2;
    } else {
      sector = (pColor.r - pColor.g) / delta + 4;
    }
    out.h = sector / 6;
    return out;
  }
  static Color HSVToRGB(float pH, float pS, float pV) {
    if (pS == 0) return {pV, pV, pV, 1};
    const float h6 = (pH - std::floor(pH)) * 6;
    const int sector = static_cast<int>(std::floor(h6)) % 6;
    const float f = h6 - std::floor(h6);
    const float p = pV * (1 - pS);
    const float q = pV * (1 - pS * f);
    const float t = pV * (1 - pS * (1 - f));
    switch (sector) {
      case 0: return {pV, t, p, 1};
      case 1: return {q, pV, p, 1};
      case 2: return {p, pV, t, 1};
      case 3: return {p, q, pV, 1};
      case 4: return {t, p, pV, 1};
      default: return {pV, p, q, 1};
    }
  }
};

}  // namespace vyk::engine
