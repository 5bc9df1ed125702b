/*
 * Computes the costs, premium costs, unlocking rows and duration for one merchandise and amount,
 * then writes them to the panel's context together at the end. Cost and time come from the static
 * helpers of ManufacturingUIControl, so the panel and the carousel's control agree on them.
 */
#include "screens/economy/production/ManufacturingRequirementsUI.h"

#include <stdexcept>

#include "app/services/IGameData.h"
#include "data/core/BoostableUtil.h"
#include "data/text/GameText.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::manufacturing {

void ManufacturingRequirementsUI::Setup(const std::shared_ptr<const data::ManufacturingMerchandise>& pMerchandise,
                                        int64_t pAmount) {
  // Checked before the base set-up, so a rejected call changes nothing in the panel.
  if (!pMerchandise) {
    throw std::invalid_argument(
        "ManufacturingRequirementsUI is trying to build requirements for a null Merchandise! Investigate...");
  }
  Setup();
  // Takes the costs by value, so the erasing works on a copy and leaves the merchandise's own data
  // alone.
  const auto withoutDamaged = [](std::vector<data::Obtainable> pCosts) {
    std::erase_if(pCosts, [](const data::Obtainable& pCost) { return pCost.Type == DAMAGED_UNIT_TYPE; });
    return pCosts;
  };
  auto costs = std::make_shared<library::ValueList>();
  BuildCostsContext(*costs, withoutDamaged(ManufacturingUIControl::CostsFor(*pMerchandise, pAmount)));
  auto premium = std::make_shared<library::ValueList>();
  BuildCostsContext(*premium, withoutDamaged(pMerchandise->GetPremiumCostForAmount(pAmount)));

  auto requirements = std::make_shared<library::ValueList>();
  // A missing limit counts as 0, so the condition's rows are shown. A plain limit of 1 boosted to
  // 3 hides them, since the boosted value replaces the plain one before the test.
  int64_t bulkLimit = pMerchandise->BulkOrderLimit ? pMerchandise->BulkOrderLimit->Value : 0;
  if (pMerchandise->BulkOrderLimit && DataCenter) bulkLimit = BoostableUtil::GetValue(pMerchandise->BulkOrderLimit, *DataCenter);
  if (bulkLimit <= 1 && GameData && pMerchandise->Condition) {
    if (auto condition = GameData->GetConditionData(*pMerchandise->Condition)) {
      BuildRequirementsContext(*requirements, {condition});
    }
  }
  if (Context == nullptr) return;
  Context->SetValue(TIME_REMAINING_KEY, library::Value(GameText::GetTimeAmountStringFrom(
                                            ManufacturingUIControl::SecondsFor(*pMerchandise, pAmount, DataCenter.get()))));
  Context->SetValue(COSTS_LIST_KEY, library::Value(costs));
  Context->SetValue(REQUIREMENTS_LIST_KEY, library::Value(requirements));
  Context->SetValue(PREMIUM_COSTS_LIST_KEY, library::Value(premium));
}

}  // namespace vyk::quillon::manufacturing
