#pragma once
// RecommendedJSONData: the import of the recommended next actions "Recommended.bytes" (and its
// JSON view "Recommended.json", which also shows the report `codeRequired`).
//
// Tables:
//   RecommendedActions.tsv  one row per action, in the order the game suggests them:
//                           "orderedReference" (its id is the reference hash),
//                           "objectiveReference" (a set of Objectives.tsv), "skipCondition"
//                           (a set of Conditions.tsv).
//   RecommendedRewards.tsv  "recommendedReference", "type", "subType", "amount": the rewards of
//                           an action in row order, wherever its rows stand.
//
// Failures: an action without rewards and unknown objectives or skip conditions are logged with
// their cells, then the import fails once (the actions are all read); bad reward cells and
// missing headers stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/RecommendedGameDataStorage.h"
#include "tools/import/importers/GoalImport.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class RecommendedJSONData : public quillon::data::RecommendedGameDataStorage,
                            public IProtobufGameDataProvider,
                            public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "RecommendedActions.tsv";
  static constexpr std::string_view REWARDS_SOURCE = "RecommendedRewards.tsv";
  static constexpr std::string_view JSON_FILE = "Recommended.json";
  static constexpr std::string_view PROTO_FILE = "Recommended.bytes";
  static constexpr std::string_view COLUMN_ORDERED_REFERENCE = "orderedReference";
  static constexpr std::string_view COLUMN_ACTION_REFERENCE = "recommendedReference";
  static constexpr std::string_view COLUMN_OBJECTIVES = "objectiveReference";
  static constexpr std::string_view COLUMN_SKIPCONDITION = "skipCondition";
  static constexpr std::string_view COLUMN_TYPE = GoalImport::COLUMN_TYPE;
  static constexpr std::string_view COLUMN_SUBTYPE = GoalImport::COLUMN_SUBTYPE;
  static constexpr std::string_view COLUMN_AMOUNT = GoalImport::COLUMN_AMOUNT;

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE), std::string(REWARDS_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::RecommendedGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  GoalImport::Report codeRequired;
};

}  // namespace vyk::import
