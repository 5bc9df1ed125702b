/*
 * Parses the neutral army list from JSON into a vector and searches it by id. Create fills the
 * table while it is still mutable and returns it as a pointer to const, so later users can only
 * read it.
 */
#include "data/core/MapNeutralArmyGameData.h"

namespace vyk::quillon {

std::shared_ptr<const MapNeutralArmyGameData> MapNeutralArmyGameData::Create(std::string_view pJsonData) {
  using Json = JsonTableReader::Json;
  const JsonTableReader reader("Neutral armies");
  const Json document = reader.Parse(pJsonData);
  auto table = std::make_shared<MapNeutralArmyGameData>();
  // A document without the array is accepted and gives an empty table.
  if (const Json* armies = JsonTableReader::Member(document, "neutralArmyDataArray")) {
    for (const auto& json : reader.ToList(*armies, "neutralArmyDataArray")) {
      if (json.is_null()) continue;
      const std::string where = "neutralArmyDataArray[" + std::to_string(table->neutralArmyDataArray.size()) + "]";
      // The element's kind is checked before its members are read, so a wrong element is reported
      // under its own path.
      reader.ToObject(json, where);
      MapNeutralArmyData army;
      reader.Read(json, "id", where, army.Id, &JsonTableReader::ToInt32);
      reader.Read(json, "name", where, army.Name, &JsonTableReader::ToText);
      reader.Read(json, "tribe", where, army.Tribe, &JsonTableReader::ToInt32);
      reader.Read(json, "level", where, army.Level, &JsonTableReader::ToInt32);
      table->neutralArmyDataArray.push_back(std::move(army));
    }
  }
  return table;
}

const MapNeutralArmyData* MapNeutralArmyGameData::GetNeutralArmyData(int32_t pId) const {
  for (const auto& army : neutralArmyDataArray) {
    // The pointer refers into the vector, so the caller must keep the table alive while using it.
    if (army.Id == pId) return &army;
  }
  return nullptr;
}

}  // namespace vyk::quillon
