#pragma once
// Flocking: members that steer around each other (IBoid), the process-wide registry of members
// (BoidUtility) and the steering rules a moving member applies (SteeringRule and the separation,
// cohesion and alignment rules).
//
// Guarantees:
//   - The registry holds each member once, in registration order; adding a member twice or
//     removing one that is absent changes nothing.
//   - A rule never counts the source among the members it sums over.
//   - Nothing here allocates once the registry has reached its size.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

// A member of the flock. Its state is kept in the base (not behind virtual calls): the steering
// rules read every member's position and radius for every other member each frame.
class IBoid {
 public:
  virtual ~IBoid() = default;
  engine::Vector3 Velocity() const { return boidVelocity; }
  engine::Vector3 Position() const { return boidPosition; }
  float Radius() const { return boidRadius; }
  // Members grouped under this one, or null.
  const std::vector<IBoid*>* SubBoids() const { return boidMembers; }

 protected:
  engine::Vector3 boidVelocity;
  engine::Vector3 boidPosition;
  float boidRadius = 1;
  const std::vector<IBoid*>* boidMembers = nullptr;
};

class BoidUtility {
 public:
  static constexpr size_t INITIAL_CAPACITY = 32;
  static void AddBoid(IBoid* pBoid);
  static void RemoveBoid(IBoid* pBoid);
  static const std::vector<IBoid*>& GetBoidInstances();

 private:
  static std::vector<IBoid*>& Instances();
};

class SteeringRule : public engine::Component {
 public:
  // Whether pTarget steers pSource at all (the base: always).
  virtual bool IsInfluencial(const IBoid& pSource, const IBoid& pTarget) const;
  // Adds this rule's steering of pSource by pOtherBoids to pVelocity (the base: nothing).
  virtual void Influence(const IBoid& pSource, engine::Vector3& pVelocity, const std::vector<IBoid*>& pOtherBoids) const;
};

// Pushes the source away from every member closer than seperationMinDist + both radii.
class Seperation final : public engine::Cloneable<Seperation, SteeringRule> {
 public:
  float seperationMinDist = 1;
  float seperationMaxDist = 2;
  float seperationScaler = 1;
  bool IsInfluencial(const IBoid& pSource, const IBoid& pTarget) const override;
  void Influence(const IBoid& pSource, engine::Vector3& pVelocity, const std::vector<IBoid*>& pOtherBoids) const override;
};

// Pulls the source towards the average position of the members between the two distances (the
// outer one a whole number, as the scenes set it).
class Cohesion final : public engine::Cloneable<Cohesion, SteeringRule> {
 public:
  float cohesionMinDist = 1;
  int32_t cohesionMaxDist = 2;
  float cohesionScaler = 1;
  void Influence(const IBoid& pSource, engine::Vector3& pVelocity, const std::vector<IBoid*>& pOtherBoids) const override;
};

// Adds the average velocity of the members between the two distances.
class Alignment final : public engine::Cloneable<Alignment, SteeringRule> {
 public:
  float alignmentMinDist = 1;
  float alignmentMaxDist = 2;
  float alignmentScaler = 1;
  void Influence(const IBoid& pSource, engine::Vector3& pVelocity, const std::vector<IBoid*>& pOtherBoids) const override;
};

}  // namespace vyk::quillon
