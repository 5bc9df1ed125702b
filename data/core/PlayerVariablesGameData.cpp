#include "data/core/PlayerVariablesGameData.h"

#include <exception>

#include "core/BoundedJson.h"
#include "data/core/GameVariablesGameData.h"

namespace vyk::quillon {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& pWhat) { throw PlayerVariablesFormatError("Player variables: " + pWhat); }

const Json* Member(const Json& pObject, const char* pName) {
  auto found = pObject.find(pName);
  return found == pObject.end() || found->is_null() ? nullptr : &*found;
}

std::shared_ptr<data::BoostableLong> ReadBoostableLong(const Json& pJson, const std::string& pWhere) {
  if (!pJson.is_object()) Fail(pWhere + ".boostableLong is not an object");
  auto value = std::make_shared<data::BoostableLong>();
  if (const Json* number = Member(pJson, "value")) {
    if (!number->is_number_integer()) Fail(pWhere + ".boostableLong.value is not an integer");
    value->Value = number->get<int64_t>();
  }
  if (const Json* ids = Member(pJson, "boostIds")) {
    if (!ids->is_array()) Fail(pWhere + ".boostableLong.boostIds is not a list");
    for (const auto& id : *ids) {
      if (!id.is_number_integer()) Fail(pWhere + ".boostableLong.boostIds holds a non-integer");
      const auto wide = id.get<int64_t>();
      if (wide < INT32_MIN || wide > INT32_MAX) Fail(pWhere + ".boostableLong.boostIds holds an id out of range");
      value->boostIds.push_back(static_cast<int32_t>(wide));
    }
  }
  if (const Json* by = Member(pJson, "boostableBy")) {
    if (!by->is_string()) Fail(pWhere + ".boostableLong.boostableBy is not a text");
    value->BoostableBy = by->get<std::string>();
  }
  return value;
}

data::PlayerVariable ReadVariable(const Json& pJson, const std::string& pWhere) {
  if (!pJson.is_object()) Fail(pWhere + " is not an object");
  data::PlayerVariable variable;
  if (const Json* name = Member(pJson, "name")) {
    if (!name->is_string()) Fail(pWhere + ".name is not a text");
    variable.Name = name->get<std::string>();
  }
  if (const Json* id = Member(pJson, "id")) {
    if (!id->is_number_integer() || id->get<int64_t>() < INT32_MIN || id->get<int64_t>() > INT32_MAX) {
      Fail(pWhere + ".id is not a 32-bit integer");
    }
    variable.Id = id->get<int32_t>();
  }
  if (const Json* value = Member(pJson, "boostableLong")) variable.BoostableLong = ReadBoostableLong(*value, pWhere);
  return variable;
}

}  // namespace

const std::shared_ptr<data::BoostableLong>& PlayerVariablesGameData::DefaultValue() {
  return GameVariablesGameData::DefaultBoostableValue();
}

std::shared_ptr<const PlayerVariablesGameData> PlayerVariablesGameData::Create(std::string_view pJsonData) {
  Json document;
  try {
    document = library::BoundedJson::Parse(pJsonData);
  } catch (const std::exception& failure) {
    Fail(std::string("the text is not JSON: ") + failure.what());
  }
  if (!document.is_object()) Fail("the text is not an object");
  auto table = std::make_shared<PlayerVariablesGameData>();
  if (const Json* variables = Member(document, "playerVariableByName")) {
    if (!variables->is_object()) Fail("playerVariableByName is not an object");
    for (const auto& [name, json] : variables->items()) {
      if (json.is_null()) continue;  // no record to index
      table->playerVariableByName[name] = ReadVariable(json, "playerVariableByName." + name);
    }
  }
  for (const auto& [name, variable] : table->playerVariableByName) {
    if (!table->playerVariableById.emplace(variable.Id, variable).second) {
      Fail("the id " + std::to_string(variable.Id) + " of '" + name + "' is already used");
    }
  }
  return table;
}

data::PlayerVariable PlayerVariablesGameData::GetVariable(std::string_view pName) const {
  auto found = playerVariableByName.find(pName);
  if (found == playerVariableByName.end()) return data::PlayerVariable(std::string(pName), DefaultValue());
  data::PlayerVariable variable = found->second;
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
