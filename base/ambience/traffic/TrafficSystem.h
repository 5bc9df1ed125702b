#pragma once
// The base's road network: a directed graph of straight streets between node objects of the
// scene, grouped in sub-systems, and the vehicles moved on it once per frame.
//
//   Node         one scene transform; equal to another node on the same transform (both
//                missing count as equal); its position is read anew at every call
//   Street       Start, End, Name, and Distance / Direction measured once at creation
//   GetStreetWithName   the first sub-system holding that name decides; in it, its last street
//                       of that name; none elsewhere
//   queries with an output list append to it, sub-system by sub-system in list order; the
//   connections of a street include one leading straight back
//   Update       the vehicles are copied into one reused snapshot and updated in its order: one
//                removed during the pass is still updated this frame, one added waits a frame
//
// Shared movement rules (TrafficMovement): Advance adds DeltaTime * speed / Distance (a street of
// zero length is passed at once: the result is just above 1, never NaN); CarryOver keeps the
// excess over 1; Place interpolates between the nodes' current positions; Turn steps the rotation
// toward a target at a fixed angular speed and stops exactly on it.
//
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::traffic {

class Street;
class TrafficSubSystem;
class TrafficSystem;

class Node {
 public:
  explicit Node(engine::Transform* pSceneObject) : sceneObject(pSceneObject) {}
  engine::Transform* SceneObject() const { return sceneObject.Get(); }
  engine::Vector3 Position() const;
  friend bool operator==(const Node& a, const Node& b) { return a.SceneObject() == b.SceneObject(); }
  size_t Hash() const;

 private:
  engine::Ref<engine::Transform> sceneObject;
};

class IVehicle {
 public:
  virtual ~IVehicle() = default;
  virtual engine::Transform* SceneObject() const = 0;
  virtual Street* CurrentStreet() const = 0;
  virtual float Interpolation() const = 0;
  virtual void Update(const library::ITime& pTime) = 0;
};

class Street {
 public:
  Street(Node pStart, Node pEnd, std::string pName = {});
  const Node& Start() const { return start; }
  const Node& End() const { return end; }
  const std::string& Name() const { return name; }
  float Distance() const { return distance; }
  engine::Vector3 Direction() const { return direction; }
  TrafficSubSystem* SubSystem() const { return subSystem; }
  TrafficSystem* System() const;

 private:
  friend class TrafficSubSystem;
  Node start;
  Node end;
  std::string name;
  float distance = 0;
  engine::Vector3 direction;
  TrafficSubSystem* subSystem = nullptr;
};

class TrafficSubSystem {
 public:
  TrafficSubSystem(std::vector<std::unique_ptr<Street>> pStreets, int pPriority);
  const std::vector<std::unique_ptr<Street>>& Streets() const { return streets; }
  int Priority() const { return priority; }
  TrafficSystem* System() const { return system; }
  void GetConnectingStreets(const Street& pStreet, std::vector<Street*>& pOutput) const;
  void GetIncomingStreets(const Node& pNode, std::vector<Street*>& pOutput) const;

 private:
  friend class TrafficSystem;
  std::vector<std::unique_ptr<Street>> streets;
  int priority = 0;
  TrafficSystem* system = nullptr;
};

class TrafficSystem {
 public:
  explicit TrafficSystem(std::vector<std::unique_ptr<TrafficSubSystem>> pSubSystems);
  const std::vector<std::unique_ptr<TrafficSubSystem>>& SubSystems() const { return subSystems; }
  const std::vector<IVehicle*>& Vehicles() const { return vehicles; }

  Street* GetStreetWithName(const std::string& pName) const;
  std::vector<Street*> GetStreetsStartingAtNode(const Node& pNode) const;
  void GetStreetsStartingAtNode(const Node& pNode, std::vector<Street*>& pOutput) const;
  void GetAllStreets(std::vector<Street*>& pOutput) const;
  void GetConnectingStreets(const Street& pStreet, std::vector<Street*>& pOutput) const;
  void GetIncomingStreets(const Node& pNode, std::vector<Street*>& pOutput) const;

  void AddVehicle(IVehicle* pVehicle) { vehicles.push_back(pVehicle); }
  void RemoveVehicle(IVehicle* pVehicle);
  void RemoveAllVehicles() { vehicles.clear(); }
  void Update(const library::ITime& pTime);

 private:
  std::vector<std::unique_ptr<TrafficSubSystem>> subSystems;
  std::vector<IVehicle*> vehicles;
  std::vector<IVehicle*> auxiliarVehiclesList;
};

struct TrafficMovement {
  static float Advance(float pInterpolation, float pDeltaTime, float pSpeed, const Street& pStreet);
  // The excess over a street's end, or the value itself when it has not passed the end.
  static float CarryOver(float pInterpolation) { return pInterpolation > 1 ? pInterpolation - 1 : pInterpolation; }
  static engine::Vector3 Place(const Street& pStreet, float pInterpolation);
  // The rotation looking along the street's Direction with world up.
  static engine::Quaternion LookAlong(const Street& pStreet);
  // Places the object on the street (nothing when the object is gone).
  static void PlaceObject(engine::Transform* pObject, const Street& pStreet, float pInterpolation);
  // Steps the object's rotation toward pTarget by at most pDeltaTime * pRotationSpeed degrees,
  // stopping exactly at the target.
  static void Turn(engine::Transform* pObject, engine::Quaternion pTarget, float pDeltaTime, float pRotationSpeed);
  // A street drawn uniformly from the candidates (none from an empty list).
  static Street* RandomStreet(const std::vector<Street*>& pCandidates);
};

// The scene configuration of one network.
struct StreetData {
  std::string name = "none";
  engine::Ref<engine::Transform> start;
  engine::Ref<engine::Transform> end;
  const std::string& Name() const { return name; }
};

struct SubSystemData {
  std::vector<StreetData> streets;
  int priority = 0;
};

// The scene component owning one network; the vehicle systems derive from it.
class BaseTrafficSystemController : public engine::Component {
 public:
  std::vector<SubSystemData> subSystems;
  const std::vector<SubSystemData>& SubSystems() const { return subSystems; }
  std::unique_ptr<TrafficSystem> CreateTrafficSystem() const;

 protected:
  BaseTrafficSystemController() = default;
  BaseTrafficSystemController(const BaseTrafficSystemController&) = default;
};

// The node marker; draws nothing in the running client.
class NodeGizmo : public engine::Cloneable<NodeGizmo> {};

}  // namespace vyk::quillon::traffic
