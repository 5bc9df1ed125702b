#include "platform/engine/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

std::vector<NavMeshSurface*>& Registry() {
  static std::vector<NavMeshSurface*> surfaces;
  return surfaces;
}

}  // namespace

bool NavMeshSurface::Contains(Vector3 pWorld) const {
  const Vector3 centre = gameObject()->transform()->position();
  if (std::fabs(pWorld.y - centre.y) > NavMesh::VERTICAL_TOLERANCE) return false;
  return std::fabs(pWorld.x - centre.x) <= size.x / 2 && std::fabs(pWorld.z - centre.z) <= size.y / 2;
}

void NavMeshSurface::OnEnable() { Registry().push_back(this); }

void NavMeshSurface::OnDisable() { std::erase(Registry(), this); }

const std::vector<NavMeshSurface*>& NavMesh::Surfaces() { return Registry(); }

bool NavMesh::IsWalkable(Vector3 pWorld) {
  return std::any_of(Registry().begin(), Registry().end(), [&](const NavMeshSurface* s) { return s->Contains(pWorld); });
}

bool NavMesh::SamplePosition(Vector3 pWorld, Vector3& pHit, float pMaxDistance) {
  bool found = false;
  float best = 0;
  for (const NavMeshSurface* surface : Registry()) {
    const float height = surface->gameObject()->transform()->position().y;
    const Vector3 candidate(pWorld.x, height, pWorld.z);
    const float distance = std::fabs(pWorld.y - height);
    if (distance > pMaxDistance || !surface->Contains(candidate)) continue;
    if (!found || distance < best) {
      pHit = candidate;
      best = distance;
      found = true;
    }
  }
  return found;
}

Vector3 NavMeshAgent::nextPosition() const { return simulating_ ? simulated_ : gameObject()->transform()->position(); }

void NavMeshAgent::SetUpdatePosition(bool pValue) {
  if (pValue == !simulating_) return;
  if (!pValue) {
    simulated_ = gameObject()->transform()->position();
    simulating_ = true;
  } else {
    simulating_ = false;
    gameObject()->transform()->SetPosition(simulated_);
  }
}

bool NavMeshAgent::isOnNavMesh() const { return isActiveAndEnabled() && NavMesh::IsWalkable(nextPosition()); }

bool NavMeshAgent::SetDestination(Vector3 pTarget) {
  Vector3 onMesh;
  if (!isOnNavMesh() || !NavMesh::SamplePosition(pTarget, onMesh, DESTINATION_SAMPLE_HEIGHT)) return false;
  destination_ = onMesh;
  hasPath_ = true;
  pathPending_ = true;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  return Vector3::Distance(nextPosition(), destination_);
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  pathPending_ = false;
}

bool NavMeshAgent::Warp(Vector3 pPosition) {
  ResetPath();
  velocity_ = Vector3::zero();
  if (!NavMesh::IsWalkable(pPosition)) return false;
  if (simulating_) simulated_ = pPosition;
  gameObject()->transform()->SetPosition(pPosition);
  return true;
}

void NavMeshAgent::Update() {
  if (!hasPath_) return;
  if (pathPending_) {
    pathPending_ = false;  // the straight path is laid in the frame after the request
    return;
  }
  if (isStopped || !isOnNavMesh()) return;
  const float delta = gameObject()->engine().time().deltaTime();
  const Vector3 position = nextPosition();
  const Vector3 toTarget = destination_ - position;
  const float remaining = toTarget.magnitude();
  if (remaining <= stoppingDistance || remaining <= 1e-6f) {
    velocity_ = Vector3::zero();
    return;
  }
  const Vector3 desired = toTarget * (speed / remaining);
  Vector3 change = desired - velocity_;
  const float maxChange = acceleration * delta;
  if (change.magnitude() > maxChange) change = change.normalized() * maxChange;
  velocity_ = velocity_ + change;
  Vector3 step = velocity_ * delta;
  // Never past the destination: the part of the step along the path is cut at the destination.
  const float along = Vector3::Dot(step, toTarget) / remaining;
  if (along >= remaining) step = toTarget;
  const Vector3 next = position + step;
  if (!NavMesh::IsWalkable(next)) {
    velocity_ = Vector3::zero();
    return;
  }
  if (simulating_) {
    simulated_ = next;
  } else {
    gameObject()->transform()->SetPosition(next);
  }
  const Vector3 flat(velocity_.x, 0, velocity_.z);
  if (updateRotation && !simulating_ && flat.sqrMagnitude() > 1e-8f) {
    gameObject()->transform()->SetRotation(Quaternion::LookRotation(flat));
  }
  if (Vector3::Distance(next, destination_) <= stoppingDistance) velocity_ = Vector3::zero();
}

}  // namespace vyk::engine
