/*
 * Parses player variables from JSON into a map by name, then derives a second map by id from it.
 * Create does all the writing and hands the table out as const. Lookups copy the record they find
 * and fill a missing value in the copy, so the maps stay as they were read.
 */
#include "data/core/PlayerVariablesGameData.h"

#include "data/core/GameVariablesGameData.h"

namespace vyk::quillon {

namespace {

using Json = JsonTableReader::Json;

std::shared_ptr<data::BoostableLong> ReadBoostableLong(const JsonTableReader& pReader, const Json& pJson,
                                                       const std::string& pWhere) {
  pReader.ToObject(pJson, pWhere);
  auto value = std::make_shared<data::BoostableLong>();
  pReader.Read(pJson, "value", pWhere, value->Value, &JsonTableReader::ToInt64);
  // Without a "boostIds" member the list stays empty. An entry of the wrong kind is reported under
  // the path built here, such as "playerVariableByName.X.boostableLong.boostIds[]".
  if (const Json* ids = JsonTableReader::Member(pJson, "boostIds")) {
    for (const auto& id : pReader.ToList(*ids, pWhere + ".boostIds")) {
      value->boostIds.push_back(pReader.ToInt32(id, pWhere + ".boostIds[]"));
    }
  }
  pReader.Read(pJson, "boostableBy", pWhere, value->BoostableBy, &JsonTableReader::ToText);
  return value;
}

data::PlayerVariable ReadVariable(const JsonTableReader& pReader, const Json& pJson, const std::string& pWhere) {
  pReader.ToObject(pJson, pWhere);
  data::PlayerVariable variable;
  pReader.Read(pJson, "name", pWhere, variable.Name, &JsonTableReader::ToText);
  pReader.Read(pJson, "id", pWhere, variable.Id, &JsonTableReader::ToInt32);
  // A record without this member keeps a null BoostableLong in the table; GetVariable replaces it
  // on the way out, but PlayerVariableByName shows the null.
  if (const Json* value = JsonTableReader::Member(pJson, "boostableLong")) {
    variable.BoostableLong = ReadBoostableLong(pReader, *value, pWhere + ".boostableLong");
  }
  return variable;
}

}  // namespace

const std::shared_ptr<data::BoostableLong>& PlayerVariablesGameData::DefaultValue() {
  return GameVariablesGameData::DefaultBoostableValue();
}

std::shared_ptr<const PlayerVariablesGameData> PlayerVariablesGameData::Create(std::string_view pJsonData) {
  const JsonTableReader reader("Player variables");
  const Json document = reader.Parse(pJsonData);
  auto table = std::make_shared<PlayerVariablesGameData>();
  if (const Json* variables = JsonTableReader::Member(document, "playerVariableByName")) {
    for (const auto& [name, json] : reader.ToObject(*variables, "playerVariableByName").items()) {
      if (json.is_null()) continue;  // no record to index
      // Indexed by the JSON member name, not by the record's own "name", so a lookup by name
      // follows the member name if the two differ.
      table->playerVariableByName[name] = ReadVariable(reader, json, "playerVariableByName." + name);
    }
  }
  // Runs once the map by name is complete. emplace refuses an id that is already present, so the
  // later of two records with one id is the one named in the error. Both maps hold their own
  // record but share its BoostableLong.
  for (const auto& [name, variable] : table->playerVariableByName) {
    if (!table->playerVariableById.emplace(variable.Id, variable).second) {
      reader.Fail("the id " + std::to_string(variable.Id) + " of '" + name + "' is already used");
    }
  }
  return table;
}

data::PlayerVariable PlayerVariablesGameData::GetVariable(std::string_view pName) const {
  auto found = playerVariableByName.find(pName);
  if (found == playerVariableByName.end()) return data::PlayerVariable(std::string(pName), DefaultValue());
  data::PlayerVariable variable = found->second;
  // Changes only the local copy. The default is a single shared object, so writing through the
  // returned pointer would alter it for every variable that falls back to it.
  if (!variable.BoostableLong) variable.BoostableLong = DefaultValue();
  return variable;
}

data::PlayerVariable PlayerVariablesGameData::GetVariable(int32_t pId) const {
  auto found = playerVariableById.find(pId);
  if (found == playerVariableById.end()) return data::PlayerVariable("unknown", pId, DefaultValue());
  data::PlayerVariable variable = found->second;
  if (!variable.BoostableLong) variable.BoostableLong = DefaultValue();
  return variable;
}

}  // namespace vyk::quillon
