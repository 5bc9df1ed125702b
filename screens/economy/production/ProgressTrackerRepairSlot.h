#pragma once
// ProgressTrackerRepairSlot: one repair building's slot in the tracker window: the damaged units
// waiting against the boosted garage capacity ("ArmyHealingCapacity").
//
//   - "Capacity" and "Occupancy" (64-bit), "SliderValue" (occupancy / capacity; with a capacity
//     of 0 it is 1 while units wait and 0 otherwise), "SlotState": "SlotEmpty" with nothing
//     waiting, "SlotUrgent" when the garage is exactly full, else "SlotFull".
//   - Recomputed on every inventory or boost change from its first activation until destroyed;
//     nothing while either record is missing.
//   - Go to opens the building's repair list with only owned damaged units.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class AssignedOrderChild;
class IGameData;
class IPlayerBaseBuilding;
class IWindowUIManager;
class StatefulObject;
class UIModelContextBase;
namespace data {
struct BuildingData;
}

class ProgressTrackerRepairSlot final : public engine::Cloneable<ProgressTrackerRepairSlot> {
 public:
  static constexpr const char* FullStateKey = "SlotFull";
  static constexpr const char* UrgentStateKey = "SlotUrgent";
  static constexpr const char* EmptyStateKey = "SlotEmpty";
  static constexpr const char* SlotStateKey = "SlotState";
  static constexpr const char* BuildingDisplayKey = "Display";
  static constexpr const char* CapacityKey = "Capacity";
  static constexpr const char* OccupancyKey = "Occupancy";
  static constexpr const char* DisplayPackageKey = "DisplayPackage";

  ProgressTrackerRepairSlot() = default;
  ProgressTrackerRepairSlot(const ProgressTrackerRepairSlot& pOther);
  ProgressTrackerRepairSlot& operator=(const ProgressTrackerRepairSlot&) = delete;
  ~ProgressTrackerRepairSlot() override;

  // Set in the scene.
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<AssignedOrderChild> OrderChild;
  engine::Ref<StatefulObject> StateObject;
  engine::Ref<StatefulObject> buttonStates;
  engine::Ref<engine::GameObject> displayObject;

  void Setup(std::shared_ptr<IPlayerBaseBuilding> pBuilding, int32_t pAssignedIndex, std::shared_ptr<IGameData> pGameData);
  void UpdateRepairInfo();
  void OnInventoryChanged(const std::shared_ptr<InventorySharedData>& pData);
  void OnBoostsChanged(const std::shared_ptr<BoostSharedData>& pData);
  void OnGotoClicked();
  void ToggleStateDisplay();

  const std::shared_ptr<IPlayerBaseBuilding>& Building() const { return building; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  UIModelContextBase* Context();
  void TearDown();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IPlayerBaseBuilding> building;
  const data::BuildingData* buildingData = nullptr;
  int32_t uniqueID = 0;
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  library::DataContainer<BoostSharedData>::Callback boostListener;
  bool subscribed = false;
};

}  // namespace vyk::quillon
