#pragma once
// HelipadSystem and its HelicopterVehicle: one helicopter that rises from the pad on the street
// named startStreetName ("Start"), flies the air streets choosing at random at every street's
// end, and when the choice is the landing street (endStreetName, "End") turns to its landing
// heading (world -X), descends, waits waitingTime seconds and takes off again. The first flight
// starts at once (no wait on the pad).
//
//   TakingOff      rises at VerticalSpeed; hovers at the top until it faces the first connection
//                  of the take-off street (within 3 degrees), then Travelling
//   Travelling     flies at Speed, turning toward FacingDirection at RotationSpeed
//   Landing        turns on the spot toward LandingDirection, then descends at VerticalSpeed
//   WaitToTakeOff  waits on the pad
//
// Where the scene leaves gaps the helicopter holds where it is (logged once): a missing "Start"
// or "End" street makes no helicopter at all; an air street without connections is a street's
// end it holds at.
//
// Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/IState.h"
#include "app/runtime/ITime.h"
#include "app/runtime/StateMachine.h"
#include "base/ambience/traffic/TrafficSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::traffic {

class HelicopterVehicle;

class HelicopterVehicleBaseState : public library::IState {
 public:
  HelicopterVehicleBaseState(const library::ITime& pTime, HelicopterVehicle& pVehicle) : Time(pTime), vehicle(pVehicle) {}
  void OnEnter() override {}
  void OnProcess() override {}
  void OnExit() override {}
  void Dispose() override {}

 protected:
  const library::ITime& Time;
  HelicopterVehicle& vehicle;
  std::vector<Street*> auxiliarStreetList;
};

class HelicopterVehicle final : public IVehicle {
 public:
  enum class States : int32_t { WaitToTakeOff = 0, TakingOff = 1, Landing = 2, Travelling = 3 };
  // Facing test: within this many degrees.
  static constexpr float FACING_ANGLE = 3;

  HelicopterVehicle(Street* pStartStreet, Street* pEndStreet, engine::Transform* pSceneObject, float pWaitingTime,
                    float pVerticalSpeed, float pSpeed, float pRotationSpeed, float pLandingRotationSpeed,
                    const library::ITime& pTime);
  ~HelicopterVehicle() override;
  HelicopterVehicle(const HelicopterVehicle&) = delete;
  HelicopterVehicle& operator=(const HelicopterVehicle&) = delete;

  engine::Transform* SceneObject() const override { return sceneObject.Get(); }
  Street* CurrentStreet() const override { return currentStreet; }
  float Interpolation() const override { return interpolation; }
  void Update(const library::ITime& pTime) override;

  void StartVehicle();
  void ChangeToState(States pState) { stateMachine.ChangeToState(pState); }
  // The state the machine is in, none before the first update.
  std::optional<States> CurrentState() const;

  float Speed = 0;
  float VerticalSpeed = 0;
  float WaitingTime = 0;
  float RotationSpeed = 0;
  float LandingRotationSpeed = 0;
  Street* StartStreet() const { return startStreet; }
  Street* EndStreet() const { return endStreet; }
  engine::Vector3 LandingDirection;
  engine::Vector3 FacingDirection() const { return facingDirection; }
  // Stores the direction normalised and the rotation looking along it with world up.
  void SetFacingDirection(engine::Vector3 pDirection);
  bool IsFacing(engine::Vector3 pDirection) const;

  float GetUpdatedInterpolation(const library::ITime& pTime, float pSpeed) const;
  void UpdateVehiclePosition();
  void UpdateVehicleRotation(const library::ITime& pTime, float pSpeed);
  void SetStreet(Street* pStreet, float pInterpolation) {
    currentStreet = pStreet;
    interpolation = pInterpolation;
  }
  void SetInterpolation(float pValue) { interpolation = pValue; }
  // A street without connections: the helicopter holds at its end (logged once).
  void HoldAtStreetEnd();

 private:
  engine::Ref<engine::Transform> sceneObject;
  Street* currentStreet = nullptr;
  Street* startStreet = nullptr;
  Street* endStreet = nullptr;
  float interpolation = 0;
  engine::Vector3 facingDirection;
  engine::Quaternion facingQuaternion;
  bool holdLogged = false;
  library::StateMachine<States> stateMachine;
  std::array<std::unique_ptr<HelicopterVehicleBaseState>, 4> states;
};

class WaitingToTakeOffState final : public HelicopterVehicleBaseState {
 public:
  using HelicopterVehicleBaseState::HelicopterVehicleBaseState;
  void OnEnter() override;
  void OnProcess() override;
  float readyToTakeOffTimestamp = 0;
};

class TakingOffState final : public HelicopterVehicleBaseState {
 public:
  TakingOffState(const library::ITime& pTime, HelicopterVehicle& pVehicle);
  void OnEnter() override;
  void OnProcess() override;
  Street* nextStreet = nullptr;
};

class LandingState final : public HelicopterVehicleBaseState {
 public:
  using HelicopterVehicleBaseState::HelicopterVehicleBaseState;
  void OnEnter() override;
  void OnProcess() override;
};

class TravellingState final : public HelicopterVehicleBaseState {
 public:
  TravellingState(const library::ITime& pTime, HelicopterVehicle& pVehicle);
  void OnEnter() override;
  void OnProcess() override;
  Street* startStreet = nullptr;
};

class HelipadSystem final : public engine::Cloneable<HelipadSystem, BaseTrafficSystemController> {
 public:
  HelipadSystem() = default;
  // A copy takes the authored fields; its network and helicopter are its own.
  HelipadSystem(const HelipadSystem& pOther);
  ~HelipadSystem() override;

  // Set in the scene.
  engine::Ref<engine::GameObject> vehicleTemplate;
  float speed = 0.25f;
  float verticalSpeed = 0.25f;
  float rotationSpeed = 90;
  float landingRotationSpeed = 90;
  float waitingTime = 5;
  std::string startStreetName = "Start";
  std::string endStreetName = "End";

  TrafficSystem* Network() const { return trafficSystem.get(); }
  HelicopterVehicle* Helicopter() const { return helicopter.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::unique_ptr<TrafficSystem> trafficSystem;
  std::unique_ptr<HelicopterVehicle> helicopter;
};

}  // namespace vyk::quillon::traffic
