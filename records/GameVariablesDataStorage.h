#pragma once
// The game variables ("GlobalVariables.bytes"): game-wide variables as name
// and text value, and the player variables, each a named boostable 64-bit
// value. A fresh storage has both maps empty; a fresh player variable has no
// boostable value.
//
// The constructor from a name alone computes `Id` with the strict reference
// hash (CSVToJSONUtil::GetStringHash), so an empty name throws ZeroHashError;
// the one with an id keeps the id it is given (records read from a file keep
// their stored ids).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "records/BoostableNumber.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct PlayerVariable {
  PlayerVariable() = default;
  PlayerVariable(std::string pName, std::shared_ptr<::vyk::quillon::data::BoostableLong> pBoostableLong);
  PlayerVariable(std::string pName, int32_t pId, std::shared_ptr<::vyk::quillon::data::BoostableLong> pBoostableLong)
      : Name(std::move(pName)), Id(pId), BoostableLong(std::move(pBoostableLong)) {}

  Text Name;
  int32_t Id = 0;
  std::shared_ptr<::vyk::quillon::data::BoostableLong> BoostableLong;
};

struct GameVariablesDataStorage {
  Map<std::string, Text> Variables;
  Map<std::string, std::optional<PlayerVariable>> PlayerVariableByName;
};

}  // namespace vyk::quillon::data
