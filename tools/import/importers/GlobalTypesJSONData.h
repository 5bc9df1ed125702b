#pragma once
// GlobalTypesJSONData: the import of the global type table "GlobalType.bytes" (and its JSON
// view "GlobalType.json"): the ids of the obtainable type names, the subtypes of the generic
// types, the value tables per type and reference, the resource ids, the combat categories and
// their scaling, the telemetry names of buttons and the account-platform configurations.
//
// Tables (row 0 headers, data from row 1):
//   Global_Types.tsv          Id, Type: the set types with their fixed ids (both unique)
//   CombatCategorization.tsv  Reference (unique), BaseScale, ScaleValue (percentages), ScaleType
//   Generic_Obtainable.tsv    Type, SubType: the generic types (id: the hash of the name) and
//                             their subtypes; a subtype without a row in
//                             Generic_ObtainableDisplayPackage.tsv is left out with a warning
//   Global_TypeValues.tsv     Type, Reference, ValueKey, Value: the first row of a
//                             (type, reference, key) triple wins
//   ResourceIDs.tsv           Type (unique), Id
//   Global_TelemetryButtons.tsv TelemetryName and the optional SceneObjectName,
//                             ScriptingTag, FullPath it is looked up by
//   Global_TOLV.tsv           one account-platform configuration per row
//
// The platform's secret key ("SecretKey" of Global_TOLV.tsv) is a credential: it is never
// read, so it reaches neither "GlobalType.bytes", nor the JSON view, nor a log line.
// The first failure stops the import (TableError / FormatError naming file and line).

#include <string>
#include <string_view>
#include <vector>

#include "records/GlobalTypeGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class GlobalTypesJSONData : public quillon::data::GlobalTypeGameDataStorage,
                            public IProtobufGameDataProvider,
                            public IJSONDataProvider {
 public:
  static constexpr std::string_view TYPES_SOURCE = "Global_Types.tsv";
  static constexpr std::string_view TYPE_VALUES_SOURCE = "Global_TypeValues.tsv";
  static constexpr std::string_view GENERIC_OBTAINABLES = "Generic_Obtainable.tsv";
  static constexpr std::string_view RESOURCE_IDS = "ResourceIDs.tsv";
  static constexpr std::string_view GENERIC_OBTAINABLESDISPLAYPACKAGE = "Generic_ObtainableDisplayPackage.tsv";
  static constexpr std::string_view NPC_DISPLAYPACKAGE = "NPC_DisplayPackage.tsv";
  static constexpr std::string_view COMBATCATEGORIZATION_SOURCE = "CombatCategorization.tsv";
  static constexpr std::string_view COMBATCATEGORIZATION_DISPLAYPACKAGE = "CombatCategorization_DisplayPackage.tsv";
  static constexpr std::string_view TELEMETRYBUTTONS = "Global_TelemetryButtons.tsv";
  static constexpr std::string_view TOLV = "Global_TOLV.tsv";
  static constexpr std::string_view JSON_FILE = "GlobalType.json";
  static constexpr std::string_view PROTO_FILE = "GlobalType.bytes";
  static constexpr std::string_view COLUMN_ID = "Id";
  static constexpr std::string_view COLUMN_TYPE = "Type";
  static constexpr std::string_view COLUMN_SUBTYPE = "SubType";
  static constexpr std::string_view COLUMN_REFERENCE = "Reference";
  static constexpr std::string_view COLUMN_VALUEKEY = "ValueKey";
  static constexpr std::string_view COLUMN_VALUE = "Value";
  static constexpr std::string_view COLUMN_BASEVALUE = "BaseScale";
  static constexpr std::string_view COLUMN_VALUESCALE = "ScaleValue";
  static constexpr std::string_view COLUMN_VALUESCALE_TYPE = "ScaleType";
  static constexpr std::string_view COLUMN_LEVELMAXVALUEBONUS = "LevelMaxValueBonus";
  static constexpr std::string_view COLUMN_TELEMETRYNAME = "TelemetryName";
  static constexpr std::string_view COLUMN_SCENEOBJECTNAME = "SceneObjectName";
  static constexpr std::string_view COLUMN_SCRIPTINGTAG = "ScriptingTag";
  static constexpr std::string_view COLUMN_FULLPATH = "FullPath";
  static constexpr std::string_view COLUMN_LANGUAGE = "Language";
  static constexpr std::string_view COLUMN_PLATFORM = "Platform";
  static constexpr std::string_view COLUMN_GAMEID = "GameID";
  static constexpr std::string_view COLUMN_SECRETKEY = "SecretKey";
  static constexpr std::string_view COLUMN_TERMS = "TermsOfServiceURL";
  static constexpr std::string_view COLUMN_PRIVACYPOLICY = "PrivacyPolicyURL";

  GlobalTypesJSONData() = default;
  explicit GlobalTypesJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(TYPES_SOURCE), std::string(TYPE_VALUES_SOURCE), std::string(TOLV)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::GlobalTypeGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  static int32_t GetIdFromReference(const std::string& pType, const std::string& pRef, CSVDataBag& pBag);
  static int32_t GetResourceTypeIDFromReference(const std::string& pRef, CSVDataBag& pBag);
};

}  // namespace vyk::import
