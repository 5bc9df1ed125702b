#include "core/RandomExtension.h"

#include <cmath>
#include <limits>

namespace vyk::library {

namespace {
int32_t TruncateToInt32(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
}  // namespace

float RandomExtension::Next(VykRandom& pGenerator, float pMin, float pMax) {
  const int32_t lo = TruncateToInt32(pMin * 100.0f);
  const int32_t hi = TruncateToInt32(pMax * 100.0f);
  return static_cast<float>(pGenerator.Range(lo, hi)) / 100.0f;
}

}  // namespace vyk::library
