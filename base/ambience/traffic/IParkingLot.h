#pragma once
// IParkingLot: what the traffic controller asks of a parking lot of the base: its lane capacity,
// its count per vehicle type, filling it from scratch, and the three moves (discard the head of
// a lane, send a parked vehicle out, add a new one driving in), and the event of a vehicle that
// has driven out (its type and the scene object it leaves behind for reuse).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::traffic {

struct VehicleQuantityData {
  int32_t type = 0;
  int32_t quantity = 0;
};

class IParkingLot {
 public:
  using VehicleLeft = std::function<void(int32_t pType, engine::GameObject* pSceneObject)>;

  virtual ~IParkingLot() = default;
  virtual int32_t MaxVehiclePerQueue() const = 0;
  virtual int32_t GetVehicleQuantity(int32_t pType) const = 0;
  virtual void SetupParkingLot(const std::vector<VehicleQuantityData>& pVehicles) = 0;
  virtual void DiscardVehicle(int32_t pType, int32_t pCount) = 0;
  virtual void MoveVehicleOut(int32_t pType, int32_t pCount) = 0;
  virtual void AddNewVehicle(int32_t pType, bool pStartedAsParked, bool pIgnoreDelay,
                             engine::GameObject* pSceneObject) = 0;
  // One handler per subscriber; a second subscription of the same one replaces the first.
  virtual void SubscribeVehicleHasLeft(const void* pSubscriber, VehicleLeft pHandler) = 0;
  virtual void UnsubscribeVehicleHasLeft(const void* pSubscriber) = 0;
};

}  // namespace vyk::quillon::traffic
