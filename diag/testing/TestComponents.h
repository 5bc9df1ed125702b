#pragma once
// Small components that developers place in test scenes (desktop keys):
//
//   - AnimationCraneTest: keys 1, 2 and 3 play the clips "Start" (logging "1: Start"), "Loop"
//     and "End" on the first animation among its children.
//   - AnimationTest: key 1 plays theStartParticle, key 3 theEndParticle (with their children),
//     each when set.
//   - UIFunctionTest: a marker with no behaviour.
//
// (The common set-up of the time-out web request tests is net/startup/TimeoutWWWTest.h.)
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class ParticleSystem;
}

namespace vyk::quillon::debug {

class AnimationCraneTest final : public engine::Component {
 protected:
  void Update() override;
};

class AnimationTest final : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> theStartParticle;
  engine::Ref<engine::ParticleSystem> theEndParticle;

 protected:
  void Update() override;
};

class UIFunctionTest final : public engine::Component {};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
