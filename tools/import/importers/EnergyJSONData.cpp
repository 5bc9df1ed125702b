/*
 * Turns the energy rows that have a reference into EnergyData records, kept in energyById under
 * the hash of that reference. Calendar and cost references are looked up in the bag's other
 * tables; bad ones gather in a CollectedErrors that fails the import after the last row. Both
 * serializers read the storage this fills, so Populate has to run before them.
 */
#include "tools/import/importers/EnergyJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/CostsGenericJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using quillon::data::BoostableLong;

void EnergyJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Energy();
  // Row 0 holds the headers, so a height of 1 means no energies; the storage stays empty and the
  // other tables are not requested.
  if (table.height() < 2) return;
  const CSVData& calendars = pDataBag.Calendar();
  const CSVData& costs = pDataBag.CostsGeneric();
  CollectedErrors errors;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    quillon::data::EnergyData energy;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string calendar = table.GetCell(COLUMN_CALENDAR, row);
    const int64_t limit = table.GetCellAsLong(COLUMN_LIMIT, row);
    auto limitBoosts = CSVToJSONUtil::GetOptionalBoostIds(table, BOOST_LIMIT, row, pDataBag);
    const std::string type = table.GetCell(COLUMN_OBTAINABLE_TYPE, row);
    const std::string subType = table.GetCell(COLUMN_OBTAINABLE_SUBTYPE, row);
    const std::string premiumCost = table.GetCell(COLUMN_PREMIUMCOST_REFERENCE, row);
    const int64_t perTick = table.GetCellAsLong(COLUMN_ENERGY_PER_TICK, row);
    // A bad calendar does not end the row, so a bad premium cost in the same row is reported in
    // the same run.
    if (!calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, calendar, false)) {
      errors.Add(
          "Energy Data: [" + reference + "] has a bad <b>Calendar</b> reference, [" + calendar + "] does not exist",
          table, COLUMN_CALENDAR, row, CellExpectation::CalendarReference);
    }
    energy.Reference = reference;
    energy.Calendar = calendar;
    energy.Limit = CSVToJSONUtil::MakeBoostable<BoostableLong>(limit, std::move(limitBoosts));
    // Only the type and subtype of the result are kept, so the 1 passed here never reaches the
    // energy.
    const auto obtainable =
        CSVToJSONUtil::AtObtainableCells(table, row, COLUMN_OBTAINABLE_TYPE, COLUMN_OBTAINABLE_SUBTYPE,
                                         [&] { return pDataBag.GenerateObtainable(type, subType, 1); });
    energy.ObtainableType = obtainable.Type;
    energy.ObtainableSubType = obtainable.SubType;
    if (!costs.CellExistsUnderHeader(CostsGenericJSONData::COLUMN_REFERENCE, premiumCost, false)) {
      errors.Add("Energy Data: [" + reference + "] has a bad <b>premiumCost</b> reference, [" + premiumCost +
                     "] does not exist",
                 table, COLUMN_PREMIUMCOST_REFERENCE, row, "the Reference of a cost");
      // Leaves before GetCostList is asked for a reference that is not in the cost table.
      continue;
    }
    energy.premiumRefillCost = CostsGenericJSONData::GetCostList(pDataBag, premiumCost);
    energy.RestoredPerTick = CSVToJSONUtil::MakeBoostable<BoostableLong>(
        perTick, CSVToJSONUtil::GetOptionalBoostIds(table, BOOST_ENERGY_PER_TICK, row, pDataBag));
    if (!energyById.try_emplace(CSVToJSONUtil::GetStringHash(reference), std::move(energy)).second) {
      throw TableError("Energy [" + reference + "] is listed twice in " + table.DisplayName() + " (line " +
                       std::to_string(row + 1) + ")");
    }
  }
  errors.ThrowIfAny("Energy Data had bad references, please see above errors and fix them");
}

std::string EnergyJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string EnergyJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
