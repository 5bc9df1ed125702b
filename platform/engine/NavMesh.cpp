/*
 * Keeps a list of the enabled surfaces and answers walkability, sampling and path questions by
 * scanning it. A path is a breadth-first search over overlapping rectangles, turned into corners
 * that an agent walks one by one. An agent's request only tests the way and stores the sampled
 * destination; its next Update lays the corners, and the Updates after that move it. Surfaces
 * enter the list in OnEnable and leave in OnDisable, so every answer reflects the surfaces enabled
 * at the moment of the call.
 */
#include "platform/engine/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
namespace {

// Raw pointers, not owned. An entry is good only between its surface's OnEnable and OnDisable. The
// order is the order of enabling, which settles ties in SamplePosition.
std::vector<NavMeshSurface*>& Registry() {
  static std::vector<NavMeshSurface*> surfaces;
  return surfaces;
}

// Slots 3 to 31 start as empty strings, which stand for areas without a name.
std::array<std::string, NavMesh::AREA_COUNT>& AreaNames() {
  static std::array<std::string, NavMesh::AREA_COUNT> names = {"Walkable", "Not Walkable", "Jump"};
  return names;
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. A mask of 5 (binary 101) lets through areas 0 and 2; -1 becomes all ones in the
// unsigned cast.
bool InMask(const NavMeshSurface* pSurface, int pAreaMask) {
  const int area = pSurface->area;
  if (area < 0 || area >= NavMesh::AREA_COUNT) return false;
  return (static_cast<uint32_t>(pAreaMask) >> area & 1U) != 0;
}

Vector3 Centre(const NavMeshSurface* pSurface) { return pSurface->gameObject()->transform()->position(); }

// The overlap of two surfaces' rectangles (edges included) within the height tolerance.
bool Overlap(const NavMeshSurface* a, const NavMeshSurface* b, float& pMinX, float& pMaxX, float& pMinZ, float& pMaxZ) {
  const Vector3 ca = Centre(a);
  const Vector3 cb = Centre(b);
  if (std::fabs(ca.y - cb.y) > NavMesh::VERTICAL_TOLERANCE) return false;
  // The overlap runs from the larger lower edge to the smaller upper edge. Two surfaces 10 wide at
  // x 0 and 8 give 3 to 5; at x 0 and 10 they only touch and give 5 to 5, which still counts as
  // joined.
  pMinX = std::max(ca.x - a->size.x / 2, cb.x - b->size.x / 2);
  pMaxX = std::min(ca.x + a->size.x / 2, cb.x + b->size.x / 2);
  // The size's y is the extent along world z.
  pMinZ = std::max(ca.z - a->size.y / 2, cb.z - b->size.y / 2);
  pMaxZ = std::min(ca.z + a->size.y / 2, cb.z + b->size.y / 2);
  return pMinX <= pMaxX && pMinZ <= pMaxZ;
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

bool NavMesh::IsWalkable(Vector3 pWorld, int pAreaMask) {
  return std::any_of(Registry().begin(), Registry().end(),
                     [&](const NavMeshSurface* s) { return InMask(s, pAreaMask) && s->Contains(pWorld); });
}

int NavMesh::GetAreaFromName(std::string_view pName) {
  // Without this test an empty name would match the first unnamed slot.
  if (pName.empty()) return -1;
  const auto& names = AreaNames();
  for (int i = 0; i < AREA_COUNT; ++i) {
    if (names[static_cast<size_t>(i)] == pName) return i;
  }
  return -1;
}

void NavMesh::SetAreaName(int pArea, std::string pName) {
  if (pArea < 0 || pArea >= AREA_COUNT) return;
  AreaNames()[static_cast<size_t>(pArea)] = std::move(pName);
}

// The assignment replaces the whole array, so names given to other areas are emptied too.
void NavMesh::ResetAreaNames() { AreaNames() = {"Walkable", "Not Walkable", "Jump"}; }

bool NavMesh::CalculatePath(Vector3 pSource, Vector3 pTarget, int pAreaMask, NavMeshPath& pPath) {
  // Cleared before any test, so each failing return leaves no corners and an invalid status.
  pPath.ClearCorners();
  Vector3 target;
  // The search below uses the sampled point, whose height is that of a surface, and not the
  // requested one.
  if (!SamplePosition(pTarget, target, NavMeshAgent::DESTINATION_SAMPLE_HEIGHT, pAreaMask)) return false;
  std::vector<const NavMeshSurface*> surfaces;
  for (const NavMeshSurface* surface : Registry()) {
    if (InMask(surface, pAreaMask)) surfaces.push_back(surface);
  }
  const size_t count = surfaces.size();
  // Breadth first from every surface holding the source to the first surface holding the target.
  std::vector<int> previous(count, -2);
  std::deque<size_t> open;
  for (size_t i = 0; i < count; ++i) {
    if (surfaces[i]->Contains(pSource)) {
      // In previous, -1 marks a surface the search starts from, -2 one not yet seen, and any other
      // value is the index of the surface it was reached from.
      previous[i] = -1;
      open.push_back(i);
    }
  }
  int reached = -1;
  while (!open.empty()) {
    const size_t current = open.front();
    open.pop_front();
    if (surfaces[current]->Contains(target)) {
      reached = static_cast<int>(current);
      break;
    }
    for (size_t next = 0; next < count; ++next) {
      float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
      // A surface is marked when it is queued, not when it is taken out, so it enters the queue
      // once and keeps its shortest way back.
      if (previous[next] != -2 || !Overlap(surfaces[current], surfaces[next], minX, maxX, minZ, maxZ)) continue;
      previous[next] = static_cast<int>(current);
      open.push_back(next);
    }
  }
  if (reached < 0) return false;
  std::vector<Vector3> crossings;
  // Walks back from the target's surface until a start surface (-1), so the crossings come out
  // last first and are inserted in reverse below. If one surface holds both ends there are none,
  // and the path has two corners.
  for (int at = reached; previous[static_cast<size_t>(at)] >= 0; at = previous[static_cast<size_t>(at)]) {
    const NavMeshSurface* entered = surfaces[static_cast<size_t>(at)];
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    Overlap(surfaces[static_cast<size_t>(previous[static_cast<size_t>(at)])], entered, minX, maxX, minZ, maxZ);
    crossings.emplace_back((minX + maxX) / 2, Centre(entered).y, (minZ + maxZ) / 2);
  }
  pPath.corners.push_back(pSource);
  pPath.corners.insert(pPath.corners.end(), crossings.rbegin(), crossings.rend());
  pPath.corners.push_back(target);
  pPath.status = NavMeshPathStatus::PathComplete;
  return true;
}

// On failure pHit is left untouched. With surfaces at heights 0 and 3 and a point at height 2, the
// distances are 2 and 1, so the hit lies at 3. At equal distance the surface enabled first wins.
bool NavMesh::SamplePosition(Vector3 pWorld, Vector3& pHit, float pMaxDistance, int pAreaMask) {
  bool found = false;
  float best = 0;
  for (const NavMeshSurface* surface : Registry()) {
    if (!InMask(surface, pAreaMask)) continue;
    const float height = surface->gameObject()->transform()->position().y;
    // Placed at the surface's own height, so Contains decides on x and z alone and pMaxDistance is
    // the only vertical limit.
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

// Turning updates off starts the simulated position at the object; turning them on moves the
// object to where the simulation has got to. Setting the present value again does nothing.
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

bool NavMeshAgent::isOnNavMesh() const { return isActiveAndEnabled() && NavMesh::IsWalkable(nextPosition(), areaMask); }

bool NavMeshAgent::SetDestination(Vector3 pTarget) {
  NavMeshPath way;
  if (!isOnNavMesh() || !NavMesh::CalculatePath(nextPosition(), pTarget, areaMask, way)) return false;
  // A successful path holds at least its start and end, so back() is valid. The other corners are
  // dropped here and computed afresh in Update.
  destination_ = way.corners.back();
  hasPath_ = true;
  pathPending_ = true;
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& pPath) {
  if (pPath.status != NavMeshPathStatus::PathComplete || pPath.corners.empty()) return false;
  // The first corner is the path's start and is skipped, since the agent walks from wherever it
  // stands. A path of one corner keeps it as the destination.
  corners_.assign(pPath.corners.begin() + 1, pPath.corners.end());
  if (corners_.empty()) corners_.push_back(pPath.corners.front());
  destination_ = corners_.back();
  hasPath_ = true;
  pathPending_ = false;
  return true;
}

NavMeshPath NavMeshAgent::path() const {
  NavMeshPath way;
  if (!hasPath_ || pathPending_) return way;
  way.corners.push_back(nextPosition());
  way.corners.insert(way.corners.end(), corners_.begin(), corners_.end());
  way.status = NavMeshPathStatus::PathComplete;
  return way;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  // While a request is pending, corners_ may still hold the previous way, so it is not measured.
  if (pathPending_ || corners_.empty()) return Vector3::Distance(nextPosition(), destination_);
  float length = 0;
  Vector3 from = nextPosition();
  for (const Vector3& corner : corners_) {
    // Summed along the corners: from (0,0,0) by (3,0,0) to (3,0,4) is 3 + 4 = 7, not the straight
    // 5.
    length += Vector3::Distance(from, corner);
    from = corner;
  }
  return length;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  pathPending_ = false;
  corners_.clear();
}

bool NavMeshAgent::Warp(Vector3 pPosition) {
  // The path and velocity go before the walkability test, so a refused warp also ends the current
  // walk.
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
    // The path is laid in the frame after the request.
    pathPending_ = false;
    NavMeshPath way;
    if (NavMesh::CalculatePath(nextPosition(), destination_, areaMask, way)) {
      corners_.assign(way.corners.begin() + 1, way.corners.end());
    } else {
      // Surfaces may have changed since the request was accepted; the agent then heads straight
      // for the destination.
      corners_ = {destination_};
    }
    return;
  }
  if (isStopped || !isOnNavMesh()) return;
  const float delta = gameObject()->engine().time().deltaTime();
  const Vector3 position = nextPosition();
  // Corners already reached are passed; the last one is the destination.
  while (corners_.size() > 1 && Vector3::Distance(position, corners_.front()) <= 1e-4f) corners_.erase(corners_.begin());
  if (corners_.empty()) corners_.push_back(destination_);
  // Past this test the next corner is at a distance above zero, which the divisions by remaining
  // below rely on.
  if (remainingDistance() <= stoppingDistance || remainingDistance() <= 1e-6f) {
    velocity_ = Vector3::zero();
    return;
  }
  const Vector3 toTarget = corners_.front() - position;
  const float remaining = toTarget.magnitude();
  const Vector3 desired = toTarget * (speed / remaining);
  Vector3 change = desired - velocity_;
  // With acceleration 8 and a frame of 0.02 s the velocity changes by at most 0.16, so reaching
  // speed 3.5 from rest takes 22 frames.
  const float maxChange = acceleration * delta;
  if (change.magnitude() > maxChange) change = change.normalized() * maxChange;
  velocity_ = velocity_ + change;
  Vector3 step = velocity_ * delta;
  // Never past the destination: the part of the step along the path is cut at the destination.
  const float along = Vector3::Dot(step, toTarget) / remaining;
  // The cut applies at each corner: with 0.05 left and 0.07 covered along the way, the agent lands
  // exactly on it, which also drops any sideways drift.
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
  // Nearly zero horizontal velocity gives no usable direction, so the object then keeps its
  // rotation.
  if (updateRotation && !simulating_ && flat.sqrMagnitude() > 1e-8f) {
    gameObject()->transform()->SetRotation(Quaternion::LookRotation(flat));
  }
  if (corners_.size() > 1 && Vector3::Distance(next, corners_.front()) <= 1e-4f) corners_.erase(corners_.begin());
  // Tested again after the move, so an arriving agent reads zero velocity in the same frame.
  if (remainingDistance() <= stoppingDistance) velocity_ = Vector3::zero();
}

}  // namespace vyk::engine
