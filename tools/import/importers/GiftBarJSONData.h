#pragma once
// GiftBarJSONData: the import of the gift bars "GiftBar.bytes" (and its JSON view
// "GiftBar.json"): timed point bars in which objectives earn points and point thresholds pay
// rewards drawn from probability trees. Three tables share a bar's "reference":
//
//   GiftBarCalendars.tsv    one row per bar: calendar (Calendar.tsv), condition (optional,
//                           Conditions.tsv)
//   GiftBarObjectives.tsv   objective (Objectives.tsv), points
//   GiftBarRewards.tsv      rewardTree (Probability_Trees.tsv), pointThreshold
//
// Bars follow the row order of GiftBarCalendars.tsv (a repeated reference gives a second bar
// sharing the same lists); objectives and rewards keep their row order, unsorted.
//
// Failures: every bad reference, and a bar without objectives or rewards, is logged with its
// cell (objective rows first, then reward rows, then bars); then the import fails once. An
// unreadable number and a missing header stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/GiftBarGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;
class CollectedErrors;

class GiftBarJSONData : public quillon::data::GiftBarGameDataStorage,
                        public IProtobufGameDataProvider,
                        public IJSONDataProvider {
 public:
  static constexpr std::string_view OBJECTIVES_SOURCE = "GiftBarObjectives.tsv";
  static constexpr std::string_view CALENDARS_SOURCE = "GiftBarCalendars.tsv";
  static constexpr std::string_view REWARDS_SOURCE = "GiftBarRewards.tsv";
  static constexpr std::string_view JSON_FILE = "GiftBar.json";
  static constexpr std::string_view PROTO_FILE = "GiftBar.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_OBJECTIVE = "objective";
  static constexpr std::string_view COLUMN_REWARDTREE = "rewardTree";
  static constexpr std::string_view COLUMN_CALENDAR = "calendar";
  static constexpr std::string_view COLUMN_POINTS = "points";
  static constexpr std::string_view COLUMN_POINTTHRESHOLD = "pointThreshold";
  static constexpr std::string_view COLUMN_CONDITION = "condition";

  using ObjectivesByReference = quillon::data::Map<std::string, std::vector<quillon::data::GiftBarObjectiveData>>;
  using RewardsByReference = quillon::data::Map<std::string, std::vector<quillon::data::GiftBarRewardData>>;

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(OBJECTIVES_SOURCE), std::string(CALENDARS_SOURCE), std::string(REWARDS_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::GiftBarGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  ObjectivesByReference GenerateObjectiveData(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
  RewardsByReference GenerateRewardData(CSVDataBag& pDataBag, CollectedErrors& anyErrors);

  // The objective lists of a table with the columns "reference", "objective" and "points"
  // (gift bars and leaderboards): every objective is checked against Objectives.tsv, and a bad
  // one is logged as "<pOwner> [<reference>] Error. Invalid <b>Objective</b> data: ..." and kept.
  static ObjectivesByReference ReadObjectiveLists(const CSVData& pTable, CSVDataBag& pDataBag,
                                                  std::string_view pOwner, CollectedErrors& anyErrors);
};

}  // namespace vyk::import
