#pragma once
// Wait: an action that succeeds once more than Duration seconds of scaled frame time have gone
// by. Each tick first tests, then adds the frame time, so it finishes on the tick after the one on
// which the accumulated time first exceeds Duration (a Duration of 0 on its second tick, a
// negative one on its first).
//
// Main thread only.

#include "logic/behaviour/NodeBase.h"

namespace vyk::quillon::behaviourtree {

class Wait final : public engine::Cloneable<Wait, ActionNodeBase> {
 public:
  float Duration = 1;

  void Initialize() override { elapsedTime = 0; }
  void Tick(float pDeltaTime) override {
    if (elapsedTime > Duration) {
      Finish(true);
      return;
    }
    elapsedTime += pDeltaTime;
  }

 private:
  float elapsedTime = 0;
};

}  // namespace vyk::quillon::behaviourtree
