#pragma once
// ResearchRequirementsUI: the requirement and cost panel of the research window.
// Setup(tech id, next level row or null, running research or null) writes into its context:
//   - "RequirementsList": the queue-busy row while any research runs ("RequirementMet" false,
//     "TimeRemaining" the seconds left, "Display" the package QueueBusyResearchingDisplayPackageName
//     names, the empty package when it names none or is unset), one row per technology the tech needs (its
//     "TechReqName", "TechReqLevel" "Lvl N", met when the player holds that level) and one row
//     per condition of the level, each met by the one research evaluation of the level; unmet
//     rows first, each group in its order;
//   - "CostsList" (the resource requirements) with "CanAfford", "PremiumCostsList" (the gold
//     cost) with "CanAffordGold" and "Cost", and "TechRequiredTime" (the duration text).
// Without a level row (the maximum reached) it leaves its context as it was.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "screens/base/RequirementsUI.h"
#include "records/TechDataStorage.h"
#include "data/core/TechSharedData.h"

namespace vyk::quillon {

class ResearchRequirementsUI : public RequirementsUI {
 public:
  using RequirementsUI::RequirementsUI;
  using RequirementsUI::Setup;
  void Setup(int32_t pTechId, const data::TechLevelData* pLevel, const std::shared_ptr<const UserTechInfo>& pRunning);

  // The resource requirements of a level as costs of type Resource (1).
  static std::vector<data::Obtainable> CostsOf(const data::TechLevelData& pLevel);

  std::string QueueBusyResearchingDisplayPackageName;
};

}  // namespace vyk::quillon
