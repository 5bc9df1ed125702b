/*
 * Computes the wait for a given retry count as a linear term plus a power term, then limits the
 * sum.
 */
#include "core/RetryOperationInterval.h"

#include <cmath>

namespace vyk::library {

float RetryOperationInterval::GetInterval(int32_t pRetryCount) const {
  const float n = static_cast<float>(pRetryCount);
  // With n = 3, linearMultiplier 2 and constant 1 this is 7; a base of 2 and a power of 3 add 8,
  // and a maxInterval of 10 cuts the 15 to 10.
  const float linear = n * linearMultiplier + constant;
  const float base = n * expBaseMultiplier + expBaseConstant;
  const float power = n * expPowerMultiplier + expPowerConstant;
  const float exponential = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(power)));
  const float sum = linear + exponential;
  // Tested first because every comparison with NaN is false, which would let it through both
  // limits.
  if (std::isnan(sum)) return maxInterval;
  if (sum < 0.0f) return 0.0f;
  if (sum > maxInterval) return maxInterval;
  return sum;
}

}  // namespace vyk::library
