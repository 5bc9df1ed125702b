#pragma once
// The game variables ("GlobalVariables.bytes"): game-wide variables as name
// and text value, and the player variables, each a named boostable 64-bit
// value. A fresh storage has both maps empty; a fresh player variable has no
// boostable value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/BoostableNumber.h"
#include "data/RecordTypes.h"

namespace vyk::quillon::data {

struct PlayerVariable {
  Text Name;
  int32_t Id = 0;
  std::shared_ptr<::vyk::quillon::data::BoostableLong> BoostableLong;
};

struct GameVariablesDataStorage {
  Map<std::string, Text> Variables;
  Map<std::string, std::optional<PlayerVariable>> PlayerVariableByName;
};

}  // namespace vyk::quillon::data
