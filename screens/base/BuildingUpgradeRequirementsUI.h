#pragma once
// BuildingUpgradeRequirementsUI: the requirement and cost panel of one building level (or of the
// construction queue alone, for a prop), written into the panel's model context.
//
//   - Queue-busy rows (SetConstructionQueueContextData): nothing while the construction queue has
//     room; else one row each, in this order, for the building whose upgrade ends first, the one
//     whose demolition ends first and the zone being unlocked: "Context" the building or zone,
//     "RequirementMet" false, "TimeRemaining" the seconds left on the real clock, and, when the
//     display package "QueueBusyUpgrading" / "QueueBusyDemolishing" / "QueueBusyUnlocking"
//     exists, "Display" and "RequirementText" (its name text with "{buildingName}" or
//     "{zoneName}" filled in).
//   - Setup of a level: the queue-busy rows, then the level's condition rows (the whole list
//     ordered unmet first), the costs and the premium costs; it writes "RequirementsAreEmpty",
//     the three lists, "AllRequirementsMet" (every row met; an empty list is), "CanAfford",
//     "Cost" (the first premium cost in gold, only when there is one) and "CanAffordGold", as
//     "True" / "False" texts where they are flags.
//   - Setup of a prop writes only the queue-busy rows under "RequirementsList".
//   Nothing here raises an error; the affordability tests show no prompt.
//
// Main thread only.

#include <memory>

#include "core/Value.h"
#include "records/BuildingDataStorage.h"
#include "records/Obtainable.h"
#include "screens/base/RequirementsUI.h"

namespace vyk::quillon {

class IPlayerBaseBuilding;

class BuildingUpgradeRequirementsUI : public RequirementsUI {
 public:
  static constexpr const char* QUEUE_BUSY_UPGRADING_DISPLAY_PACKAGE_NAME = "QueueBusyUpgrading";
  static constexpr const char* QUEUE_BUSY_DEMOLISHING_DISPLAY_PACKAGE_NAME = "QueueBusyDemolishing";
  static constexpr const char* QUEUE_BUSY_UNLOCKING_DISPLAY_PACKAGE_NAME = "QueueBusyUnlocking";

  using RequirementsUI::RequirementsUI;
  using RequirementsUI::Setup;

  void Setup(const data::BuildingData& pBuildingData, const data::BuildingLevelData& pBuildingLevelData);
  void Setup(const data::BuildingData& pBuildingData, const data::BuildingLevelData& pBuildingLevelData,
             const std::shared_ptr<IPlayerBaseBuilding>& pBuildingInstance);
  void Setup(const data::Obtainable& pProp);
  void SetConstructionQueueContextData(library::ValueList& pContextList) const;
};

}  // namespace vyk::quillon
