#pragma once
// A hand-driven time source for tests.

#include "app/runtime/ITime.h"

namespace vyk::library::testing {

class FakeTime : public ITime {
 public:
  int CurrentFrame() const override { return frame; }
  float DeltaTime() const override { return delta; }
  float Time() const override { return time; }
  float RealTime() const override { return realTime; }
  float TimeScale() const override { return scale; }

  // One frame of pDelta seconds on both clocks.
  void Advance(float pDelta) {
    ++frame;
    delta = pDelta;
    time += pDelta;
    realTime += pDelta;
  }

  int frame = 0;
  float delta = 0;
  float time = 0;
  float realTime = 0;
  float scale = 1;
};

}  // namespace vyk::library::testing
