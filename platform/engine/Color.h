#pragma once
// Color: a colour with float channels in [0, 1] (red, green, blue, alpha).

namespace vyk::engine {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace vyk::engine
