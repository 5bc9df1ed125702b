/*
 * Starts the bird's animation at a random phase and wraps its path index.
 */
#include "base/ambience/agents/BirdAI.h"

#include "platform/engine/Random.h"

namespace vyk::quillon {

void BirdAI::Start() {
  PathPointMover::Start();
  anim = GetComponent<engine::Animator>();
  if (engine::Animator* animator = anim.Get()) {
    const int state = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    animator->Play(state, -1, engine::Random::Range(0.0f, 1.0f));
  }
}

void BirdAI::AdvanceIndex() {
  currentIndex += directionSwitch;
  // With three points, an index that reaches 3 goes back to 0.
  if (currentIndex >= pathPointLength) currentIndex = 0;
}

}  // namespace vyk::quillon
