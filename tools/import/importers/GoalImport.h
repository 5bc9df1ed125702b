#pragma once
// GoalImport: what the importers of goals share (achievements, recommended actions and other
// rows that tie an objective, a skip condition and rewards together): the report of the
// objective and condition code the goals need, and the checks and rewards of one goal row.
//
//   GoalImport::Report report;
//   auto rewards = GoalImport::ReadGoal(bag, {"Achievement Data", table, row, reference, objective, skip},
//                                       rewards, "achievementReference", report, errors);
//
// Single-threaded, like the whole data build.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/OrderedSet.h"
#include "records/Obtainable.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/tables/CollectedErrors.h"

namespace vyk::import {

class CSVDataBag;

class GoalImport {
 public:
  static constexpr std::string_view COLUMN_TYPE = "type";
  static constexpr std::string_view COLUMN_SUBTYPE = "subType";
  static constexpr std::string_view COLUMN_AMOUNT = "amount";

  // The code the goals need: objective types, and condition types with their sub-types, each
  // in the order first seen.
  struct Report {
    library::OrderedSet<std::string> ObjectiveTypes;
    CodeRequired ConditionTypes;

    // {"ObjectiveTypes": [...], "ConditionTypes": {"<type>": [...]}}
    nlohmann::ordered_json ToJson() const;
  };

  // One goal row: who it is for messages ("Achievement Data"), where it is, and its cells.
  struct Row {
    std::string_view kind;
    const CSVData& table;
    int32_t row;
    std::string_view referenceColumn;
    const std::string& reference;
    std::string_view objectiveColumn;
    const std::string& objective;
    std::string_view skipConditionColumn;
    const std::string& skipCondition;
  };

  // The rewards of the goal (every row of pRewards whose pRewardReferenceColumn is the goal's
  // reference, in row order), after the checks: a goal without rewards, an unknown objective
  // and an unknown skip condition are each a fault of pErrors; the code of a known objective
  // and skip condition goes to pReport. A bad reward cell stops at once.
  static std::vector<quillon::data::Obtainable> ReadGoal(CSVDataBag& pDataBag, const Row& pRow, const CSVData& pRewards,
                                                         std::string_view pRewardReferenceColumn, Report& pReport,
                                                         CollectedErrors& pErrors);

  // The obtainables of every row of pTable whose pReferenceColumn is pReference, in row order
  // ("type", "subType", "amount"); empty when there is none.
  static std::vector<quillon::data::Obtainable> RewardsOf(CSVDataBag& pDataBag, const CSVData& pTable,
                                                          std::string_view pReferenceColumn,
                                                          const std::string& pReference);
};

}  // namespace vyk::import
