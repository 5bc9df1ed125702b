#pragma once
// CommanderJSONData: the import of the commander table "CommanderData.bytes" (and its JSON view
// "CommanderData.json"): the commander levels with the totals reached at each, and the
// commander appearances, both in row order.
//
// Tables:
//   Commander_Progression.tsv  one row per level: "CommanderLevel" (rows without one are
//                              skipped), "SkillPointsTotal", "XPTotal", "MightTotal".
//   Commander_Appearance.tsv   one row per appearance: "Id" (rows without one are skipped),
//                              "Icon", "Image", "Headshot", "Model", "NameTextRef",
//                              "BattleReplayImage".
//
// Failures: a missing header and an integer cell that is no integer stop at once, naming the
// cell. Repeated levels and ids are kept as they stand.

#include <string>
#include <string_view>
#include <vector>

#include "records/CommanderGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CommanderJSONData : public quillon::data::CommanderGameDataStorage,
                          public IProtobufGameDataProvider,
                          public IJSONDataProvider {
 public:
  static constexpr std::string_view COMMANDER_APPEARANCE_SOURCE = "Commander_Appearance.tsv";
  static constexpr std::string_view COMMANDER_PROGRESSION_SOURCE = "Commander_Progression.tsv";
  static constexpr std::string_view COMMANDER_OUTPUT = "CommanderData.json";
  static constexpr std::string_view COMMANDER_OUTPUT_PROTO = "CommanderData.bytes";
  static constexpr std::string_view COLUMN_COMMANDER_ID = "Id";
  static constexpr std::string_view COLUMN_COMMANDER_ICON = "Icon";
  static constexpr std::string_view COLUMN_COMMANDER_IMAGE = "Image";
  static constexpr std::string_view COLUMN_COMMANDER_BATTLE_REPLAY_IMAGE = "BattleReplayImage";
  static constexpr std::string_view COLUMN_COMMANDER_HEADSHOT = "Headshot";
  static constexpr std::string_view COLUMN_COMMANDER_MODEL = "Model";
  static constexpr std::string_view COLUMN_COMMANDER_NAME = "NameTextRef";
  static constexpr std::string_view COLUMN_COMMANDER_LEVEL = "CommanderLevel";
  static constexpr std::string_view COLUMN_COMMANDER_POINTSFORLEVEL = "SkillPointsForLevel";
  static constexpr std::string_view COLUMN_COMMANDER_POINTSTOTAL = "SkillPointsTotal";
  static constexpr std::string_view COLUMN_COMMANDER_MIGHTFORLEVEL = "MightForLevel";
  static constexpr std::string_view COLUMN_COMMANDER_MIGHTTOTAL = "MightTotal";
  static constexpr std::string_view COLUMN_COMMANDER_XPFORLEVEL = "XPForNextLevel";
  static constexpr std::string_view COLUMN_COMMANDER_XPTOTAL = "XPTotal";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(COMMANDER_PROGRESSION_SOURCE), std::string(COMMANDER_APPEARANCE_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(COMMANDER_OUTPUT_PROTO); }
  const quillon::data::CommanderGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(COMMANDER_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
