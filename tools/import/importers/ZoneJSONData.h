#pragma once
// ZoneJSONData: the import of the slot zones "SlotZoneData.bytes" (and its JSON view
// "SlotZoneData.json") from SlotZones.tsv, one zone per row with a "zoneId", in row order:
//
//   zoneId                   "Zone3", "zone3" or "3" (lower-cased, "zone" removed, a whole
//                            number); unique over the table
//   slots                    slot numbers separated by ":"; a slot belongs to one zone, once
//   buildingDependency<n>    "<building reference>_<level>" (split at the last "_"), from 1
//                            while the column exists and the cell is not empty
//   resourceCostType<n>,     a resource of ResourceIDs.tsv and its amount, from 1 while the
//   resourceCostValue<n>     type column exists and its cell is not empty
//   buildNowPremium, buildTimer (a duration), nameTextReference
//
// Building references are not checked here. The first failure stops the import, naming the
// file and line.

#include <string>
#include <string_view>
#include <vector>

#include "records/SlotZoneGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class ZoneJSONData : public quillon::data::SlotZoneGameDataStorage,
                     public IProtobufGameDataProvider,
                     public IJSONDataProvider {
 public:
  static constexpr std::string_view BUILDING_INFO_SOURCE = "BuildingInfo.tsv";
  static constexpr std::string_view ZONE_INFO_SOURCE = "SlotZones.tsv";
  static constexpr std::string_view ZONE_OUTPUT = "SlotZoneData.json";
  static constexpr std::string_view ZONE_OUTPUT_PROTO = "SlotZoneData.bytes";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(BUILDING_INFO_SOURCE), std::string(ZONE_INFO_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(ZONE_OUTPUT_PROTO); }
  const quillon::data::SlotZoneGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(ZONE_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  static std::vector<std::optional<quillon::data::requirement::Building>> GetBuildingRequirements(
      int32_t pRow, const CSVData& pZoneData);
  static quillon::data::requirement::Building BuildingStringToRequirement(const std::string& pRequirementString,
                                                                          const CSVData& pZoneData, int32_t pRow,
                                                                          std::string_view pHeader);
  static std::vector<std::optional<quillon::data::requirement::Resource>> GetResourceCost(int32_t pRow,
                                                                                           const CSVData& pZoneData,
                                                                                           CSVDataBag& pBag);
};

}  // namespace vyk::import
