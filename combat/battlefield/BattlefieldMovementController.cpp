/*
 * Advances one model per frame towards its path follower's point. Step picks one of four ways to
 * move: a far chase at the path's height, smoothed flight, a ground chase guided by a downward
 * probe, and free fall once the ground is lost. All but the fall add the rules' steering to the
 * target, using neighbours gathered from the registry that independent models join in OnEnable and
 * leave in OnDisable. Each way ends in MoveTo, which sets the transform and boidPosition together.
 */
#include "combat/battlefield/BattlefieldMovementController.h"

#include <algorithm>
#include <cmath>

#include "combat/battlefield/BattlefieldPathFollower.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Grouped members nest only a few levels (an entity and its vehicles); deeper is bad data.
constexpr int MAX_GROUP_DEPTH = 8;

std::vector<IBoid*>& SharedNeighbours() {
  static std::vector<IBoid*> list = [] {
    std::vector<IBoid*> l;
    l.reserve(BattlefieldMovementController::NEIGHBOUR_CAPACITY);
    return l;
  }();
  return list;
}

bool IsZero(Vector3 pV) { return pV.x == 0 && pV.y == 0 && pV.z == 0; }

}  // namespace

BattlefieldMovementController::BattlefieldMovementController() : OnGrounded(std::make_shared<library::ActionSet<>>()) {}

void BattlefieldMovementController::CollectOwnComponents() {
  PathFollower = gameObject()->GetComponent<BattlefieldPathFollower>();
  Rules = gameObject()->GetComponents<SteeringRule>();
}

bool BattlefieldMovementController::IsMovementEnabled() const {
  return movementEnabled && PathFollower && PathFollower->IsMovementEnabled();
}

Vector3 BattlefieldMovementController::Target() const {
  return PathFollower ? PathFollower->GetPathPosition() : transform()->position();
}

void BattlefieldMovementController::Start() {
  if (auto* sphere = gameObject()->GetComponent<engine::SphereCollider>()) boidRadius = sphere->radius();
}

void BattlefieldMovementController::OnEnable() {
  if (independent) BoidUtility::AddBoid(this);
}

void BattlefieldMovementController::OnDisable() {
  // Zero marks the position as unset, so the first step after enabling again starts from the
  // transform.
  boidPosition = Vector3::zero();
  if (independent) BoidUtility::RemoveBoid(this);
}

void BattlefieldMovementController::SetIndependence(bool pIndependent) {
  if (pIndependent == independent) return;
  if (pIndependent) {
    BoidUtility::AddBoid(this);
  } else {
    BoidUtility::RemoveBoid(this);
  }
  independent = pIndependent;
}

// One rule that finds the candidate not influential rejects it, and with a group its members go
// untested; with no rules everyone passes. An accepted group is replaced by its members, each
// tested in turn. Depths 0 to 8 are searched and depth 9 is dropped, which also ends the descent
// into a group that contains itself.
void BattlefieldMovementController::OfferCandidate(IBoid* pCandidate, std::vector<IBoid*>& pList, int pDepth) {
  if (!pCandidate || pDepth > MAX_GROUP_DEPTH) return;
  for (const SteeringRule* rule : Rules) {
    if (rule && !rule->IsInfluencial(*this, *pCandidate)) return;
  }
  if (const std::vector<IBoid*>* grouped = pCandidate->SubBoids()) {
    for (IBoid* member : *grouped) OfferCandidate(member, pList, pDepth + 1);
    return;
  }
  pList.push_back(pCandidate);
}

const std::vector<IBoid*>& BattlefieldMovementController::GetRelevantBoids() {
  std::vector<IBoid*>& list = SharedNeighbours();
  list.clear();
  for (IBoid* candidate : BoidUtility::GetBoidInstances()) OfferCandidate(candidate, list, 0);
  return list;
}

Vector3 BattlefieldMovementController::Steering() {
  Vector3 steering;
  for (const SteeringRule* rule : Rules) {
    if (rule) rule->Influence(*this, steering, GetRelevantBoids());
  }
  return steering;
}

// The ray starts boidRadius + GroundCastDistance above pFrom. With radius 1 and distance 0.5,
// Step's reach of 2 ends 0.5 below the model, and PlaceOnGround's reach of 6 ends 4.5 below. The
// outputs are written only on a hit, so the caller's defaults survive a miss.
bool BattlefieldMovementController::ProbeGround(Vector3 pFrom, float pReach, Vector3& pPoint, Vector3& pNormal) const {
  engine::RaycastHit hit;
  const Vector3 origin = pFrom + Vector3::up() * boidRadius + Vector3::up() * GroundCastDistance;
  if (!engine::Physics::Raycast(origin, Vector3::down(), hit, pReach, TargetLayer)) return false;
  pPoint = hit.point;
  pNormal = hit.normal;
  return true;
}

void BattlefieldMovementController::Face(Vector3 pFrom, Vector3 pTo, Vector3 pUpTarget, float pUpRate, float pDeltaTime) {
  engine::Transform* own = transform();
  const Quaternion rotation = own->rotation();
  const Vector3 forward = engine::RotateTowards(rotation * Vector3::forward(), pTo - pFrom,
                                                FacingRotationSpeed * pDeltaTime, 0);
  const Vector3 up = engine::RotateTowards(rotation * Vector3::up(), pUpTarget, pUpRate * pDeltaTime, 0);
  own->LookAt(pTo + forward, up);
}

