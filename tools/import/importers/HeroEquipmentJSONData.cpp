/*
 * Turns the equipment tables into two JSON views, one of equipment records and one of retirement
 * formulas with the groups they name. Populate reads the tables into members and SerializeJson
 * writes only those members, so Populate has to come first or the lists are empty. The retirement
 * view borrows the name lookup of the equipment view to resolve group members. Faults are thrown
 * at the first bad row rather than collected.
 */
#include "tools/import/importers/HeroEquipmentJSONData.h"

#include <nlohmann/json.hpp>

#include "core/lottery/LotteryLexer.h"
#include "core/lottery/LotteryParser.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

EquipmentJSONData::EquipmentJSONData(const CSVData& pEquipmentData) {
  for (int32_t row = 1; row < pEquipmentData.height(); ++row) {
    // Tested before the other cells are read, so a row without an id may leave its level or coin
    // value blank.
    if (pEquipmentData.IsCellEmpty(COLUMN_ID, row)) continue;
    equipmentData.emplace_back(pEquipmentData.GetCellAsInt(COLUMN_ID, row), pEquipmentData.GetCell(COLUMN_NAME, row),
                               pEquipmentData.GetCellAsInt(COLUMN_LEVEL, row),
                               pEquipmentData.GetCellAsInt(COLUMN_COIN_VALUE, row),
                               pEquipmentData.GetCell(COLUMN_NAME_TEXT, row),
                               pEquipmentData.GetCell(COLUMN_DESCRIPTION_TEXT, row));
  }
}

// The new object is built completely before the assignment. A fault while reading therefore keeps
// the former list, and a second call replaces the records instead of appending to them.
void EquipmentJSONData::Populate(CSVDataBag& pDataBag) { *this = EquipmentJSONData(pDataBag.Equipment()); }

std::string EquipmentJSONData::SerializeJson() const {
  JsonView::Json list = JsonView::Json::array();
  for (const auto& piece : equipmentData) {
    list.push_back({{"ID", piece.ID},
                    {"DebugName", piece.DebugName},
                    {"Level", piece.Level},
                    {"CoinValue", piece.CoinValue},
                    {"NameTextID", piece.NameTextID},
                    {"DescriptionTextID", piece.DescriptionTextID}});
  }
  JsonView::Json json = JsonView::Json::object();
  json["equipmentData"] = std::move(list);
  return JsonView::Text(json);
}

library::OrderedMap<std::string, int32_t> EquipmentJSONData::GetAllEquipmentNameId(const CSVData& pEquipmentData) {
  library::OrderedMap<std::string, int32_t> ids;
  for (int32_t row = 1; row < pEquipmentData.height(); ++row) {
    // Blank names are passed over before the uniqueness test, so several unnamed rows do not count
    // as repeats.
    if (pEquipmentData.IsCellEmpty(COLUMN_NAME, row)) continue;
    const std::string name = pEquipmentData.GetCell(COLUMN_NAME, row);
    // try_emplace leaves an existing entry alone and reports false. With the names Helm, Bow, Helm
    // in rows 1 to 3, the fault is raised at row 3.
    if (!ids.try_emplace(name, CSVToJSONUtil::GetStringHash(name)).second) {
      throw pEquipmentData.Fault(COLUMN_NAME, row, "Equipment name [" + name + "] is used by more than one row",
                                 CellExpectation::Unique);
    }
  }
  return ids;
}

std::set<std::string> RetireHeroJSONData::RetrieveGroupNames(const CSVData& pEquipmentGroupsData) {
  std::set<std::string> names;
  for (int32_t row = 1; row < pEquipmentGroupsData.height(); ++row) {
    // The set folds repeated groups together: four member rows over two groups give two names. An
    // empty group cell is kept as a name too.
    names.insert(pEquipmentGroupsData.GetCell(COLUMN_HERO_EQUIPMENT_GROUP, row));
  }
  return names;
}

