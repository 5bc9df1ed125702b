#include "tools/import/importers/PushNotificationJSONData.h"

#include "tools/import/importers/TextJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

void PushNotificationJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& languageTable = pDataBag.Language();
  const CSVData& texts = pDataBag.LocalizationText();
  std::vector<std::string> symbols;
  for (int32_t row = 1; row < languageTable.height(); ++row) {
    const std::string symbol = languageTable.GetCell("Symbol", row);
    if (!symbol.empty() && texts.HasHeader(symbol)) symbols.push_back(symbol);
  }
  const CSVData& table = pDataBag.PushNotificationServer();
  if (table.height() < 2) return;
  const CSVData& objectives = pDataBag.Objectives();
  bool anyErrors = false;
  // The texts of a text id per language, or a logged error.
  const auto textsOf = [&](const std::string& pReference, std::string_view pColumn, const std::string& pTextId,
                           int32_t pRow) {
    quillon::data::Map<std::string, quillon::data::Text> byLanguage;
    if (!texts.CellExistsUnderHeader(TextJSONData::COLUMN_ID, pTextId, false)) {
      ImportLog::Error(table
                           .Fault(pColumn, pRow, "push notification [" + pReference + "]: no text of this id",
                                  "a " + std::string(TextJSONData::COLUMN_ID) + " of " + texts.DisplayName())
                           .what());
      anyErrors = true;
      return byLanguage;
    }
    const int32_t textRow = texts.GetFirstRowOf(TextJSONData::COLUMN_ID, pTextId);
    for (const std::string& symbol : symbols) {
      const std::string text = texts.GetCell(symbol, textRow);
      if (!text.empty()) byLanguage[symbol] = text;
    }
    return byLanguage;
  };
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    quillon::data::PushNotificationServerData entry;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string objective = table.GetCell(COLUMN_OBJECTIVE, row);
    const std::string title = table.GetCell(COLUMN_LOCTITLE, row);
    const std::string description = table.GetCell(COLUMN_LOCDESC, row);
    entry.Icon = table.GetCell(COLUMN_ICON, row);
    if (!objectives.CellExistsUnderHeader("reference", objective, false)) {
      ImportLog::Error(table
                           .Fault(COLUMN_OBJECTIVE, row, "push notification [" + reference + "]: no such objective",
                                  "a reference of " + objectives.DisplayName())
                           .what());
      anyErrors = true;
    }
    entry.titleByLanguage = textsOf(reference, COLUMN_LOCTITLE, title, row);
    entry.descByLanguage = textsOf(reference, COLUMN_LOCDESC, description, row);
    entry.Reference = reference;
    entry.Id = CSVToJSONUtil::GetStringHash(reference);
    entry.Objective = objective;
    entry.LocTitle = title;
    entry.LocDesc = description;
    const int32_t id = entry.Id;
    if (!serverDataById.try_emplace(id, std::move(entry)).second) {
      throw table.Fault(COLUMN_REFERENCE, row,
                        "PushNotification [" + reference + "] is defined twice (or its id is another's)",
                        "a Reference whose id no other row holds");
    }
  }
  if (anyErrors) throw FormatError("PushNotification JSON Data had bad data, please see above error logs and correct");
}

}  // namespace vyk::import
