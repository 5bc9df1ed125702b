#pragma once
// ParkingLotPlayerBase: the standing vehicle models of the base's garage area, one group per
// vehicle role (vehiclesTransformGroup in the order assault, heavy, recon, strike; a scene with
// fewer groups shows the first roles), in numbers that follow the Unit obtainables the player
// holds.
//
//   EnableParkingLot(true)   while not enabled: listens to the Unit obtainables (type 7) and
//                            updates every group once from the current inventory
//   EnableParkingLot(false)  while enabled: stops listening; the placed models stay
//   A repeated call with the same value does nothing more. Called before the component has
//   started, it resolves the services first (the start then keeps the state).
//
// An inventory change sorts the held units of the unit table, in table order, by role into the
// four maps (roles other than the four vehicle roles are skipped, whatever the category) and
// rebuilds every group from scratch.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ambience/vehicles/ParkingLotVehicleGroup.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/OrderedMap.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class IGameData;

class ParkingLotPlayerBase final : public engine::Cloneable<ParkingLotPlayerBase> {
 public:
  using UnitAmounts = ParkingLotVehicleGroup::UnitAmounts;
  static constexpr int32_t UNIT_TYPE = 7;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::vector<engine::Ref<ParkingLotVehicleGroup>> vehiclesTransformGroup;

  ParkingLotPlayerBase() = default;
  // A copy keeps the scene's groups only; it resolves, listens and sorts on its own.
  ParkingLotPlayerBase(const ParkingLotPlayerBase& pOther) : Cloneable(pOther), vehiclesTransformGroup(pOther.vehiclesTransformGroup) {}
  ~ParkingLotPlayerBase() override;

  void EnableParkingLot(bool pEnable);
  void OnUnitSharedDataChanged(const std::shared_ptr<InventorySharedData>& pData);

  bool IsEnabled() const { return isEnabled; }
  const UnitAmounts& AssaultUnits() const { return assaultUnits; }
  const UnitAmounts& HeavyUnits() const { return heavyUnits; }
  const UnitAmounts& ReconUnits() const { return reconUnits; }
  const UnitAmounts& StrikeUnits() const { return strikeUnits; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Prepare();
  void StopListening();

  UnitAmounts assaultUnits;
  UnitAmounts heavyUnits;
  UnitAmounts reconUnits;
  UnitAmounts strikeUnits;
  std::vector<UnitAmounts*> parkingVehicles;
  bool isEnabled = false;
  bool prepared = false;
  library::DataContainer<InventorySharedData>::Callback unitListener;
};

}  // namespace vyk::quillon
