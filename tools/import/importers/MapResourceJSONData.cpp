#include "tools/import/importers/MapResourceJSONData.h"

#include "tools/import/importers/GlobalTypesJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

MapResourceJSONData::MapResourceJSONData(const CSVData& pResourceData, CSVDataBag& pDataBag) {
  const CSVData& table = pResourceData;
  for (int32_t row = 1; row < table.height(); ++row) {
    const int32_t level = table.GetCellAsInt("level", row);
    const int32_t type = GlobalTypesJSONData::GetResourceTypeIDFromReference(table.GetCell("type", row), pDataBag);
    const quillon::data::ResourceAmount amount{table.GetCellAsInt("storage", row), type};
    resources.emplace_back(level, amount, table.GetCellAsPercent("gatherRatePerSecond", row),
                           table.GetCell("exhaustRewardTree", row));
  }
}

std::string MapResourceJSONData::SerializeJson() const {
  JsonView::Json list = JsonView::Json::array();
  for (const auto& resource : resources) {
    list.push_back({{"Level", resource.Level},
                    {"Resource", {{"Amount", resource.Resource.Amount}, {"ResourceType", resource.Resource.ResourceType}}},
                    {"GatherRatePerSecond", JsonView::ShortestDouble(resource.GatherRatePerSecond)},
                    {"LootRef", resource.LootRef.value_or("")}});
  }
  return JsonView::Text({{"resources", std::move(list)}});
}

}  // namespace vyk::import
