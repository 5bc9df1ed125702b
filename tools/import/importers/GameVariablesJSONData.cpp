/*
 * Fills two maps from two tables: global variables as unparsed text, and player variables as
 * boostable 64-bit numbers. The halves do not depend on each other but treat repeats differently:
 * a repeated global key is ignored, a repeated player variable throws.
 */
#include "tools/import/importers/GameVariablesJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

GameVariablesJSONData::GameVariablesJSONData(CSVDataBag& pDataBag) {
  PopulateGlobalVariables(pDataBag);
  PopulatePlayerVariables(pDataBag);
}

// Adds to what is already there, so calling it on an object built from a bag with player variables
// throws at the first of them.
void GameVariablesJSONData::Populate(CSVDataBag& pDataBag) {
  PopulateGlobalVariables(pDataBag);
  PopulatePlayerVariables(pDataBag);
}

void GameVariablesJSONData::PopulateGlobalVariables(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.GlobalVariables();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_KEY, row)) continue;
    // try_emplace leaves an existing entry alone: "a" = 1 followed by "a" = 2 keeps 1.
    Variables.try_emplace(table.GetCell(COLUMN_KEY, row), table.GetCell(COLUMN_VALUE, row));
  }
}

void GameVariablesJSONData::PopulatePlayerVariables(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.PlayerVariables();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_VARIABLE, row)) continue;
    const std::string name = table.GetCell(COLUMN_VARIABLE, row);
    const int64_t value = table.GetCellAsLong(COLUMN_VALUE, row);
    quillon::data::PlayerVariable variable;
    variable.Name = name;
    variable.Id = CSVToJSONUtil::GetStringHash(name);
    variable.BoostableLong = CSVToJSONUtil::MakeBoostable<quillon::data::BoostableLong>(
        value, CSVToJSONUtil::GetOptionalBoostIds(table, COLUMN_BOOSTS, row, pDataBag));
    // The map is keyed by the name, while the hash is only stored as Id. The local name is still
    // intact for the message after variable is moved.
    if (!PlayerVariableByName.try_emplace(name, std::move(variable)).second) {
      throw TableError("Player variable [" + name + "] is listed twice in " + table.DisplayName() + " (line " +
                       std::to_string(row + 1) + ")");
    }
  }
}

std::string GameVariablesJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string GameVariablesJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
