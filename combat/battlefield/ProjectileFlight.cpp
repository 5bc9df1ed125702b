/*
 * Flies the projectile found among this object's parents toward its impact marker, one step per
 * frame. With no projectile or no marker the loop is skipped and OnEnd follows at once.
 */
#include "combat/battlefield/ProjectileFlight.h"

#include <algorithm>

#include "combat/battlefield/Projectile.h"
#include "combat/replay/FollowTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

engine::Routine ProjectileFlight::Execution() {
  Projectile* projectile = gameObject()->GetComponentInParent<Projectile>(true);
  // Both ends are kept as Refs and fetched again on each pass, because the coroutine gives up
  // control between frames.
  engine::Ref<engine::Transform> body(projectile != nullptr ? projectile->transform() : nullptr);
  engine::Ref<engine::Transform> marker(projectile != nullptr ? projectile->GetDestinationTransform() : nullptr);
  if (projectile != nullptr) {
    if (FollowTarget* follow = projectile->GetComponent<FollowTarget>()) follow->SetTarget(nullptr);
  }
  float flown = 0;
  while (body.Get() != nullptr && marker.Get() != nullptr && flown < MaxSeconds) {
    const engine::Vector3 to = marker->position();
    const engine::Vector3 gap = to - body->position();
    const float distance = gap.magnitude();
    const float step = Speed * engine::Engine::Require().time().deltaTime();
    // With Speed 20 and a 0.02 s frame the step is 0.4, so a gap of 0.3 lands on the marker
    // instead of overshooting. It also keeps a zero distance out of the division below.
    if (distance <= std::max(step, ARRIVAL_DISTANCE)) {
      body->SetPosition(to);
      break;
    }
    body->SetPosition(body->position() + gap * (step / distance));
    body->LookAt(to);
    flown += engine::Engine::Require().time().deltaTime();
    co_await engine::WaitForNextFrame{};
  }
  OnEnd();
}

}  // namespace vyk::quillon
