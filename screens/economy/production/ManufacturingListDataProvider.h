#pragma once
// The item lists of a manufacturing building's shop, behind the construction carousel; both
// rebuild their list on every change of the published inventory while set up.
//
// ManufacturingListDataProvider (data type "Manufacture"): one entry per merchandise of the shop,
// in the shop's order: the merchandise's members, "InventoryCount" (the player's quantity of what
// it makes), "MaxQuantity" (its boosted bulk-order limit), "LockedState" ("DefaultState" when
// that is above 0, else "LockedState"), the made obtainable's item values (its members,
// "Display"), "Context" = the merchandise, "MerchandiseIndex" = its position; for a unit also
// its stats ("DisplayHealth", "DisplayFirepower", "DisplayPiercing", "DisplayDefense",
// "DisplayInitiative", "DisplayPower", "DisplaySpeed", "DisplayCarryingCapacity": the boostable
// numbers of the unit row).
//
// ManufacturingRepairListDataProvider (data type "Repair"): the same entries for the units whose
// damaged forms the player owns ("MaxQuantity" = the sum of those quantities, "LockedState"
// "RepairState", "Capacity" = the boosted "ArmyHealingCapacity"), every entry with "Occupancy" =
// the damaged units of all entries; with pIncludeOnlyOwnedDamagedVehicles a merchandise without
// damaged units gets no entry (the positions of later entries stay their shop positions).
//
// A shop name the table lacks gives an empty list; a unit without a row has no damaged units
// and no stats.
//
// Main thread only.

#include <memory>
#include <string>

#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "app/services/ItemListDataProvider.h"

namespace vyk::quillon {

class ManufacturingListDataProvider : public ItemListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "Manufacture";
  static constexpr const char* ENABLED_STATE = "DefaultState";
  static constexpr const char* DISABLED_STATE = "LockedState";
  static constexpr const char* LOCKED_STATE_KEY = "LockedState";

  explicit ManufacturingListDataProvider(std::string pManufacturingId,
                                         std::shared_ptr<IConstructionUIControl> pConstructionControls = nullptr);
  ~ManufacturingListDataProvider() override;

  std::string DataType() const override { return DATA_TYPE; }
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;
  void OnInventoryChanged(const std::shared_ptr<InventorySharedData>& pData);
  virtual void BuildContextList();

  const std::string& ManufacturingId() const { return manufacturingId; }

 protected:
  std::string manufacturingId;

 private:
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  bool subscribed = false;
};

class ManufacturingRepairListDataProvider final : public ManufacturingListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "Repair";
  static constexpr const char* REPAIR_STATE = "RepairState";

  ManufacturingRepairListDataProvider(std::string pManufacturingId,
                                      std::shared_ptr<IConstructionUIControl> pConstructionControls = nullptr,
                                      bool pIncludeOnlyOwnedDamagedVehicles = false);

  std::string DataType() const override { return DATA_TYPE; }
  void BuildContextList() override;
  bool IncludesOnlyOwnedDamagedVehicles() const { return includeOnlyOwnedDamagedVehicles; }

 private:
  bool includeOnlyOwnedDamagedVehicles;
};

}  // namespace vyk::quillon
