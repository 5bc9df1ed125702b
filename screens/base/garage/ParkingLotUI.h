#pragma once
// ParkingLotUI: the garage window (ParkingLotUIData: scene "ParkingLotUI", layer
// "StackablePopup"). It lists every unit type with the amount the player owns and shows the
// vehicles held against the garage capacity, all as keys of ScreenContext that the scene's bound
// views draw:
//
//   "ParkingLotItemList"  one row per unit type in unit-table order: "Display" (the unit's
//                         display package contents), "AmountOwned" (the amount as short text)
//                         and "HaveAny" (amount above 0); an unowned unit named "turret" is left
//                         out, an owned one is listed
//   "TotalVehicles"       64-bit sum of the owned units of category Vehicle with a role
//   "GarageCapacity"      the boosted player variable "ArmyHealingCapacity" (64-bit)
//
// The window follows the Unit obtainables (type 7) from set-up to tear-down and rewrites the
// three keys at every change; a change of boosts shows with the next change of units. The title
// bar (optional) gets "UNITS_OWNED_TITLE" and the window's close as its back action.
//
// Scene parts (built by BuildTemplate, or set in a scene): Title (a TitleBar, its "Back" button
// runs the back action), ScreenContext (the model context on the window's own object unless set),
// the buttons "BuildMoreButton", "GoToRepairButton" and "CommanderButton", whose handlers do
// nothing, the list "ParkingLotItemList" whose items (a ParkingLotItem each, on a model context
// that holds a row's entries: its "Name" and "Number" labels show the unit's name and the amount
// owned, its "Owned" mark shows while it holds any, and an "Effect" shows the effect its display
// package names under "GarageVFX"), the "VehicleRepairWidget" gauge (its "Amount" and "Capacity"
// labels, its "State" switched to "Default", "Empty" or "Full", its "Marks" "FullMark" and
// "EmptyMark" shown while full or empty) with its "OpenGarageButton", which opens the repair carousel and
// carries the tag REPAIR_BUTTON_TAG, and the "HeaderGlow" effect that the "ShowSequence" starts
// over at each showing.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "binding/context/UIModelContextBase.h"
#include "core/DataContainer.h"
#include "core/OrderedMap.h"
#include "core/Value.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/BaseWindowUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class ParkingLotUI final : public engine::Cloneable<ParkingLotUI, AshveldUI<ParkingLotUIData>> {
 public:
  static constexpr const char* TITLE_TEXT = "UNITS_OWNED_TITLE";
  static constexpr const char* CAPACITY_VARIABLE = "ArmyHealingCapacity";
  static constexpr const char* TURRET_NAME = "turret";
  static constexpr const char* ITEM_LIST_KEY = "ParkingLotItemList";
  static constexpr const char* TOTAL_VEHICLES_KEY = "TotalVehicles";
  static constexpr const char* GARAGE_CAPACITY_KEY = "GarageCapacity";
  static constexpr const char* BUILD_MORE_BUTTON = "BuildMoreButton";
  static constexpr const char* GO_TO_REPAIR_BUTTON = "GoToRepairButton";
  static constexpr const char* COMMANDER_BUTTON = "CommanderButton";
  // The garage's count: the vehicles in it against its capacity.
  static constexpr const char* VEHICLE_COUNT = "VehicleCount";
  static constexpr const char* VEHICLE_TOTAL = "Total";
  static constexpr const char* VEHICLE_CAPACITY = "Capacity";
  static constexpr const char* REPAIR_WIDGET = "VehicleRepairWidget";
  static constexpr const char* GAUGE_AMOUNT = "Amount";
  static constexpr const char* GAUGE_CAPACITY = "Capacity";
  static constexpr const char* GAUGE_STATE = "State";
  static constexpr const char* GAUGE_MARKS = "Marks";
  static constexpr const char* GAUGE_FULL_MARK = "FullMark";
  static constexpr const char* GAUGE_EMPTY_MARK = "EmptyMark";
  static constexpr const char* REPAIR_BUTTON_TAG = "Garage/RepairButton";
  // Each row's bound keys: the name (its display package's "LocNameReference"), the amount and
  // the "Owned" mark shown while "HaveAny" is true.
  static constexpr const char* ROW_NAME_KEY = "Display/LocNameReference";
  // The row's "Icon" image shows the unit's icon, named by its display package.
  static constexpr const char* ROW_ICON_KEY = "Display/Icon";
  static constexpr const char* ROW_AMOUNT_KEY = "AmountOwned";
  static constexpr const char* ROW_HAVE_ANY_KEY = "HaveAny";
  static constexpr const char* ROW_OWNED = "Owned";
  // Each row's showcase effect and the key of its display package that names it.
  static constexpr const char* ROW_EFFECT = "Effect";
  static constexpr const char* ROW_EFFECT_KEY = "Display/GarageVFX";
  // The header's glow and the sequence that starts it over each time the window shows.
  static constexpr const char* HEADER_GLOW = "HeaderGlow";
  static constexpr const char* SHOW_SEQUENCE = "ShowSequence";
  // The script the window starts each time it shows.
  static constexpr const char* GARAGE_SCRIPT = "Ashveld/Base/GarageShown";
  static constexpr int32_t UNIT_TYPE = 7;

  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> ScreenContext;

  ParkingLotUI() = default;
  // A copy's scene parts become the copies of the template's parts; it holds no listener.
  ParkingLotUI(const ParkingLotUI& pOther);
  ~ParkingLotUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void OnUnitSharedDataChanged(const std::shared_ptr<InventorySharedData>& pData);
  library::ValueListPtr GetVehicleValues(const library::OrderedMap<int32_t, int64_t>& pVehicles) const;
  void ButtonBuildMoreGetClick() {}
  void ButtonGoToRepairGetClick() {}
  void ButtonCommanderGetClick() {}

 protected:
  void Setup(ParkingLotUIData& pData) override;
  void TearDown() override;

 private:
  void Unsubscribe();
  void WireButtons();

  library::DataContainer<InventorySharedData>::Callback unitListener;
  bool subscribed = false;
  bool buttonsWired = false;
};

}  // namespace vyk::quillon
