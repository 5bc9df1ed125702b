#pragma once
// MapNeutralArmyJSONData: the neutral armies of the world map "PvEData.json", one per row of
// PvEData.tsv with an "ID" (the number itself, not a hash), with "NAME", "TRIBE", "LEVEL", four
// troops ("TROOP_TYPE"n: a unit "Name" of Unit.tsv, whose "ID" is the unit type;
// "TROOP_AMOUNT"n), two rewards ("RESOURCE_TYPE"n: a resource of ResourceIDs.tsv;
// "RESOURCE_AMOUNT"n) and six ring spawn amounts ("RING"n"_AMOUNT"). Every column must exist,
// every troop type and reward resource must resolve; the first failure stops the import, and
// a troop or resource that does not resolve is named at its cell.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/Obtainable.h"
#include "records/Platoon.h"
#include "data/core/MapNeutralArmyGameData.h"

namespace vyk::import {

class CSVData;
class CSVDataBag;

class MapNeutralArmyJSONData {
 public:
  static constexpr std::string_view PVE_DATA_OUTPUT = "PvEData.json";
  static constexpr std::string_view PVE_DATA_SOURCE = "PvEData.tsv";
  static constexpr std::string_view UNIT_DATA_SOURCE = "Unit.tsv";

  // An army with what the table gives it beyond the map's record.
  struct Army {
    quillon::MapNeutralArmyData data;
    std::vector<quillon::data::Platoon> troops;
    std::vector<quillon::data::ResourceAmount> rewards;
    std::vector<int32_t> ringAmounts;
  };

  MapNeutralArmyJSONData(const CSVData& pNeutralArmyRawData, const CSVData& pUnitData, CSVDataBag& pDataBag);
  // {"pveDatas": [{"Id", "Name", "Tribe", "Level", "Troops": [{"UnitType", "Quantity"}],
  //   "Rewards": [{"Amount", "ResourceType"}], "RingAmounts": [...]}]}
  std::string SerializeJson() const;

  std::vector<Army> pveDatas;
};

}  // namespace vyk::import
