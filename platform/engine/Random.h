#pragma once
// Random: the engine's general random numbers, one process-wide generator (xorshift128, seeded
// through a splitmix step). InitState restarts the sequence, so a test or a tool can repeat it;
// nothing in the game may rely on the sequence across versions.
//
//   value()            a float in [0, 1]
//   Range(min, max)    floats: in [min, max] (either order); ints: in [min, max), min when max <= min
//   insideUnitSphere() a point with length at most 1
//   insideUnitCircle() a point of the plane with length at most 1
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Math.h"

namespace vyk::engine {

class Random {
 public:
  static void InitState(int32_t pSeed);
  static float value();
  static float Range(float pMin, float pMax);
  static int32_t Range(int32_t pMin, int32_t pMax);
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();

 private:
  static uint32_t NextBits();
};

}  // namespace vyk::engine
