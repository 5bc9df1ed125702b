/*
 * Reads the resource fields row by row into a list and writes that list as JSON. It also provides
 * the step from a resource name in a table cell to its type id, which the neutral army and map
 * tile imports call for their own tables.
 */
#include "tools/import/importers/MapResourceJSONData.h"

#include "tools/import/importers/GlobalTypesJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

// The name must be found in ResourceIDs before it is turned into an id, so a failure can point at
// the cell it came from. Table and header are parameters because callers use different columns,
// such as "type" here and "subType" for map tiles.
int32_t MapResourceJSONData::ResourceTypeOfCell(CSVDataBag& pDataBag, const CSVData& pTable, std::string_view pHeader,
                                                int32_t pRow) {
  const std::string resource = pTable.GetCell(pHeader, pRow);
  if (!pDataBag.ResourceIDs().CellExistsUnderHeader("Type", resource, false)) {
    throw pTable.Fault(pHeader, pRow, "no Resource of this name", "a Type of ResourceIDs.tsv");
  }
  return GlobalTypesJSONData::GetResourceTypeIDFromReference(resource, pDataBag);
}

MapResourceJSONData::MapResourceJSONData(const CSVData& pResourceData, CSVDataBag& pDataBag) {
  const CSVData& table = pResourceData;
  for (int32_t row = 1; row < table.height(); ++row) {
    const int32_t level = table.GetCellAsInt("level", row);
    const int32_t type = ResourceTypeOfCell(pDataBag, table, "type", row);
    const quillon::data::ResourceAmount amount{table.GetCellAsInt("storage", row), type};
    // Read in column order, so the first bad cell of a row is the one named.
    const float gatherRate = table.GetCellAsPercent("gatherRatePerSecond", row);
    std::string lootTree = table.GetCell("exhaustRewardTree", row);
    resources.emplace_back(level, amount, gatherRate, std::move(lootTree));
  }
}

std::string MapResourceJSONData::SerializeJson() const {
  JsonView::Json list = JsonView::Json::array();
  for (const auto& resource : resources) {
    // An unset loot reference becomes an empty text.
    list.push_back({{"Level", resource.Level},
                    {"Resource", {{"Amount", resource.Resource.Amount}, {"ResourceType", resource.Resource.ResourceType}}},
                    {"GatherRatePerSecond", JsonView::ShortestDouble(resource.GatherRatePerSecond)},
                    {"LootRef", resource.LootRef.value_or("")}});
  }
  return JsonView::Text({{"resources", std::move(list)}});
}

}  // namespace vyk::import
