/*
 * Turns one technology level into the rows, costs and flags that the requirement panel shows.
 * Setup gathers each requirement as a pair of a met flag and a dictionary of values, orders the
 * rows by that flag, then builds the resource and gold cost lists and tests whether each can be
 * paid. The results are a snapshot taken at the call, so a change in time or holdings shows only
 * after another Setup.
 */
#include "screens/economy/research/ResearchRequirementsUI.h"

#include <algorithm>

#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;

namespace {
constexpr const char* LOC_NAME_KEY = "LocNameReference";

// The two afford flags are written as these texts, while the rows' met flags are written as real
// booleans; a reader of the context has to expect the right kind.
std::string TrueFalse(bool pValue) { return pValue ? "True" : "False"; }
}  // namespace

// Keeps the order of the level's resources, one cost per entry without merging duplicates. A level
// with no resource requirements gives an empty list.
std::vector<data::Obtainable> ResearchRequirementsUI::CostsOf(const data::TechLevelData& pLevel) {
  std::vector<data::Obtainable> costs;
  if (pLevel.ResourceRequirements) {
    for (const auto& resource : *pLevel.ResourceRequirements) {
      costs.push_back(data::Obtainable{TransactionUtil::RESOURCE_TYPE, resource.ResourceType, resource.Amount});
    }
  }
  return costs;
}

void ResearchRequirementsUI::Setup(int32_t pTechId, const data::TechLevelData* pLevel,
                                   const std::shared_ptr<const UserTechInfo>& pRunning) {
  // The base set-up runs before the null test, so it happens even for a technology that has no
  // next level.
  Setup();
  if (pLevel == nullptr || Context == nullptr) return;
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  const auto table = GameData ? GameData->Tech() : nullptr;
  const auto techs = DataCenter ? DataCenter->GetData<TechSharedData>(TechSharedData::KEY) : nullptr;

  std::vector<std::pair<bool, library::ValueDictionaryPtr>> rows;
  if (pRunning) {
    auto row = std::make_shared<library::ValueDictionary>();
    row->insert_or_assign("Context", Value::Record(pRunning));
    row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(false));
    // The time left is computed once: a completion time of 1000 at a real time of 940 gives 60. It
    // is not clamped, so a completion time already passed gives a negative value.
    row->insert_or_assign("TimeRemaining", Value(pRunning->CompletionTime - library::Time::Default().RealTime()));
    if (packages) {
      // An unset name has no package (a name must hash to an id): the empty one.
      const data::DisplayPackageData& busy = QueueBusyResearchingDisplayPackageName.empty()
                                                 ? packages->EmptyPackage()
                                                 : packages->GetFromName(QueueBusyResearchingDisplayPackageName);
      row->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(busy)));
      row->insert_or_assign("RequirementText", Value(packages->GetFromTechId(pRunning->TechId).Get(LOC_NAME_KEY)));
    }
    // Added first and as unmet, so the stable ordering below keeps this row at the head of the
    // list.
    rows.emplace_back(false, std::move(row));
  }
  const data::TechData* tech = table ? table->GetTech(pTechId) : nullptr;
  if (tech != nullptr) {
    for (const auto& required : tech->UnlockTechConditions) {
      // Without the shared technology data the requirement counts as unmet.
      const bool met = techs && techs->IsRequirementMet(required);
      auto row = std::make_shared<library::ValueDictionary>();
      row->insert_or_assign("Context", Value::Record(std::make_shared<const data::requirement::Technology>(required)));
      if (packages) row->insert_or_assign("TechReqName", Value(packages->GetFromTechId(required.TechId).Get(LOC_NAME_KEY)));
      row->insert_or_assign("TechReqLevel", Value("Lvl " + std::to_string(required.Level)));
      row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(met));
      rows.emplace_back(met, std::move(row));
    }
  }
  if (!pLevel->conditions.empty()) {
    // One evaluation of the whole research answers for every condition row.
    const bool met = ConditionEvaluator && ConditionEvaluator->EvaluateResearch(pTechId, pLevel->LevelId, nullptr);
    for (const auto& name : pLevel->conditions) {
      auto row = std::make_shared<library::ValueDictionary>();
      // A name with no condition data still gets a row, which then carries only the met flag.
      if (auto condition = GameData ? GameData->GetConditionData(name) : nullptr) {
        row->insert_or_assign("Context", Value::Record(condition));
        row->insert_or_assign(DESCRIPTION_TEXT_KEY, Value(ConditionGameData::GetLocalizedDescription(*condition)));
        if (condition->DisplayPackage) {
          row->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(*condition->DisplayPackage)));
          std::string showGoto = condition->DisplayPackage->Get("ShowGoto");
          // Lower-casing lets "True" and "TRUE" count as true; any other text, or an empty one,
          // gives false. The unsigned char parameter matters because tolower is undefined for
          // negative char values.
          std::transform(showGoto.begin(), showGoto.end(), showGoto.begin(), [](unsigned char c) { return std::tolower(c); });
          row->insert_or_assign("ShowGoto", Value(showGoto == "true"));
        }
      }
      row->insert_or_assign(MODEL_CONTEXT_KEY_REQUIREMENT_MET, Value(met));
      rows.emplace_back(met, std::move(row));
    }
  }
  // Stability keeps the gathered order within each group: rows busy (unmet), A (met), B (unmet), C
  // (met) become busy, B, A, C.
  std::stable_partition(rows.begin(), rows.end(), [](const auto& pRow) { return !pRow.first; });
  auto requirements = std::make_shared<library::ValueList>();
  for (auto& row : rows) requirements->emplace_back(std::move(row.second));

  // Holds plain pointers into the shared services, so it must stay local to this call.
  const TransactionServices services{DataCenter.get(), GameData.get(), nullptr};
  const auto costs = CostsOf(*pLevel);
  auto costRows = std::make_shared<library::ValueList>();
  BuildCostsContext(*costRows, costs);
  Context->SetValue("CanAfford", Value(TrueFalse(TransactionUtil::TestTransaction(costs, false, services))));
  // The gold price goes through the same list and test helpers as the resources, as a list of one;
  // its amount is also what "Cost" shows.
  const data::Obtainable gold = TransactionUtil::GeneratePremiumCost(pLevel->InstantPremiumCost, GameData.get());
  auto goldRows = std::make_shared<library::ValueList>();
  BuildCostsContext(*goldRows, {gold});
  Context->SetValue("CanAffordGold", Value(TrueFalse(TransactionUtil::TestTransaction(std::vector<data::Obtainable>{gold}, false, services))));
  Context->SetValue("Cost", Value(gold.Amount));
  Context->SetValue("TechRequiredTime", Value(GameText::GetTimeStringFrom(pLevel->DurationCost)));
  Context->SetValue(COSTS_LIST_KEY, Value(costRows));
  Context->SetValue(REQUIREMENTS_LIST_KEY, Value(requirements));
  Context->SetValue(PREMIUM_COSTS_LIST_KEY, Value(goldRows));
}

}  // namespace vyk::quillon
