#include "screens/base/RequirementsUI.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "records/ConditionDataStorage.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;

void RequirementsUI::Setup() {
  if (!DataCenter) DataCenter = library::GameContainer::Resolve<library::IDataCenter>();
  if (!GameData) GameData = library::GameContainer::Resolve<IGameData>();
  if (!ConditionEvaluator) ConditionEvaluator = library::GameContainer::Resolve<IConditionEvaluator>();
}

std::shared_ptr<const InventorySharedData> RequirementsUI::Inventory() const {
  return DataCenter ? DataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
}

std::vector<std::pair<std::string, Value>> RequirementsUI::CostAmountValues(const data::Obtainable& pCost,
                                                                          const InventorySharedData* pInventory) {
  const int64_t owned = pInventory != nullptr ? pInventory->GetObtainableQuantity(pCost.Type, pCost.SubType) : 0;
  const int64_t needed = pCost.Amount;
  std::string met = MODEL_CONTEXT_VALUE_REQUIREMENT_MET_NO_AMOUNT;
  if (needed > 0) met = pInventory != nullptr && pInventory->DoesPlayerHaveAtleast(pCost) ? "True" : "False";
  return {
      {MODEL_CONTEXT_KEY_AMOUNT_OWNED_AND_NEEDED, Value(std::to_string(owned) + " / " + std::to_string(needed))},
      {MODEL_CONTEXT_KEY_AMOUNT_OWNED, Value(GameText::GetAmountStringOf(owned))},
      {MODEL_CONTEXT_KEY_AMOUNT_NEEDED, Value(GameText::GetAmountStringOf(needed))},
      {MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(std::move(met))},
  };
}

library::ValueDictionaryPtr RequirementsUI::GetObtainableCostItemContext(const data::Obtainable& pCost) const {
  auto row = std::make_shared<library::ValueDictionary>();
  row->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(std::make_shared<data::Obtainable>(pCost)));
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  if (packages) {
    row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                          Value(UIModelContextBase::ToDisplayableType(packages->GetFromObtainable(pCost.Type, pCost.SubType))));
  }
  const auto inventory = Inventory();
  for (auto& [key, value] : CostAmountValues(pCost, inventory.get())) row->insert_or_assign(key, std::move(value));
  return row;
}

void RequirementsUI::BuildCostsContext(library::ValueList& pList, const std::vector<data::Obtainable>& pCosts) const {
  for (const auto& cost : pCosts) pList.emplace_back(GetObtainableCostItemContext(cost));
}

void RequirementsUI::BuildRequirementsContext(
    library::ValueList& pList, const std::vector<std::shared_ptr<const data::ConditionData>>& pConditions) const {
  std::vector<std::pair<bool, library::ValueDictionaryPtr>> rows;
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  for (const auto& condition : pConditions) {
    if (!condition) continue;
    const bool met = ConditionEvaluator && ConditionEvaluator->EvaluateCondition(condition->Reference.value_or(""), nullptr);
    auto row = std::make_shared<library::ValueDictionary>();
    row->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(condition));
    if (condition->DisplayPackage) {
      row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                            Value(UIModelContextBase::ToDisplayableType(*condition->DisplayPackage)));
    } else if (packages) {
      row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                            Value(UIModelContextBase::ToDisplayableType(packages->GetFromConditionName(condition->Reference.value_or("")))));
    }
    row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(std::string(met ? "True" : "False")));
    rows.emplace_back(met, std::move(row));
  }
  std::stable_partition(rows.begin(), rows.end(), [](const auto& pRow) { return !pRow.first; });
  for (auto& row : rows) pList.emplace_back(std::move(row.second));
}

}  // namespace vyk::quillon
