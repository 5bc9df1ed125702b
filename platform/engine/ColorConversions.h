#pragma once
// Colour conversions of the engine's Color type.
//
// RGBToHSV / HSVToRGB: the standard hexcone model, hue, saturation and value in 0..1 (hue 1 is
// hue 0 again). HSVToRGB gives alpha 1 and does not clamp: a value above 1 gives channels above
// 1. RGBToHSV of a grey gives hue 0 and saturation 0; alpha is ignored.
//
// Pure functions; any thread.

#include <algorithm>
#include <cmath>

#include "platform/engine/Color.h"

namespace vyk::engine {

struct HSV {
  float h = 0;
  float s = 0;
  float v = 0;
};

inline HSV RGBToHSV(Color pColor) {
  const float max = std::max({pColor.r, pColor.g, pColor.b});
  const float min = std::min({pColor.r, pColor.g, pColor.b});
  const float delta = max - min;
  HSV out{0, max > 0 ? delta / max : 0, max};
  if (!(delta > 0)) return out;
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

inline Color HSVToRGB(float pH, float pS, float pV) {
  if (pS == 0) return {pV, pV, pV, 1};
  const float h6 = (pH - std::floor(pH)) * 6;
  const float whole = std::floor(h6);
  const float f = h6 - whole;
  const float p = pV * (1 - pS);
  const float q = pV * (1 - pS * f);
  const float t = pV * (1 - pS * (1 - f));
  switch (static_cast<int>(whole) % 6) {
    case 0: return {pV, t, p, 1};
    case 1: return {q, pV, p, 1};
    case 2: return {p, pV, t, 1};
    case 3: return {p, q, pV, 1};
    case 4: return {t, p, pV, 1};
    default: return {pV, p, q, 1};
  }
}

}  // namespace vyk::engine
