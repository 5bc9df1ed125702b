/*
 * Turns obtainables and conditions into rows of keyed values, appended to lists that the caller
 * supplies. A cost passes through CostAmountValues into a row; a condition passes through
 * AppendConditionRows, which recurses along references, and the finished list is reordered by the
 * "RequirementMet" value in each row. The services come from Setup or from direct assignment
 * beforehand. Without them the builders still run, but fall back to owned quantities of 0, unmet
 * flags or a missing display entry.
 */
#include "screens/base/RequirementsUI.h"

#include <algorithm>
#include <cctype>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "records/ConditionDataStorage.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;

void RequirementsUI::Setup() {
  // A member that is already set is kept, so a service assigned before Setup survives it and a
  // second call replaces nothing.
  if (!DataCenter) DataCenter = library::GameContainer::Resolve<library::IDataCenter>();
  if (!GameData) GameData = library::GameContainer::Resolve<IGameData>();
  if (!ConditionEvaluator) ConditionEvaluator = library::GameContainer::Resolve<IConditionEvaluator>();
}

std::shared_ptr<const InventorySharedData> RequirementsUI::Inventory() const {
  return DataCenter ? DataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
}

std::vector<std::pair<std::string, Value>> RequirementsUI::CostAmountValues(const data::Obtainable& pCost,
                                                                          const InventorySharedData* pInventory) {
  // A null inventory counts as owning nothing. With 20 owned and 50 needed the pairs read "20 /
  // 50", 20 and 50; "RequirementMet" follows DoesPlayerHaveAtleast, not a comparison of these two
  // numbers.
  const int64_t owned = pInventory != nullptr ? pInventory->GetObtainableQuantity(pCost.Type, pCost.SubType) : 0;
  const int64_t needed = pCost.Amount;
  std::string met = MODEL_CONTEXT_VALUE_REQUIREMENT_MET_NO_AMOUNT;
  if (needed > 0) met = pInventory != nullptr && pInventory->DoesPlayerHaveAtleast(pCost) ? "True" : "False";
  std::vector<std::pair<std::string, Value>> values{
      {MODEL_CONTEXT_KEY_AMOUNT_OWNED_AND_NEEDED, Value(std::to_string(owned) + " / " + std::to_string(needed))},
      {MODEL_CONTEXT_KEY_AMOUNT_OWNED, Value(owned)},
      {MODEL_CONTEXT_KEY_AMOUNT_NEEDED, Value(needed)},
  };
  // No colour for a cost of nothing.
  if (needed > 0) values.emplace_back(MODEL_CONTEXT_KEY_REQUIREMENT_MET_COLOR, Value(std::string(met == "True" ? "PositiveColor" : "NegativeColor")));
  // Added last because the colour above still compares met, and the move leaves that string
  // unspecified.
  values.emplace_back(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(std::move(met)));
  return values;
}

library::ValueDictionaryPtr RequirementsUI::GetObtainableCostItemContext(const data::Obtainable& pCost) const {
  auto row = std::make_shared<library::ValueDictionary>();
  // The row gets its own copy of the cost, so it may outlive the caller's vector.
  row->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(std::make_shared<data::Obtainable>(pCost)));
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  if (packages) {
    row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                          Value(UIModelContextBase::ToDisplayableType(packages->GetFromObtainable(pCost.Type, pCost.SubType))));
  }
  // Held in a local so that the raw pointer passed to CostAmountValues stays valid for the call.
  const auto inventory = Inventory();
  for (auto& [key, value] : CostAmountValues(pCost, inventory.get())) row->insert_or_assign(key, std::move(value));
  return row;
}

void RequirementsUI::BuildCostsContext(library::ValueList& pList, const std::vector<data::Obtainable>& pCosts) const {
  // The list is not cleared first: a second call on the same list adds the rows again.
  for (const auto& cost : pCosts) pList.emplace_back(GetObtainableCostItemContext(cost));
}

