#pragma once
// VehicleRepairWidget: how full the garage is with damaged vehicles waiting for repair, written
// into a model context for the widget's bound views:
//
//   "GarageCapacity"  the boosted player variable "ArmyHealingCapacity" (64-bit)
//   "VehicleAmount"   the damaged vehicles held, summed in inventory order and capped at the
//                     capacity as soon as the sum passes it (64-bit)
//   "SliderState"     "Full" when the amount equals the capacity, else "Empty" at 0, else
//                     "Default" (a capacity of 0 is therefore "Full" and empty at once)
//   "IsFull", "IsEmpty"
//
// The widget injects its services and initialises when it is created: it finds the obtainable
// types "Damaged" and "Unit", listens to the inventory of both, to research and to boosts (each
// change refreshes it, also while it is disabled), takes the model context of its own object
// when none was set, and refreshes. Each later enabling refreshes too; destruction removes the
// four listeners. A world without the global type table initialises nothing.
//
// OpenGarage opens the repair carousel of the first building GetManufacturingBuildings lists (repair
// shops included) whose display package "Reference", lower-cased, contains "repair": the
// list of its level's merchandise, owned damaged vehicles only, titled by its
// "LocNameReference". A building whose type or "Reference" is unknown is passed over; with no
// repair building nothing opens.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class IGameData;
namespace manufacturing {
class IManufacturingManager;
}  // namespace manufacturing
class IPlayerBaseManager;
class IWindowUIManager;

class VehicleRepairWidget final : public engine::Cloneable<VehicleRepairWidget> {
 public:
  static constexpr const char* CAPACITY_VARIABLE = "ArmyHealingCapacity";
  static constexpr const char* DAMAGED_TYPE_NAME = "Damaged";
  static constexpr const char* UNIT_TYPE_NAME = "Unit";
  static constexpr const char* REPAIR_REFERENCE = "repair";
  // The button of the widget's scene that runs OpenGarage.
  static constexpr const char* OPEN_GARAGE_BUTTON = "OpenGarageButton";

  engine::Ref<UIModelContextBase> Context;

  VehicleRepairWidget() = default;
  // A copy keeps its scene values only, its context the copy of the original's when that was
  // copied with it: it injects and initialises on its own.
  VehicleRepairWidget(const VehicleRepairWidget& pOther);
  ~VehicleRepairWidget() override;

  void Init();
  void OnInventoryChanged(const std::shared_ptr<InventorySharedData>& pData);
  void OnTechChanged(const std::shared_ptr<TechSharedData>& pData);
  void OnBoostSharedDataChanged(const std::shared_ptr<BoostSharedData>& pData);
  void RefreshWidget();
  void OpenGarage();

  bool IsInitialized() const { return isInitialized; }
  int64_t CachedGarageCapacity() const { return cachedGarageCapacity; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Unregister();

  std::shared_ptr<manufacturing::IManufacturingManager> manufacturingManager;
  std::shared_ptr<IPlayerBaseManager> playerBaseManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  int64_t cachedGarageCapacity = 0;
  std::string RepairedVehiclesDataKey;
  std::string DamagedVehiclesDataKey;
  int32_t DamagedVehiclesMajorType = 0;
  bool isInitialized = false;
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  library::DataContainer<TechSharedData>::Callback techListener;
  library::DataContainer<BoostSharedData>::Callback boostListener;
};

}  // namespace vyk::quillon
