#pragma once
// ParkingLotVehicle: a road vehicle of a parking lot, driven by a state machine whose changes land
// at its next update; each state with behaviour runs its step once on entry and then once a frame.
//
//   DelayedStart         waits WaitingTime seconds, then DrivingToParkingLot (not moved)
//   DrivingToParkingLot  drives by the lane rule; on turning into its lane, Parking
//   Parking              drives up its lane to ParkingInterpolation, then NextState (Parked)
//   Parked, LeftParkingLot, Discarded   nothing
//   LeavingParkingLot    drives by the leaving rule; where no street goes on: LeftParkingLot and
//                        VehicleLeftParkingLot
//   BeingDiscarded       drives by the discard rule; at the discard street's end: Discarded and
//                        VehicleWasDiscarded
//
// Route rules over the current street's connections (network order):
//   lane rule     one: that one; several: the first that is the own lane or not a lane at all
//   leaving rule  one: that one; several: the first that is not the discard street
//   discard rule  one: that one; several: the discard street when listed, else a random one
// Where a rule finds no street (and the vehicle is not done) it holds at the street's end; that
// is logged once per vehicle.
//
// DiscardVehicle / LeaveParkingLot on a parked or parking vehicle send it off at the next update;
// a vehicle still on its way parks first and then drives off. A vehicle started as parked counts
// as parked from the start call on, so it can be sent away in the same frame.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/IState.h"
#include "app/runtime/ITime.h"
#include "app/runtime/MulticastDelegate.h"
#include "app/runtime/StateMachine.h"
#include "base/ambience/traffic/TrafficSystem.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::traffic {

class ParkingLotVehicle;

class ParkingVehicleBaseState : public library::IState {
 public:
  ParkingVehicleBaseState(const library::ITime& pTime, ParkingLotVehicle& pVehicle) : Time(pTime), vehicle(pVehicle) {}
  void OnEnter() override {}
  void OnProcess() override {}
  void OnExit() override {}
  void Dispose() override {}

 protected:
  const library::ITime& Time;
  ParkingLotVehicle& vehicle;
  std::vector<Street*> auxiliarStreetList;
};

class ParkingLotVehicle final : public IVehicle {
 public:
  enum class States : int32_t {
    DelayedStart = 0,
    DrivingToParkingLot = 1,
    Parking = 2,
    Parked = 3,
    LeavingParkingLot = 4,
    LeftParkingLot = 5,
    BeingDiscarded = 6,
    Discarded = 7,
  };
  using VehicleEvent = library::MulticastDelegate<ParkingLotVehicle*>;

  ParkingLotVehicle(Street* pStartStreet, Street* pParkingStreet, Street* pDiscardStreet, engine::Transform* pSceneObject,
                    float pSpeed, float pRotationSpeed, float pParkingInterpolation, std::string pParkingStreetPrefix,
                    int32_t pVehicleType, const library::ITime& pTime);
  ~ParkingLotVehicle() override;
  ParkingLotVehicle(const ParkingLotVehicle&) = delete;
  ParkingLotVehicle& operator=(const ParkingLotVehicle&) = delete;

  engine::Transform* SceneObject() const override { return sceneObject.Get(); }
  Street* CurrentStreet() const override { return currentStreet; }
  float Interpolation() const override { return interpolation; }
  // Runs one machine update; the vehicle reads the time it was made with.
  void Update(const library::ITime& pTime) override;

  int32_t VehicleType() const { return vehicleType; }
  Street* ParkingStreet() const { return parkingStreet; }
  Street* DiscardStreet() const { return discardStreet; }
  float ParkingInterpolation() const;

  void StartVehicle(float pStartDelay);
  void StartVehicleAsParked();
  bool IsParked() const;
  // The state the machine is in, none before the first update.
  std::optional<States> CurrentState() const;
  void DiscardVehicle();
  void LeaveParkingLot();
  void ReparkVehicle(float pNewParkingInterpolation);
  void ChangeToState(States pState);

  VehicleEvent VehicleLeftParkingLot;
  VehicleEvent VehicleWasDiscarded;

  // The shared steps of the states.
  float GetUpdatedInterpolation() const;
  void SetStreet(Street* pStreet, float pInterpolation) {
    currentStreet = pStreet;
    interpolation = pInterpolation;
  }
  void SetInterpolation(float pValue) { interpolation = pValue; }
  void PlaceAndTurn();
  void RaiseLeft();
  void RaiseDiscarded();
  // A rule found no street: the vehicle holds at its street's end (logged once).
  void HoldAtStreetEnd(const char* pRule);
  const std::string& ParkingStreetPrefix() const { return parkingStreetPrefix; }

