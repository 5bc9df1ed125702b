#pragma once
// TaskJSONData: the import of the repeatable tasks "Tasks.bytes" (and its JSON view
// "Tasks.json") from TasksRepeatable.tsv, one task per row with a "reference", in row order:
// the probability trees its objectives and rewards are drawn from ("objectiveTree",
// "rewardTree", both of Probability_Trees.tsv), its calendar ("calendar", Calendar.tsv), and how
// many run at once and their content level ("numberSimultaneous", "contentLevel"), each with
// an optional boost group ("...Boosts") of the player's boosts.
//
// Failures: bad tree and calendar references are logged with their cell (objective tree,
// reward tree, calendar) and the task is kept; after the last row the import fails once. A bad
// boost group, an unreadable number and a missing header stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/TaskGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class TaskJSONData : public quillon::data::TaskGameDataStorage, public IProtobufGameDataProvider, public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "TasksRepeatable.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Tasks_DisplayPackage.tsv";
  static constexpr std::string_view JSON_FILE = "Tasks.json";
  static constexpr std::string_view PROTO_FILE = "Tasks.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_OBJECTIVETREE = "objectiveTree";
  static constexpr std::string_view COLUMN_REWARDTREE = "rewardTree";
  static constexpr std::string_view COLUMN_CALENDAR = "calendar";
  static constexpr std::string_view COLUMN_NUMBERSIMULTANEOUS = "numberSimultaneous";
  static constexpr std::string_view BOOST_NUMBERSIMULTANEOUS = "numberSimultaneousBoosts";
  static constexpr std::string_view COLUMN_CONTENTLEVEL = "contentLevel";
  static constexpr std::string_view BOOST_CONTENTLEVEL = "contentLevelBoosts";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::TaskGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
