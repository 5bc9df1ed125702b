#pragma once
// HeroDetailEquipmentUI: the equipment panel of the hero detail and defence windows: the gear
// slots of one mercenary, the pieces that fit a pressed slot, one piece with its equip, take-off
// and upgrade buttons. "PanelState" is "Default", "Inventory" or "Details".
//
//   - The working copy (slot index to gear unique id) is the mercenary's own gear at every set-up
//     with a player mercenary; equip and take-off change it and send it whole. A failed or
//     refused request puts the mercenary's own gear back into it, so the next request never
//     carries a change the server did not take.
//   - Equip: a busy holder, a duplicate gear id on the shown mercenary, or no free slot of the
//     piece's slot id sends nothing; a piece worn by another mercenary asks first.
//   - "SelectedSlotIndex": -1 after a reset or deselection, INT32_MIN after a slot is toggled off.
//   - While enabled, a pick of another mercenary in the hero detail window's strip resets the panel.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/DataContainer.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/Object.h"
#include "records/MercenariesData.h"
#include "ui/game/InjectedUIItem.h"

namespace vyk::quillon {

class GearInventoryDataProvider;
class IWindowUIManager;
class UIArray;
class UIModelContextBase;
namespace mercenary {
class IMercenaryManager;
}  // namespace mercenary

class HeroDetailEquipmentUI : public engine::Cloneable<HeroDetailEquipmentUI, InjectedUIItem> {
 public:
  // The parts of the panel's scene (BuildInto): the slot rows under "Slots"; the states of
  // "PanelState" under "PanelStates": the fitting pieces under "Inventory/Pieces", the chosen
  // piece's buttons under "Details" (equip and take off by "ButtonState") beside the same list
  // ("Details/Pieces"); each of the two states has a button back to the slots alone.
  static constexpr const char* SLOTS = "Slots";
  static constexpr const char* PANEL_STATES = "PanelStates";
  static constexpr const char* PIECES = "Pieces";
  static constexpr const char* EQUIP_BUTTON = "EquipButton";
  static constexpr const char* UNEQUIP_BUTTON = "UnequipButton";
  static constexpr const char* UPGRADE_BUTTON = "UpgradeButton";
  static constexpr const char* DESELECT_BUTTON = "DeselectButton";

  // Builds the panel's scene on pPanel (its slot rows, piece list, states and buttons) and answers
  // the panel placed on it; the hero detail and defence windows' templates both use it.
  static HeroDetailEquipmentUI* BuildInto(engine::GameObject* pPanel);

  engine::Ref<UIArray> SlotsArray;
  engine::Ref<UIModelContextBase> Context;

  HeroDetailEquipmentUI() = default;
  HeroDetailEquipmentUI(const HeroDetailEquipmentUI& pOther)
      : Cloneable(pOther), SlotsArray(pOther.SlotsArray), Context(pOther.Context) {
    // A copy of the window fills its own slot rows and writes into its own panel context.
    RemapRefsOnClone(*this, SlotsArray, Context);
  }
  ~HeroDetailEquipmentUI() override;

  void Init();
  void Setup(const data::MercenaryData* pMercenary, std::shared_ptr<const IPlayerMercenary> pPlayerMercenary);
  void Setup(const data::MercenaryData* pMercenary, const std::vector<data::MercenaryGearSlotData>& pMercenaryGearSlotData,
             std::shared_ptr<const IPlayerMercenary> pPlayerMercenary);
  void SetSlotsData(const std::vector<data::MercenaryGearSlotData>& pMercenaryGearSlotData);
  void RefreshDetailsData(std::shared_ptr<GearSharedData> pData);
  void RefreshGridData();
  void SelectGear(const std::shared_ptr<const IGearData>& pGearInstance);
  void OnGearSlotPressed(UIModelContextBase* pContext);
  void RefreshInventory(const std::shared_ptr<const IGearData>& pEquippedGearInstance, const data::MercenaryGearSlotData& pSlotData);
  void OnDidSelectGearItem(UIModelContextBase* pContext);
  bool ToggleSlotSelection(UIModelContextBase* pSelectedSlotContext);
  void OnGearDeselected();
  void ResetUI();
  void OnDidSelectAnotherMerc() { ResetUI(); }
  void OnEquipButtonPressed();
  void OnUnequipButtonPressed();
  void OnUpgradeButtonPressed();

  const std::map<int32_t, int64_t>& WorkingCopy() const { return gearSlotDataSnapshot; }
  GearInventoryDataProvider* InventoryDataProvider() const { return inventoryDataProvider.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SendWorkingCopy(std::function<void()> pOnSuccess);
  void RestoreWorkingCopy();
  std::shared_ptr<const IGearData> SelectedPiece() const;

  std::shared_ptr<mercenary::IMercenaryManager> mercenaryManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<GearInventoryDataProvider> inventoryDataProvider;
  const data::MercenaryData* mercenaryData = nullptr;
  std::shared_ptr<const IPlayerMercenary> playerMercenary;
  std::map<int32_t, int64_t> gearSlotDataSnapshot;
  std::vector<data::MercenaryGearSlotData> gearSlots;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
  bool isInit = false;
  bool listening = false;
  uint64_t gridListener = 0;
  uint64_t selectListener = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
