#pragma once
// RequirementsUI: the base of the requirement and cost panels. It owns no view of its own: it
// writes rows into the panel's model context (Context), which the view's lists read.
//
//   - A cost row (GetObtainableCostItemContext): "Context" the obtainable, "Display" its display
//     package, "AmountOwnedAndNeeded" (plain decimals, "owned / needed"), "AmountOwned" and
//     "AmountNeeded" (64-bit numbers) and "RequirementMet": "ZeroAmount" for a needed amount
//     of 0 or less, else "True" / "False" by whether the inventory holds at least the amount,
//     with "RequirementMetColor" "PositiveColor" / "NegativeColor" (none for a zero amount).
//   - Condition rows (BuildRequirementsContext): a condition whose sub-conditions name other
//     conditions ("OtherConditionIsTrue") stands for those, depth first in order; a leaf gets a
//     row: "Context" the condition row, "Display" its display package, "DescriptionText",
//     "ShowGoto" (the package's entry read as a boolean, false without one) and "RequirementMet"
//     (booleans). A condition met again on its own way
//     down (a cycle) and a reference without a row add nothing; a leaf reached by two
//     references is listed twice. Then the whole list, the rows already in it included, is
//     ordered unmet first, each group in its order.
//   Setup() resolves the services left unset from the game container.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "core/Value.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

namespace data {
struct ConditionData;
}  // namespace data
class IConditionEvaluator;
class IGameData;
class InventorySharedData;
class UIModelContextBase;

class RequirementsUI {
 public:
  static constexpr const char* MODEL_CONTEXT_KEY_REQUIREMENT_MET = "RequirementMet";
  static constexpr const char* MODEL_CONTEXT_VALUE_REQUIREMENT_MET_NO_AMOUNT = "ZeroAmount";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_OWNED = "AmountOwned";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_NEEDED = "AmountNeeded";
  static constexpr const char* MODEL_CONTEXT_KEY_AMOUNT_OWNED_AND_NEEDED = "AmountOwnedAndNeeded";
  static constexpr const char* COSTS_LIST_KEY = "CostsList";
  static constexpr const char* PREMIUM_COSTS_LIST_KEY = "PremiumCostsList";
  static constexpr const char* REQUIREMENTS_LIST_KEY = "RequirementsList";
  static constexpr const char* REQUIREMENTS_COLLECTION_KEY = REQUIREMENTS_LIST_KEY;
  static constexpr const char* COSTS_COLLECTION_KEY = COSTS_LIST_KEY;
  static constexpr const char* PREMIUM_COST_COLLECTION_KEY = PREMIUM_COSTS_LIST_KEY;
  static constexpr const char* TECH_REQUIRED_TIME_KEY = "TechRequiredTime";
  static constexpr const char* BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE = "DefaultState";
  static constexpr const char* BUTTON_MODEL_VIEW_DISABLED_STATE_VALUE = "DisabledState";
  static constexpr const char* MODEL_CONTEXT_KEY_TIME_REMAINING = "TimeRemaining";
  static constexpr const char* MODEL_CONTEXT_KEY_REQUIREMENT_TEXT = "RequirementText";
  static constexpr const char* MODEL_CONTEXT_KEY_REQUIREMENT_MET_COLOR = "RequirementMetColor";
  static constexpr const char* DESCRIPTION_TEXT_KEY = "DescriptionText";
  static constexpr const char* SHOW_GOTO_KEY = "ShowGoto";
  static constexpr const char* OTHER_CONDITION_IS_TRUE = "OtherConditionIsTrue";
  static constexpr size_t MAX_CONDITION_DEPTH = 32;

  explicit RequirementsUI(UIModelContextBase* pContext = nullptr) : Context(pContext) {}
  virtual ~RequirementsUI() = default;

  // Resolves the data centre, game data and condition evaluator that are still unset.
  virtual void Setup();
  virtual void TearDown() {}

  library::ValueDictionaryPtr GetObtainableCostItemContext(const data::Obtainable& pCost) const;
  // One cost row per cost, appended in order.
  virtual void BuildCostsContext(library::ValueList& pList, const std::vector<data::Obtainable>& pCosts) const;
  // One row per condition (null entries are skipped), unmet first.
  void BuildRequirementsContext(library::ValueList& pList,
                                const std::vector<std::shared_ptr<const data::ConditionData>>& pConditions) const;

  // The owned / needed amount keys and "RequirementMet" of a cost, as pairs for any writer.
  static std::vector<std::pair<std::string, library::Value>> CostAmountValues(const data::Obtainable& pCost,
                                                                             const InventorySharedData* pInventory);

  UIModelContextBase* Context = nullptr;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<IConditionEvaluator> ConditionEvaluator;

 protected:
  std::shared_ptr<const InventorySharedData> Inventory() const;

 private:
  void AppendConditionRows(library::ValueList& pList, const std::shared_ptr<const data::ConditionData>& pCondition,
                           std::vector<std::string>& pPath) const;
};

}  // namespace vyk::quillon
