/*
 * Keeps a shared list of flock members and computes how neighbours change a member's velocity.
 * Each rule sums a contribution over the list the caller passes, skipping null entries and the
 * source, and adds the result to the velocity it is given, so several rules can be applied in turn
 * to one vector. The rules do not consult the registry themselves; a caller can pass them
 * GetBoidInstances.
 */
#include "combat/battlefield/Flocking.h"

#include <algorithm>

namespace vyk::quillon {

using engine::Vector3;

// Created on first use, so members may register at any time, and the initial capacity is reserved
// just once.
std::vector<IBoid*>& BoidUtility::Instances() {
  static std::vector<IBoid*> boidInstances = [] {
    std::vector<IBoid*> list;
    list.reserve(INITIAL_CAPACITY);
    return list;
  }();
  return boidInstances;
}

// The registry stores bare pointers and owns nothing, so a member must be removed before it is
// destroyed.
void BoidUtility::AddBoid(IBoid* pBoid) {
  auto& list = Instances();
  if (pBoid && std::find(list.begin(), list.end(), pBoid) == list.end()) list.push_back(pBoid);
}

void BoidUtility::RemoveBoid(IBoid* pBoid) {
  auto& list = Instances();
  list.erase(std::remove(list.begin(), list.end(), pBoid), list.end());
}

// This is the live list, not a snapshot: adding or removing members while iterating over it can
// invalidate the iteration.
const std::vector<IBoid*>& BoidUtility::GetBoidInstances() { return Instances(); }

bool SteeringRule::IsInfluencial(const IBoid&, const IBoid&) const { return true; }

void SteeringRule::Influence(const IBoid&, Vector3&, const std::vector<IBoid*>&) const {}

// Comparing squares avoids a square root. With a minimum of 1 and both radii 1 the reach is 3:
// distance 2.9 counts, exactly 3 does not.
bool Seperation::IsInfluencial(const IBoid& pSource, const IBoid& pTarget) const {
  const float reach = seperationMinDist + pSource.Radius() + pTarget.Radius();
  return (pTarget.Position() - pSource.Position()).sqrMagnitude() < reach * reach;
}

void Seperation::Influence(const IBoid& pSource, Vector3& pVelocity, const std::vector<IBoid*>& pOtherBoids) const {
  Vector3 sum;
  const Vector3 own = pSource.Position();
  for (const IBoid* other : pOtherBoids) {
    if (!other || other == &pSource) continue;
    const Vector3 away = own - other->Position();
    const float distance = away.magnitude();
    // With the defaults and radii of 1, distance 2 gives 3 - 2 = 1, a push away. No cutoff applies
    // in this loop, so distance 5 gives -2, which points towards the other member.
    const float push = seperationMinDist + pSource.Radius() + other->Radius() - distance * seperationScaler;
    sum += away.normalized() * push;
  }
  if (sum.x != 0 || sum.y != 0 || sum.z != 0) pVelocity += sum;
}

namespace {

// The sum of pValue over the members other than the source at a distance from it within
// [pMin, pMax], and their count. Distances are compared as squares.
template <class F>
int SumWithin(const IBoid& pSource, const std::vector<IBoid*>& pOtherBoids, float pMin, float pMax, F pValue,
              Vector3& pSum) {
  // Both bounds are inclusive: for 1 to 2 the squares are 1 and 4, so distance 2 counts and 2.1
  // (4.41) does not. pSum is added to, not cleared, so callers pass a fresh vector.
  int count = 0;
  const Vector3 own = pSource.Position();
  const float minSquared = pMin * pMin;
  const float maxSquared = pMax * pMax;
  for (const IBoid* other : pOtherBoids) {
    if (!other || other == &pSource) continue;
    const float squared = (own - other->Position()).sqrMagnitude();
    if (squared < minSquared || squared > maxSquared) continue;
    pSum += pValue(*other);
    ++count;
  }
  return count;
}

}  // namespace

void Cohesion::Influence(const IBoid& pSource, Vector3& pVelocity, const std::vector<IBoid*>& pOtherBoids) const {
  Vector3 sum;
  const int count = SumWithin(pSource, pOtherBoids, cohesionMinDist, static_cast<float>(cohesionMaxDist),
                              [](const IBoid& pOther) { return pOther.Position(); }, sum);
  // A count of zero would divide by zero, so velocity then stays as it was. Source at x = 0,
  // members at 1 and 2: the average is 1.5, and a scaler of 1 adds 1.5.
  if (count > 0) pVelocity += (sum / static_cast<float>(count) - pSource.Position()) * cohesionScaler;
}

void Alignment::Influence(const IBoid& pSource, Vector3& pVelocity, const std::vector<IBoid*>& pOtherBoids) const {
  Vector3 sum;
  const float scaler = alignmentScaler;
  const int count = SumWithin(pSource, pOtherBoids, alignmentMinDist, alignmentMaxDist,
                              [scaler](const IBoid& pOther) { return pOther.Velocity() * scaler; }, sum);
  // Scaling each velocity before averaging equals scaling the average: 2 and 4 with a scaler of 1
  // add 3. The source's own velocity is not subtracted.
  if (count > 0) pVelocity += sum / static_cast<float>(count);
}

}  // namespace vyk::quillon
