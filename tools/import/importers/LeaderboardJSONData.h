#pragma once
// LeaderboardJSONData: the import of the leaderboards "Leaderboard.bytes" (and its JSON view
// "Leaderboard.json"): the reward ladders by reference and the standalone leaderboards by
// reference, each running on a calendar, scoring objectives, paying one ladder and optionally
// limited by a condition.
//
//   LeaderboardRewards.tsv      reference, rewardTree (Probability_Trees.tsv), level,
//                               rankThreshold (empty: no limit, 9223372036854775807),
//                               rankPercentThreshold (a percentage; empty: 1.0)
//   LeaderboardStandalone.tsv   reference (unique), calendar (Calendar.tsv), leaderboardRewards
//                               (a ladder of LeaderboardRewards.tsv), condition (optional,
//                               Conditions.tsv), updateType (kept as written)
//   LeaderboardObjectives.tsv   reference, objective (Objectives.tsv), points
//
// Ladders keep their rows in table order (unsorted) and are kept even when no leaderboard pays
// them.
//
// Failures: bad references and a leaderboard without objectives are logged with their cell
// (reward rows, then objective rows, then leaderboards); then the import fails once. A repeated
// leaderboard, an unreadable cell and a missing header stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/LeaderboardGameDataStorage.h"
#include "tools/import/importers/GiftBarJSONData.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CollectedErrors;

class LeaderboardJSONData : public quillon::data::LeaderboardGameDataStorage,
                            public IProtobufGameDataProvider,
                            public IJSONDataProvider {
 public:
  static constexpr std::string_view REWARD_SOURCE = "LeaderboardRewards.tsv";
  static constexpr std::string_view CALENDAR_SOURCE = "LeaderboardStandalone.tsv";
  static constexpr std::string_view OBJECTIVES_SOURCE = "LeaderboardObjectives.tsv";
  static constexpr std::string_view JSON_FILE = "Leaderboard.json";
  static constexpr std::string_view PROTO_FILE = "Leaderboard.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_RANKTHRESHOLD = "rankThreshold";
  static constexpr std::string_view COLUMN_RANKPERCENTTHRESHOLD = "rankPercentThreshold";
  static constexpr std::string_view COLUMN_REWARDTREE = "rewardTree";
  static constexpr std::string_view COLUMN_OBJECTIVE = "objective";
  static constexpr std::string_view COLUMN_CALENDAR = "calendar";
  static constexpr std::string_view COLUMN_POINTS = "points";
  static constexpr std::string_view COLUMN_LEADERBOARDREWARDS = "leaderboardRewards";
  static constexpr std::string_view COLUMN_CONDITION = "condition";
  static constexpr std::string_view COLUMN_LEVEL = "level";
  static constexpr std::string_view COLUMN_UPDATETYPE = "updateType";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(REWARD_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::LeaderboardGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  void PopulateRewards(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
  void PopulateStandalone(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
  GiftBarJSONData::ObjectivesByReference GenerateObjectiveData(CSVDataBag& pDataBag, CollectedErrors& anyErrors);
};

}  // namespace vyk::import
