/*
 * Turns each table row that has an ID into an Army and writes the collected armies out as one JSON
 * object. The constructor does the reading and checking and lets failures escape, so a constructed
 * object holds the complete list and SerializeJson only has to format it. Unit names become ids
 * through the unit table, and reward names go through the lookup that the map resource import also
 * uses.
 */
#include "tools/import/importers/MapNeutralArmyJSONData.h"

#include "tools/import/importers/MapResourceJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

MapNeutralArmyJSONData::MapNeutralArmyJSONData(const CSVData& pNeutralArmyRawData, const CSVData& pUnitData,
                                               CSVDataBag& pDataBag) {
  const CSVData& table = pNeutralArmyRawData;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty("ID", row)) continue;
    Army army;
    army.data.Id = table.GetCellAsInt("ID", row);
    army.data.Name = table.GetCell("NAME", row);
    army.data.Tribe = table.GetCellAsInt("TRIBE", row);
    army.data.Level = table.GetCellAsInt("LEVEL", row);
    for (int32_t n = 1; n <= 4; ++n) {
      const std::string column = "TROOP_TYPE" + std::to_string(n);
      const std::string unit = table.GetCell(column, row);
      // Checked before the id lookup, so an unknown name is reported at its own troop cell. No
      // troop slot is skipped: an empty cell goes through the same check.
      if (!pUnitData.CellExistsUnderHeader("Name", unit, false)) {
        throw table.Fault(column, row, "no unit of this name", "a Name of " + pUnitData.DisplayName());
      }
      // If the unit table repeats a name, its first row decides the id.
      const int32_t unitType = pUnitData.GetCellAsInt("ID", pUnitData.GetFirstRowOf("Name", unit));
      army.troops.emplace_back(unitType, table.GetCellAsInt("TROOP_AMOUNT" + std::to_string(n), row));
    }
    for (int32_t n = 1; n <= 2; ++n) {
      const int32_t type =
          MapResourceJSONData::ResourceTypeOfCell(pDataBag, table, "RESOURCE_TYPE" + std::to_string(n), row);
      army.rewards.push_back({table.GetCellAsInt("RESOURCE_AMOUNT" + std::to_string(n), row), type});
    }
    // The position is the ring number minus one: RING3_AMOUNT ends up at index 2.
    for (int32_t n = 1; n <= 6; ++n) {
      army.ringAmounts.push_back(table.GetCellAsInt("RING" + std::to_string(n) + "_AMOUNT", row));
    }
    pveDatas.push_back(std::move(army));
  }
}

std::string MapNeutralArmyJSONData::SerializeJson() const {
  JsonView::Json list = JsonView::Json::array();
  for (const Army& army : pveDatas) {
    JsonView::Json troops = JsonView::Json::array();
    for (const auto& troop : army.troops) troops.push_back({{"UnitType", troop.UnitType}, {"Quantity", troop.Quantity}});
    JsonView::Json rewards = JsonView::Json::array();
    for (const auto& reward : army.rewards) {
      rewards.push_back({{"Amount", reward.Amount}, {"ResourceType", reward.ResourceType}});
    }
    // An unset name is written as an empty text, so the key is present for each army.
    list.push_back({{"Id", army.data.Id},
                    {"Name", army.data.Name.value_or("")},
                    {"Tribe", army.data.Tribe},
                    {"Level", army.data.Level},
                    {"Troops", std::move(troops)},
                    {"Rewards", std::move(rewards)},
                    {"RingAmounts", army.ringAmounts}});
  }
  return JsonView::Text({{"pveDatas", std::move(list)}});
}

}  // namespace vyk::import
