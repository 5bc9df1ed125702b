/*
 * Reads the logistics bands row by row into the inherited map, keyed by reference. A blank number
 * falls back to a default that leaves the band open or the speed unchanged, and each number is
 * paired with its optional boosts. Nothing is collected here: the first fault ends Populate, with
 * the earlier bands already stored.
 */
#include "tools/import/importers/LogisticsJSONData.h"

#include <limits>

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CostsGenericJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

std::shared_ptr<quillon::data::BoostableFloat> LogisticsJSONData::GetBoostedValue(const CSVData& pData, int32_t pIndex,
                                                                                  std::string_view pValueKey,
                                                                                  std::string_view pBoostKey,
                                                                                  CSVDataBag& pDataBag,
                                                                                  float pDefault) {
  // The default replaces only a blank cell; a written 0 stays 0, which matters for the speed
  // factor, whose default is 1.
  const float value = pData.IsCellEmpty(pValueKey, pIndex) ? pDefault : pData.GetCellAsFloat(pValueKey, pIndex);
  return CSVToJSONUtil::MakeBoostable<quillon::data::BoostableFloat>(
      value, CSVToJSONUtil::GetOptionalBoostIds(pData, pBoostKey, pIndex, pDataBag));
}

void LogisticsJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Logistics();
  // Fetches the cost table ahead of the early return, so it is requested even when there are no
  // bands.
  pDataBag.CostsGeneric();
  if (table.height() < 2) return;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    quillon::data::LogisticsData band;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    band.Reference = reference;
    band.From = GetBoostedValue(table, row, COLUMN_FROM, COLUMN_FROM_BOOSTS, pDataBag, 0.0F);
    // The open end is the largest finite float rather than infinity, for which JSON has no number.
    band.To = GetBoostedValue(table, row, COLUMN_TO, COLUMN_TO_BOOSTS, pDataBag, std::numeric_limits<float>::max());
    band.ScanCost = CostsGenericJSONData::GetCostList(pDataBag, table.GetCell(COLUMN_SCAN_COST, row));
    band.MarchSpeedMod =
        GetBoostedValue(table, row, COLUMN_MARCH_SPEED_MOD, COLUMN_MARCH_SPEED_MOD_BOOSTS, pDataBag, 1.0F);
    if (!logisticsMap.try_emplace(reference, std::move(band)).second) {
      throw TableError("Logistics band [" + reference + "] is listed twice in " + table.DisplayName() + " (line " +
                       std::to_string(row + 1) + ")");
    }
  }
}

std::string LogisticsJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string LogisticsJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
