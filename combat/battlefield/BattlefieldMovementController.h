#pragma once
// BattlefieldMovementController: moves one battlefield model towards the point its path follower
// targets. It chases that point with critically damped smoothing, turns the model to face its
// motion, keeps ground models on the ground with a downward probe, lets them fall with gravity and
// drag when the ground is lost and steers around its neighbours with its flocking rules. It is a
// flocking member itself.
//
// Guarantees:
//   - No step without a path follower whose movement is on, or with the own switch off.
//   - Exactly FAR_DISTANCE from the target is near; beyond it the height snaps to the path's and
//     the ground is not probed.
//   - A ground model that falls keeps its forward speed less Drag per second, never sinks below
//     the target's height and raises OnGrounded once when it finds ground again; a flying model
//     never raises it.
//   - All controllers share one neighbour list, made with room for NEIGHBOUR_CAPACITY members
//     and kept between searches (valid until the next search by any controller), so a step
//     allocates nothing once the list has grown to the crowd's size.
//   - A ground model whose first step finds no ground chases without a contact: it keeps the
//     smoothed x and z at the target's height and turns its up towards world up.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "combat/battlefield/Flocking.h"
#include "core/ActionSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class BattlefieldPathFollower;

class BattlefieldMovementController : public engine::Component, public IBoid {
 public:
  static constexpr float FAR_DISTANCE = 30;
  static constexpr size_t NEIGHBOUR_CAPACITY = 32;

  BattlefieldMovementController();

  float FacingRotationSpeed = 1;
  float SmoothDampTime = 0.5f;
  float Gravity = 10;
  float Drag = 0.1f;
  int32_t TargetLayer = 0;
  float GroundCastDistance = 0.5f;
  BattlefieldPathFollower* PathFollower = nullptr;
  std::vector<SteeringRule*> Rules;

  std::shared_ptr<library::ActionSet<>> OnGrounded;

  // IBoid

  bool IsGrounded() const { return freeFallTimer <= 0; }
  bool IsFlyingType() const { return isFlying; }
  float FreeFallTimer() const { return freeFallTimer; }
  std::optional<float> CachedControlledSpeed() const { return cachedControlledSpeed; }

  void InitializePosition(bool pIsFlyingType);
  void GroundMe();
  void UpdatePositionImmediate(engine::Vector3 pFinalPosition);
  void UpdatePositionImmediate();
  void SetIndependence(bool pIndependent);
  bool IsIndependent() const { return independent; }
  void SetMovementEnabled(bool pEnabled) { movementEnabled = pEnabled; }
  bool IsMovementEnabled() const;
  void SetRadius(float pRadius) { boidRadius = pRadius; }
  float GetSmoothDampTime() const { return SmoothDampTime; }
  BattlefieldPathFollower* GetPathFollower() const { return PathFollower; }
  const std::vector<IBoid*>& GetRelevantBoids();
  // Fills PathFollower and Rules from the object's own components (done when the scene is authored).
  void CollectOwnComponents();
  // One step of pDeltaTime seconds (Update runs it with the scaled frame time).
  void Step(float pDeltaTime);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Vector3 Steering();
  void OfferCandidate(IBoid* pCandidate, std::vector<IBoid*>& pList, int pDepth);
  bool ProbeGround(engine::Vector3 pFrom, float pReach, engine::Vector3& pPoint, engine::Vector3& pNormal) const;
  void Face(engine::Vector3 pFrom, engine::Vector3 pTo, engine::Vector3 pUpTarget, float pUpRate, float pDeltaTime);
  void Land();
  void MoveTo(engine::Vector3 pPosition);
  // The current x and z at the ground's height below (a flyer, or no ground: the path's height).
  engine::Vector3 PlaceOnGround(bool pNeverBelowPath) const;
  engine::Vector3 Target() const;

  bool isFlying = false;
  bool movementEnabled = true;
  bool independent = true;
  std::optional<float> cachedControlledSpeed;
  float freeFallTimer = 0;
};

}  // namespace vyk::quillon
