/*
 * Drives a gate that follows a count of colliders in its trigger, and a smoke trail drawn through
 * a line renderer. The trail keeps positions and directions in parallel buffers that Start must
 * size before the first Update. Each Update may emit a point, then drifts the older ones and pins
 * point 0 to the object. Both keep their bookkeeping going when the animator or renderer is null.
 */
#include "base/ambience/agents/DynamicGateController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void DynamicGateController::Close() {
  amountOfVehicles = 0;
  if (engine::Animator* gate = animator.Get()) gate->SetBool(OPEN_GATE, false);
}

void DynamicGateController::OnTriggerEnter(engine::SphereCollider*) {
  ++amountOfVehicles;
  if (engine::Animator* gate = animator.Get()) gate->SetBool(OPEN_GATE, true);
}

void DynamicGateController::OnTriggerExit(engine::SphereCollider*) {
  // The clamp matters after Close has zeroed the count: a leftover exit would make it -1, and then
  // two entries and one exit would reach 0 and shut the gate on the collider still inside.
  if (--amountOfVehicles <= 0) {
    amountOfVehicles = 0;
    if (engine::Animator* gate = animator.Get()) gate->SetBool(OPEN_GATE, false);
  }
}

engine::Vector3 DynamicTrail::NewDirection() const {
  engine::Vector3 direction(engine::Random::Range(-1.0F, 1.0F), engine::Random::Range(0.0F, 1.0F), engine::Random::Range(-1.0F, 1.0F));
  // A zero sample has no direction to normalise, so it stays zero and the point only rises.
  direction = direction.sqrMagnitude() > 0 ? direction.normalized() : direction;
  direction = direction * spread;
  // Added after scaling, so with the defaults y lies between 0.25 and 0.45 and a point never
  // sinks.
  direction.y += riseSpeed;
  return direction;
}

void DynamicTrail::Start() {
  // Growth starts at 2 points and stops on equality with this count, so it must be at least 3.
  numberOfPoints = std::max(numberOfPoints, 3);
  line = GetComponent<engine::LineRenderer>();
  lineMaterial = line ? line->material() : nullptr;
  lineSegment = 1.0F / static_cast<float>(numberOfPoints);
  positions.assign(static_cast<size_t>(numberOfPoints), engine::Vector3());
  directions.assign(static_cast<size_t>(numberOfPoints), engine::Vector3());
  const engine::Vector3 here = transform()->position();
  if (engine::LineRenderer* trail = line.Get()) trail->SetPositionCount(currentNumberOfPoints);
  for (int i = 0; i < currentNumberOfPoints; ++i) {
    positions[static_cast<size_t>(i)] = here;
    if (engine::LineRenderer* trail = line.Get()) trail->SetPosition(i, here);
  }
}

void DynamicTrail::Update() {
  engine::LineRenderer* trail = line.Get();
  const float delta = gameObject()->engine().time().deltaTime();
  const engine::Vector3 here = transform()->position();
  timeSinceUpdate += delta;
  if (timeSinceUpdate > updateSpeed) {
    // Subtracting keeps the remainder: 0.3 s against 0.25 carries 0.05 s into the next interval.
    timeSinceUpdate -= updateSpeed;
    // a.
    if (!allPointsAdded) {
      ++currentNumberOfPoints;
      if (trail != nullptr) trail->SetPositionCount(currentNumberOfPoints);
      directions[0] = NewDirection();
      positions[0] = here;
      if (trail != nullptr) trail->SetPosition(0, here);
      if (currentNumberOfPoints == numberOfPoints) allPointsAdded = true;
    }
    // b.
    for (int i = currentNumberOfPoints - 1; i > 0; --i) {
      // Runs from the tail down so each slot takes its neighbour's old value; upwards, point 0
      // would be copied into every slot.
      positions[static_cast<size_t>(i)] = positions[static_cast<size_t>(i - 1)];
      directions[static_cast<size_t>(i)] = directions[static_cast<size_t>(i - 1)];
    }
    // c.
    directions[0] = NewDirection();
  }
  // 3.
  for (int i = 1; i < currentNumberOfPoints; ++i) {
    positions[static_cast<size_t>(i)] += directions[static_cast<size_t>(i)] * delta;
    if (trail != nullptr) trail->SetPosition(i, positions[static_cast<size_t>(i)]);
  }
  positions[0] = here;
  if (trail != nullptr) trail->SetPosition(0, here);
  // 4.
  if (allPointsAdded && lineMaterial != nullptr) {
    // With 10 points a segment is 0.1, so halfway through an interval the offset is 0.05.
    lineMaterial->SetMainTextureOffset(engine::Vector2(lineSegment * timeSinceUpdate / updateSpeed, 0));
  }
}

}  // namespace vyk::quillon
