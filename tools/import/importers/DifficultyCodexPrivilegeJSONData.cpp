/*
 * Reads five small tables, each in one pass from row 1, below the headers. Four importers fill the
 * storage they inherit; the inactive player importer takes its table in the constructor and writes
 * its own JSON. The difficulty import stops at its first fault, while codex and privileges share
 * one condition check that collects faults until the last row.
 */
#include "tools/import/importers/DifficultyCodexPrivilegeJSONData.h"

#include <fmt/format.h>

#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"

namespace vyk::import {

namespace {

constexpr std::string_view kConditionReference = "Reference";

// Adds the fault of a condition that Conditions.tsv lacks.
void CheckCondition(CSVDataBag& pDataBag, std::string_view pKind, const std::string& pName, const CSVData& pTable,
                    std::string_view pHeader, int32_t pRow, CollectedErrors& pErrors) {
  const std::string condition = pTable.GetCell(pHeader, pRow);
  // An empty condition gets no exemption here; the caller decides. The codex importer skips the
  // call for an empty cell, the privilege importer does not.
  if (pDataBag.Conditions().CellExistsUnderHeader(kConditionReference, condition, false)) return;
  pErrors.Add(std::string(pKind) + " [" + pName + "] Error. Invalid <b>Condition</b> data: [" + condition + "] does not exist",
              pTable, pHeader, pRow, "a " + std::string(kConditionReference) + " of " + pDataBag.Conditions().DisplayName());
}

}  // namespace

void DifficultyJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Difficulty();
  float previous = 0.0F;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const float ratio = table.GetCellAsPercent(COLUMN_RATIO, row);
    // Equal neighbours pass: 0.2, 0.2, 0.5 is accepted, while 0.5 followed by 0.4 throws at the
    // second row. Starting from 0 makes a negative first ratio fail too.
    if (ratio < previous) {
      throw table.Fault(COLUMN_RATIO, row,
                        "DifficultyJSONData has bad data, ratio of [" + reference + "] is lower than the ratio above it",
                        fmt::format("at least the ratio above it, {:g}", previous));
    }
    // Skipped rows never get here, so a ratio is compared with the last row that had a reference.
    previous = ratio;
    difficulties.push_back({reference, ratio});
  }
}

void CodexJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Codex();
  CollectedErrors errors;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string condition = table.GetCell(COLUMN_CONDITION, row);
    if (!condition.empty()) CheckCondition(pDataBag, "Codex", reference, table, COLUMN_CONDITION, row, errors);
    // The category is stored only as its id, so rows whose categories hash alike share one list.
    // The list starts out null and must be created before the first entry is added.
    auto& entries = codexEntriesByCategory[CSVToJSONUtil::GetStringHash(table.GetCell(COLUMN_CATEGORY, row))];
    if (!entries) entries.emplace();
    // The reference is reduced to its id, while the condition stays text, since sets are found by
    // that text.
    entries->push_back({CSVToJSONUtil::GetStringHash(reference), condition});
  }
  errors.ThrowIfAny("Codex JSON Data had bad data, please see above error logs and correct");
}

void PrivilegeJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Privilieges();
  CollectedErrors errors;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_NAME, row)) continue;
    const std::string name = table.GetCell(COLUMN_NAME, row);
    const std::string condition = table.GetCell(COLUMN_CONDITION, row);
    // Each row is checked, even one whose privilege is set again further down, so a bad condition
    // in a replaced row still fails the import.
    CheckCondition(pDataBag, "Privilege", name, table, COLUMN_CONDITION, row, errors);
    conditionByPrivilege[name] = condition;
  }
  errors.ThrowIfAny("Privilege JSON Data had bad data, please see above error logs and correct");
}

void IndependentMenuJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.IndependentMenuData();
  // Creates the outer map up front, so a table without data rows yields an empty map and not a
  // null one. Earlier contents are dropped.
  auto& menus = ButtonReferencesByMenuThenByLocation.emplace();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty("Reference", row)) continue;
    // Both inner levels are nullable and are created on first use. Rows (Main, Left, A), (Main,
    // Left, B) and (Main, Right, A) give Main with Left holding A, B and Right holding A.
    auto& locations = menus[table.GetCell("Reference", row)];
    if (!locations) locations.emplace();
    auto& buttons = (*locations)[table.GetCell("Location", row)];
    if (!buttons) buttons.emplace();
    buttons->push_back(table.GetCell("ButtonReference", row));
  }
}

InactivePlayerJSONData::InactivePlayerJSONData(const CSVData& pInactivePlayerParameters) {
  const CSVData& table = pInactivePlayerParameters;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_LEVEL, row)) continue;
    // The braces fill the record by position, so the order of the three reads must follow the
    // order of its members. A level of 0 is kept; only an empty cell skips the row.
    inactivePlayerData.push_back({table.GetCellAsInt(COLUMN_LEVEL, row), table.GetCellAsInt(COLUMN_DAYS, row),
                                  table.GetCellAsInt(COLUMN_TIMES_ATTACKED, row)});
  }
}

std::string InactivePlayerJSONData::SerializeJson() const {
  // Started explicitly as an array, so that no entries are written as [] and not as null.
  JsonView::Json list = JsonView::Json::array();
  for (const InactivePlayerData& entry : inactivePlayerData) {
    list.push_back({{"PlayerLevel", entry.PlayerLevel},
                    {"DaysUntilInactive", entry.DaysUntilInactive},
                    {"TimesAttackedUntilTeleported", entry.TimesAttackedUntilTeleported}});
  }
  return JsonView::Text({{"inactivePlayerData", std::move(list)}});
}

}  // namespace vyk::import
