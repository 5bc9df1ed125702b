/*
 * Reads equipment rows from JSON and indexes them by ID. Create fills equipmentData before Init,
 * because the dictionary points into that public vector; after a change to the vector, Init has to
 * run again.
 */
#include "data/core/EquipmentGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const EquipmentGameData> EquipmentGameData::Create(const std::string& pJsonData) {
  auto table = std::make_shared<EquipmentGameData>();
  table->equipmentData = GameDataJson::Read<data::EquipmentTableJson>(pJsonData).equipmentData;
  table->Init();
  return table;
}

void EquipmentGameData::Init() {
  equipmentDictionary.clear();
  for (const auto& row : equipmentData) AddUnique(equipmentDictionary, row.ID, &row, TABLE_NAME);
}

const data::EquipmentData& EquipmentGameData::GetEquipmentData(int32_t pID) const {
  return *RequireEntry(equipmentDictionary, pID, TABLE_NAME);
}

}  // namespace vyk::quillon
