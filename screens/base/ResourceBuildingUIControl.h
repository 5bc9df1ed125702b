#pragma once
// ResourceBuildingUIControl: the construction controls of an empty resource slot. The carousel's
// selected item carries a building row (BuildingData) as its context data; the control builds
// that type on its slot.
//
//   - Something is under construction while any building of the base is being upgraded; the
//     time remaining is that of the upgrade that ends first, whatever its slot.
//   - The requirement of a type is its level 1's upgrade requirement: duration, condition and
//     (premium) costs. DoesMeetRequirements needs a building row, a free construction queue, the
//     condition (empty or met for level 1) and the costs times the quantity in the inventory;
//     CanConstructInstant is the same without the costs.
//   - SetupMainDisplay writes "SelectedQuantity", "SelectedTime" (quantity x duration),
//     "BuildNowCost", "CanAfford" (the costs of one, whatever the quantity) and
//     "CanAffordPremium".
//   - TryBuild asks the player base service to construct the type on the slot and answers true
//     at once; a refusal comes back through the service's notifications.
//   - Once the server has accepted the construction (the carousel itself never calls
//     HandleBuildSuccess), the building information window opens on the building now standing
//     on the slot, as HandleBuildSuccess opens it; when the slot or its building is not known,
//     nothing opens and a warning is logged.
//   - BuildingID is not supported: the control builds on a slot, not for a building, and reading
//     it raises NotSupportedError. The carousel reads it only from controls of a building
//     (ConstructionCarouselSteps::BuildingIdOf).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/IDataCenter.h"
#include "screens/economy/production/IConstructionUIControl.h"

namespace vyk::quillon {

namespace data {
struct BuildingData;
struct BuildingUpgradeRequirement;
}  // namespace data
class IGameData;
class InventorySharedData;

class ResourceBuildingUIControl final : public IConstructionUIControl {
 public:
  static constexpr const char* MODEL_CONTEXT_KEY_REQUIREMENT_MET = "RequirementMet";
  static constexpr const char* MODEL_VIEW_KEY_SELECTED_BUILD_NOW_COST = "BuildNowCost";
  static constexpr const char* MODEL_VIEW_KEY_SELECTED_QUANTITY = "SelectedQuantity";
  static constexpr const char* MODEL_VIEW_KEY_SELECTED_TIME = "SelectedTime";
  static constexpr const char* MODEL_VIEW_KEY_AFFORDABLE = "CanAfford";
  static constexpr const char* MODEL_VIEW_KEY_AFFORDABLE_PREMIUM = "CanAffordPremium";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_OWNED = "AmountOwned";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_NEEDED = "AmountNeeded";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_OWNED_AND_NEEDED = "AmountOwnedAndNeeded";
  static constexpr const char* TARGET_BUILDING_DEFINITION_KEY = "targetBuildingDefinition";
  static constexpr const char* TARGET_BUILDING_LEVEL_KEY = "targetBuildingLevel";

  explicit ResourceBuildingUIControl(int32_t pSlotId);

  int32_t SlotId() const { return slotId; }

  int64_t BuildingID() const override;
  bool IsConstructionInProgress() const override;
  library::Value GetConstructionInstance() const override;
  const library::ElapsedTime* GetConstructionTimeRemaining(UIModelContextBase* pTarget) const override;
  bool DoesMeetRequirements(UIModelContextBase* pTarget, int32_t pQuantity) const override;
  bool CanConstructInstant(UIModelContextBase* pTarget, int32_t pQuantity) const override;
  void SetupRequirementUI(UIModelContextBase* pTarget, UIArray* pRequirementsArrayUI, int32_t pQuantity) override;
  std::optional<std::vector<data::Obtainable>> GetCosts(UIModelContextBase* pTarget, bool pInstant,
                                                        int32_t pQuantity) const override;
  bool TryBuild(UIModelContextBase* pTarget, bool pInstant, int32_t pQuantity) override;
  void SetupMainDisplay(UIModelContextBase* pTarget, int32_t pQuantity) override;
  // The target itself, given {"targetBuildingDefinition": the row, "targetBuildingLevel": the
  // construction level's LevelID}; null without a row.
  UIModelContextBase* GetHandleRequirementContext(UIModelContextBase* pTarget) const override;
  bool CloseWindowOnBuildSuccess() const override { return true; }
  void HandleBuildSuccess() override;

  // The building row carried as the target's context data, or null.
  static std::shared_ptr<data::BuildingData> BuildingOf(UIModelContextBase* pTarget);
  // The level 1 upgrade requirement of the row, or null.
  static const data::BuildingUpgradeRequirement* ConstructionRequirementOf(const data::BuildingData& pBuilding);

 private:
  bool PassesGates(const data::BuildingData& pBuilding) const;
  // The information window of the building attached to the slot, on the current game stack.
  static void OpenInformationOnSlot(int32_t pSlotId);
  std::shared_ptr<const InventorySharedData> Inventory() const;

  int32_t slotId;
  mutable std::shared_ptr<library::ElapsedTime> lastRemaining;
};

}  // namespace vyk::quillon
