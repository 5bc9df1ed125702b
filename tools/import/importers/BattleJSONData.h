#pragma once
// BattleJSONData: the import of the battle presentation data "BattleData.bytes": the effect
// loadouts (sound, visual effect and bone of each named event of a battle actor) and the
// projectiles. Its JSON view is off. FXLoadoutJSONData and ProjectileJSONData are the JSON
// views "FXLoadoutData.json" and "ProjectileData.json" of the same tables (the first with five
// loadout columns only).
//
// Tables:
//   FXLoadoutData.tsv   one row per effect entry; rows whose first cell is equal form one
//                       loadout (in the order of first rows), entries in row order. Every row
//                       is read, an empty first cell included. "Parent" is true or false.
//   ProjectileData.tsv  "Reference", "MovementTemplate", "ExplosiveForce" (a number).
//
// Failures: a bad "Parent" or "ExplosiveForce" cell and a missing header stop at once; nothing
// else is checked.

#include <string>
#include <string_view>
#include <vector>

#include "records/BattleGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class BattleJSONData : public quillon::data::BattleGameDataStorage,
                       public IProtobufGameDataProvider,
                       public IJSONDataProvider {
 public:
  static constexpr std::string_view FX_LOADOUT_TSV_SOURCE = "FXLoadoutData.tsv";
  static constexpr std::string_view PROJECTILE_TSV_SOURCE = "ProjectileData.tsv";
  static constexpr std::string_view JSON_OUTPUT = "BattleData.json";
  static constexpr std::string_view PROTO_FILE = "BattleData.bytes";
  static constexpr std::string_view COLUMN_EVENT_NAME = "EventName";
  static constexpr std::string_view COLUMN_SFX = "SFX";
  static constexpr std::string_view COLUMN_BONE_NAME = "BoneName";
  static constexpr std::string_view COLUMN_VFX = "VFX";
  static constexpr std::string_view COLUMN_LOAD_CONDITION = "LoadCondition";
  static constexpr std::string_view COLUMN_PARENT = "Parent";
  static constexpr std::string_view COLUMN_UI_SEQUENCE = "UISequence";
  static constexpr std::string_view COLUMN_SFX_REQUIRED_TAG = "SFXRequiredTag";
  static constexpr std::string_view COLUMN_VFX_REQUIRED_TAG = "VFXRequiredTag";
  static constexpr std::string_view COLUMN_MODEL_VFX = "ModelVFX";
  static constexpr std::string_view COLUMN_REFERENCE = "Reference";
  static constexpr std::string_view COLUMN_MOVEMENT_TEMPLATE = "MovementTemplate";
  static constexpr std::string_view COLUMN_EXPLOSIVE_FORCE = "ExplosiveForce";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(FX_LOADOUT_TSV_SOURCE), std::string(PROJECTILE_TSV_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::BattleGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return false; }

  // The loadouts of the table; pAllColumns false reads the first column and the five columns
  // of the loadout view only.
  static std::vector<quillon::data::FXLoadoutData> ReadFXLoadout(const CSVData& pTable, bool pAllColumns);
  static std::vector<quillon::data::ProjectileData> ReadProjectiles(const CSVData& pTable);
};

// The JSON view of the effect loadouts: {"fxLoadout": [...]}.
class FXLoadoutJSONData : public IJSONDataProvider {
 public:
  static constexpr std::string_view TSV_SOURCE = "FXLoadoutData.tsv";
  static constexpr std::string_view JSON_OUTPUT = "FXLoadoutData.json";
  static constexpr std::string_view PROTOBUF_OUTPUT = "FXLoadoutData.bytes";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(TSV_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string JsonFileName() const override { return std::string(JSON_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

 private:
  std::vector<quillon::data::FXLoadoutData> fxLoadout;
};

// The JSON view of the projectiles: {"projectiles": [...]}.
class ProjectileJSONData : public IJSONDataProvider {
 public:
  static constexpr std::string_view TSV_SOURCE = "ProjectileData.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_TSV_SOURCE = "ProjectileDisplayPackage.tsv";
  static constexpr std::string_view JSON_OUTPUT = "ProjectileData.json";
  static constexpr std::string_view PROTOBUF_OUTPUT = "ProjectileData.bytes";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(TSV_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string JsonFileName() const override { return std::string(JSON_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

 private:
  std::vector<quillon::data::ProjectileData> projectiles;
};

}  // namespace vyk::import
