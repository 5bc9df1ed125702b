#pragma once
// Navigation on flat walkable areas: NavMeshSurface marks a walkable rectangle, NavMeshAgent moves
// its object over the walkable areas towards a destination, once per frame on the engine's clock.
//
// A surface is a rectangle of `size` (x by z) centred on its object, lying in the horizontal plane at
// the object's height (its rotation is ignored). Enabled surfaces on active objects are walkable.
// A point is on the walkable area when it lies inside a surface (edges included) within
// VERTICAL_TOLERANCE of its height; NavMesh::SamplePosition gives the surface point below or above.
//
// NavMeshAgent guarantees:
//   - isOnNavMesh: the agent is enabled on an active object and its position is walkable. Warp
//     places the object at a walkable point (true) or leaves it where it is (false); either way the
//     path is dropped and the velocity zeroed.
//   - SetDestination accepts a destination with a walkable point straight below or above it (within
//     DESTINATION_SAMPLE_HEIGHT), which becomes the destination, while the agent is on the walkable
//     area (true); otherwise it refuses (false) and keeps its previous path. An accepted destination is pending
//     (pathPending) until the agent's next Update, which lays the path: the straight segment to the
//     destination. remainingDistance is the length left along it (0 without a path, and while
//     pending it reads the distance of the last path); ResetPath drops the path.
//   - Moving (in Update, while on the walkable area, not stopped and with a path): the velocity
//     turns towards the destination at the agent's speed, changing by at most acceleration × frame
//     time; the object moves by velocity × frame time, never past the destination; a step whose end
//     is not walkable is not taken (the agent stays and its velocity is zeroed). Within
//     stoppingDistance of the destination the agent stops: velocity zero, path kept
//     (remainingDistance keeps reporting the distance).
//   - The velocity may be written: the next step starts from it. updatePosition false: the agent
//     computes its moves but leaves the object in place (its own position still advances);
//     setting it true again puts the agent back at the object. updateRotation: the object faces
//     the horizontal velocity while moving.
//
// Areas and paths: each surface belongs to one of 32 navigation areas (area, 0 by default), named
// by NavMesh::SetAreaName ("Walkable" 0, "Not Walkable" 1 and "Jump" 2 from the start);
// GetAreaFromName gives -1 for a name no area has. An area mask has the bit of each area it lets
// through (-1: all). CalculatePath finds a way from a walkable point to a destination (sampled like
// SetDestination) over the surfaces of the mask's areas: surfaces that overlap or touch, within
// VERTICAL_TOLERANCE of each other's height, are joined; the corners are the start, the middle of
// each overlap crossed (at the height of the surface entered) and the destination, fewest surfaces
// first. On one surface the path is the straight segment. No way: false, status PathInvalid and
// no corners.
//
// The agent walks its corners in order under its own areaMask (SetDestination lays the path over
// it in the next frame and refuses a destination it cannot reach; SetPath takes a computed path at
// once). path() gives the corners still ahead, starting from the agent's position;
// remainingDistance is their length (while a path is pending, the straight distance to the new
// destination).
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class NavMeshSurface final : public Cloneable<NavMeshSurface> {
 public:
  Vector2 size{10, 10};
  // The navigation area (0 to 31) the surface belongs to.
  int area = 0;

  bool Contains(Vector3 pWorld) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

class NavMesh {
 public:
  static constexpr float VERTICAL_TOLERANCE = 0.5f;
  static constexpr int AREA_COUNT = 32;
  static constexpr int ALL_AREAS = -1;
  // The enabled surfaces on active objects, in the order they were enabled.
  static const std::vector<NavMeshSurface*>& Surfaces();
  static bool IsWalkable(Vector3 pWorld, int pAreaMask = ALL_AREAS);
  // The walkable point nearest pWorld straight below or above it (within pMaxDistance vertically).
  static bool SamplePosition(Vector3 pWorld, Vector3& pHit, float pMaxDistance, int pAreaMask = ALL_AREAS);
  // -1 for a name no area has.
  static int GetAreaFromName(std::string_view pName);
  // Names an area (0..31); an empty name clears it; out of range is ignored.
  static void SetAreaName(int pArea, std::string pName);
  // Back to the three built-in names.
  static void ResetAreaNames();
  static bool CalculatePath(Vector3 pSource, Vector3 pTarget, int pAreaMask, NavMeshPath& pPath);
};

class NavMeshAgent final : public Cloneable<NavMeshAgent> {
 public:
  static constexpr float DESTINATION_SAMPLE_HEIGHT = 100;
  float speed = 3.5f;
  float acceleration = 8;
  float stoppingDistance = 0;
  bool updateRotation = true;
  bool isStopped = false;
  // The areas the agent walks on.
  int areaMask = NavMesh::ALL_AREAS;

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 pVelocity) { velocity_ = pVelocity; }
  bool SetDestination(Vector3 pTarget);
  // Takes a complete path with at least one corner at once (its last corner becomes the
  // destination); false for any other, which leaves the agent as it was.
  bool SetPath(const NavMeshPath& pPath);
  // The corners ahead from the agent's position; empty without a laid path.
  NavMeshPath path() const;
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_ && !pathPending_; }
  bool pathPending() const { return pathPending_; }
  float remainingDistance() const;
  void ResetPath();
  bool Warp(Vector3 pPosition);
  bool isOnNavMesh() const;
  // The agent's own position (the object's unless updatePosition is false).
  Vector3 nextPosition() const;
  bool updatePosition() const { return !simulating_; }
  void SetUpdatePosition(bool pValue);

 protected:
  void Update() override;

 private:
  Vector3 velocity_;
  Vector3 destination_;
  Vector3 simulated_;
  std::vector<Vector3> corners_;  // the corners still ahead, the destination last
  bool simulating_ = false;
  bool hasPath_ = false;
  bool pathPending_ = false;
};

}  // namespace vyk::engine
