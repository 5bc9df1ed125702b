#pragma once
// ManufacturingUIControl: the construction controls of a manufacturing (or repair) building.
//
//   - The building's job is its queue "building_slot_<slot id>" in the published manufacturing
//     record; a queue that has ended but is not yet removed still counts, with 0 remaining.
//   - The costs of a quantity are the merchandise's cost per order, each times the quantity
//     (rounded up); the instant cost is its premium cost for the quantity.
//   - TryBuild needs "MerchandiseIndex" in the target context or one of its parents and then
//     starts the normal or instant order through the manufacturing service; it does not check
//     affordability (the carousel does).
//   - SetupMainDisplay writes "BuildingID", "SelectedQuantity", "SelectedTime" (the duration
//     text of quantity x the boosted seconds per order, single precision, rounded to the
//     nearest second, halves to even: 3 x 10.5 s shows 32 s), "BuildNowCost" (the premium cost
//     as a display list) and "CanAfford" (the inventory covers the costs).
//   - Both affordability checks answer false for quantity 0 or no merchandise.
//   - SetupRequirementUI maps one row per cost (damaged units too) onto the list: the
//     obtainable's values, its display package, the owned / needed amounts and "RequirementMet".
//   Without a merchandise in the target context the checks answer nothing and nothing is
//   written.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/IDataCenter.h"
#include "records/ManufacturingDataStorage.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "economy/production/IManufacturingManager.h"
#include "economy/production/ManufacturingSharedData.h"

namespace vyk::quillon {
class InventorySharedData;
}  // namespace vyk::quillon

namespace vyk::quillon::manufacturing {

class ManufacturingUIControl final : public IConstructionUIControl {
 public:
  static constexpr const char* MODEL_VIEW_KEY_BUILDING_ID = "BuildingID";
  static constexpr const char* MODEL_VIEW_KEY_SELECTED_QUANTITY = "SelectedQuantity";
  static constexpr const char* MODEL_VIEW_KEY_MERCH_INDEX = "MerchandiseIndex";
  static constexpr const char* MODEL_CONTEXT_KEY_REQUIREMENT_MET = "RequirementMet";
  static constexpr const char* MODEL_CONTEXT_VALUE_REQUIREMENT_MET_NO_AMOUNT = "ZeroAmount";
  static constexpr const char* MODEL_VIEW_KEY_SELECTED_BUILD_NOW_COST = "BuildNowCost";
  static constexpr const char* MODEL_VIEW_KEY_SELECTED_TIME = "SelectedTime";
  static constexpr const char* MODEL_VIEW_KEY_AFFORABLE = "CanAfford";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_OWNED = "AmountOwned";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_NEEDED = "AmountNeeded";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_OWNED_AND_NEEDED = "AmountOwnedAndNeeded";

  using ManufacturingRetrivalFunction = std::function<std::shared_ptr<IManufacturingData>()>;
  using ManufacturingInvokationFunction =
      std::function<void(const data::ManufacturingMerchandise&, int32_t pIndex, int32_t pQuantity, bool pInstant)>;

  ManufacturingUIControl(std::shared_ptr<IManufacturingManager> pManager, std::shared_ptr<library::IDataCenter> pDataCenter,
                         int64_t pBuildingId, int32_t pSlotId);

  int64_t BuildingID() const override { return buildingId; }
  int64_t SlotID() const { return slotId; }
  bool IsConstructionInProgress() const override;
  // The slot's queue record (its members: ManufacturingId, RemainingTime, TimerId,
  // ManufacturingObtainable, PremiumCost), or null.
  library::Value GetConstructionInstance() const override;
  const library::ElapsedTime* GetConstructionTimeRemaining(UIModelContextBase* pTarget) const override;
  bool DoesMeetRequirements(UIModelContextBase* pTarget, int32_t pQuantity) const override;
  bool CanConstructInstant(UIModelContextBase* pTarget, int32_t pQuantity) const override;
  void SetupRequirementUI(UIModelContextBase* pTarget, UIArray* pRequirementsArrayUI, int32_t pQuantity) override;
  std::optional<std::vector<data::Obtainable>> GetCosts(UIModelContextBase* pTarget, bool pInstant,
                                                        int32_t pQuantity) const override;
  bool TryBuild(UIModelContextBase* pTarget, bool pInstant, int32_t pQuantity) override;
  void SetupMainDisplay(UIModelContextBase* pTarget, int32_t pQuantity) override;
  UIModelContextBase* GetHandleRequirementContext(UIModelContextBase*) const override { return nullptr; }
  bool CloseWindowOnBuildSuccess() const override { return false; }
  void HandleBuildSuccess() override {}

  // The merchandise carried as the target's context data, or null.
  static std::shared_ptr<data::ManufacturingMerchandise> MerchandiseOf(UIModelContextBase* pTarget);
  // quantity x the boosted seconds per order, rounded to the nearest second (halves to even).
  static int64_t SecondsFor(const data::ManufacturingMerchandise& pMerchandise, int64_t pQuantity,
                            library::IDataCenter* pDataCenter);
  static std::vector<data::Obtainable> CostsFor(const data::ManufacturingMerchandise& pMerchandise, int64_t pQuantity);

  ManufacturingRetrivalFunction ManufacturingRetrievalFunc;
  ManufacturingInvokationFunction ManufacturingInvokationFunc;

 private:
  std::shared_ptr<const InventorySharedData> Inventory() const;

  std::shared_ptr<library::IDataCenter> dataCenter;
  int64_t buildingId;
  int64_t slotId;
  // The countdown handed out last (the queue's own, kept alive while the caller reads it).
  mutable std::shared_ptr<IManufacturingData> lastQueue;
};

}  // namespace vyk::quillon::manufacturing
