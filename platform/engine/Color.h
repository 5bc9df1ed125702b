#pragma once
// Color: a colour with float channels in [0, 1] (red, green, blue, alpha).
// Lerp interpolates channel by channel, pT clamped to [0, 1].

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
};

}  // namespace vyk::engine
