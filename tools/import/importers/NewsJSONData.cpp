/*
 * Builds the news list in a single pass over its table, checking each id against the localization
 * table before adding it.
 */
#include "tools/import/importers/NewsJSONData.h"

#include "tools/import/importers/TextJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"

namespace vyk::import {

void NewsJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.News();
  const CSVData& texts = pDataBag.LocalizationText();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string id = table.GetCell(COLUMN_REFERENCE, row);
    if (!texts.CellExistsUnderHeader(TextJSONData::COLUMN_ID, id, false)) {
      throw table.Fault(COLUMN_REFERENCE, row, "News defined without a corresponding Loc ID: [" + id + "]",
                        "a " + std::string(TextJSONData::COLUMN_ID) + " of " + texts.DisplayName());
    }
    // Stores the text id beside its hash. Entries from earlier rows are already in the list when a
    // later row throws.
    news.push_back({id, CSVToJSONUtil::GetStringHash(id)});
  }
}

}  // namespace vyk::import
