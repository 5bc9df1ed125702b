#pragma once
// DebugManufacturingUI: the developer manufacturing window (DebugManufacturingUIData): one row
// (DebugManufacturingItemUI) per merchandise of the building's shop, with a quantity slider, the
// cost of that quantity and its time, a normal and an instant (gold, after a confirmation popup)
// order, and which merchandise the building is producing.
//
//   - Window: "ProductionState" is "IsProducingState" while the building's queue runs an order
//     (its public values and "TimeData" written too; every row's selection cleared), else
//     "DefaultState"; it follows the manufacturing record from set-up to tear-down.
//   - Row: quantity = round-half-even(clamp(slider × base bulk limit, 1, limit)); "TimeCost" the
//     whole seconds of quantity × base seconds per order; "BulkOrderSelection" the quantity; cost
//     cells hold each cost per order × quantity with "InventoryAmount" = min(owned, amount).
//     "State": "IsProducingState" for the row of the produced sub type while producing, else
//     "IsSelectedState" / "DefaultState" by the row's selection. An unaffordable order sends
//     nothing (the transaction prompt says why).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/DataContainer.h"
#include "economy/production/DebugManufacturingUIData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "records/ManufacturingDataStorage.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/InjectedUIItem.h"

namespace vyk::engine {
class Slider;
}

namespace vyk::quillon {

class UIArray;
class UIModelContextBase;
namespace manufacturing {
class IManufacturingManager;
}

class DebugManufacturingItemUI final : public engine::Cloneable<DebugManufacturingItemUI, InjectedUIItem> {
 public:
  static constexpr const char* COSTS = "Costs";
  // What the row shows (below the row): the merchandise's icon, the quantity chosen and its time;
  // and a cost cell (below the cell): the cost's icon, its amount and how much of it is held.
  static constexpr const char* ICON = "Icon";
  static constexpr const char* QUANTITY = "Quantity";
  static constexpr const char* TIME = "Time";
  static constexpr const char* COST_ICON = "Icon";
  static constexpr const char* COST_AMOUNT = "Amount";
  static constexpr const char* COST_HELD = "Held";
  static constexpr const char* SLIDER = "QuantitySlider";
  // The row's controls: order, order at once for gold, select, speed up (nothing).
  static constexpr const char* BUILD_BUTTON = "BuildButton";
  static constexpr const char* BUILD_NOW_BUTTON = "BuildNowButton";
  static constexpr const char* SELECT_TOGGLE = "SelectToggle";
  static constexpr const char* SPEED_UP_BUTTON = "SpeedupButton";
  // The row's "State" shown: one child per state, only the current one active.
  static constexpr const char* STATE = "State";

  void Setup(int64_t pBuildingID, const data::ManufacturingMerchandise& pData, int32_t pMerchandiseIndex);
  void OnSliderSelectionChanged();
  // One cost cell: the obtainable, its display package, "Amount" and "InventoryAmount".
  void MapCost(UIModelContextBase* pCell, const data::Obtainable& pCost);
  void RefreshState();
  void OnBuildButtonPressed();
  void OnBuildNowButtonPressed();
  void OnSelectionToggled();
  void ResetToggleSelection();
  void OnSpeedupButtonPressed() {}

  UIModelContextBase* Context() const;
  engine::Slider* QuantitySlider() const;
  int32_t selectedQuantity = 1;
  bool isSelected = false;

 private:
  std::vector<data::Obtainable> Costs() const;
  std::shared_ptr<manufacturing::IManufacturingManager> Manager() const;

  data::ManufacturingMerchandise manufacturingItem;
  int32_t merchandiseDataIndex = 0;
  int64_t buildingId = 0;
};

class DebugManufacturingUI final : public engine::Cloneable<DebugManufacturingUI, AshveldUI<DebugManufacturingUIData>> {
 public:
  static constexpr const char* ITEMS = "ItemArray";

  DebugManufacturingUI() = default;
  DebugManufacturingUI(const DebugManufacturingUI& pOther)
      : engine::Cloneable<DebugManufacturingUI, AshveldUI<DebugManufacturingUIData>>(pOther) {}
  ~DebugManufacturingUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  UIArray* ItemArray() const;
  std::vector<DebugManufacturingItemUI*> Rows() const;
  // The running order of the window's building, or null.
  std::shared_ptr<manufacturing::IManufacturingData> RunningOrder() const;
  void OnManufacturingChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>& pRecord);

 protected:
  void Setup(DebugManufacturingUIData& pData) override;
  void TearDown() override;

 private:
  void Unsubscribe();

  int64_t buildingUid = 0;
  library::DataContainer<manufacturing::ManufacturingSharedData>::Callback listener;
  bool subscribed = false;
};

}  // namespace vyk::quillon
