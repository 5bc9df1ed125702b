#pragma once
// GameVariablesJSONData: the import of the game variables "GlobalVariables.bytes" (and its JSON
// view "GlobalVariables.json"):
//   Global_Variables.tsv  "key", "value": a game-wide setting kept as text; the first row of
//                         a key wins, later rows of it are ignored.
//   PlayerVariables.tsv   "variable", "value" (64-bit), "boosts" (optional boost group): a
//                         per-player number boosts raise; a name may appear once.
// PlayerVariablesJSONData imports the same and writes only the JSON view
// "PlayerVariables.json" (its game data file, "should_not_exists.bytes", is never written).
//
// The first failure stops the import (a repeated player variable, an unreadable value, an
// unknown boost group, a missing header), naming the file and line.

#include <string>
#include <string_view>
#include <vector>

#include "records/GameVariablesDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class GameVariablesJSONData : public quillon::data::GameVariablesDataStorage,
                              public IProtobufGameDataProvider,
                              public IJSONDataProvider {
 public:
  static constexpr std::string_view GLOBAL_VARIABLES_SOURCE = "Global_Variables.tsv";
  static constexpr std::string_view PLAYER_VARIABLES_SOURCE = "PlayerVariables.tsv";
  static constexpr std::string_view PLAYER_VARIABLES_DISPLAY_SOURCE = "PlayerVariables_DisplayPackage.tsv";
  static constexpr std::string_view GLOBAL_VARIABLES_OUTPUT = "GlobalVariables.json";
  static constexpr std::string_view GLOBAL_VARIABLES_OUTPUT_PROTO = "GlobalVariables.bytes";
  static constexpr std::string_view COLUMN_KEY = "key";
  static constexpr std::string_view COLUMN_VARIABLE = "variable";
  static constexpr std::string_view COLUMN_VALUE = "value";
  static constexpr std::string_view COLUMN_BOOSTS = "boosts";

  GameVariablesJSONData() = default;
  // Imports both tables of the bag at once, as Populate does.
  explicit GameVariablesJSONData(CSVDataBag& pDataBag);

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(GLOBAL_VARIABLES_SOURCE), std::string(PLAYER_VARIABLES_SOURCE),
            std::string(PLAYER_VARIABLES_DISPLAY_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;
  void PopulateGlobalVariables(CSVDataBag& pDataBag);
  void PopulatePlayerVariables(CSVDataBag& pDataBag);

  std::string ProtobufFileName() const override { return std::string(GLOBAL_VARIABLES_OUTPUT_PROTO); }
  const quillon::data::GameVariablesDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(GLOBAL_VARIABLES_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

class PlayerVariablesJSONData : public GameVariablesJSONData {
 public:
  static constexpr std::string_view OUTPUT = "PlayerVariables.json";

  using GameVariablesJSONData::GameVariablesJSONData;

  std::string ProtobufFileName() const override { return "should_not_exists.bytes"; }
  bool ShouldGenerateProtobuf() const override { return false; }
  std::string JsonFileName() const override { return std::string(OUTPUT); }
};

}  // namespace vyk::import
