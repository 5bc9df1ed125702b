/*
 * Two activities share the state here: a coroutine renews the wanted rotation at a fixed interval,
 * while the frame update moves the object forward and blends its rotation toward it. Start has to
 * run first, since it records the point count that both depend on.
 */
#include "base/ambience/agents/PathPointMover.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/EulerAngles.h"

namespace vyk::quillon {

void PathPointMover::Start() {
  continueRoutine = true;
  pathPointLength = static_cast<int>(pathPoints.size());
  if (HasPath()) StartCoroutine(AimRoutine());
}

engine::Routine PathPointMover::AimRoutine() {
  while (continueRoutine) {
    Aim();
    co_await engine::WaitForSeconds{AIM_INTERVAL};
  }
}

void PathPointMover::Aim() {
  if (currentIndex < 0 || currentIndex >= pathPointLength) return;
  engine::Transform* target = pathPoints[static_cast<size_t>(currentIndex)].Get();
  if (target == nullptr) return;  // a point gone from the scene: keep the last aim
  const engine::Vector3 toTarget = target->position() - transform()->position();
  nextDistance = toTarget.magnitude();
  nextRotation = engine::Quaternion::LookRotation(toTarget, engine::Vector3::up());
  // The advanced index is first used by the next Aim; until then nextRotation keeps pointing at
  // the point just reached.
  if (nextDistance < distanceThreshold) AdvanceIndex();
}

void PathPointMover::Update() {
  if (!HasPath()) return;
  const float delta = gameObject()->engine().time().deltaTime();
  engine::Transform* self = transform();
  // The step uses the rotation left by the previous frame, because the turn comes afterwards.
  self->SetPosition(self->position() + self->TransformDirection(engine::Vector3::forward()) * (delta * moveSpeed));
  // A 0.3 s frame gives ObjectPathFollow a factor of 1.2; clamped to 1, the blend ends on the
  // wanted rotation instead of passing it.
  const float t = std::clamp(TurnFactor(delta), 0.0f, 1.0f);
  engine::Quaternion from = self->rotation();
  engine::Quaternion to = nextRotation;
  // The shorter way round, then a normalised linear blend.
  if (engine::Quaternion::Dot(from, to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
  const engine::Quaternion blended =
      engine::Quaternion(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                         from.w + (to.w - from.w) * t)
          .normalized();
  self->SetRotation(blended);
  const engine::Vector3 local = engine::EulerAngles(self->localRotation());
  self->SetLocalRotation(engine::Quaternion::Euler(local.x, local.y, 0));
}

}  // namespace vyk::quillon
