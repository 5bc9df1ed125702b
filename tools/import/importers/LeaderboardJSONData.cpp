/*
 * Turns the leaderboard tables into reward ladders and standalone leaderboards, both keyed by
 * reference, in the storage the class inherits. Populate runs the reward pass and then the
 * leaderboard pass with one shared error collector, so bad references from both are gathered
 * before the import fails. The leaderboard pass checks ladder names against the reward table
 * itself, not against the ladders just built. The serializers only read the storage, so Populate
 * has to run first for their output to hold anything.
 */
#include "tools/import/importers/LeaderboardJSONData.h"

#include <limits>

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

void LeaderboardJSONData::Populate(CSVDataBag& pDataBag) {
  CollectedErrors anyErrors;
  PopulateRewards(pDataBag, anyErrors);
  PopulateStandalone(pDataBag, anyErrors);
  // Throws only after both passes, when the storage already holds the entries with bad references
  // too; an object whose Populate threw must not be serialized.
  anyErrors.ThrowIfAny("Leaderboard JSON Data had bad data, please see above error logs and correct");
}

void LeaderboardJSONData::PopulateRewards(CSVDataBag& pDataBag, CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.LeaderboardRewards();
  const CSVData& trees = pDataBag.ProbabilityBranches();
  // Groups rows by reference, so the rows of one ladder need not be adjacent: rows A, B, A give
  // ladder A two rewards and ladder B one.
  Map<std::string, std::vector<LeaderboardReward>> ladders;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    LeaderboardReward reward;
    reward.RewardTree = table.GetCell(COLUMN_REWARDTREE, row);
    reward.Level = table.GetCellAsInt(COLUMN_LEVEL, row);
    // A blank cell means no limit and differs from a written 0, which is read as a threshold of 0.
    reward.RankThreshold = table.IsCellEmpty(COLUMN_RANKTHRESHOLD, row) ? std::numeric_limits<int64_t>::max()
                                                                        : table.GetCellAsLong(COLUMN_RANKTHRESHOLD, row);
    // The blank default of 1.0 is the factor for 100 percent, so such a row sets no limit by share
    // of ranks.
    reward.RankPercentThreshold =
        table.IsCellEmpty(COLUMN_RANKPERCENTTHRESHOLD, row) ? 1.0F : table.GetCellAsPercent(COLUMN_RANKPERCENTTHRESHOLD, row);
    // The list is fetched before the tree check and the reward is added even when its tree is
    // unknown; the collected error fails the import later.
    auto& list = ladders[reference];
    if (!trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, *reward.RewardTree, false)) {
      anyErrors.Add("Bad Leaderboard <b>Reward Tree</b> reference: [" + *reward.RewardTree + "]", table,
                    COLUMN_REWARDTREE, row, CellExpectation::TreeReference);
    }
    list.push_back(std::move(reward));
  }
  // Moves each list out of the local map, which is not used again. The keys are distinct here, so
  // within one run no ladder replaces another.
  for (auto& [reference, rewards] : ladders) {
    LeaderboardRewardsData ladder;
    ladder.Reference = reference;
    ladder.orderedRewards = std::move(rewards);
    leaderboardRewardsByName.insert_or_assign(reference, std::move(ladder));
  }
}

// Delegates to the gift bar reader, which handles the same kind of objective list; faults go into
// the caller's collector, under the label "Leaderboard".
GiftBarJSONData::ObjectivesByReference LeaderboardJSONData::GenerateObjectiveData(CSVDataBag& pDataBag,
                                                                                  CollectedErrors& anyErrors) {
  return GiftBarJSONData::ReadObjectiveLists(pDataBag.LeaderboardObjectives(), pDataBag, "Leaderboard", anyErrors);
}

void LeaderboardJSONData::PopulateStandalone(CSVDataBag& pDataBag, CollectedErrors& anyErrors) {
  // Read ahead of the height check below, so faults in the objective rows are collected even when
  // there are no leaderboards.
  const GiftBarJSONData::ObjectivesByReference objectives = GenerateObjectiveData(pDataBag, anyErrors);
  const CSVData& table = pDataBag.LeaderboardCalendar();
  if (table.height() < 2) return;
  const CSVData& calendars = pDataBag.Calendar();
  const CSVData& conditions = pDataBag.Conditions();
  const CSVData& ladders = pDataBag.LeaderboardRewards();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    LeaderboardStandaloneData leaderboard;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string calendar = table.GetCell(COLUMN_CALENDAR, row);
    const std::string ladder = table.GetCell(COLUMN_LEADERBOARDREWARDS, row);
    const std::string condition = table.GetCell(COLUMN_CONDITION, row);
    leaderboard.UpdateType = table.GetCell(COLUMN_UPDATETYPE, row);
    const std::string where = "Leaderboard [" + reference + "] Error. ";
    if (!calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, calendar, false)) {
      anyErrors.Add(where + "Invalid <b>Calendar</b> data: [" + calendar + "] does not exist", table, COLUMN_CALENDAR,
                    row, CellExpectation::CalendarReference);
    }
    // Objectives are matched by the leaderboard's own reference, with no separate column naming
    // them. The list is copied because the map is const.
    if (const auto found = objectives.find(reference); found == objectives.end()) {
      anyErrors.Add(where + "Non-existent <b>Objectives</b> data, it needs objectives to grant rewards", table,
                    COLUMN_REFERENCE, row, "a Reference that has objectives");
    } else {
      leaderboard.objectives = found->second;
    }
    if (!ladders.CellExistsUnderHeader(COLUMN_REFERENCE, ladder, false)) {
      anyErrors.Add(where + "Invalid <b>Leaderboard Rewards</b> data: [" + ladder + "] does not exist", table,
                    COLUMN_LEADERBOARDREWARDS, row, "the Reference of a leaderboard reward ladder");
    }
    // A blank condition skips the lookup and means no limit; calendar and ladder names are looked
    // up even when blank.
    if (!condition.empty() && !conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
      anyErrors.Add(where + "Invalid <b>Condition</b> data: [" + condition + "] does not exist", table,
                    COLUMN_CONDITION, row, CellExpectation::ConditionReference);
    }
    leaderboard.Reference = reference;
    leaderboard.Calendar = calendar;
    leaderboard.LeaderboardRewardsName = ladder;
    leaderboard.Condition = condition;
    // try_emplace keeps the first entry and reports the repeat. This throws at once, so the final
    // ThrowIfAny in Populate is not reached.
    if (!standaloneLeaderboardByName.try_emplace(reference, std::move(leaderboard)).second) {
      CSVToJSONUtil::ThrowListedTwice("Leaderboard [" + reference + "]", table, row);
    }
  }
}

std::string LeaderboardJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string LeaderboardJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
