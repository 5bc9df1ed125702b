#pragma once
// DynamicAgent: one walking or driving figure of the player base on the navigation mesh, addressed
// by the dynamic agents manager through its id.
//
//   Initialize     keeps the id, takes the navigation agent of its object, turns both despawn
//                  flags off, answers the manager's OnArriveFinalDestination with Terminate and
//                  starts the stuck test and the ground alignment (an inactive object terminates)
//   MoveTo(point)  a path over every area (mask -1) to the point: handed to the navigation agent
//                  (StartedMoving, ready to move, the vehicle rig driving at 4 x the agent's
//                  speed); no path: terminate when despawnIfPointNotFound, else a log warning.
//                  Off the mesh: terminate.
//   MoveTo(points) walks them in order from the first (a new list starts at its first point),
//                  in a loop with patrol; an empty list terminates
//   per frame      while ready: the next point once within 0.5 of the current one with no path
//                  pending; at the end the rig stops, StoppedMoving, then terminate with
//                  autoDespawn or stand idle. Random wandering picks a point within the range
//                  around the agent on the ground plane.
//   stuck test     while ready (or with autoDespawn), an agent that moved less than 0.5 in
//                  timeToCheckBetweenPosition seconds and is still ready terminates; then 1 s pause
//   ground         at every frame's end the agent's up turns to the normal of the ground hit by a
//                  ray 10 units straight down
//   Terminate      asks the manager to despawn the id
//   SetWalkableAreas  the mask bit of each name is its area index & 31 (unknown: bit 31)
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LightweightAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace data {
struct DisplayPackageData;
}
class IDynamicAgentsManager;

class DynamicAgent final : public engine::Cloneable<DynamicAgent> {
 public:
  static constexpr float ARRIVAL_DISTANCE = 0.5F;
  static constexpr float STUCK_DISTANCE = 0.5F;
  static constexpr float STUCK_PAUSE_SECONDS = 1.0F;
  static constexpr float GROUND_RAY_LENGTH = 10.0F;
  static constexpr float RIG_SPEED_FACTOR = 4.0F;

  int32_t uniqueID = 0;
  bool Patrol = false;
  std::vector<engine::Ref<engine::Transform>> pointsToMoveTo;
  bool readyToMove = false;
  bool randomMovement = false;
  float randomAreaRange = 1;
  bool autoDespawn = true;
  bool despawnIfPointNotFound = true;
  float timeToCheckBetweenPosition = 5;
  int32_t destinationPointIndex = 0;
  library::LightweightAction<> StartedMoving;
  library::LightweightAction<> StoppedMoving;

  DynamicAgent() = default;
  // A copy takes the tuning values; it has no id, manager or subscribers until initialised.
  DynamicAgent(const DynamicAgent& pOther);
  ~DynamicAgent() override;

  void Initialize(int32_t pId, const data::DisplayPackageData* pDisplayPackage = nullptr);
  void Terminate();
  void MoveTo(engine::Transform* pPoint);
  void MoveTo(const std::vector<engine::Transform*>& pPoints, bool pPatrol);
  void SetWalkableAreas(const std::vector<std::string>& pAreaNames);
  void SetRandomMovement(float pRange);
  void SetAutoDespawn(bool pAutoDespawn) { autoDespawn = pAutoDespawn; }
  void SetDespanwIfPathNotFound(bool pDespawn) { despawnIfPointNotFound = pDespawn; }
  bool AutoDespawn() const { return autoDespawn; }
  engine::NavMeshAgent* GetNavMeshAgent() const { return agent.Get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void SetNextPoint();
  void SetRandomDestination();
  void StartRig(engine::Vector3 pDirection);
  void StopRig();
  void Unsubscribe();
  engine::Routine StuckTest();
  engine::Routine GroundAlignment();

  engine::Ref<engine::NavMeshAgent> agent;
  std::shared_ptr<IDynamicAgentsManager> dynamicAgentManager;
  // The subscriptions of Terminate to the manager's event (one per Initialize).
  int subscriptions = 0;
};

}  // namespace vyk::quillon
