/*
 * Reads the repeatable tasks into records and encodes them as protobuf and JSON. Populate reads a
 * row's cells, checks its tree and calendar references against their tables, resolves its boost
 * groups and appends the task. Bad references gather in one collector that is raised after the
 * last row, while other failures leave the loop directly. The Serialize methods work on the tasks
 * that Populate stored.
 */
#include "tools/import/importers/TaskJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using quillon::data::BoostableInt;

void TaskJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Tasks();
  // With no row after the header there is nothing to import, and the tree and calendar tables are
  // not requested.
  if (table.height() < 2) return;
  const CSVData& trees = pDataBag.ProbabilityBranches();
  const CSVData& calendars = pDataBag.Calendar();
  CollectedErrors errors;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    quillon::data::TaskData task;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string objectiveTree = table.GetCell(COLUMN_OBJECTIVETREE, row);
    const std::string rewardTree = table.GetCell(COLUMN_REWARDTREE, row);
    const std::string calendar = table.GetCell(COLUMN_CALENDAR, row);
    const int32_t simultaneous = table.GetCellAsInt(COLUMN_NUMBERSIMULTANEOUS, row);
    const std::string simultaneousBoosts = table.GetCell(BOOST_NUMBERSIMULTANEOUS, row);
    const int32_t contentLevel = table.GetCellAsInt(COLUMN_CONTENTLEVEL, row);
    const std::string contentLevelBoosts = table.GetCell(BOOST_CONTENTLEVEL, row);
    const std::string where = "Task Data: [" + reference + "] has a bad <b>";
    // Both trees go through one check, objectives first, which fixes the order of their errors.
    // The tuples hold pointers so that the strings are not copied.
    for (const auto& [header, tree, kind] : {std::tuple{COLUMN_OBJECTIVETREE, &objectiveTree, "Objectives"},
                                             std::tuple{COLUMN_REWARDTREE, &rewardTree, "Rewards"}}) {
      if (!trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, *tree, false)) {
        errors.Add(where + "Probability Tree</b> reference for <b>" + kind + "</b>, [" + *tree + "] does not exist",
                   table, header, row, CellExpectation::TreeReference);
      }
    }
    // There is no exemption for an empty cell: a task's calendar is looked up whatever the cell
    // holds.
    if (!calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, calendar, false)) {
      errors.Add(where + "Calendar</b> reference, [" + calendar + "] does not exist", table, COLUMN_CALENDAR, row,
                 CellExpectation::CalendarReference);
    }
    task.Reference = reference;
    task.ObjectiveTree = objectiveTree;
    task.RewardTree = rewardTree;
    task.Calendar = calendar;
    // An empty group means no boosts and yields an empty id list without a lookup, which is what
    // makes the boost columns optional.
    const auto boostIds = [&](const std::string& pGroup) {
      return pGroup.empty() ? std::vector<int32_t>{} : CSVToJSONUtil::GetBoostIds(pGroup, pDataBag);
    };
    task.NumberSimultaneous = CSVToJSONUtil::MakeBoostable<BoostableInt>(simultaneous, boostIds(simultaneousBoosts));
    task.ContentLevel = CSVToJSONUtil::MakeBoostable<BoostableInt>(contentLevel, boostIds(contentLevelBoosts));
    // Tasks are appended without a check for repeated references, so two rows with the same
    // reference give two tasks.
    repeatableTasks.push_back(std::move(task));
  }
  // Tasks with bad references are already stored at this point, so the storage must not be used
  // when this throws.
  errors.ThrowIfAny("Task JSON Data had bad data, please see above error logs and correct");
}

std::string TaskJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string TaskJSONData::SerializeJson() const { return JsonView::Text(JsonView::Of(GetProtobufSerializableObject())); }

}  // namespace vyk::import
