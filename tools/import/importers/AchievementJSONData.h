#pragma once
// AchievementJSONData: the import of the achievements "Achievements.bytes" (and its JSON view
// "Achievements.json", which also shows the report `codeRequired`), by id (the reference hash)
// in row order.
//
// Tables:
//   Achievements.tsv          one row per achievement: "reference" (unique), "objectiveReference"
//                             (a set of Objectives.tsv), "skipCondition" (a set of
//                             Conditions.tsv), "socialReference" (the platform's achievement,
//                             as written).
//   Achievements_Rewards.tsv  "achievementReference", "type", "subType", "amount": the rewards
//                             of an achievement in row order, wherever its rows stand.
//   Achievements_DisplayPackage.tsv  read by the display package importer.
//
// Failures: an achievement without rewards and unknown objectives or skip conditions are logged
// with their cells, then the import fails once; a repeated reference (or id), bad reward cells
// and missing headers stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/AchievementGameDataStorage.h"
#include "tools/import/importers/GoalImport.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class AchievementJSONData : public quillon::data::AchievementGameDataStorage,
                            public IProtobufGameDataProvider,
                            public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Achievements.tsv";
  static constexpr std::string_view REWARDS_SOURCE = "Achievements_Rewards.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Achievements_DisplayPackage.tsv";
  static constexpr std::string_view JSON_FILE = "Achievements.json";
  static constexpr std::string_view PROTO_FILE = "Achievements.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_ACHIVEMENT_REFERENCE = "achievementReference";
  static constexpr std::string_view COLUMN_OBJECTIVES = "objectiveReference";
  static constexpr std::string_view COLUMN_SKIPCONDITION = "skipCondition";
  static constexpr std::string_view COLUMN_TYPE = GoalImport::COLUMN_TYPE;
  static constexpr std::string_view COLUMN_SUBTYPE = GoalImport::COLUMN_SUBTYPE;
  static constexpr std::string_view COLUMN_AMOUNT = GoalImport::COLUMN_AMOUNT;
  static constexpr std::string_view COLUMN_SOCIAL_REF = "socialReference";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE), std::string(REWARDS_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::AchievementGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  GoalImport::Report codeRequired;
};

}  // namespace vyk::import
