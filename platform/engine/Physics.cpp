/*
 * Answers ray queries against box and sphere colliders, tracks which spheres are inside trigger
 * boxes, and turns forces into body velocity. Raycast scans the registered colliders and then the
 * enabled spheres, keeping the nearest hit. A trigger box rebuilds its set of spheres in each
 * Update and tells its listeners only the differences. The force methods change velocity and the
 * impulse total but move nothing themselves.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

namespace {

// Built once on first use. Slots without a name stay empty strings.
std::array<std::string, LayerMask::LAYER_COUNT>& LayerNames() {
  static std::array<std::string, LayerMask::LAYER_COUNT> names = [] {
    std::array<std::string, LayerMask::LAYER_COUNT> built{};
    built[0] = "Default";
    built[1] = "TransparentFX";
    built[2] = "Ignore Raycast";
    built[4] = "Water";
    built[5] = "UI";
    return built;
  }();
  return names;
}

// Spheres use this to pick one scale factor: a scale of (1, -3, 2) gives 3, so an unevenly scaled
// sphere grows by its widest axis and stays round.
float MaxAbs(Vector3 pV) { return std::max({std::fabs(pV.x), std::fabs(pV.y), std::fabs(pV.z)}); }

}  // namespace

int LayerMask::NameToLayer(std::string_view pName) {
  // Unnamed layers hold empty strings, so an empty name would otherwise find the first of them.
  if (pName.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < LAYER_COUNT; ++i) {
    if (names[static_cast<size_t>(i)] == pName) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int pLayer) {
  // An index out of range reads the same as a layer without a name.
  if (pLayer < 0 || pLayer >= LAYER_COUNT) return {};
  return LayerNames()[static_cast<size_t>(pLayer)];
}

void LayerMask::SetLayerName(int pLayer, std::string pName) {
  if (pLayer < 0 || pLayer >= LAYER_COUNT) return;
  LayerNames()[static_cast<size_t>(pLayer)] = std::move(pName);
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> pNames) {
  uint32_t mask = 0;
  for (std::string_view name : pNames) {
    const int layer = NameToLayer(name);
    // Unknown names add no bit, and a repeated name sets the same bit again. With the built-in
    // names, Default and Water give 1 + 16 = 17. The shift is unsigned so that layer 31 fits.
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return static_cast<int32_t>(mask);
}

// Pointers are borrowed: OnEnable adds a collider and OnDisable must remove it before it is
// released.
std::vector<Collider*>& Physics::Registry() {
  static std::vector<Collider*> colliders;
  return colliders;
}

const std::vector<Collider*>& Physics::ActiveColliders() { return Registry(); }

void Collider::OnEnable() {
  auto& registry = Physics::Registry();
  // The search keeps a collider from being listed twice if it is enabled again.
  if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
}

void Collider::OnDisable() {
  auto& registry = Physics::Registry();
  registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

namespace {

bool CastSphere(const SphereCollider& pSphere, const Ray& pRay, float pMaxDistance, RaycastHit& pHit) {
  const Transform* own = pSphere.transform();
  const Vector3 centre = pSphere.WorldCenter();
  const float r = pSphere.radius() * MaxAbs(own->lossyScale());
  if (r <= 0) return false;
  const Vector3 toOrigin = pRay.origin - centre;
  if (toOrigin.sqrMagnitude() < r * r) return false;  // starts inside
  // Solves t² + 2bt + c = 0 for a direction of length one. From 5 units before the centre of a
  // sphere of radius 1, b is -5, c is 24 and disc is 1, so t is 4. A negative disc means the line
  // misses.
  const float b = Vector3::Dot(toOrigin, pRay.direction);
  const float c = toOrigin.sqrMagnitude() - r * r;
  const float disc = b * b - c;
  if (disc < 0) return false;
  // The smaller root is the near side, where the ray enters.
  const float t = -b - std::sqrt(disc);
  if (t < 0 || t > pMaxDistance) return false;
  pHit.distance = t;
  pHit.point = pRay.GetPoint(t);
  pHit.normal = (pHit.point - centre).normalized();
  return true;
}

}  // namespace

bool BoxShapeCollider::Cast(const Ray& pRay, float pMaxDistance, RaycastHit& pHit) const {
  const Transform* own = transform();
  // The ray in the box's local space; distances along it scale back by the same factor.
  const Vector3 origin = own->InverseTransformPoint(pRay.origin) - center;
  // The direction is the local image of one world unit along the ray and is not normalised, so the
  // values of t below stay world distances. In a box scaled by 2 it has length 0.5, and a face 3
  // local units away gives t = 6.
  const Vector3 farPoint = own->InverseTransformPoint(pRay.GetPoint(1)) - center;
  const Vector3 dir = farPoint - origin;
  const Vector3 half = size * 0.5f;
  const float lo[3] = {-half.x, -half.y, -half.z};
  const float hi[3] = {half.x, half.y, half.z};
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them; dividing by its direction would
    // give infinities or NaN. It misses if it runs outside them, and otherwise this axis sets no
    // limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    // Moving up an axis, the ray enters by the low face, whose normal points down (-1). Moving
    // down, t1 and t2 come out in reverse and the normal is +1.
    float faceSign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      faceSign = 1;
    }
    // The ray is inside the box only once it has entered all three pairs of faces, so the latest
    // entry is the hit and its axis names the face.
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      sign = faceSign;
    }
    tExit = std::min(tExit, t2);
    // Leaving one pair of faces before entering another means the ray passes beside the box.
    if (tEnter > tExit) return false;
  }
  if (axis < 0 || tEnter < 0 || tEnter > pMaxDistance) return false;  // inside, behind or too far
  Vector3 localNormal;
  if (axis == 0) localNormal = {sign, 0, 0};
  if (axis == 1) localNormal = {0, sign, 0};
  if (axis == 2) localNormal = {0, 0, sign};
  pHit.distance = tEnter;
  pHit.point = pRay.GetPoint(tEnter);
  // A face normal goes to world space through the inverse transpose; for a turned, scaled box that
  // is the rotation applied to the normal divided by the scale.
  const Vector3 scale = own->lossyScale();
  // A zero scale is replaced by 1 to avoid dividing by zero.
  const Vector3 scaled{localNormal.x / (scale.x == 0 ? 1 : scale.x), localNormal.y / (scale.y == 0 ? 1 : scale.y),
                       localNormal.z / (scale.z == 0 ? 1 : scale.z)};
  pHit.normal = own->TransformDirection(scaled).normalized();
  return true;
}

bool Physics::Raycast(Vector3 pOrigin, Vector3 pDirection, RaycastHit& pHit, float pMaxDistance, int32_t pLayerMask) {
  return Raycast(Ray(pOrigin, pDirection), pHit, pMaxDistance, pLayerMask);
}

bool Physics::Linecast(Vector3 pStart, Vector3 pEnd, RaycastHit& pHit, int32_t pLayerMask) {
  const Vector3 segment = pEnd - pStart;
  const float length = segment.magnitude();
  // Equal ends give no direction to cast along; written this way, the test also turns away a NaN
  // length.
  if (!(length > 0)) return false;
  return Raycast(Ray(pStart, segment / length), pHit, length, pLayerMask);
}

bool Physics::Raycast(const Ray& pRay, RaycastHit& pHit, float pMaxDistance, int32_t pLayerMask) {
  // The negated comparison rejects a NaN distance as well as a negative one; infinity is allowed.
  if (pRay.direction.sqrMagnitude() == 0 || !(pMaxDistance >= 0)) return false;
  bool found = false;
  RaycastHit best;
  best.distance = std::numeric_limits<float>::infinity();
  for (Collider* collider : Registry()) {
    if (!collider->isActiveAndEnabled()) continue;
    const int layer = collider->gameObject()->layer();
    if (layer < 0 || layer >= LayerMask::LAYER_COUNT) continue;
    if ((static_cast<uint32_t>(pLayerMask) & (1u << static_cast<unsigned>(layer))) == 0) continue;
    RaycastHit hit;
    // Each candidate fills its own record, so a farther hit can't disturb the best one. The
    // comparison is strict: at equal distance the earlier collider stays, and a box wins over a
    // sphere.
    if (collider->Cast(pRay, pMaxDistance, hit) && hit.distance < best.distance) {
      best = hit;
      // Set after the copy, which overwrites the whole record.
      best.collider = collider;
      found = true;
    }
  }
  for (SphereCollider* sphere : SphereCollider::Enabled()) {
    if (!sphere->isActiveAndEnabled()) continue;
    const int layer = sphere->gameObject()->layer();
    if (layer < 0 || layer >= LayerMask::LAYER_COUNT) continue;
    if ((static_cast<uint32_t>(pLayerMask) & (1u << static_cast<unsigned>(layer))) == 0) continue;
    RaycastHit hit;
    if (CastSphere(*sphere, pRay, pMaxDistance, hit) && hit.distance < best.distance) {
      best = hit;
      best.sphere = sphere;
      found = true;
    }
  }
  // On a miss the caller's pHit keeps its old contents.
  if (found) pHit = best;
  return found;
}

// --- trigger boxes ---------------------------------------------------------------------------------

bool BoxShapeCollider::Overlaps(Vector3 pCentre, float pRadius) const {
  const Transform* own = transform();
  const Vector3 local = own->InverseTransformPoint(pCentre) - center;
  const Vector3 half = size * 0.5f;
  // Clamping the centre to the box gives the box's nearest point in local space. The absolute
  // values keep the lower bound below the upper one if a size is negative, as std::clamp requires.
  const Vector3 nearestLocal{std::clamp(local.x, -std::fabs(half.x), std::fabs(half.x)),
                             std::clamp(local.y, -std::fabs(half.y), std::fabs(half.y)),
                             std::clamp(local.z, -std::fabs(half.z), std::fabs(half.z))};
  // Measured in world space because the radius is a world length. The comparison is strict, so a
  // sphere that just touches the box is not inside.
  const Vector3 nearest = own->TransformPoint(nearestLocal + center);
  return (nearest - pCentre).sqrMagnitude() < pRadius * pRadius;
}

std::vector<SphereCollider*> BoxShapeCollider::Inside() const {
  std::vector<SphereCollider*> out;
  for (const auto& other : inside_) {
    // Spheres released since the last Update answer null and are skipped, so they get no exit
    // call.
    if (SphereCollider* live = other.Get()) out.push_back(live);
  }
  return out;
}

void BoxShapeCollider::Tell(SphereCollider* pOther, bool pEntered) {
  for (auto* listener : gameObject()->GetComponents<ITriggerListener>()) {
    if (pEntered) {
      listener->OnTriggerEnter(pOther);
    } else {
      listener->OnTriggerExit(pOther);
    }
  }
}

void BoxShapeCollider::OnDisable() {
  Collider::OnDisable();
  auto leaving = Inside();
  // Emptied before the listeners run, so a listener that asks Inside() no longer finds the spheres
  // being let out.
  inside_.clear();
  if (isTrigger_) {
    for (SphereCollider* other : leaving) Tell(other, false);
  }
}

void BoxShapeCollider::Update() {
  if (!isTrigger_) {
    // A box that stops being a trigger lets everyone out.
    auto leaving = Inside();
    inside_.clear();
    for (SphereCollider* other : leaving) Tell(other, false);
    return;
  }
  std::vector<SphereCollider*> now;
  for (SphereCollider* other : SphereCollider::Enabled()) {
    if (!other->isActiveAndEnabled() || other->gameObject() == gameObject()) continue;
    // Only spheres whose object has a Rigidbody count, and the box's own object is passed over
    // above.
    if (!other->gameObject()->GetComponent<Rigidbody>()) continue;
    const float radius = other->radius() * MaxAbs(other->transform()->lossyScale());
    if (Overlaps(other->WorldCenter(), radius)) now.push_back(other);
  }
  std::vector<SphereCollider*> before = Inside();
  // The new set is in place before any listener is called. If A and B were inside and now B and C
  // are, A is told to leave first, then C to enter, and B causes no call.
  inside_.clear();
  for (SphereCollider* other : now) inside_.emplace_back(other);
  for (SphereCollider* other : before) {
    if (std::find(now.begin(), now.end(), other) == now.end()) Tell(other, false);
  }
  for (SphereCollider* other : now) {
    if (std::find(before.begin(), before.end(), other) == before.end()) Tell(other, true);
  }
}

// --- bodies ----------------------------------------------------------------------------------------

void Rigidbody::AddForce(Vector3 pForce, ForceMode pMode) {
  if (isKinematic_) return;
  // One infinite or NaN component would stay in the velocity and the impulse total through all
  // later additions.
  if (!std::isfinite(pForce.x) || !std::isfinite(pForce.y) || !std::isfinite(pForce.z)) return;
  Vector3 change;
  Vector3 impulse;
  const Engine* engine = Engine::Current();
  const float step = engine != nullptr ? engine->time().fixedDeltaTime() : 0.02f;
  // Each mode gives both the velocity change and the matching impulse, related by the mass. For a
  // value of 10, mass 2 and step 0.02: Force changes velocity by 0.1, Acceleration by 0.2, Impulse
  // by 5 and VelocityChange by 10.
  switch (pMode) {
    case ForceMode::Force:
      impulse = pForce * step;
      change = impulse / mass_;
      break;
    case ForceMode::Acceleration:
      change = pForce * step;
      impulse = change * mass_;
      break;
    case ForceMode::Impulse:
      impulse = pForce;
      change = pForce / mass_;
      break;
    case ForceMode::VelocityChange:
      change = pForce;
      impulse = pForce * mass_;
      break;
  }
  velocity_ = velocity_ + change;
  totalImpulse_ = totalImpulse_ + impulse;
}

void Rigidbody::AddExplosionForce(float pForce, Vector3 pPosition, float pRadius, float pUpwardsModifier,
                                  ForceMode pMode) {
  if (isKinematic_ || !std::isfinite(pForce)) return;
  // A positive modifier lowers the centre of the blast, so the push on the body leans upwards. The
  // distance and the falloff are measured from this lowered point too.
  const Vector3 centre = pPosition - Vector3::up() * pUpwardsModifier;
  const Vector3 away = transform()->position() - centre;
  const float distance = away.magnitude();
  // A body exactly at the centre has no direction to be pushed in.
  if (!(distance > 0)) return;
  float scale = 1.0f;
  if (pRadius > 0) {
    if (distance > pRadius) return;
    // The push fades linearly: with radius 4, a body at distance 1 gets 0.75 of the force and one
    // at distance 4 gets none. A radius of zero or less means full force at any distance.
    scale = 1.0f - distance / pRadius;
  }
  AddForce(away / distance * (pForce * scale), pMode);
}

}  // namespace vyk::engine
