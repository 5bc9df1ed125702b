/*
 * Checks one goal row against the reward, objective and condition tables and returns its rewards.
 * ReadGoal is the entry point: it fetches rewards through RewardsOf, while the objective and
 * condition helpers add the code they need to the caller's Report. Faulty references are added to
 * the caller's error list and reading goes on, so the caller has to look at that list before using
 * the result. ToJson writes the Report once the goals have been read.
 */
#include "tools/import/importers/GoalImport.h"

#include "tools/import/importers/ObjectiveJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"

namespace vyk::import {

nlohmann::ordered_json GoalImport::Report::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // Starting from an explicit array writes [] rather than null when no type was seen. The
  // reference is finished with before the next key is added, because ordered_json keeps members in
  // a vector and an insertion may move them.
  auto& objectives = json["ObjectiveTypes"] = nlohmann::ordered_json::array();
  for (const std::string& type : ObjectiveTypes) objectives.push_back(type);
  json["ConditionTypes"] = ConditionJSONData::ToJson(ConditionTypes);
  return json;
}

std::vector<quillon::data::Obtainable> GoalImport::RewardsOf(CSVDataBag& pDataBag, const CSVData& pTable,
                                                             std::string_view pReferenceColumn,
                                                             const std::string& pReference) {
  std::vector<quillon::data::Obtainable> rewards;
  // An absent reference returns here, so GetAllRowsOf is asked only for one that was found.
  if (!pTable.CellExistsUnderHeader(pReferenceColumn, pReference, false)) return rewards;
  for (int32_t row : pTable.GetAllRowsOf(pReferenceColumn, pReference)) {
    rewards.push_back(
        CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, pTable, row, COLUMN_TYPE, COLUMN_SUBTYPE, COLUMN_AMOUNT));
  }
  return rewards;
}

std::vector<quillon::data::Obtainable> GoalImport::ReadGoal(CSVDataBag& pDataBag, const Row& pRow,
                                                            const CSVData& pRewards,
                                                            std::string_view pRewardReferenceColumn, Report& pReport,
                                                            CollectedErrors& pErrors) {
  // Copied because a string_view cannot be joined to a literal with +.
  const std::string kind(pRow.kind);
  std::vector<quillon::data::Obtainable> rewards;
  if (pRewards.CellExistsUnderHeader(pRewardReferenceColumn, pRow.reference, false)) {
    rewards = RewardsOf(pDataBag, pRewards, pRewardReferenceColumn, pRow.reference);
  } else {
    pErrors.Add(kind + ": [" + pRow.reference +
                    "] has <b>no reward data</b>. We shouldn't be asking the player to do something if we're not "
                    "rewarding them",
                pRow.table, pRow.referenceColumn, pRow.row, "a Reference that has rewards");
  }
  // The three checks are independent, so one row can add up to three faults, and rewards already
  // read are still returned.
  if (ObjectiveJSONData::Exists(pDataBag, pRow.objective)) {
    // Both sets are passed, so an objective can add condition types as well as objective types.
    ObjectiveJSONData::ObjectiveCodeRequired(pDataBag, pRow.objective, pReport.ObjectiveTypes, pReport.ConditionTypes);
  } else {
    pErrors.Add(kind + ": [" + pRow.reference + "] has a bad <b>Objective</b> reference, [" + pRow.objective +
                    "] does not exist",
                pRow.table, pRow.objectiveColumn, pRow.row, "the Reference of an objective");
  }
  if (ConditionJSONData::Exists(pDataBag, pRow.skipCondition)) {
    ConditionJSONData::ConditionCodeRequired(pDataBag.Conditions(), pRow.skipCondition, pReport.ConditionTypes);
  } else {
    pErrors.Add(kind + ": [" + pRow.reference + "] has a bad <b>Condition</b> reference, [" + pRow.skipCondition +
                    "] does not exist",
                pRow.table, pRow.skipConditionColumn, pRow.row, CellExpectation::ConditionReference);
  }
  return rewards;
}

}  // namespace vyk::import
