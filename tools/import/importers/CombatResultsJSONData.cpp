/*
 * Copies the ID and VALUE cells of each row that has an ID into a list, in the constructor, and
 * writes that list as a JSON object with one array.
 */
#include "tools/import/importers/CombatResultsJSONData.h"

#include "tools/import/tables/CSVData.h"

namespace vyk::import {

CombatResultsJSONData::CombatResultsJSONData(const CSVData& pCombatResultsParameters) {
  const CSVData& table = pCombatResultsParameters;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty("ID", row)) continue;
    combatResultData.push_back({table.GetCell("ID", row), table.GetCellAsPercent("VALUE", row)});
  }
}

std::string CombatResultsJSONData::SerializeJson() const {
  JsonView::Json view = JsonView::Json::object();
  view["combatResultData"] = GenericFloatJson(combatResultData);
  return JsonView::Text(view);
}

// Uses no member state, so other lists of named numbers can be written in the same shape. An empty
// list gives an empty array.
JsonView::Json CombatResultsJSONData::GenericFloatJson(const std::vector<quillon::GenericFloatData>& pList) {
  JsonView::Json list = JsonView::Json::array();
  for (const auto& entry : pList) list.push_back({{"Id", entry.Id}, {"Value", JsonView::ShortestDouble(entry.Value)}});
  return list;
}

}  // namespace vyk::import
