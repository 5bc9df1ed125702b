#pragma once
// LogisticsJSONData: the import of the logistics bands "Logistics.bytes" (and its JSON view
// "Logistics.json") from Logistics.tsv, one band per row with a "reference" (unique), in row
// order: its range "from" (empty: 0) to "to" (empty: the largest finite float), its march
// speed factor "marchSpeedMod" (empty: 1), each with an optional boost group column
// ("fromBoosts", "toBoosts", "marchSpeedModBoosts"), and its scan cost "scanCost", a list of
// CostsGeneric.tsv.
//
// The first failure stops the import (an unknown scan cost, a repeated reference, a bad
// obtainable or boost group, a missing header), naming the file and line.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/LogisticsGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class LogisticsJSONData : public quillon::data::LogisticsGameDataStorage,
                          public IProtobufGameDataProvider,
                          public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Logistics.tsv";
  static constexpr std::string_view JSON_FILE = "Logistics.json";
  static constexpr std::string_view PROTO_FILE = "Logistics.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_FROM = "from";
  static constexpr std::string_view COLUMN_FROM_BOOSTS = "fromBoosts";
  static constexpr std::string_view COLUMN_TO = "to";
  static constexpr std::string_view COLUMN_TO_BOOSTS = "toBoosts";
  static constexpr std::string_view COLUMN_SCAN_COST = "scanCost";
  static constexpr std::string_view COLUMN_MARCH_SPEED_MOD = "marchSpeedMod";
  static constexpr std::string_view COLUMN_MARCH_SPEED_MOD_BOOSTS = "marchSpeedModBoosts";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::LogisticsGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

 private:
  static std::shared_ptr<quillon::data::BoostableFloat> GetBoostedValue(const CSVData& pData, int32_t pIndex,
                                                                        std::string_view pValueKey,
                                                                        std::string_view pBoostKey,
                                                                        CSVDataBag& pDataBag, float pDefault);
};

}  // namespace vyk::import
