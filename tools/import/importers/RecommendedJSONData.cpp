/*
 * Turns each referenced action row into a next action with its goal texts and rewards, then
 * encodes the result as protobuf or JSON. GoalImport does the checking and reward reading for a
 * row, while one error collector spans the whole loop.
 */
#include "tools/import/importers/RecommendedJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

void RecommendedJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& actions = pDataBag.RecommendedActions();
  // Without a data row there is nothing to join, so the rewards table is not even requested.
  if (actions.height() < 2) return;
  const CSVData& rewards = pDataBag.RecommendedRewards();
  CollectedErrors errors;
  for (int32_t row = 1; row < actions.height(); ++row) {
    if (actions.IsCellEmpty(COLUMN_ORDERED_REFERENCE, row)) continue;
    const std::string reference = actions.GetCell(COLUMN_ORDERED_REFERENCE, row);
    const std::string objective = actions.GetCell(COLUMN_OBJECTIVES, row);
    const std::string skipCondition = actions.GetCell(COLUMN_SKIPCONDITION, row);
    const GoalImport::Row goal{"Recommended Action", actions,       row,       COLUMN_ORDERED_REFERENCE, reference,
                               COLUMN_OBJECTIVES,    objective,     COLUMN_SKIPCONDITION, skipCondition};
    quillon::data::RecommendedNextAction action;
    action.rewards = GoalImport::ReadGoal(pDataBag, goal, rewards, COLUMN_ACTION_REFERENCE, codeRequired, errors);
    action.Reference = reference;
    // The id depends on the text alone, so moving a row keeps its id and renaming the reference
    // changes it.
    action.Id = CSVToJSONUtil::GetStringHash(reference);
    action.ObjectiveRef = objective;
    action.SkipConditionRef = skipCondition;
    nextActions.push_back(std::move(action));
  }
  // Actions with logged errors are already in nextActions here; this throw keeps them from being
  // exported.
  errors.ThrowIfAny("Bad <b>Recommended Next Action</b> Data, JSON did not parse. Please see above error/s");
}

std::string RecommendedJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string RecommendedJSONData::SerializeJson() const {
  JsonView::Json json = JsonView::Of(GetProtobufSerializableObject());
  // The report lies outside the storage base that JsonView receives, so it is added by hand and
  // stays out of the protobuf.
  json["codeRequired"] = codeRequired.ToJson();
  return JsonView::Text(json);
}

}  // namespace vyk::import
