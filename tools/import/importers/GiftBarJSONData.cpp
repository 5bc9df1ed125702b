/*
 * Turns the three gift bar tables into the inherited giftBars list. Populate first groups the
 * objective rows and the reward rows into maps keyed by the bar's reference, then walks the
 * calendar table and joins each bar with its two lists. One CollectedErrors object passes through
 * all these steps, so bad references from different tables are gathered before the import throws.
 * The two serializers read the filled record, so Populate has to come first.
 */
#include "tools/import/importers/GiftBarJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/ObjectiveJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

// Rows of one reference need not be adjacent, since each row is appended to the list its reference
// selects. pOwner only supplies the start of the error text, which lets other tables with these
// columns share the method.
GiftBarJSONData::ObjectivesByReference GiftBarJSONData::ReadObjectiveLists(const CSVData& pTable,
                                                                           CSVDataBag& pDataBag,
                                                                           std::string_view pOwner,
                                                                           CollectedErrors& anyErrors) {
  ObjectivesByReference lists;
  for (int32_t row = 1; row < pTable.height(); ++row) {
    if (pTable.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = pTable.GetCell(COLUMN_REFERENCE, row);
    // The entry is created by the first row that names the reference, so a reference found in the
    // result has at least one row behind it. Populate relies on this to tell a bar without
    // objectives from one with some.
    auto& list = lists[reference];
    GiftBarObjectiveData objective;
    objective.Objective = pTable.GetCell(COLUMN_OBJECTIVE, row);
    objective.Points = pTable.GetCellAsLong(COLUMN_POINTS, row);
    if (!ObjectiveJSONData::Exists(pDataBag, *objective.Objective)) {
      anyErrors.Add(std::string(pOwner) + " [" + reference + "] Error. Invalid <b>Objective</b> data: [" +
                        *objective.Objective + "] does not exist",
                    pTable, COLUMN_OBJECTIVE, row, "the Reference of an objective");
    }
    // A row with an unknown objective is still added, so its bar is not also reported as having no
    // objectives.
    list.push_back(std::move(objective));
  }
  return lists;
}

GiftBarJSONData::ObjectivesByReference GiftBarJSONData::GenerateObjectiveData(CSVDataBag& pDataBag,
                                                                              CollectedErrors& anyErrors) {
  return ReadObjectiveLists(pDataBag.GiftBarObjectives(), pDataBag, "GiftBar", anyErrors);
}

// Builds the reward lists in the same way as the objective lists, but checks each row's tree
// against the probability branches table.
GiftBarJSONData::RewardsByReference GiftBarJSONData::GenerateRewardData(CSVDataBag& pDataBag,
                                                                        CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.GiftBarRewards();
  const CSVData& trees = pDataBag.ProbabilityBranches();
  RewardsByReference lists;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    auto& list = lists[reference];
    GiftBarRewardData reward;
    reward.RewardTree = table.GetCell(COLUMN_REWARDTREE, row);
    reward.PointThreshold = table.GetCellAsLong(COLUMN_POINTTHRESHOLD, row);
    if (!trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, *reward.RewardTree, false)) {
      anyErrors.Add("GiftBar [" + reference + "] Error. Invalid <b>Probability Tree Reward</b> data: [" +
                        *reward.RewardTree + "] does not exist",
                    table, COLUMN_REWARDTREE, row, CellExpectation::TreeReference);
    }
    // Rows A/100, B/50, A/20 give A the thresholds 100, 20 and B the threshold 50.
    list.push_back(std::move(reward));
  }
  return lists;
}

void GiftBarJSONData::Populate(CSVDataBag& pDataBag) {
  CollectedErrors anyErrors;
  // Both maps must be complete before the bar loop, which treats a missing key as missing data.
  // The order of these two calls also sets the order of the logged errors.
  const ObjectivesByReference objectives = GenerateObjectiveData(pDataBag, anyErrors);
  const RewardsByReference rewards = GenerateRewardData(pDataBag, anyErrors);
  const CSVData& table = pDataBag.GiftBarCalendars();
  const CSVData& calendars = pDataBag.Calendar();
  const CSVData& conditions = pDataBag.Conditions();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    GiftBarData bar;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string calendar = table.GetCell(COLUMN_CALENDAR, row);
    const std::string condition = table.GetCell(COLUMN_CONDITION, row);
    const std::string where = "GiftBar [" + reference + "] Error. ";
    if (!calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, calendar, false)) {
      anyErrors.Add(where + "Invalid <b>Calendar</b> data: [" + calendar + "] does not exist", table, COLUMN_CALENDAR,
                    row, CellExpectation::CalendarReference);
    }
    const auto barObjectives = objectives.find(reference);
    if (barObjectives == objectives.end()) {
      anyErrors.Add(where + "Non-existent <b>Objectives</b> data, it needs objectives to grant rewards", table,
                    COLUMN_REFERENCE, row, "a Reference that has objectives");
    } else {
      // The list is copied, not moved, because a later row with the same reference needs it again.
      bar.objectives = barObjectives->second;
    }
    const auto barRewards = rewards.find(reference);
    if (barRewards == rewards.end()) {
      anyErrors.Add(where + "Non-existent <b>Rewards</b> data, c'mon, where's the <b>gift</b> part at?", table,
                    COLUMN_REFERENCE, row, "a Reference that has rewards");
    } else {
      bar.rewards = barRewards->second;
    }
    // An empty condition is accepted, whereas the calendar above is looked up even when its cell
    // is empty.
    if (!condition.empty() && !conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
      anyErrors.Add(where + "Invalid <b>Condition</b> data: [" + condition + "] does not exist", table,
                    COLUMN_CONDITION, row, CellExpectation::ConditionReference);
    }
    bar.Reference = reference;
    bar.Calendar = calendar;
    bar.Condition = condition;
    giftBars.push_back(std::move(bar));
  }
  // Throwing only after the loop lets one run report the problems of every bar. By then giftBars
  // already holds the faulty bars too, so its content is usable only if this call returns.
  anyErrors.ThrowIfAny("GiftBar JSON Data had bad data, please see above error logs and correct");
}

std::string GiftBarJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string GiftBarJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
