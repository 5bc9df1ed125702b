/*
 * Builds a network of one-way streets and supplies the movement maths for the vehicles on it.
 * CreateTrafficSystem turns the authored data into streets, grouped in sub-systems that one system
 * owns; the constructors set the back pointers through which a street reaches the whole network.
 * Junctions are not stored: a query compares one street's end node with the start nodes of the
 * others. Each frame, Update passes the clock to the registered vehicles, which call
 * TrafficMovement to advance, place and turn themselves.
 */
#include "base/ambience/traffic/TrafficSystem.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/engine/Interpolation.h"
#include "platform/engine/Random.h"

namespace vyk::quillon::traffic {

engine::Vector3 Node::Position() const {
  engine::Transform* transform = sceneObject.Get();
  return transform != nullptr ? transform->position() : engine::Vector3();
}

size_t Node::Hash() const {
  engine::Transform* transform = sceneObject.Get();
  // Nodes hash by the address of their scene object, and those without one share the value 0.
  return transform != nullptr ? std::hash<const void*>{}(transform) : 0;
}

Street::Street(Node pStart, Node pEnd, std::string pName)
    : start(std::move(pStart)), end(std::move(pEnd)), name(std::move(pName)) {
  // Length and direction are measured once, here, while Place reads the node positions afresh on
  // each call.
  const engine::Vector3 delta = end.Position() - start.Position();
  distance = delta.magnitude();
  direction = delta.normalized();
}

TrafficSystem* Street::System() const { return subSystem != nullptr ? subSystem->System() : nullptr; }

TrafficSubSystem::TrafficSubSystem(std::vector<std::unique_ptr<Street>> pStreets, int pPriority)
    : streets(std::move(pStreets)), priority(pPriority) {
  // The street keeps a bare pointer to this object, so a sub-system has to stay at its address;
  // the system holds it by unique_ptr for that.
  for (const auto& street : streets) street->subSystem = this;
}

void TrafficSubSystem::GetConnectingStreets(const Street& pStreet, std::vector<Street*>& pOutput) const {
  for (const auto& street : streets) {
    // Streets join only end to start, so a road open both ways needs two streets. Matches are
    // appended and the caller's list is not cleared.
    if (street->Start() == pStreet.End()) pOutput.push_back(street.get());
  }
}

void TrafficSubSystem::GetIncomingStreets(const Node& pNode, std::vector<Street*>& pOutput) const {
  for (const auto& street : streets) {
    if (street->End() == pNode) pOutput.push_back(street.get());
  }
}

TrafficSystem::TrafficSystem(std::vector<std::unique_ptr<TrafficSubSystem>> pSubSystems)
    : subSystems(std::move(pSubSystems)) {
  for (const auto& subSystem : subSystems) subSystem->system = this;
}

Street* TrafficSystem::GetStreetWithName(const std::string& pName) const {
  for (const auto& subSystem : subSystems) {
    Street* found = nullptr;
    for (const auto& street : subSystem->Streets()) {
      // The search runs on after a hit, so the last street of that name in a sub-system wins,
      // while the first sub-system with a hit ends the search.
      if (street->Name() == pName) found = street.get();
    }
    if (found != nullptr) return found;
  }
  return nullptr;
}

std::vector<Street*> TrafficSystem::GetStreetsStartingAtNode(const Node& pNode) const {
  std::vector<Street*> streets;
  GetStreetsStartingAtNode(pNode, streets);
  return streets;
}

void TrafficSystem::GetStreetsStartingAtNode(const Node& pNode, std::vector<Street*>& pOutput) const {
  for (const auto& subSystem : subSystems) {
    for (const auto& street : subSystem->Streets()) {
      if (street->Start() == pNode) pOutput.push_back(street.get());
    }
  }
}

void TrafficSystem::GetAllStreets(std::vector<Street*>& pOutput) const {
  for (const auto& subSystem : subSystems) {
    for (const auto& street : subSystem->Streets()) pOutput.push_back(street.get());
  }
}

void TrafficSystem::GetConnectingStreets(const Street& pStreet, std::vector<Street*>& pOutput) const {
  // Each sub-system is asked, so a street can lead into one of another sub-system.
  for (const auto& subSystem : subSystems) subSystem->GetConnectingStreets(pStreet, pOutput);
}

void TrafficSystem::GetIncomingStreets(const Node& pNode, std::vector<Street*>& pOutput) const {
  for (const auto& subSystem : subSystems) subSystem->GetIncomingStreets(pNode, pOutput);
}

void TrafficSystem::RemoveVehicle(IVehicle* pVehicle) {
  // A vehicle that is not registered is ignored, and the others keep their update order.
  auto it = std::find(vehicles.begin(), vehicles.end(), pVehicle);
  if (it != vehicles.end()) vehicles.erase(it);
}

void TrafficSystem::Update(const library::ITime& pTime) {
  // The pass runs over a copy, so a vehicle may add or remove vehicles during its Update. One
  // removed in mid-pass may still be updated, so it must stay alive until the pass ends.
  auxiliarVehiclesList.assign(vehicles.begin(), vehicles.end());
  for (IVehicle* vehicle : auxiliarVehiclesList) vehicle->Update(pTime);
}

// Speed is distance per second: at 0.25 on a street of length 2, a frame of 0.02 s adds 0.02 *
// 0.25 / 2 = 0.0025. For a street without length, the epsilon lifts the result just above 1, which
// is what a patrol vehicle tests for before it changes streets.
float TrafficMovement::Advance(float pInterpolation, float pDeltaTime, float pSpeed, const Street& pStreet) {
  // A street of no length is passed at once, keeping no excess.
  if (!(pStreet.Distance() > 0)) return std::max(pInterpolation, 1.0f) + std::numeric_limits<float>::epsilon();
  return pInterpolation + pDeltaTime * pSpeed / pStreet.Distance();
}

engine::Vector3 TrafficMovement::Place(const Street& pStreet, float pInterpolation) {
  // A plain blend of the two ends: 0.25 on a street from 0 to 8 gives 2. The fraction is not
  // clamped here.
  return pStreet.End().Position() * pInterpolation + pStreet.Start().Position() * (1 - pInterpolation);
}

engine::Quaternion TrafficMovement::LookAlong(const Street& pStreet) {
  return engine::Quaternion::LookRotation(pStreet.Direction(), engine::Vector3::up());
}

void TrafficMovement::PlaceObject(engine::Transform* pObject, const Street& pStreet, float pInterpolation) {
  // Without a scene object nothing is placed, yet the vehicle can still advance along its street.
  if (pObject != nullptr) pObject->SetPosition(Place(pStreet, pInterpolation));
}

void TrafficMovement::Turn(engine::Transform* pObject, engine::Quaternion pTarget, float pDeltaTime, float pRotationSpeed) {
  if (pObject == nullptr) return;
  // The step is capped by time: a speed of 180 over 0.02 s turns by at most 3.6, so a vehicle
  // swings round over several frames after a junction.
  pObject->SetRotation(engine::RotateTowards(pObject->rotation(), pTarget, pDeltaTime * pRotationSpeed));
}

Street* TrafficMovement::RandomStreet(const std::vector<Street*>& pCandidates) {
  if (pCandidates.empty()) return nullptr;
  const int32_t index = engine::Random::Range(0, static_cast<int32_t>(pCandidates.size()));
  // The clamp keeps the index inside the list whichever bounds the random call includes.
  return pCandidates[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(pCandidates.size()) - 1))];
}

std::unique_ptr<TrafficSystem> BaseTrafficSystemController::CreateTrafficSystem() const {
  std::vector<std::unique_ptr<TrafficSubSystem>> built;
  for (const SubSystemData& data : subSystems) {
    std::vector<std::unique_ptr<Street>> streets;
    for (const StreetData& street : data.streets) {
      // Each street gets node objects of its own, so a junction rests on how nodes compare, not on
      // a shared node.
      streets.push_back(std::make_unique<Street>(Node(street.start.Get()), Node(street.end.Get()), street.name));
    }
    built.push_back(std::make_unique<TrafficSubSystem>(std::move(streets), data.priority));
  }
  return std::make_unique<TrafficSystem>(std::move(built));
}

}  // namespace vyk::quillon::traffic
