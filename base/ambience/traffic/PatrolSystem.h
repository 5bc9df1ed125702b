#pragma once
// PatrolSystem and its SimplePatrollingVehicle: vehicleCount vehicles that drive the patrol
// network for ever. Each starts on a random street at a random point of it; its next street is
// drawn one street ahead (a random connection of the street it enters), so the choice at a
// junction is fixed when it enters the street before it.
//
// Where the scene leaves gaps: a network without streets or without a template makes no vehicles,
// and a vehicle whose street has no continuation holds at its end; both are logged once.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/ITime.h"
#include "base/ambience/traffic/TrafficSystem.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::traffic {

class SimplePatrollingVehicle final : public IVehicle {
 public:
  // Placed and turned once at creation with pTime, so it stands on its street from the first frame.
  SimplePatrollingVehicle(Street* pStreet, float pInterpolation, engine::Transform* pSceneObject, float pSpeed,
                          float pRotationSpeed, const library::ITime& pTime);

  engine::Transform* SceneObject() const override { return sceneObject.Get(); }
  Street* CurrentStreet() const override { return currentStreet; }
  Street* NextStreet() const { return nextStreet; }
  float Interpolation() const override { return interpolation; }
  void Update(const library::ITime& pTime) override;
  // A random connection of the street, none when it has none.
  Street* FindNextStreet(const Street& pStreet);

 private:
  void PlaceAndTurn(const library::ITime& pTime);
  engine::Ref<engine::Transform> sceneObject;
  Street* currentStreet = nullptr;
  Street* nextStreet = nullptr;
  float interpolation = 0;
  float speed = 0.25f;
  float rotationSpeed = 90;
  bool holdLogged = false;
  std::vector<Street*> auxiliarStreetList;
};

class PatrolSystem final : public engine::Cloneable<PatrolSystem, BaseTrafficSystemController> {
 public:
  PatrolSystem() = default;
  // A copy takes the authored fields; its network and vehicles are its own.
  PatrolSystem(const PatrolSystem& pOther);
  ~PatrolSystem() override;

  // Set in the scene.
  int vehicleCount = 6;
  engine::Ref<engine::GameObject> vehicleTemplate;
  float vehicleSpeed = 0.25f;
  float rotationSpeed = 180;

  TrafficSystem* Network() const { return trafficSystem.get(); }
  const std::vector<std::unique_ptr<SimplePatrollingVehicle>>& PatrolVehicles() const { return vehicles; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::unique_ptr<TrafficSystem> trafficSystem;
  std::vector<std::unique_ptr<SimplePatrollingVehicle>> vehicles;
};

}  // namespace vyk::quillon::traffic
