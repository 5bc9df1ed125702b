#pragma once
// ManufacturingRequirementsUI: the requirement and cost panel of the selected merchandise and
// quantity in the construction carousel. Setup(merchandise, amount) writes into the panel's
// context:
//   - "CostsList", "PremiumCostsList": one cost row per cost of the amount (the premium cost of
//     the amount), leaving out damaged units (obtainable type 9);
//   - "RequirementsList": the rows of the merchandise's unlocking condition, unmet first, only
//     while its boosted bulk order limit is 1 or less (else empty);
//   - "TimeRemaining": the duration text of amount x the boosted seconds per order.
// A null merchandise throws std::invalid_argument.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "screens/base/RequirementsUI.h"
#include "records/ManufacturingDataStorage.h"

namespace vyk::quillon::manufacturing {

class ManufacturingRequirementsUI : public RequirementsUI {
 public:
  static constexpr int32_t DAMAGED_UNIT_TYPE = 9;
  static constexpr const char* TIME_REMAINING_KEY = "TimeRemaining";

  using RequirementsUI::RequirementsUI;
  using RequirementsUI::Setup;
  void Setup(const std::shared_ptr<const data::ManufacturingMerchandise>& pMerchandise, int64_t pAmount);
};

}  // namespace vyk::quillon::manufacturing
