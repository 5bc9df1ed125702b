/*
 * Groups cost rows into named lists for output, and also hands out single lists on request. Both
 * ways turn a row into an obtainable through the same helper and columns, so a list fetched by
 * another importer matches the one written here.
 */
#include "tools/import/importers/CostsGenericJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

void CostsGenericJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& costs = pDataBag.CostsGeneric();
  for (int32_t row = 1; row < costs.height(); ++row) {
    if (costs.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = costs.GetCell(COLUMN_REFERENCE, row);
    auto obtainable =
        CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, costs, row, COLUMN_TYPE, COLUMN_SUBTYPE, COLUMN_AMOUNT);
    // The list value starts out null and is created on the first row of its reference; later rows
    // find it and append.
    auto& list = costsByName.try_emplace(reference).first->second;
    if (!list) list.emplace();
    list->push_back(obtainable);
  }
}

// Reads the table directly and not costsByName, so callers need no populated importer and the
// order in which importers run does not matter.
std::vector<quillon::data::Obtainable> CostsGenericJSONData::GetCostList(CSVDataBag& pDataBag,
                                                                         const std::string& pReference) {
  const CSVData& costs = pDataBag.CostsGeneric();
  std::vector<quillon::data::Obtainable> list;
  for (int32_t row : costs.GetAllRowsOf(COLUMN_REFERENCE, pReference)) {
    list.push_back(
        CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, costs, row, COLUMN_TYPE, COLUMN_SUBTYPE, COLUMN_AMOUNT));
  }
  return list;
}

std::string CostsGenericJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string CostsGenericJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
