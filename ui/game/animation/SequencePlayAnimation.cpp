/*
 * Starts a named clip and holds the step open for the clip's length, counted in seconds rather
 * than by asking the player whether it still plays.
 */
#include "ui/game/animation/SequencePlayAnimation.h"

#include "core/StringFormat.h"

namespace vyk::quillon {

std::string SequencePlayAnimation::GetDefaultDisplayName() const {
  const engine::Animation* player = animationComponent.Get();
  return library::StringFormat::Format("Play [{0}] on [{1}]", animationName, player ? player->name() : std::string());
}

float SequencePlayAnimation::GetTimeNeeded() const {
  const engine::Animation* player = animationComponent.Get();
  const engine::AnimationClip* clip = player ? player->GetClip(animationName) : nullptr;
  return clip ? clip->length : 0.0f;
}

engine::Routine SequencePlayAnimation::Execution() {
  engine::Animation* player = animationComponent.Get();
  // Play comes first in the test, so a missing player or a refused clip goes straight to OnEnd
  // without a wait.
  if (player != nullptr && player->Play(animationName)) co_await engine::WaitForSeconds{GetTimeNeeded()};
  OnEnd();
}

}  // namespace vyk::quillon
