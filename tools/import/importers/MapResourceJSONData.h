#pragma once
// MapResourceJSONData: the resource fields of the world map "MapResources.json", one per row
// of MapResources.tsv (none is skipped): "type" (a resource of ResourceIDs.tsv), "level",
// "storage", "gatherRatePerSecond" (number or percentage) and "exhaustRewardTree" (not
// checked). The first failure stops the import; a resource that ResourceIDs.tsv lacks (a
// blank row's empty "type" too) stops naming its cell.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/MapResourceData.h"

namespace vyk::import {

class CSVData;
class CSVDataBag;

class MapResourceJSONData {
 public:
  static constexpr std::string_view MAP_RESOURCE_OUTPUT = "MapResources.json";
  static constexpr std::string_view MAP_RESOURCE_SOURCE = "MapResources.tsv";

  MapResourceJSONData(const CSVData& pResourceData, CSVDataBag& pDataBag);
  // {"resources": [{"Level", "Resource": {"Amount", "ResourceType"}, "GatherRatePerSecond", "LootRef"}]}
  std::string SerializeJson() const;

  // The resource type id of the resource a cell names; one that ResourceIDs.tsv lacks stops the
  // import naming the cell ("no Resource of this name").
  static int32_t ResourceTypeOfCell(CSVDataBag& pDataBag, const CSVData& pTable, std::string_view pHeader,
                                    int32_t pRow);

  std::vector<quillon::data::MapResourceData> resources;
};

}  // namespace vyk::import
