/*
 * Converts a table of colours from RGB to HSV and back, each direction against the expected values
 * rather than the other's result, so that two matching errors cannot cancel out.
 */
#include "platform/engine/ColorConversions.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyk::engine {
namespace {

TEST(ColorConversionsTest, HsvRoundTripsThroughTheHexcone) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn, and grey, which has none, reports 0. For (0.5, 0.25, 0.25),
  // v is the maximum 0.5 and s is (0.5 - 0.25) / 0.5 = 0.5.
  const std::vector<Case> cases = {
      {{1, 0, 0, 1}, 0, 1, 1},          {{0, 1, 0, 1}, 1.0f / 3, 1, 1}, {{0, 0, 1, 1}, 2.0f / 3, 1, 1},
      {{1, 1, 0, 1}, 1.0f / 6, 1, 1},   {{1, 0, 1, 1}, 5.0f / 6, 1, 1}, {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
      {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    const HSV hsv = RGBToHSV(c.rgb);
    EXPECT_NEAR(hsv.h, c.h, 1e-6) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    EXPECT_NEAR(hsv.s, c.s, 1e-6);
    EXPECT_NEAR(hsv.v, c.v, 1e-6);
    const Color back = HSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-6);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-6);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-6);
    EXPECT_EQ(back.a, 1.0f);
  }
  const Color wrapped = HSVToRGB(1.0f, 1, 1);  // hue 1 is red again
  EXPECT_EQ(wrapped, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace vyk::engine
