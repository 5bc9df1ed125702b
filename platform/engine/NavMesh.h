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
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class NavMeshSurface final : public Cloneable<NavMeshSurface> {
 public:
  Vector2 size{10, 10};

  bool Contains(Vector3 pWorld) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class NavMesh {
 public:
  static constexpr float VERTICAL_TOLERANCE = 0.5f;
  // The enabled surfaces on active objects, in the order they were enabled.
  static const std::vector<NavMeshSurface*>& Surfaces();
  static bool IsWalkable(Vector3 pWorld);
  // The walkable point nearest pWorld straight below or above it (within pMaxDistance vertically).
  static bool SamplePosition(Vector3 pWorld, Vector3& pHit, float pMaxDistance);
};

class NavMeshAgent final : public Cloneable<NavMeshAgent> {
 public:
  static constexpr float DESTINATION_SAMPLE_HEIGHT = 100;
  float speed = 3.5f;
  float acceleration = 8;
  float stoppingDistance = 0;
  bool updateRotation = true;
  bool isStopped = false;

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 pVelocity) { velocity_ = pVelocity; }
  bool SetDestination(Vector3 pTarget);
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
  bool simulating_ = false;
  bool hasPath_ = false;
  bool pathPending_ = false;
};

}  // namespace vyk::engine
