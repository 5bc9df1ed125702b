#pragma once
// IRandom: the seedable random draws of the program.
//
// Two implementations: VykRandom (general, local choices) and
// AshveldSharedRandom (bit-exact shared generator). Whether Range(int, int) can
// draw its end value differs between them: VykRandom never does,
// AshveldSharedRandom includes both ends. An instance is drawn from by one
// thread at a time; neither locks.

#include <cstdint>

namespace vyk::library {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // A single-precision number in [0, 1].
  virtual float value() = 0;
  virtual int32_t Range(int32_t start, int32_t end) = 0;
  virtual float Range(float start, float end) = 0;
  virtual int32_t Next() = 0;
};

}  // namespace vyk::library
