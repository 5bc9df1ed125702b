#pragma once
// The starting state of a new account, "InitialData.json":
//
//   InitalArmyJSONData      Army.tsv: "vehicleType" (a "Reference" of Unit.tsv, exact) and
//                           "quantity" per row (none is skipped)
//   InitalBuildingJSONData  Building.tsv: "buildingReference" (a name of BuildingInfo.tsv), "level",
//                           "slotId" per row (none is skipped)
//   InitalZoneJSONData      Zone.tsv: rows whose "zones" begins with "Zone_" (others are
//                           skipped): the number left after removing every "Zone_", and
//                           "playerStartsWith" ("YES" or "NO")
//   InitialJSONData         the three lists and the "InitialObtainables" value of
//                           Global_Variables.tsv (its first row)

#include <string>
#include <string_view>
#include <vector>

#include "records/InitalGameData.h"

namespace vyk::import {

class CSVData;
class CSVDataBag;

class InitalArmyJSONData {
 public:
  static constexpr std::string_view INITAL_ARMY_SOURCE = "Army.tsv";
  InitalArmyJSONData(const CSVData& pCSVData, const CSVData& pUnitCsvData);
  // The id of a unit "Reference" of the unit table; throws for any other.
  static int32_t GetUnitId(const CSVData& pCSVData, const std::string& pName);
  std::vector<quillon::data::InitalArmyData> Armys;
};

class InitalBuildingJSONData {
 public:
  static constexpr std::string_view INITAL_BUILDING_SOURCE = "Building.tsv";
  InitalBuildingJSONData(const CSVData& pCSVData, const CSVData& pBuildingInfo);
  std::vector<quillon::data::InitalBuildingData> Buildings;
};

class InitalZoneJSONData {
 public:
  static constexpr std::string_view INITAL_ZONES_SOURCE = "Zone.tsv";
  explicit InitalZoneJSONData(const CSVData& pCSVData);
  std::vector<quillon::data::InitalZoneData> Zones;
};

class InitialJSONData {
 public:
  static constexpr std::string_view INITAL_DATA_OUTPUT = "InitialData.json";
  InitialJSONData(std::vector<quillon::data::InitalArmyData> pArmys,
                  std::vector<quillon::data::InitalBuildingData> pBuildings,
                  std::vector<quillon::data::InitalZoneData> pZones, CSVDataBag& pdataBag);
  // The three views built from the registry's tables.
  static InitialJSONData FromBag(CSVDataBag& pDataBag);
  // {"Armies": [{"VehicleType", "Quantity"}], "Buildings": [{"BuildingType", "Level", "SlotId"}],
  //  "Zones": [{"Id", "InitializedWithNewAccount"}], "obtainableTree": ..}
  std::string SerializeJson() const;

  std::vector<quillon::data::InitalArmyData> Armies;
  std::vector<quillon::data::InitalBuildingData> Buildings;
  std::vector<quillon::data::InitalZoneData> Zones;
  std::string obtainableTree;
};

}  // namespace vyk::import
