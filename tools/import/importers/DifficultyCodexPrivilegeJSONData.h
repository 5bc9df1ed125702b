#pragma once
// Five small tables of the data build, one importer each:
//
//   DifficultyJSONData       Difficulty.tsv: "reference", "ratio" (a number or percentage) per
//                            level, in ascending ratio order (a ratio below the row above, or
//                            below 0 on the first row, stops) -> "Difficulty.bytes"
//   CodexJSONData            Codex.tsv: "reference" (its id), "category" (its id keys the list),
//                            "condition" (empty, or a Conditions.tsv "Reference") -> "Codex.bytes"
//   PrivilegeJSONData        Privileges.tsv: "Privilege_Name" -> "Condition" (a Conditions.tsv
//                            "Reference", checked even when empty; a later row replaces an
//                            earlier one) -> "Privileges.bytes"
//   IndependentMenuJSONData  IndependentMenus.tsv: "Reference" -> "Location" -> the
//                            "ButtonReference"s in row order, repeats kept -> "IndependentMenuData.bytes"
//   InactivePlayerJSONData   InactivePlayer.tsv: "playerLevel", "daysUntilInactive",
//                            "timesAttackedUntilTeleported" per row -> "InactivePlayer.json"
//
// Rows whose key cell is empty are skipped. The codex and privilege importers log each missing
// condition and fail once after the last row.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/CodexGameDataStorage.h"
#include "records/DifficultyGameDataStorage.h"
#include "records/InactivePlayerData.h"
#include "records/IndependentMenuGameDataStorage.h"
#include "records/PrivilegeGameDataStorage.h"
#include "tools/import/tables/StorageImporter.h"

namespace vyk::import {

class CSVData;

class DifficultyJSONData : public StorageImporter<quillon::data::DifficultyGameDataStorage> {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Difficulty.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Difficulty_DisplayPackage.tsv";
  static constexpr std::string_view JSON_FILE = "Difficulty.json";
  static constexpr std::string_view PROTO_FILE = "Difficulty.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_RATIO = "ratio";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
};

class CodexJSONData : public StorageImporter<quillon::data::CodexGameDataStorage> {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Codex.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Codex_DisplayPackage.tsv";
  static constexpr std::string_view JSON_FILE = "Codex.json";
  static constexpr std::string_view PROTO_FILE = "Codex.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_CATEGORY = "category";
  static constexpr std::string_view COLUMN_CONDITION = "condition";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
};

class PrivilegeJSONData : public StorageImporter<quillon::data::PrivilegeGameDataStorage> {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Privileges.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "PrivilegesDisplayPackage.tsv";
  static constexpr std::string_view JSON_FILE = "Privileges.json";
  static constexpr std::string_view PROTO_FILE = "Privileges.bytes";
  static constexpr std::string_view COLUMN_NAME = "Privilege_Name";
  static constexpr std::string_view COLUMN_CONDITION = "Condition";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
};

class IndependentMenuJSONData : public StorageImporter<quillon::data::IndependentMenuGameDataStorage> {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "IndependentMenus.tsv";
  static constexpr std::string_view JSON_FILE = "IndependentMenuData.json";
  static constexpr std::string_view PROTO_FILE = "IndependentMenuData.bytes";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
};

using InactivePlayerData = quillon::data::InactivePlayerData;

class InactivePlayerJSONData {
 public:
  static constexpr std::string_view INACTIVE_PLAYER_SOURCE = "InactivePlayer.tsv";
  static constexpr std::string_view INACTIVE_PLAYER_OUTPUT = "InactivePlayer.json";
  static constexpr std::string_view COLUMN_LEVEL = "playerLevel";
  static constexpr std::string_view COLUMN_DAYS = "daysUntilInactive";
  static constexpr std::string_view COLUMN_TIMES_ATTACKED = "timesAttackedUntilTeleported";

  explicit InactivePlayerJSONData(const CSVData& pInactivePlayerParameters);
  // {"inactivePlayerData": [{"PlayerLevel": .., "DaysUntilInactive": .., "TimesAttackedUntilTeleported": ..}]}
  std::string SerializeJson() const;

  std::vector<InactivePlayerData> inactivePlayerData;
};

}  // namespace vyk::import