 private:
  const library::ITime& time;
  engine::Ref<engine::Transform> sceneObject;
  Street* currentStreet = nullptr;
  Street* parkingStreet = nullptr;
  Street* discardStreet = nullptr;
  float interpolation = 0;
  float speed = 0;
  float rotationSpeed = 0;
  std::string parkingStreetPrefix;
  int32_t vehicleType = 0;
  bool holdLogged = false;
  std::optional<States> requested;
  library::StateMachine<States> stateMachine;
  std::array<std::unique_ptr<ParkingVehicleBaseState>, 8> states;
};

// DelayedStart: counts WaitingTime down by the frame time, then requests NextState.
class WaitingState final : public ParkingVehicleBaseState {
 public:
  using ParkingVehicleBaseState::ParkingVehicleBaseState;
  void OnEnter() override { OnProcess(); }
  void OnProcess() override;
  float WaitingTime = 0;
  ParkingLotVehicle::States NextState = ParkingLotVehicle::States::DrivingToParkingLot;
};

class DrivingToParkingLotState final : public ParkingVehicleBaseState {
 public:
  DrivingToParkingLotState(const library::ITime& pTime, ParkingLotVehicle& pVehicle, Street* pParkingStreet,
                           std::string pParkingStreetPrefix)
      : ParkingVehicleBaseState(pTime, pVehicle), ParkingStreet(pParkingStreet), parkingStreetPrefix(std::move(pParkingStreetPrefix)) {}
  void OnEnter() override { OnProcess(); }
  void OnProcess() override;
  Street* NextStreet(const Street& pCurrent);
  Street* ParkingStreet;

 private:
  std::string parkingStreetPrefix;
};

class ParkingVehicleState final : public ParkingVehicleBaseState {
 public:
  ParkingVehicleState(const library::ITime& pTime, ParkingLotVehicle& pVehicle, float pParkingInterpolation)
      : ParkingVehicleBaseState(pTime, pVehicle), ParkingInterpolation(pParkingInterpolation) {}
  void OnEnter() override { OnProcess(); }
  void OnProcess() override;
  float ParkingInterpolation = 1;
  ParkingLotVehicle::States NextState = ParkingLotVehicle::States::Parked;
};

// The parked state; IsParked recognises it by its class.
class ParkedVehicleState final : public ParkingVehicleBaseState {
 public:
  using ParkingVehicleBaseState::ParkingVehicleBaseState;
};

class LeavingParkingLotState final : public ParkingVehicleBaseState {
 public:
  LeavingParkingLotState(const library::ITime& pTime, ParkingLotVehicle& pVehicle, Street* pDiscardStreet)
      : ParkingVehicleBaseState(pTime, pVehicle), discardStreet(pDiscardStreet) {}
  void OnEnter() override { OnProcess(); }
  void OnProcess() override;
  Street* NextStreet(const Street& pCurrent);

 private:
  Street* discardStreet;
};

class DiscardingVehicleState final : public ParkingVehicleBaseState {
 public:
  DiscardingVehicleState(const library::ITime& pTime, ParkingLotVehicle& pVehicle, Street* pDiscardStreet)
      : ParkingVehicleBaseState(pTime, pVehicle), discardStreet(pDiscardStreet) {}
  void OnEnter() override { OnProcess(); }
  void OnProcess() override;
  Street* NextStreet(const Street& pCurrent);

 private:
  Street* discardStreet;
};

// The vehicles of a lot by type: one first-in-first-out queue per type, head = the oldest, parked
// farthest along its lane.
class ParkingVehicleQueue {
 public:
  static const std::vector<IVehicle*> EMPTY_LIST;

  // The types that have a queue (empty ones too, until Clear), in order of first use.
  std::vector<int32_t> GetVehicleTypes() const;
  const std::vector<IVehicle*>& GetVehicles(int32_t pType) const;
  int32_t GetQueuedVehicleCount(int32_t pType) const;
  IVehicle* PeekQueuedVehicle(int32_t pType) const;
  IVehicle* RemoveQueuedVehicle(int32_t pType);
  void AddVehicleToQueue(int32_t pType, IVehicle* pVehicle);
  void Clear() { queues.clear(); }

 private:
  std::vector<std::pair<int32_t, std::vector<IVehicle*>>> queues;
  const std::vector<IVehicle*>* Find(int32_t pType) const;
};

}  // namespace vyk::quillon::traffic
