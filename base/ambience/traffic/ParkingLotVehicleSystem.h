#pragma once
// ParkingLotVehicleSystem: a parking lot of the base. Each vehicle type parks nose to tail in its
// own lane (the street named parkingStreetNamePrefix + type), at most maxVehiclePerQueue per lane.
//
//   AddNewVehicle   a full lane takes nothing; the spot is 1 - n / maxVehiclePerQueue (n already
//                   queued); new vehicles leave the entry at least vehicleDepartureInterval
//                   seconds apart unless pIgnoreDelay (which neither waits nor moves the clock)
//   DiscardVehicle, MoveVehicleOut   the head of the lane drives off (to the discard street, or out
//                   of the lot), the rest of the lane moves up one spot
//   SetupParkingLot the lot's content replaced by parked vehicles
//   VehicleHasLeft  a vehicle reached the end of the exit road; its scene object is the
//                   subscriber's from then on
//
// The network and the entry and discard streets are built at start, or at the first call that
// needs them when that comes first. A vehicle belongs to the lot until it is discarded (its scene
// object destroyed) or has left; the vehicle object itself is freed at the lot's next frame, so
// the frame's pass over the network never meets a freed vehicle.
//
// Where the scene leaves gaps: a type without a template and no object given adds nothing
// (logged); a scene object handed over for a full lane is destroyed; vehicles already sent away
// when SetupParkingLot runs are removed with their scene objects.
//
// Main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/ambience/traffic/IParkingLot.h"
#include "base/ambience/traffic/ParkingLotVehicle.h"
#include "base/ambience/traffic/TrafficSystem.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::traffic {

struct ParkingVehicleData {
  int32_t vehicleType = 0;
  engine::Ref<engine::GameObject> vehicleTemplate;
  int32_t VehicleType() const { return vehicleType; }
  engine::GameObject* VehicleTemplate() const { return vehicleTemplate.Get(); }
};

class ParkingLotVehicleSystem final : public engine::Cloneable<ParkingLotVehicleSystem, BaseTrafficSystemController>,
                                      public IParkingLot {
 public:
  using VehicleHasLeftEvent = library::MulticastDelegate<ParkingLotVehicle*>;

  ParkingLotVehicleSystem() = default;
  // A copy takes the authored fields; its network and vehicles are its own.
  ParkingLotVehicleSystem(const ParkingLotVehicleSystem& pOther);
  ~ParkingLotVehicleSystem() override;

  // Set in the scene.
  std::vector<ParkingVehicleData> parkingVehiclesData;
  engine::Ref<engine::Transform> startingNode;
  int32_t maxVehiclePerQueue = 10;
  float vehicleSpeed = 0.25f;
  float rotationSpeed = 180;
  float vehicleDepartureInterval = 0.5f;
  std::string parkingStreetNamePrefix = "ParkingLane";
  std::string discardStreetName = "Discard";

  int32_t MaxVehiclePerQueue() const override { return maxVehiclePerQueue; }
  int32_t GetVehicleQuantity(int32_t pType) const override { return vehicleQueues.GetQueuedVehicleCount(pType); }
  void SetupParkingLot(const std::vector<VehicleQuantityData>& pSetupData) override;
  void AddNewVehicle(int32_t pVehicleType, bool pStartedAsParked, bool pIgnoreDelay,
                     engine::GameObject* pSceneObject) override;
  void DiscardVehicle(int32_t pType);
  void MoveVehicleOut(int32_t pType);
  // pCount times the one-vehicle form.
  void DiscardVehicle(int32_t pType, int32_t pCount) override;
  void MoveVehicleOut(int32_t pType, int32_t pCount) override;
  void SubscribeVehicleHasLeft(const void* pSubscriber, VehicleLeft pHandler) override;
  void UnsubscribeVehicleHasLeft(const void* pSubscriber) override;

  // Raised with the vehicle that left; its scene object stays for the subscriber.
  VehicleHasLeftEvent VehicleHasLeft;

  TrafficSystem* Network();
  Street* StartingStreet() { return Network() != nullptr ? startingStreet : nullptr; }
  Street* DiscardStreet() { return Network() != nullptr ? discardStreet : nullptr; }
  const ParkingVehicleQueue& VehicleQueues() const { return vehicleQueues; }
  float LastVehicleStartTimestamp() const { return lastVehicleStartTimestamp; }

 protected:
  void Start() override { Network(); }
  void Update() override;
  void OnDestroy() override;

 private:
  const ParkingVehicleData* FindData(int32_t pType) const;
  float DepartureDelay();
  void ReparkLane(int32_t pType);
  void Release(ParkingLotVehicle* pVehicle, bool pDestroyObject);
  void OnVehicleWasDiscarded(ParkingLotVehicle* pVehicle);
  void OnVehicleLeftParkingLot(ParkingLotVehicle* pVehicle);

  std::unique_ptr<TrafficSystem> trafficSystem;
  Street* startingStreet = nullptr;
  Street* discardStreet = nullptr;
  ParkingVehicleQueue vehicleQueues;
  float lastVehicleStartTimestamp = std::numeric_limits<float>::lowest();
  // Every vehicle of the lot, and the ones let go this frame (freed at the next).
  std::vector<std::unique_ptr<ParkingLotVehicle>> vehicles;
  std::vector<std::unique_ptr<ParkingLotVehicle>> released;
  struct LeftSubscriber {
    const void* subscriber;
    VehicleLeft handler;
  };
  std::vector<LeftSubscriber> leftSubscribers;
};

}  // namespace vyk::quillon::traffic
