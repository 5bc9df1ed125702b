/*
 * Moves one figure over the navigation mesh, with Update as its state machine: readyToMove gates
 * it, a point list comes before random wandering, and with neither the figure stops on arrival.
 * Lists are walked by handing one point at a time to the single-point MoveTo. Two coroutines
 * started by Initialize run beside this, one ending a stuck agent and one tilting it to the
 * ground. Ending goes through the manager, which owns the id, so Initialize has to come first.
 */
#include "base/ambience/agents/DynamicAgent.h"

#include <cmath>

#include "app/runtime/GameContainer.h"
#include "base/ambience/agents/IDynamicAgentsManager.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"

namespace vyk::quillon {

namespace {
using Terminator = library::Delegate<void()>;
}  // namespace

// Members left out of this list take their in-class defaults, so the copy starts with no points,
// not ready to move, and with 0 subscriptions to match its empty manager pointer.
DynamicAgent::DynamicAgent(const DynamicAgent& pOther)
    : Cloneable(pOther),
      Patrol(pOther.Patrol),
      randomAreaRange(pOther.randomAreaRange),
      autoDespawn(pOther.autoDespawn),
      despawnIfPointNotFound(pOther.despawnIfPointNotFound),
      timeToCheckBetweenPosition(pOther.timeToCheckBetweenPosition) {}

DynamicAgent::~DynamicAgent() { Unsubscribe(); }

void DynamicAgent::Initialize(int32_t pId, const data::DisplayPackageData*) {
  // 1.
  uniqueID = pId;
  if (!dynamicAgentManager) {
    if (di::Container* container = library::GameContainer::Container()) dynamicAgentManager = container->TryResolve<IDynamicAgentsManager>();
  }
  agent = GetComponent<engine::NavMeshAgent>();
  if (engine::NavMeshAgent* navigation = agent.Get()) navigation->updateRotation = true;
  // 2.
  pointsToMoveTo.clear();
  // Both flags are cleared on every call, so a caller that wants either behaviour must set it
  // after Initialize.
  autoDespawn = false;
  despawnIfPointNotFound = false;
  // 3.
  if (dynamicAgentManager) {
    dynamicAgentManager->OnArriveFinalDestination().Subscribe(Terminator::From(this, &DynamicAgent::Terminate));
    ++subscriptions;
  }
  // 4.
  if (!gameObject()->activeInHierarchy()) {
    Terminate();
    return;
  }
  // 5.
  StartCoroutine(StuckTest());
  StartCoroutine(GroundAlignment());
}

void DynamicAgent::Terminate() {
  if (dynamicAgentManager) dynamicAgentManager->Despawn(uniqueID);
}

void DynamicAgent::Unsubscribe() {
  if (!dynamicAgentManager) return;
  // Removes one subscription per Initialize. The count ends at 0, so the destructor's call after
  // OnDestroy finds nothing left to remove.
  for (; subscriptions > 0; --subscriptions) {
    dynamicAgentManager->OnArriveFinalDestination().Unsubscribe(Terminator::From(this, &DynamicAgent::Terminate));
  }
}

void DynamicAgent::OnDestroy() { Unsubscribe(); }

void DynamicAgent::MoveTo(engine::Transform* pPoint) {
  engine::NavMeshAgent* navigation = agent.Get();
  // 2.
  if (navigation == nullptr || !navigation->isOnNavMesh()) {
    Terminate();
    return;
  }
  // 3.
  engine::NavMeshPath path;
  // A null point, such as a list entry whose transform is gone, counts as a path not found.
  const bool found = pPoint != nullptr && engine::NavMesh::CalculatePath(navigation->nextPosition(), pPoint->position(),
                                                                         engine::NavMesh::ALL_AREAS, path);
  // 4.
  if (found) {
    StartRig(navigation->destination());
    navigation->SetPath(path);
    StartedMoving.Invoke();
    readyToMove = true;
    return;
  }
  // 5.
  if (despawnIfPointNotFound) {
    Terminate();
  } else {
    Debug::LogWarning("AI", "Could not find the next path to move too: [" + std::to_string(uniqueID) + "]");
  }
}

// No path is requested here. Update asks for the first point once the current path is settled and
// nearly done, so an agent under way finishes that leg first.
void DynamicAgent::MoveTo(const std::vector<engine::Transform*>& pPoints, bool pPatrol) {
  if (pPoints.empty()) {
    Terminate();
    return;
  }
  Patrol = pPatrol;
  pointsToMoveTo.assign(pPoints.begin(), pPoints.end());
  // A new list is walked from its first point.
  destinationPointIndex = 0;
  readyToMove = true;
}

void DynamicAgent::SetNextPoint() {
  const size_t count = pointsToMoveTo.size();
  if (count == 0) return;
  if (destinationPointIndex < 0 || static_cast<size_t>(destinationPointIndex) >= count) destinationPointIndex = 0;
  // 1.
  MoveTo(pointsToMoveTo[static_cast<size_t>(destinationPointIndex)].Get());
  // 2. / 3.
  if (Patrol) {
    destinationPointIndex = static_cast<int32_t>((static_cast<size_t>(destinationPointIndex) + 1) % count);
  } else if (static_cast<size_t>(++destinationPointIndex) >= count) {
    pointsToMoveTo.clear();
  }
}

void DynamicAgent::SetRandomMovement(float pRange) {
  randomMovement = true;
  randomAreaRange = pRange;
  readyToMove = true;
}

void DynamicAgent::SetRandomDestination() {
  engine::NavMeshAgent* navigation = agent.Get();
  if (navigation == nullptr) return;
  // Around the agent, on the ground plane.
  const engine::Vector2 offset = engine::Random::insideUnitCircle() * randomAreaRange;
  navigation->SetDestination(navigation->nextPosition() + engine::Vector3(offset.x, 0, offset.y));
}

void DynamicAgent::Update() {
  // 1.
  if (!readyToMove) return;
  engine::NavMeshAgent* navigation = agent.Get();
  if (navigation == nullptr) return;
  // 2.
  if (!navigation->isOnNavMesh()) readyToMove = false;
  // The remaining distance says nothing about arrival while a path is still being computed, so
  // each branch below also requires this.
  const bool settled = !navigation->pathPending();
  const float remaining = navigation->remainingDistance();
  if (!pointsToMoveTo.empty()) {
    // 3.
    if (settled && remaining < ARRIVAL_DISTANCE) SetNextPoint();
  } else if (randomMovement) {
    // 4.
    if (settled && remaining <= ARRIVAL_DISTANCE) SetRandomDestination();
  } else if (settled && remaining < ARRIVAL_DISTANCE) {
    // 5.
    StopRig();
    StoppedMoving.Invoke();
    if (autoDespawn) {
      Terminate();
    } else {
      readyToMove = false;
    }
  }
}

void DynamicAgent::SetWalkableAreas(const std::vector<std::string>& pAreaNames) {
  uint32_t mask = 0;
  for (const std::string& name : pAreaNames) {
    const int index = engine::NavMesh::GetAreaFromName(name);
    // The unsigned cast and & 31 keep the shift within 0 to 31, even for an index of -1. Areas 0
    // and 3 give 1 | 8 = 9; an empty list gives mask 0.
    mask |= 1U << (static_cast<uint32_t>(index) & 31U);
  }
  if (engine::NavMeshAgent* navigation = agent.Get()) navigation->areaMask = static_cast<int>(mask);
}

void DynamicAgent::StartRig(engine::Vector3 pDirection) {
  auto* rig = GetComponentInChildren<VehicleModelController>(true);
  engine::NavMeshAgent* navigation = agent.Get();
  if (rig == nullptr || navigation == nullptr) return;
  rig->SetSpeed(navigation->speed * RIG_SPEED_FACTOR);
  rig->SetMoving(true);
  rig->SetVelocityDirection(pDirection);
}

void DynamicAgent::StopRig() {
  if (auto* rig = GetComponentInChildren<VehicleModelController>(true)) {
    rig->SetSpeed(0);
    rig->SetMoving(false);
  }
}

engine::Routine DynamicAgent::StuckTest() {
  while (true) {
    if (readyToMove || autoDespawn) {
      const engine::Vector3 start = transform()->position();
      co_await engine::WaitForSeconds{timeToCheckBetweenPosition};
      // readyToMove is read again because the agent may have arrived during the wait, and standing
      // still is then no sign of being stuck.
      if (engine::Vector3::Distance(start, transform()->position()) < STUCK_DISTANCE && readyToMove) Terminate();
    }
    // Outside the test so that every pass suspends; an idle agent would otherwise loop here
    // without giving control back.
    co_await engine::WaitForSeconds{STUCK_PAUSE_SECONDS};
  }
}

engine::Routine DynamicAgent::GroundAlignment() {
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform()->position(), engine::Vector3(0, -1, 0), hit, GROUND_RAY_LENGTH)) {
      const engine::Vector3 up = transform()->rotation() * engine::Vector3::up();
      // The correction is applied in world space on top of the current rotation, so it only tilts
      // from the present up to the normal, and on ground already matched it changes nothing.
      transform()->SetRotation(engine::FromToRotation(up, hit.normal) * transform()->rotation());
    }
  }
}

}  // namespace vyk::quillon
