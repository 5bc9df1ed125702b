#pragma once
// GearInventoryUI: the storage window (scene "GearInventoryUI", layer "HUD", pooled): consumable
// items, gear pieces (a GearBackpack) and junk. At set-up the title shows "ARMORY_BUILDING_CATEGORY"
// with the window's close as its back action, and the consumables list marks each inventory item
// ("IsIndependent", "localOwned"; a probability-tree item also "Tree" and "conditionPassed", with
// "conditionFailedDesc" when its condition fails). The consumables and junk lists show the held
// obtainables of the item table's collections "Consumables" and "Junk". At teardown the gear list
// leaves breakdown mode.
//
// Main thread only.

#include <memory>

#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class Backpack;
class GearBackpack;
class IConditionEvaluator;
class TitleBar;

class GearInventoryUI : public engine::Cloneable<GearInventoryUI, AshveldUI<GearInventoryUIData>> {
 public:
  static constexpr const char* GEAR_STORAGE_NAME_TEXT = "ARMORY_BUILDING_CATEGORY";
  // The gear list's buttons (under "Gear"): breakdown mode on and off, and every slot shown.
  static constexpr const char* BREAKDOWN_BUTTON = "BreakdownButton";
  static constexpr const char* ALL_SLOTS_BUTTON = "AllSlotsButton";
  // The slot filter: under "Gear/SlotFilters", one row per gear slot of the gear table, whose
  // button shows that slot's pieces only; "Gear/ShownSlot" names the slot shown.
  static constexpr const char* SLOT_FILTERS = "SlotFilters";
  static constexpr const char* SLOT_FILTER_ROW = "SlotFilter";
  static constexpr const char* SLOT_FILTER_BUTTON = "SlotFilterButton";
  // The gear list's sort control (the next of its sort options) and each row's selection toggle:
  // the selection (by "uid", several at once) is what the breakdown action reads as "SelectedItems"
  // in the gear list's context, which also holds the sort options.
  static constexpr const char* SORT_BUTTON = "SortButton";
  static constexpr const char* SELECT_BUTTON = "SelectButton";
  // Asks to disassemble the selected pieces (the model-context action "GearBreakdown").
  static constexpr const char* DISASSEMBLE_BUTTON = "DisassembleButton";
  static constexpr const char* SORT_BY_RARITY_TEXT = "SORT_BY_RARITY";
  static constexpr const char* SORT_BY_LEVEL_TEXT = "SORT_BY_LEVEL";
  // Each list shows its items as rows "<list>/Rows/Item"; a gear row has its equip, take-off and
  // upgrade buttons (the window's UIModelContextFunctions run them on the row).
  static constexpr const char* ITEM_ROW = "Item";
  // An item row's name, amount and icon (the consumables and the junk), and the mark of a
  // consumable whose use condition passes; the sort button's label.
  static constexpr const char* ITEM_NAME = "Name";
  static constexpr const char* ITEM_AMOUNT = "Amount";
  static constexpr const char* ITEM_ICON = "Icon";
  static constexpr const char* CONDITION_PASSED_MARK = "ConditionPassed";
  static constexpr const char* SORT_NAME_LABEL = "SortName";
  // A gear row's look as worn or not ("IsEquipped" or "NotEquipped").
  static constexpr const char* EQUIPPED_STATE = "EquippedState";
  static constexpr const char* EQUIP_BUTTON = "EquipButton";
  static constexpr const char* UNEQUIP_BUTTON = "UnequipButton";
  static constexpr const char* UPGRADE_BUTTON = "UpgradeButton";
  // A gear row's experience bar, and its level states ("DefaultState", "ReachedMaxLevelState"
  // once the piece is at its gear's maximum level).
  static constexpr const char* EXPERIENCE_BAR = "ExperienceBar";
  static constexpr const char* LEVEL_STATE = "LevelState";

  GearInventoryUI() = default;
  GearInventoryUI(const GearInventoryUI& pOther) : Cloneable(pOther) {}

  Backpack* ConsumablesBackpack() const { return consumablesBackpack.Get(); }
  Backpack* JunkBackpack() const { return junkBackpack.Get(); }
  GearBackpack* GearList() const { return gearBackpack.Get(); }
  TitleBar* Title() const { return title.Get(); }

  // Marks one item dictionary of the consumables list.
  void MarkConsumable(const library::ValueDictionaryPtr& pItem) const;
  // Writes the slot filter's rows: the gear table's slots, each once, in table order.
  void WriteSlotFilters();

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void Setup(GearInventoryUIData& pData) override;
  void TearDown() override;

 private:
  engine::Ref<TitleBar> title;
  engine::Ref<Backpack> consumablesBackpack;
  engine::Ref<Backpack> junkBackpack;
  engine::Ref<GearBackpack> gearBackpack;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
};

}  // namespace vyk::quillon
