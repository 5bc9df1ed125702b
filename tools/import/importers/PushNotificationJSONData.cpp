/*
 * Builds the server's push notification entries, keyed by a hash of their reference, with title
 * and description already looked up per language. Populate first works out which languages the
 * text table covers, then checks each row's objective and text ids. Bad references are collected
 * and thrown at the end, while a repeated id stops the import at once.
 */
#include "tools/import/importers/PushNotificationJSONData.h"

#include "tools/import/importers/TextJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"

namespace vyk::import {

void PushNotificationJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& languageTable = pDataBag.Language();
  const CSVData& texts = pDataBag.LocalizationText();
  std::vector<std::string> symbols;
  for (int32_t row = 1; row < languageTable.height(); ++row) {
    const std::string symbol = languageTable.GetCell("Symbol", row);
    // A language counts only if the text table has a column named by its symbol, so the lookups
    // below never ask for a missing header.
    if (!symbol.empty() && texts.HasHeader(symbol)) symbols.push_back(symbol);
  }
  const CSVData& table = pDataBag.PushNotificationServer();
  // Without data rows there is nothing to check, and the import ends with no entries and no error.
  if (table.height() < 2) return;
  const CSVData& objectives = pDataBag.Objectives();
  CollectedErrors errors;
  // The texts of a text id per language (the first row of the id), or a logged error naming the
  // notification, the column and the id.
  const auto textsOf = [&](const std::string& pReference, std::string_view pColumn, const std::string& pTextId,
                           int32_t pRow) {
    quillon::data::Map<std::string, quillon::data::Text> byLanguage;
    if (!texts.CellExistsUnderHeader(TextJSONData::COLUMN_ID, pTextId, false)) {
      errors.Add("PushNotification [" + pReference + "] Error. Invalid <b>" + std::string(pColumn) + "</b> data: [" +
                     pTextId + "] does not exist",
                 table, pColumn, pRow, "a " + std::string(TextJSONData::COLUMN_ID) + " of " + texts.DisplayName());
      return byLanguage;
    }
    const int32_t textRow = texts.GetFirstRowOf(TextJSONData::COLUMN_ID, pTextId);
    for (const std::string& symbol : symbols) {
      const std::string text = texts.GetCell(symbol, textRow);
      // Empty texts are left out, so a language missing from the map means there is no text for
      // it.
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
      errors.Add("PushNotification [" + reference + "] Error. Invalid <b>Objective</b> data: [" + objective +
                     "] does not exist",
                 table, COLUMN_OBJECTIVE, row, "the reference of an objective of " + objectives.DisplayName());
    }
    // Both lookups run even after a bad objective, so one row can report all three faults. The
    // incomplete entry does no harm, as the final throw ends the import.
    entry.titleByLanguage = textsOf(reference, COLUMN_LOCTITLE, title, row);
    entry.descByLanguage = textsOf(reference, COLUMN_LOCDESC, description, row);
    entry.Reference = reference;
    entry.Id = CSVToJSONUtil::GetStringHash(reference);
    entry.Objective = objective;
    entry.LocTitle = title;
    entry.LocDesc = description;
    // Copied out first because the call below takes the key and the moved entry together.
    const int32_t id = entry.Id;
    // Compares hashes, not names: two different references with the same hash collide here just
    // like a true repeat, which is why the message mentions both.
    if (!serverDataById.try_emplace(id, std::move(entry)).second) {
      throw table.Fault(COLUMN_REFERENCE, row,
                        "PushNotification [" + reference + "] is defined twice (or its id is another's)",
                        "a Reference whose id no other row holds");
    }
  }
  errors.ThrowIfAny("PushNotification JSON Data had bad data, please see above error logs and correct");
}

}  // namespace vyk::import
