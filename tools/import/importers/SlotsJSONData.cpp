/*
 * Reads the slot table into a list of slots, each with an id and a numeric type, and writes that
 * list as protobuf or JSON.
 */
#include "tools/import/importers/SlotsJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

void SlotsJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Slot();
  // Starts a fresh list, so a second call does not append and a table without rows gives an empty
  // list.
  slots.emplace();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_SLOT_ID, row)) continue;
    quillon::data::SlotData slot;
    slot.Id = table.GetCellAsInt(COLUMN_SLOT_ID, row);
    const std::string type = table.GetCell(COLUMN_SLOT_TYPE, row);
    // One type name has a fixed number; others use their hash.
    slot.Type = type == FORWARD_OPERATING_BASE ? FORWARD_OPERATING_BASE_TYPE : CSVToJSONUtil::GetStringHash(type);
    slots->push_back(std::move(slot));
  }
}

std::string SlotsJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string SlotsJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
