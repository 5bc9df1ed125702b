#pragma once
// RetryOperationInterval: the configurable curve of waits between connection attempts.
//
//   GetInterval(n) = clamp((n * linearMultiplier + constant)
//                          + (n * expBaseMultiplier + expBaseConstant) ^ (n * expPowerMultiplier + expPowerConstant),
//                          0, maxInterval)          in float seconds.
//
// 0 raised to the power 0 is 1. A curve that yields no number (a negative base raised to a
// fractional power) waits maxInterval rather than an undefined time.
//
// A plain settings record: values come from the connection settings.

#include <cstdint>

namespace vyk::library {

struct RetryOperationInterval {
  float maxInterval = 0.0f;
  float constant = 0.0f;
  float linearMultiplier = 0.0f;
  float expBaseConstant = 0.0f;
  float expBaseMultiplier = 0.0f;
  float expPowerConstant = 0.0f;
  float expPowerMultiplier = 0.0f;

  float GetInterval(int32_t pRetryCount) const;
};

}  // namespace vyk::library