void RetireHeroJSONData::ValidateFormula(const std::string& pFormulaString, const std::set<std::string>& pGroupNames) {
  // The parse result is dropped; the call is made because it throws on a malformed formula.
  // Running it first means identifiers are read only from text that parses.
  quillon::lottery::LotteryParser::ParseString(pFormulaString);
  for (const std::string& identifier : quillon::lottery::LotteryLexer::ReadIdentifiers(pFormulaString)) {
    if (!pGroupNames.contains(identifier)) {
      // This error knows the formula but not its table position, which Populate adds when it
      // catches it.
      throw TableError("Cold not find group name '" + identifier + "' when evaluating formula: \n" + pFormulaString);
    }
  }
}

library::OrderedMap<std::string, std::vector<int32_t>> RetireHeroJSONData::CreateEquipmentGrouping(
    CSVDataBag& pDataBag) {
  // Building the lookup checks the whole equipment table for repeated names, so a repeat stops the
  // build even when no group uses that name.
  const auto ids = EquipmentJSONData::GetAllEquipmentNameId(pDataBag.Equipment());
  const CSVData& groups = pDataBag.HeroEquipmentGroups();
  library::OrderedMap<std::string, std::vector<int32_t>> grouping;
  for (int32_t row = 1; row < groups.height(); ++row) {
    const std::string name = groups.GetCell(COLUMN_HERO_EQUIPMENT_NAME, row);
    const auto id = ids.find(name);
    if (id == ids.end()) {
      throw groups.Fault(COLUMN_HERO_EQUIPMENT_NAME, row,
                         "Equipment '" + name + "' could not be found in the equipment sheet.",
                         "the name of an equipment row");
    }
    // The first row of a group creates its list and later rows append. Rows (A, Helm), (B, Bow),
    // (A, Bow) give A the hashes of Helm and Bow, and B the hash of Bow. A pair listed twice puts
    // its id in twice.
    grouping[groups.GetCell(COLUMN_HERO_EQUIPMENT_GROUP, row)].push_back(id->second);
  }
  return grouping;
}

// Gives the number in the Equipment_ID cell of the first row with this name. That is a different
// value from the name hash stored in the equipment groups, so the two cannot be exchanged.
int32_t RetireHeroJSONData::GetEquipmentID(const CSVData& pEquipmentCSVData, const std::string& pName) {
  return pEquipmentCSVData.GetCellAsInt(EquipmentJSONData::COLUMN_ID,
                                        pEquipmentCSVData.GetFirstRowOf(EquipmentJSONData::COLUMN_NAME, pName));
}

void RetireHeroJSONData::Populate(CSVDataBag& pDataBag) {
  // Collected once, ahead of the loop, since each formula is checked against the same set.
  const std::set<std::string> groupNames = RetrieveGroupNames(pDataBag.HeroEquipmentGroups());
  const CSVData& retired = pDataBag.RetireHero();
  std::vector<RetireHeroData> rows;
  for (int32_t row = 1; row < retired.height(); ++row) {
    if (retired.IsCellEmpty(COLUMN_RARITY, row)) continue;
    const int32_t rarity = retired.GetCellAsInt(COLUMN_RARITY, row);
    const int32_t starRank = retired.GetCellAsInt(COLUMN_STAR_RANKING, row);
    const std::string formula = retired.GetCell(COLUMN_LOOT, row);
    // Rethrown as a table fault so that the message carries the column and row of the formula.
    try {
      ValidateFormula(formula, groupNames);
    } catch (const std::exception& failure) {
      throw retired.Fault(COLUMN_LOOT, row, std::string(failure.what()), "a formula of equipment group names");
    }
    rows.emplace_back(rarity, starRank, formula);
  }
  // Stored only after the last formula has passed, so a bad formula leaves the former rows in
  // place.
  retireHeroData = std::move(rows);
  equipmentGroups = CreateEquipmentGrouping(pDataBag);
}

std::string RetireHeroJSONData::SerializeJson() const {
  JsonView::Json list = JsonView::Json::array();
  for (const auto& data : retireHeroData) {
    list.push_back({{"Rarity", data.Rarity}, {"StarRank", data.StarRank}, {"Formula", data.Formula}});
  }
  JsonView::Json groups = JsonView::Json::object();
  for (const auto& [name, members] : equipmentGroups) groups[name] = members;
  JsonView::Json json = JsonView::Json::object();
  json["retireHeroData"] = std::move(list);
  json["equipmentGroups"] = std::move(groups);
  return JsonView::Text(json);
}

}  // namespace vyk::import