namespace {

// "True" / "False" or a boolean, as the panels write "RequirementMet"; anything else is unmet.
bool ReadsMet(const library::ValueDictionary& pRow) {
  const auto found = pRow.find(RequirementsUI::MODEL_CONTEXT_KEY_REQUIREMENT_MET);
  if (found == pRow.end()) return false;
  if (const bool* flag = found->second.GetIf<bool>()) return *flag;
  // Cost rows store text and condition rows a boolean, hence the two reads. "ZeroAmount" is not
  // "True", so such a row sorts with the unmet ones.
  if (const std::string* text = found->second.GetIf<std::string>()) return *text == "True";
  return false;
}

bool ParsesTrue(std::string pText) {
  // std::tolower is undefined for negative values other than EOF, so the characters go in as
  // unsigned. "TRUE" passes; "1" does not.
  std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return pText == "true";
}

}  // namespace

void RequirementsUI::AppendConditionRows(library::ValueList& pList, const std::shared_ptr<const data::ConditionData>& pCondition,
                                         std::vector<std::string>& pPath) const {
  // pPath holds the references of the conditions above this one. With A naming B and B naming A,
  // the second A finds itself in [A, B] and stops there.
  const std::string reference = pCondition->Reference.value_or("");
  // Only a condition already on the way down is cut off: a leaf reached twice is listed twice.
  if (std::find(pPath.begin(), pPath.end(), reference) != pPath.end() || pPath.size() >= MAX_CONDITION_DEPTH) return;
  std::vector<std::string> others;
  if (pCondition->conditions) {
    for (const data::Condition& sub : *pCondition->conditions) {
      // One such reference makes the condition a group: it gets no row itself, and neither do its
      // sub-conditions of other types.
      if (sub.Type && *sub.Type == OTHER_CONDITION_IS_TRUE) others.push_back(sub.SubType.value_or(""));
    }
  }
  if (!others.empty()) {
    pPath.push_back(reference);
    for (const std::string& other : others) {
      // A reference without a row adds nothing.
      if (auto next = GameData ? GameData->GetConditionData(other) : nullptr) AppendConditionRows(pList, next, pPath);
    }
    // Popped so that a sibling branch may expand the same condition again.
    pPath.pop_back();
    return;
  }
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  // Without an evaluator the condition shows as unmet.
  const bool met = ConditionEvaluator && ConditionEvaluator->EvaluateCondition(reference, nullptr);
  auto row = std::make_shared<library::ValueDictionary>();
  row->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(pCondition));
  if (pCondition->DisplayPackage) {
    row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                          Value(UIModelContextBase::ToDisplayableType(*pCondition->DisplayPackage)));
    row->insert_or_assign(SHOW_GOTO_KEY, Value(ParsesTrue(pCondition->DisplayPackage->Get("ShowGoto"))));
  } else {
    if (packages) {
      row->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                            Value(UIModelContextBase::ToDisplayableType(packages->GetFromConditionName(reference))));
    }
    // Written on this branch too, so each condition row has the key.
    row->insert_or_assign(SHOW_GOTO_KEY, Value(false));
  }
  row->insert_or_assign(DESCRIPTION_TEXT_KEY, Value(ConditionGameData::GetLocalizedDescription(*pCondition)));
  row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(met));
  pList.emplace_back(std::move(row));
}

void RequirementsUI::BuildRequirementsContext(
    library::ValueList& pList, const std::vector<std::shared_ptr<const data::ConditionData>>& pConditions) const {
  for (const auto& condition : pConditions) {
    if (!condition) continue;
    // Every top-level condition starts with an empty path, so cycle detection never carries over
    // from its neighbours.
    std::vector<std::string> path;
    AppendConditionRows(pList, condition, path);
  }
  // The whole list, the rows that were there before included: unmet first, each group in order.
  std::stable_partition(pList.begin(), pList.end(), [](const Value& pRow) {
    // True sends a row to the front, as does a value that is no dictionary. Met A, unmet B, met C,
    // unmet D become B, D, A, C.
    const auto row = pRow.AsDictionary();
    return !row || !ReadsMet(*row);
  });
}

}  // namespace vyk::quillon