void BattlefieldMovementController::Land() {
  // Only a falling step makes the timer positive, so a landing is announced once. Listeners run
  // before the reset and can still read how long the fall took.
  if (freeFallTimer > 0 && OnGrounded) OnGrounded->Invoke();
  freeFallTimer = 0;
}

void BattlefieldMovementController::MoveTo(Vector3 pPosition) {
  transform()->SetPosition(pPosition);
  boidPosition = pPosition;
}

void BattlefieldMovementController::Step(float pDeltaTime) {
  if (!IsMovementEnabled()) return;
  if (IsZero(boidPosition)) boidPosition = transform()->position();
  const Vector3 p = boidPosition;
  const Vector3 t = Target();
  // Measured before the move, it caps the cached speed: a velocity of 5 with 3 units left is
  // stored as 3.
  const float reach = Vector3::Distance(p, t);

  if ((p - t).sqrMagnitude() > FAR_DISTANCE * FAR_DISTANCE) {
    const Vector3 chased = Rules.empty() ? t : t + Steering();
    Vector3 n = engine::SmoothDamp(p, chased, boidVelocity, SmoothDampTime, pDeltaTime);
    n.y = t.y;
    cachedControlledSpeed = std::clamp(boidVelocity.magnitude(), 0.0f, reach);
    Face(p, n, Vector3::up(), 2 * FacingRotationSpeed, pDeltaTime);
    Land();
    MoveTo(n);
    return;
  }

  if (isFlying) {
    Vector3 steering = Rules.empty() ? Vector3::zero() : Steering();
    steering.y *= 0.5f;
    const Vector3 n = engine::SmoothDamp(p, t + steering, boidVelocity, SmoothDampTime, pDeltaTime);
    engine::Transform* own = transform();
    const Vector3 forward = engine::RotateTowards(own->rotation() * Vector3::forward(), n - p,
                                                  FacingRotationSpeed * pDeltaTime, 0);
    own->LookAt(n + forward, Vector3::up());
    MoveTo(n);
    return;
  }

  Vector3 contact;
  Vector3 normal = Vector3::up();
  const bool grounded = ProbeGround(p, 2 * GroundCastDistance + boidRadius, contact, normal);
  // This tests whether a speed was ever stored, not whether it is zero, so a model that stood
  // still can fall too. Before the first chase the optional is empty; the model then chases
  // without ground and stores a speed here, and the next miss starts a fall.
  if (grounded || !cachedControlledSpeed) {
    const Vector3 chased = Rules.empty() ? t : t + Steering();
    Vector3 n = engine::SmoothDamp(p, chased, boidVelocity, SmoothDampTime, pDeltaTime);
    cachedControlledSpeed = std::clamp(boidVelocity.magnitude(), 0.0f, reach);
    const Vector3 next{n.x, grounded ? contact.y : t.y, n.z};
    Face(p, next, grounded ? normal : Vector3::up(), 2 * FacingRotationSpeed, pDeltaTime);
    Land();
    MoveTo(next);
    return;
  }

  // The timer grows before it is used, so the drop deepens each step: with Gravity 10 and steps of
  // 0.1 s it is 0.1, then 0.2. Drag 0.1 takes a speed of 4 to 3.96 in the first step.
  freeFallTimer += pDeltaTime;
  float speed = *cachedControlledSpeed;
  speed -= speed * Drag * pDeltaTime;
  cachedControlledSpeed = speed;
  Vector3 next = p + transform()->rotation() * Vector3::forward() * speed * pDeltaTime +
                 Vector3::down() * Gravity * freeFallTimer * pDeltaTime;
  if (next.y < t.y) next.y = t.y;
  MoveTo(next);
}

void BattlefieldMovementController::Update() { Step(engine::Engine::Require().time().deltaTime()); }

void BattlefieldMovementController::UpdatePositionImmediate(Vector3 pFinalPosition) { MoveTo(pFinalPosition); }

void BattlefieldMovementController::UpdatePositionImmediate() { MoveTo(Target()); }

Vector3 BattlefieldMovementController::PlaceOnGround(bool pNeverBelowPath) const {
  const Vector3 current = transform()->position();
  const Vector3 t = Target();
  Vector3 result{current.x, t.y, current.z};
  Vector3 contact;
  Vector3 normal;
  if (!isFlying && ProbeGround(current, (GroundCastDistance + boidRadius) * 4, contact, normal)) {
    // With the ground at 1.2 and the path at 1.5, InitializePosition puts the model at 1.2 and
    // GroundMe at 1.5.
    result.y = pNeverBelowPath ? std::max(contact.y, t.y) : contact.y;
  }
  return result;
}

void BattlefieldMovementController::InitializePosition(bool pIsFlyingType) {
  // Set before PlaceOnGround, which reads it to skip the probe for flyers.
  isFlying = pIsFlyingType;
  UpdatePositionImmediate(PlaceOnGround(false));
}

void BattlefieldMovementController::GroundMe() { UpdatePositionImmediate(PlaceOnGround(true)); }

}  // namespace vyk::quillon
