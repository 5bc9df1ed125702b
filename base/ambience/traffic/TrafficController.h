#pragma once
// TrafficController: shows the player's vehicle units as vehicles at the factory lot and the
// forward-base lot. V(q) = min(F + C, q / unitsPerVehicle + (q > 0 ? 1 : 0)) vehicles stand for q
// units (F, C: the two lots' lane capacities; integer division).
//
//   SetupParkingLots       per entry: the forward base gets v * F / T, the factory the rest;
//                          then the factory lot is set up, then the forward base
//   UpdateParkedVehicles   per entry: g = V(q), f and d the lots' counts, l = F * (g + f + d) / T,
//                          toFob = max(0, l - f), m = max(0, g + f - l); discards the forward
//                          base's overflow, then the factory's, sends toFob out of the factory
//                          and adds toFob + m new vehicles to it
//   UnitsProducedEventHandler  a vehicle unit's role (as the type) and quantity; other units
//                          and unknown ids change nothing
//   VehicleHasLeftEventHandler the forward base takes over a vehicle that left the factory, on
//                          its scene object, at once. It is subscribed when the component
//                          starts (without it vehicles would stand at the factory's exit for
//                          ever) and unsubscribed when the component goes.
//
// Fed by the player's units (the Unit obtainables, type 7) while it is enabled (the base shows):
// each enabling sets both lots up afresh from the held vehicle units, summed per role (in the
// order 1, 2, 4, 8), and listens; after that every unit whose held amount grew is handed to
// UnitsProducedEventHandler with the growth. Losses change nothing (nothing drives away).
// Disabling stops listening. Without a data centre the controller is not fed.
//
// The lots are scene components implementing IParkingLot; a lot gone since set-up is skipped.
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/ambience/traffic/IParkingLot.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::traffic {

class TrafficController : public engine::Cloneable<TrafficController> {
 public:
  // Set in the scene: components that implement IParkingLot.
  engine::Ref<engine::Component> factoryParkingLot;
  engine::Ref<engine::Component> fobParkingLot;
  int32_t unitsPerVehicle = 1000;
  // Injected at start when unset.
  std::shared_ptr<const IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  static constexpr int32_t UNIT_TYPE = 7;

  int32_t VehiclesFor(int32_t pQuantity) const;
  void SetupParkingLots(const std::vector<VehicleQuantityData>& pVehiclesQuantity);
  void UpdateParkedVehicles(const std::vector<VehicleQuantityData>& pCurrentVehiclesQuantity);
  void SendRandomUnits();
  void UnitsProducedEventHandler(int32_t pUnitId, int32_t pQuantity);
  void VehicleHasLeftEventHandler(int32_t pType, engine::GameObject* pSceneObject);
  void OnUnitSharedDataChanged(const std::shared_ptr<InventorySharedData>& pData);

  TrafficController() = default;
  // A copy takes the scene's fields; it resolves, subscribes and listens on its own.
  TrafficController(const TrafficController& pOther)
      : Cloneable(pOther),
        factoryParkingLot(pOther.factoryParkingLot),
        fobParkingLot(pOther.fobParkingLot),
        unitsPerVehicle(pOther.unitsPerVehicle),
        gameData(pOther.gameData),
        dataCenter(pOther.dataCenter) {}
  ~TrafficController() override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { StopListening(); }
  void OnDestroy() override;

 private:
  IParkingLot* Factory() const;
  IParkingLot* Fob() const;
  std::vector<VehicleQuantityData> auxiliarVehiclesDataList;
  engine::Ref<engine::Component> subscribedLot;
  void Resolve();
  void StopListening();
  bool listening = false;
  bool fed = false;
  std::unordered_map<int32_t, int64_t> heldUnits;
  library::DataContainer<InventorySharedData>::Callback unitListener;
};

}  // namespace vyk::quillon::traffic
